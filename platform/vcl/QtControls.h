// The Qt side of the controls, for the rest of platform/ only (it includes Qt headers; code
// outside platform/ never includes it).
//
// Offers: TControlWidget, the container widget of a windowed control (paints the control's
// surface and its graphic children, hands the mouse to the graphic child under it, asks the form
// before a window closes); TControlEvents, the event filter that every control's widget has
// (keys with the form's preview, focus in and out, clicks of non-container widgets); the key
// code and shift state of a Qt key event; Guarded, which runs a handler and sends what it
// raises to the application's standard error box; the Qt font of a TFont, the style-sheet
// colour of a TColor and the solid fill that the controls paint their surfaces with.
// Leaves out: everything that does not stand between a control and its widget.
#pragma once

#include <QObject>
#include <QWidget>

#include <functional>

#include "platform/vcl/Controls.h"

class QKeyEvent;

// Runs f; an exception it raises goes to Application->HandleException.
void Guarded(const std::function<void()>& f);
// The same for the exception being handled now (inside a catch block).
void HandleCurrentException();

// The virtual-key code of a Qt key (0 for keys without one) and the shift state of an event.
WORD VirtualKeyOf(const QKeyEvent* event);
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = {});

QFont QtFontOf(const TFont* font);
// "#rrggbb" of a colour (system colours included).
QString CssColor(TColor color);
// Fills a rectangle of a canvas with a solid colour; the canvas's brush keeps the colour.
void FillSolid(TCanvas* canvas, const TRect& r, TColor color);

// The container widget.
class TControlWidget : public QWidget {
public:
  TControlWidget(TWinControl* control, QWidget* parent);
  void Detach() { FControl = nullptr; }
  TWinControl* Control() const { return FControl; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  TControl* TargetAt(const QPoint& pos) const;
  TWinControl* FControl;
  TControl* FPressed = nullptr;
  bool FPressedSelf = false;
};

// The event filter of one control's widget.
class TControlEvents : public QObject {
public:
  explicit TControlEvents(TWinControl* control) : FControl(control) {}
  void Detach() { FControl = nullptr; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TWinControl* FControl;
};

// The hook of the forms (Forms.cpp): a window's close request (the title bar's close box).
void FormCloseRequest(TCustomForm* form);
// A top-level window of the program on X11: its class names the program (the application's
// title); call before the window is shown.
void SetWindowClass(QWidget* window);
// A window other than the main form shares the main form's taskbar entry: it keeps out of the
// taskbar and the pager, and is not transient for it; call once the window is shown.
void BelongToMainForm(QWidget* window);

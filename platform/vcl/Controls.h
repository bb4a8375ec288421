// Controls: the control bases of the class library.
//
// Offers: TControl (Left, Top, Width, Height and SetBounds, Align, Parent, Visible, Enabled,
// Color and ParentColor, Font and ParentFont, Caption/Text, Cursor, Hint, Invalidate, Click with
// OnClick, and the mouse and drag events that descendants may publish); TGraphicControl, a
// window-less control that paints on its parent's canvas (Canvas, Paint), so only while it has a
// parent; TWinControl, a control that holds child controls (Controls, ControlCount), frees them
// with itself, writes the ones the root owns nested into a stored form, paints its graphic
// children (PaintControls) and passes their repaint requests on (InvalidateRect). A windowed
// control is backed by a Qt widget that it makes when first needed (HandleNeeded: when its form
// is shown or something asks for Handle), with its parent's widget as the Qt parent; until then
// every setting is only stored. It has the focus (SetFocus, Focused, CanFocus, TabOrder,
// TabStop, OnEnter, OnExit) and the keys (OnKeyDown with the virtual-key codes of WinUser.h,
// seen by the form first when the form has KeyPreview on). A graphic child gets the mouse
// presses, releases and clicks over its bounds; the parent gets those over its own surface.
// Leaves out: anchors, constraints, docking, drag and drop itself, hints shown on screen,
// OnKeyUp and OnKeyPress, bidirectional text, and a message queue of its own.
//
// Like its model, a control asks its parent for a repaint of its area whenever its bounds
// really change, and PaintControls paints each visible graphic child with the canvas origin at
// the child's top-left corner and the drawing clipped to the child's bounds. A control whose
// ParentFont (ParentColor) is on takes its parent's font (colour) when it gets a parent and
// whenever its parent's changes; setting its own turns the flag off, as a stored form that
// holds a Font.* line also writes "ParentFont = False".
// An exception raised by an event handler that Qt calls (a key, a click, a change, the focus)
// never passes into Qt: it goes to Application->HandleException, the standard error box.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/Windows.h"
#include "platform/rtl/Types.h"
#include "platform/classes/Classes.h"
#include "platform/vcl/Graphics.h"

class TCanvas;
class TWinControl;
class TCustomForm;
class QWidget;
class TControlEvents;

using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crHandPoint = -21;
extern const TTypeInfo TypeInfoTCursor;  // Integer with the cursor identifiers

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
enum TShiftStateItem : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;
enum TDragState : uint8_t { dsDragEnter, dsDragLeave, dsDragMove };

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
extern const TTypeInfo TypeInfoTAlign;

using WORD = uint16_t;

using TNotifyEvent = TEvent<TObject*>;
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int32_t, int32_t>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int32_t, int32_t>;
using TDragDropEvent = TEvent<TObject*, TObject*, int32_t, int32_t>;
using TDragOverEvent = TEvent<TObject*, TObject*, int32_t, int32_t, TDragState, bool&>;
using TEndDragEvent = TEvent<TObject*, TObject*, int32_t, int32_t>;
// OnKeyDown(Sender, Key, Shift): Key is the virtual-key code; a handler that sets it to 0 keeps
// the key from the control.
using TKeyEvent = TEvent<TObject*, WORD&, TShiftState>;

// Raised for an operation that the control's state does not allow (focusing a hidden control).
class EInvalidOperation : public Exception {
public:
  using Exception::Exception;
};

// ---------------------------------------------------------------------------------------------

class TControl : public TComponent {
  DECLARE_CLASS_INFO
public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;  // leaves its parent

  int32_t Left() const { return FLeft; }
  int32_t Top() const { return FTop; }
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  void SetLeft(int32_t value) { SetBounds(value, FTop, FWidth, FHeight); }
  void SetTop(int32_t value) { SetBounds(FLeft, value, FWidth, FHeight); }
  void SetWidth(int32_t value) { SetBounds(FLeft, FTop, value, FHeight); }
  void SetHeight(int32_t value) { SetBounds(FLeft, FTop, FWidth, value); }
  // Takes the new bounds only when one of them differs; then the old and the new area are
  // repainted.
  virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  // The right and bottom edges stop at the largest coordinate for very large stored bounds.
  TRect BoundsRect() const;
  TRect ClientRect() const { return Rect(0, 0, FWidth, FHeight); }
  // The edge of the parent the control keeps to (alClient: the space the others leave).
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign value);

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* value);
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor value);
  const AnsiString& Hint() const { return FHint; }
  void SetHint(const AnsiString& value) { FHint = value; }

  // The control's text: a caption for labels, buttons and panels, the content of an edit field.
  const AnsiString& Caption() const { return FText; }
  void SetCaption(const AnsiString& value) { SetText(value); }
  const AnsiString& Text() const { return FText; }
  void SetText(const AnsiString& value);

  TColor Color() const { return FColor; }
  void SetColor(TColor value);  // turns ParentColor off
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(const TFont* value);  // copies it, turns ParentFont off
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool value);
  // Call after changing Font() in place, so that the control shows it and its children that
  // take their parent's font follow.
  void FontChanged();

  // Runs OnClick; the mouse and the keys call it.
  virtual void Click();

  // Asks for a repaint of the control's area; a window-less control asks its parent, and one
  // without a parent is not painted at all.
  virtual void Invalidate();

  void SetParentComponent(TComponent* value) override;
  bool HasParent() const override { return true; }
  void Loaded() override;

  // The form the control sits on (itself for a form); null when it sits on none.
  TCustomForm* ParentForm() const;

  TNotifyEvent OnClick;
  // The mouse and drag events; a descendant publishes those it offers.
  TDragDropEvent OnDragDrop;
  TDragOverEvent OnDragOver;
  TEndDragEvent OnEndDrag;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;

protected:
  // The control's look or text changed: a window-less control repaints, a windowed one updates
  // its widget.
  virtual void Changed();
  virtual void TextChanged() { Changed(); }
  // The parent's font or colour changed, or the control got a parent.
  virtual void InheritParentLook();

private:
  friend class TWinControl;
  TWinControl* FParent = nullptr;
  int32_t FLeft = 0;
  int32_t FTop = 0;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  TAlign FAlign = alNone;
  bool FVisible = true;
  bool FEnabled = true;
  TCursor FCursor = crDefault;
  AnsiString FHint;
  AnsiString FText;
  TColor FColor = clBtnFace;
  bool FParentColor = true;
  std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
};

// ---------------------------------------------------------------------------------------------

class TGraphicControl : public TControl {
  DECLARE_CLASS_INFO
public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;

  // The canvas that Paint draws on: the parent's device, origin at the control's top-left
  // corner, clipped to the control's bounds. It has no device outside a paint.
  TCanvas* Canvas();

protected:
  friend class TWinControl;
  virtual void Paint();

private:
  std::unique_ptr<TCanvas> FCanvas;
};

// ---------------------------------------------------------------------------------------------

class TWinControl : public TControl {
  DECLARE_CLASS_INFO
public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;  // frees the child controls that are still there, then its widget

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int index) const { return FControls.at(static_cast<size_t>(index)); }
  void InsertControl(TControl* control);  // what SetParent does
  void RemoveControl(TControl* control);

  // Paints the visible graphic children, in the order they were inserted, on the canvas of
  // this control's own area.
  void PaintControls(TCanvas* canvas);
  // A repaint request for a rectangle of this control's area (in its own coordinates). With a
  // widget it repaints; without one it passes the request on to its parent.
  virtual void InvalidateRect(const TRect& rect);
  void Invalidate() override;

  void GetChildren(const std::function<void(TComponent*)>& proc,
                   TComponent* root) const override;
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void Loaded() override;

  // The window: made on first use together with the parent's (up to the form), then the
  // children's. Handle is the widget as a window handle, for calls that take an owner window.
  HWND Handle();
  QWidget* Widget();
  // Paints the control now, without waiting for the event loop (a window that is being shown
  // is put on the screen first; no input is handled meanwhile).
  void Update();
  void Repaint() { Update(); }
  bool HandleAllocated() const { return FWidget != nullptr; }
  void HandleNeeded() { Widget(); }

  // Focus. SetFocus raises EInvalidOperation "Cannot focus a disabled or invisible window" when
  // the control, one of its parents or its form is hidden or disabled; on a form that is not on
  // the screen yet it only becomes the form's ActiveControl.
  bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();
  int32_t TabOrder() const { return FTabOrder; }
  void SetTabOrder(int32_t value);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool value);

  // Called with every key that goes down while the control has the focus, after the form's
  // preview; runs OnKeyDown.
  virtual void KeyDown(WORD& Key, TShiftState Shift);
  virtual void DoEnter();  // the control got the focus: OnEnter
  virtual void DoExit();   // it lost it: OnExit

  // Lays the aligned children out in AlignRect: top, bottom, left, right, then client.
  void AlignControls();
  // The part of the client area that aligned children share (a frame may take its edge).
  virtual TRect AlignRect() const { return ClientRect(); }

  TKeyEvent OnKeyDown;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

protected:
  // Makes the widget, a child of parentWidget (null: a window of its own). The default is a
  // container that paints the control's colour (PaintWindow), then its graphic children.
  virtual QWidget* CreateWidget(QWidget* parentWidget);
  // Brings the widget in line with the stored settings (bounds, visibility, enabled state,
  // font, cursor, text); descendants add theirs. Only called while the widget exists.
  virtual void UpdateWidget();
  // Paints the control's own surface under its graphic children (the container's widget).
  virtual void PaintWindow(TCanvas* canvas);
  void Changed() override;
  void InheritParentLook() override;
  // The Qt focus policy of a control that takes the focus; containers take none.
  virtual bool AcceptsFocus() const { return false; }
  // Sets the keyboard focus chain of every widget under this control from the tab orders.
  void UpdateTabOrder();

private:
  friend class TControlEvents;
  friend class TControlWidget;
  void CreateHandle(QWidget* parentWidget);
  void ChildrenChanged();

  std::vector<TControl*> FControls;
  QWidget* FWidget = nullptr;
  TControlEvents* FEvents = nullptr;
  int32_t FTabOrder = -1;
  bool FTabStop = false;
  bool FAligning = false;
};

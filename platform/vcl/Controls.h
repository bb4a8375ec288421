// Controls: the control bases of the class library.
//
// Offers: TControl (Left, Top, Width, Height and SetBounds, Parent, Visible, Cursor, Hint,
// Invalidate, and the mouse and drag events that descendants may publish); TGraphicControl, a
// window-less control that paints on its parent's canvas (Canvas, Paint), so only while it has a
// parent; TWinControl, a control that holds child controls (Controls, ControlCount), frees them
// with itself, writes the ones the root owns nested into a stored form, paints its graphic
// children (PaintControls) and passes their repaint requests on (InvalidateRect).
// Leaves out: windows of their own (the Qt widgets come with the forms and controls that need
// them), alignment and anchors, focus, keyboard and mouse dispatch, drag and drop itself,
// hints shown on screen, constraints.
//
// Like its model, a control asks its parent for a repaint of its area whenever its bounds
// really change, and PaintControls paints each visible graphic child with the canvas origin at
// the child's top-left corner and the drawing clipped to the child's bounds.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rtl/Types.h"
#include "platform/vcl/Classes.h"

class TCanvas;
class TWinControl;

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

using TNotifyEvent = TEvent<TObject*>;
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int32_t, int32_t>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int32_t, int32_t>;
using TDragDropEvent = TEvent<TObject*, TObject*, int32_t, int32_t>;
using TDragOverEvent = TEvent<TObject*, TObject*, int32_t, int32_t, TDragState, bool&>;
using TEndDragEvent = TEvent<TObject*, TObject*, int32_t, int32_t>;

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
  TRect BoundsRect() const { return Rect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }
  TRect ClientRect() const { return Rect(0, 0, FWidth, FHeight); }

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor value) { FCursor = value; }
  const AnsiString& Hint() const { return FHint; }
  void SetHint(const AnsiString& value) { FHint = value; }

  // Asks for a repaint of the control's area; a window-less control asks its parent, and one
  // without a parent is not painted at all.
  virtual void Invalidate();

  void SetParentComponent(TComponent* value) override;
  bool HasParent() const override { return true; }

  // The mouse and drag events; a descendant publishes those it offers.
  TDragDropEvent OnDragDrop;
  TDragOverEvent OnDragOver;
  TEndDragEvent OnEndDrag;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;

private:
  friend class TWinControl;
  TWinControl* FParent = nullptr;
  int32_t FLeft = 0;
  int32_t FTop = 0;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  bool FVisible = true;
  TCursor FCursor = crDefault;
  AnsiString FHint;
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
  ~TWinControl() override;  // frees the child controls that are still there

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int index) const { return FControls.at(static_cast<size_t>(index)); }
  void InsertControl(TControl* control);  // what SetParent does
  void RemoveControl(TControl* control);

  // Paints the visible graphic children, in the order they were inserted, on the canvas of
  // this control's own area.
  void PaintControls(TCanvas* canvas);
  // A repaint request for a rectangle of this control's area (in its own coordinates). Without
  // a window of its own it passes the request on to its parent; a windowed descendant
  // repaints.
  virtual void InvalidateRect(const TRect& rect);
  void Invalidate() override;

  void GetChildren(const std::function<void(TComponent*)>& proc,
                   TComponent* root) const override;

private:
  std::vector<TControl*> FControls;
};

#include "platform/vcl/Controls.h"

#include <QPainter>

#include <algorithm>

#include "platform/vcl/Graphics.h"

const TTypeInfo TypeInfoTCursor{TTypeKind::tkInteger,
                                "TCursor",
                                {},
                                {{crDefault, "crDefault"},
                                 {crNone, "crNone"},
                                 {crArrow, "crArrow"},
                                 {crCross, "crCross"},
                                 {crIBeam, "crIBeam"},
                                 {crHourGlass, "crHourGlass"},
                                 {crHandPoint, "crHandPoint"}}};

// =============================================================================================
// TControl

const TClassInfo& TControl::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TControl>("TControl", &TComponent::StaticClassInfo())
          .Property("Left", &TControl::Left, &TControl::SetLeft)
          .Property("Top", &TControl::Top, &TControl::SetTop)
          .Property("Width", &TControl::Width, &TControl::SetWidth)
          .Property("Height", &TControl::Height, &TControl::SetHeight)
          .Property("Cursor", &TControl::Cursor, &TControl::SetCursor, TypeInfoTCursor, crDefault)
          .Property("Hint", &TControl::Hint, &TControl::SetHint);
  return info;
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  if (FParent) FParent->RemoveControl(this);
}

void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  if (FParent && FVisible) FParent->InvalidateRect(BoundsRect());
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  Invalidate();
}

void TControl::SetParent(TWinControl* value) {
  if (value == FParent) return;
  if (value == this) throw EComponentError("A control cannot have itself as its parent");
  if (FParent) FParent->RemoveControl(this);
  if (value) value->InsertControl(this);
}

void TControl::SetVisible(bool value) {
  if (value == FVisible) return;
  if (FParent && FVisible) FParent->InvalidateRect(BoundsRect());
  FVisible = value;
  Invalidate();
}

void TControl::Invalidate() {
  if (FParent && FVisible) FParent->InvalidateRect(BoundsRect());
}

void TControl::SetParentComponent(TComponent* value) {
  if (auto* parent = dynamic_cast<TWinControl*>(value)) SetParent(parent);
}

// =============================================================================================
// TGraphicControl

const TClassInfo& TGraphicControl::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TGraphicControl>("TGraphicControl", &TControl::StaticClassInfo());
  return info;
}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

TGraphicControl::~TGraphicControl() = default;

TCanvas* TGraphicControl::Canvas() {
  if (!FCanvas) FCanvas = std::make_unique<TCanvas>();
  return FCanvas.get();
}

void TGraphicControl::Paint() {}

// =============================================================================================
// TWinControl

const TClassInfo& TWinControl::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TWinControl>("TWinControl", &TControl::StaticClassInfo());
  return info;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  while (!FControls.empty()) {
    TControl* c = FControls.back();
    RemoveControl(c);
    delete c;
  }
}

void TWinControl::InsertControl(TControl* control) {
  if (control->FParent == this) return;
  if (control->FParent) control->FParent->RemoveControl(control);
  FControls.push_back(control);
  control->FParent = this;
  control->Invalidate();
}

void TWinControl::RemoveControl(TControl* control) {
  if (control->FParent != this) return;
  control->Invalidate();
  FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
  control->FParent = nullptr;
}

void TWinControl::PaintControls(TCanvas* canvas) {
  QPainter* painter = canvas->Painter();
  if (!painter) return;
  // A child may change the list while it paints (its size, or others'): walk a copy.
  std::vector<TControl*> controls = FControls;
  for (TControl* c : controls) {
    auto* graphic = dynamic_cast<TGraphicControl*>(c);
    if (!graphic || !c->Visible() ||
        std::find(FControls.begin(), FControls.end(), c) == FControls.end())
      continue;
    painter->save();
    painter->translate(c->Left(), c->Top());
    painter->setClipRect(0, 0, c->Width(), c->Height(), Qt::IntersectClip);
    TCanvas* own = graphic->Canvas();
    own->Attach(painter);
    try {
      graphic->Paint();
    } catch (...) {
      own->Attach(nullptr);
      painter->restore();
      throw;
    }
    own->Attach(nullptr);
    painter->restore();
  }
}

void TWinControl::InvalidateRect(const TRect& rect) {
  if (Parent() && Visible())
    Parent()->InvalidateRect(Rect(rect.Left + Left(), rect.Top + Top(), rect.Right + Left(),
                                  rect.Bottom + Top()));
}

void TWinControl::Invalidate() { InvalidateRect(ClientRect()); }

void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc,
                              TComponent* root) const {
  for (TControl* c : FControls)
    if (c->Owner() == root) proc(c);
}

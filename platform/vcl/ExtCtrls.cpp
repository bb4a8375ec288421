// The panel, the picture and the bevel (see ExtCtrls.h).
#include "platform/vcl/ExtCtrls.h"

#include "platform/vcl/Graphics.h"
#include "platform/vcl/QtControls.h"

// Publishes the properties of three simple controls and paints them with filled rectangles, text
// and the picture's own drawing. Each setter stores its value and calls Invalidate(), and the
// paint methods work everything out afresh from the fields and the current size, so no layout is
// kept between paints. Panels and bevels share Frame3D for their edges; a panel passes one
// rectangle through both of its bevels, each narrowing it for the next.
const TTypeInfo TypeInfoTPanelBevel{
    TTypeKind::tkEnumeration, "TPanelBevel", {"bvNone", "bvLowered", "bvRaised", "bvSpace"}, {}};
// The names stand in the order of the enumerators, so a shape added to TBevelShape needs its name
// at the same position here.
const TTypeInfo TypeInfoTBevelShape{TTypeKind::tkEnumeration,
                                    "TBevelShape",
                                    {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine",
                                     "bsLeftLine", "bsRightLine", "bsSpacer"},
                                    {}};
const TTypeInfo TypeInfoTBevelStyle{
    TTypeKind::tkEnumeration, "TBevelStyle", {"bsLowered", "bsRaised"}, {}};

namespace {

// A one-pixel frame: top and left in one colour, bottom and right in the other.
void Frame3D(TCanvas* canvas, const TRect& r, TColor topLeft, TColor bottomRight) {
  // Right and Bottom lie just outside the frame, hence the - 1 below. The order settles two
  // corners: in a 50 by 50 frame the pixels (49, 0) and (0, 49) are first filled with topLeft,
  // then overwritten with bottomRight.
  FillSolid(canvas, Rect(r.Left, r.Top, r.Right, r.Top + 1), topLeft);
  FillSolid(canvas, Rect(r.Left, r.Top, r.Left + 1, r.Bottom), topLeft);
  FillSolid(canvas, Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom), bottomRight);
  FillSolid(canvas, Rect(r.Right - 1, r.Top, r.Right, r.Bottom), bottomRight);
}

void Bevel(TCanvas* canvas, TRect& r, TPanelBevel bevel) {
  if (bevel == bvNone) return;
  if (bevel == bvRaised) Frame3D(canvas, r, clWhite, clBtnShadow);
  else if (bevel == bvLowered) Frame3D(canvas, r, clBtnShadow, clWhite);
  // Reached by bvSpace too, which draws nothing but still takes up its pixel; bvNone has returned
  // before and leaves r as it was.
  r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
}

}  // namespace

// =============================================================================================
// TCustomPanel

const TClassInfo& TCustomPanel::StaticClassInfo() {
  using C = TCustomPanel;
  // Built on the first call, which also builds the parent's info first, so the order in which
  // source files are initialised does not matter. The defaults listed repeat the initial values of
  // the fields and the constructor, such as bvRaised and clBtnFace; change both together.
  static const TClassInfo info =
      TClassBuilder<C>("TCustomPanel", &TWinControl::StaticClassInfo())
          .Property("Align", &C::Align, &C::SetAlign, TypeInfoTAlign, alNone)
          .Property("BevelInner", &C::BevelInner, &C::SetBevelInner, TypeInfoTPanelBevel, bvNone)
          .Property("BevelOuter", &C::BevelOuter, &C::SetBevelOuter, TypeInfoTPanelBevel,
                    bvRaised)
          .Property("Caption", &C::Caption, &C::SetCaption)
          .Property("Color", &C::Color, &C::SetColor, TypeInfoTColor, clBtnFace)
          .Property("Enabled", &C::Enabled, &C::SetEnabled, true)
          .Property("Font", &C::Font, nullptr)
          .Property("ParentColor", &C::ParentColor, &C::SetParentColor, false)
          .Property("ParentFont", &C::ParentFont, &C::SetParentFont, true)
          .Property("TabOrder", &C::TabOrder, &C::SetTabOrder, -1)
          .Property("Visible", &C::Visible, &C::SetVisible, true)
          .Event("OnClick", &C::OnClick)
          .Event("OnMouseDown", &C::OnMouseDown)
          .Event("OnMouseMove", &C::OnMouseMove)
          .Event("OnMouseUp", &C::OnMouseUp);
  return info;
}

const TClassInfo& TPanel::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TPanel>("TPanel", &TCustomPanel::StaticClassInfo()).Constructor();
  return info;
}

TCustomPanel::TCustomPanel(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
}

void TCustomPanel::SetBevelOuter(TPanelBevel value) {
  FBevelOuter = value;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel value) {
  FBevelInner = value;
  Invalidate();
}

void TCustomPanel::PaintWindow(TCanvas* canvas) {
  TRect r = ClientRect();
  FillSolid(canvas, r, Color());
  // Outer before inner, since r shrinks on the way: in a panel of 185 by 41 with no frame of its
  // own, the outer bevel follows the edge and the inner one starts at (1, 1) and ends at (184,
  // 40).
  Bevel(canvas, r, FBevelOuter);
  Bevel(canvas, r, FBevelInner);
  if (Caption().empty()) return;
  // The font has to be set before TextExtent measures with it. The clear brush keeps the text from
  // painting a background over the panel's colour.
  canvas->Font()->Assign(*Font());
  canvas->Brush()->SetStyle(bsClear);
  TSize size = canvas->TextExtent(Caption());
  // Centred on the whole control, not on what the bevels leave. A caption 61 pixels wide in a
  // panel of 185 starts at 62; one wider than the panel starts at a negative x and runs over both
  // sides.
  canvas->TextOut((Width() - size.cx) / 2, (Height() - size.cy) / 2, Caption());
}

// =============================================================================================
// TImage

const TClassInfo& TImage::StaticClassInfo() {
  using C = TImage;
  static const TClassInfo info =
      TClassBuilder<C>("TImage", &TGraphicControl::StaticClassInfo())
          .Property("Align", &C::Align, &C::SetAlign, TypeInfoTAlign, alNone)
          .Property("Center", &C::Center, &C::SetCenter, false)
          .Property("Picture", &C::Picture, nullptr)
          .Property("Stretch", &C::Stretch, &C::SetStretch, false)
          .Property("Visible", &C::Visible, &C::SetVisible, true)
          .Event("OnClick", &C::OnClick)
          .Event("OnMouseDown", &C::OnMouseDown)
          .Event("OnMouseMove", &C::OnMouseMove)
          .Event("OnMouseUp", &C::OnMouseUp)
          .Constructor();
  return info;
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(new TPicture) {
  SetBounds(0, 0, 105, 105);
  // Repaints when the picture's content changes. SetPicture assigns into this same TPicture
  // instead of replacing it, so the handler stays attached, and the control owns the picture, so
  // the captured pointer fits its lifetime.
  FPicture->OnChange = [this] { Invalidate(); };
}

TImage::~TImage() = default;

void TImage::SetStretch(bool value) {
  FStretch = value;
  Invalidate();
}

void TImage::SetCenter(bool value) {
  FCenter = value;
  Invalidate();
}

void TImage::Paint() {
  TGraphic* g = FPicture->Graphic();
  if (!g || g->Empty()) return;
  TRect r;
  // Stretch wins when Center is set as well, and it fills the client area without keeping the
  // picture's proportions.
  if (FStretch) {
    r = ClientRect();
  } else if (FCenter) {
    // A picture larger than the control gets a negative origin: 205 pixels wide in a control of
    // 105 gives x = -50 and a right edge of 155, so equal parts hang over on both sides.
    int32_t x = (Width() - g->Width()) / 2, y = (Height() - g->Height()) / 2;
    r = Rect(x, y, x + g->Width(), y + g->Height());
  } else {
    r = Rect(0, 0, g->Width(), g->Height());
  }
  g->Draw(Canvas(), r);
}

// =============================================================================================
// TBevel

const TClassInfo& TBevel::StaticClassInfo() {
  using C = TBevel;
  static const TClassInfo info =
      TClassBuilder<C>("TBevel", &TGraphicControl::StaticClassInfo())
          .Property("Align", &C::Align, &C::SetAlign, TypeInfoTAlign, alNone)
          .Property("Shape", &C::Shape, &C::SetShape, TypeInfoTBevelShape, bsBox)
          .Property("Style", &C::Style, &C::SetStyle, TypeInfoTBevelStyle, bsLowered)
          .Property("Visible", &C::Visible, &C::SetVisible, true)
          .Constructor();
  return info;
}

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 50, 50); }

void TBevel::SetShape(TBevelShape value) {
  FShape = value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle value) {
  FStyle = value;
  Invalidate();
}

void TBevel::Paint() {
  TCanvas* c = Canvas();
  TColor dark = clBtnShadow, light = clWhite;
  // Every shape below draws with this pair, so swapping it once turns the whole bevel from lowered
  // to raised.
  if (FStyle == bsRaised) std::swap(dark, light);
  const int32_t w = Width(), h = Height();
  switch (FShape) {
    case bsBox: Frame3D(c, ClientRect(), dark, light); break;
    case bsFrame:
      // Two one-colour outlines, shifted by one pixel, make a groove or a ridge. At 50 by 50 they
      // span 0 to 49 and 1 to 50; the second is drawn over the first where they cross, at (48, 1)
      // and (1, 48).
      Frame3D(c, Rect(0, 0, w - 1, h - 1), dark, dark);
      Frame3D(c, Rect(1, 1, w, h), light, light);
      break;
    case bsTopLine:
      FillSolid(c, Rect(0, 0, w, 1), dark);
      FillSolid(c, Rect(0, 1, w, 2), light);
      break;
    case bsBottomLine:
      // The pair of lines sits against the far edge: with h = 50 the first fills row 48 and the
      // second row 49.
      FillSolid(c, Rect(0, h - 2, w, h - 1), dark);
      FillSolid(c, Rect(0, h - 1, w, h), light);
      break;
    case bsLeftLine:
      FillSolid(c, Rect(0, 0, 1, h), dark);
      FillSolid(c, Rect(1, 0, 2, h), light);
      break;
    case bsRightLine:
      FillSolid(c, Rect(w - 2, 0, w - 1, h), dark);
      FillSolid(c, Rect(w - 1, 0, w, h), light);
      break;
    case bsSpacer: break;
  }
}

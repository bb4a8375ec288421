// The tool bar and the status bar (see ComCtrls.h).
#include "platform/vcl/ComCtrls.h"

#include "platform/vcl/Graphics.h"
#include "platform/vcl/QtControls.h"

// =============================================================================================
// TToolBar

const TClassInfo& TToolBar::StaticClassInfo() {
  using C = TToolBar;
  // Built on the first call and shared afterwards, since the local is static; the base class's
  // info is obtained while this one is being built. The last argument for Align and Color equals
  // what the constructor sets, so change both places together.
  static const TClassInfo info =
      TClassBuilder<C>("TToolBar", &TWinControl::StaticClassInfo())
          .Property("Align", &C::Align, &C::SetAlign, TypeInfoTAlign, alTop)
          .Property("ButtonHeight", &C::ButtonHeight, &C::SetButtonHeight, 22)
          .Property("ButtonWidth", &C::ButtonWidth, &C::SetButtonWidth, 23)
          .Property("Color", &C::Color, &C::SetColor, TypeInfoTColor, clBtnFace)
          .Property("Flat", &C::Flat, &C::SetFlat, false)
          .Property("Font", &C::Font, nullptr)
          .Property("ParentColor", &C::ParentColor, &C::SetParentColor, false)
          .Property("ParentFont", &C::ParentFont, &C::SetParentFont, true)
          .Property("TabOrder", &C::TabOrder, &C::SetTabOrder, -1)
          .Property("Visible", &C::Visible, &C::SetVisible, true)
          .Constructor();
  return info;
}

TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 150, 29);
  SetColor(clBtnFace);
  SetAlign(alTop);
}

void TToolBar::SetFlat(bool value) {
  FFlat = value;
  Invalidate();
}

// The background goes first because it covers the whole client area and would wipe out the shadow
// line. That line is one pixel high at the bottom edge: at the initial height of 29 it runs from
// 28 to 29.
void TToolBar::PaintWindow(TCanvas* canvas) {
  FillSolid(canvas, ClientRect(), Color());
  FillSolid(canvas, Rect(0, Height() - 1, Width(), Height()), clBtnShadow);
}

// =============================================================================================
// TStatusBar

const TClassInfo& TStatusBar::StaticClassInfo() {
  using C = TStatusBar;
  // SimpleText is registered with no value after its setter, unlike SimplePanel, which names
  // false. Align and Color name the same values as the constructor below.
  static const TClassInfo info =
      TClassBuilder<C>("TStatusBar", &TWinControl::StaticClassInfo())
          .Property("Align", &C::Align, &C::SetAlign, TypeInfoTAlign, alBottom)
          .Property("Color", &C::Color, &C::SetColor, TypeInfoTColor, clBtnFace)
          .Property("Font", &C::Font, nullptr)
          .Property("ParentFont", &C::ParentFont, &C::SetParentFont, true)
          .Property("SimplePanel", &C::SimplePanel, &C::SetSimplePanel, false)
          .Property("SimpleText", &C::SimpleText, &C::SetSimpleText)
          .Property("Visible", &C::Visible, &C::SetVisible, true)
          .Constructor();
  return info;
}

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 150, 19);
  SetColor(clBtnFace);
  SetAlign(alBottom);
}

void TStatusBar::SetSimpleText(const AnsiString& value) {
  FSimpleText = value;
  Invalidate();
}

// Paints in layers: background, then a one-pixel shadow line along the top edge, then the text.
// With an empty text it stops before touching the canvas font or brush.
void TStatusBar::PaintWindow(TCanvas* canvas) {
  FillSolid(canvas, ClientRect(), Color());
  FillSolid(canvas, Rect(0, 0, Width(), 1), clBtnShadow);
  if (FSimpleText.empty()) return;
  // The font must be set before TextHeight is called below, or the text would be centred by the
  // height of another font.
  canvas->Font()->Assign(*Font());
  // A clear brush keeps TextOut from filling a box behind the letters.
  canvas->Brush()->SetStyle(bsClear);
  // Centres the text vertically, 4 pixels from the left: a bar 19 high with text 13 high starts it
  // at 3. Text taller than the bar gets a zero or negative top, so it can begin above the bar.
  canvas->TextOut(4, (Height() - canvas->TextHeight(FSimpleText)) / 2, FSimpleText);
}

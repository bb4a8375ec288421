// The flat-style control pack (see FlatCtrls.h).
#include "platform/controls/FlatCtrls.h"

#include <QString>

#include "platform/vcl/QtControls.h"

// =============================================================================================
// TFlatEdit

const TClassInfo& TFlatEdit::StaticClassInfo() {
  using C = TFlatEdit;
  // Built once, on the first call; ClassInfo() hands out the address of this object, so it must
  // outlive the call. Each colour default repeats the initialiser of its field in the header: a
  // value equal to the default is left out of a stored form, so changing one without the other
  // would bring an edit back in the wrong colour.
  static const TClassInfo info =
      TClassBuilder<C>("TFlatEdit", &TCustomEdit::StaticClassInfo())
          .Property("ColorBorder", &C::ColorBorder, &C::SetColorBorder, TypeInfoTColor,
                    clBtnShadow)
          .Property("ColorFocused", &C::ColorFocused, &C::SetColorFocused, TypeInfoTColor, clAqua)
          .Constructor();
  return info;
}

TFlatEdit::TFlatEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

void TFlatEdit::SetColorFocused(TColor value) {
  FColorFocused = value;
  Changed();
}

void TFlatEdit::SetColorBorder(TColor value) {
  FColorBorder = value;
  Changed();
}

// The flag is set before Changed(), so whatever that call leads to already gets ColorFocused from
// BackgroundColor(). The inherited handler runs last, once the edit's own state is up to date.
void TFlatEdit::DoEnter() {
  FHasFocus = true;
  Changed();
  TCustomEdit::DoEnter();
}

void TFlatEdit::DoExit() {
  FHasFocus = false;
  Changed();
  TCustomEdit::DoExit();
}

// FHasFocus starts false and changes only in DoEnter() and DoExit(), so a new edit shows Color().
TColor TFlatEdit::BackgroundColor() const { return FHasFocus ? FColorFocused : Color(); }

QString TFlatEdit::StyleSheet() const {
  return QString("QLineEdit { background-color: %1; color: %2; border: 1px solid %3; }")
      .arg(CssColor(BackgroundColor()), CssColor(Font()->Color()), CssColor(FColorBorder));
}

// =============================================================================================
// TFlatSpeedButton

const TClassInfo& TFlatSpeedButton::StaticClassInfo() {
  using C = TFlatSpeedButton;
  // The defaults declared here only decide what a stored form leaves out; the builder does not
  // assign them to a new button. The constructor's SetColor(clBtnFace) is what makes the two
  // agree.
  static const TClassInfo info =
      TClassBuilder<C>("TFlatSpeedButton", &TCustomButton::StaticClassInfo())
          .Property("Color", &C::Color, &C::SetColor, TypeInfoTColor, clBtnFace)
          .Property("ParentColor", &C::ParentColor, &C::SetParentColor, false)
          .Constructor();
  return info;
}

TFlatSpeedButton::TFlatSpeedButton(TComponent* AOwner) : TCustomButton(AOwner) {
  SetBounds(0, 0, 25, 25);
  SetColor(clBtnFace);
  SetTabStop(false);
}

QString TFlatSpeedButton::StyleSheet() const {
  // %2 occurs twice, so the text colour also becomes the frame colour while the button is pressed;
  // the single arg() call fills both places.
  return QString(
             "QPushButton { background-color: %1; color: %2; border: 1px solid %3; }"
             "QPushButton:pressed { border-color: %2; }")
      .arg(CssColor(Color()), CssColor(Font()->Color()), CssColor(clBtnShadow));
}

// =============================================================================================
// TFlatGroupBox, TFlatPanel

namespace {

// The flat group box and the flat panel publish the same settings.
template <class C>
TClassInfo FlatBoxClassInfo(const char* name) {
  // Font has a null write operation, which leaves SetObj unset and so marks it as an owned
  // sub-object: its own properties are stored as Font.SubProp instead of a reference.
  return TClassBuilder<C>(name, &TCustomGroupBox::StaticClassInfo())
      .Property("Align", &C::Align, &C::SetAlign, TypeInfoTAlign, alNone)
      .Property("Caption", &C::Caption, &C::SetCaption)
      .Property("Color", &C::Color, &C::SetColor, TypeInfoTColor, clBtnFace)
      .Property("ColorBorder", &C::ColorBorder, &C::SetColorBorder, TypeInfoTColor, clBtnShadow)
      .Property("Enabled", &C::Enabled, &C::SetEnabled, true)
      .Property("Font", &C::Font, nullptr)
      .Property("ParentColor", &C::ParentColor, &C::SetParentColor, false)
      .Property("ParentFont", &C::ParentFont, &C::SetParentFont, true)
      .Property("TabOrder", &C::TabOrder, &C::SetTabOrder, -1)
      .Property("Visible", &C::Visible, &C::SetVisible, true)
      .Event("OnClick", &C::OnClick)
      .Event("OnMouseDown", &C::OnMouseDown)
      .Event("OnMouseMove", &C::OnMouseMove)
      .Event("OnMouseUp", &C::OnMouseUp)
      .Constructor();
}

}  // namespace

const TClassInfo& TFlatGroupBox::StaticClassInfo() {
  // The helper returns a value; the static keeps it at one lasting address, separate from that of
  // TFlatPanel.
  static const TClassInfo info = FlatBoxClassInfo<TFlatGroupBox>("TFlatGroupBox");
  return info;
}

TFlatGroupBox::TFlatGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}

const TClassInfo& TFlatPanel::StaticClassInfo() {
  static const TClassInfo info = FlatBoxClassInfo<TFlatPanel>("TFlatPanel");
  return info;
}

TFlatPanel::TFlatPanel(TComponent* AOwner) : TCustomGroupBox(AOwner) {}

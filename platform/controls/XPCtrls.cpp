// The XP-style control pack (see XPCtrls.h).
#include "platform/controls/XPCtrls.h"

#include <QString>

#include "platform/vcl/QtControls.h"

// =============================================================================================
// TXP_Button

const TClassInfo& TXP_Button::StaticClassInfo() {
  // Only the constructor is declared here: published properties are reached through the parent's
  // info, and Constructor() lets a stored form create the button.
  static const TClassInfo info =
      TClassBuilder<TXP_Button>("TXP_Button", &TCustomButton::StaticClassInfo()).Constructor();
  return info;
}

TXP_Button::TXP_Button(TComponent* AOwner) : TCustomButton(AOwner) {}

QString TXP_Button::StyleSheet() const {
  // The font colour is the one value taken from the button; Color() is not read, so setting it
  // leaves this gradient as it is. The pressed rule sets just the background, so a focused button
  // keeps its 2px frame while pressed. The disabled rule replaces the text and frame colours but
  // keeps the gradient.
  return QString(
             "QPushButton { color: %1; border: 1px solid #003c74; border-radius: 3px;"
             " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff,"
             " stop:1 #e3e3db); }"
             "QPushButton:focus { border: 2px solid #7ba2e7; }"
             "QPushButton:pressed { background: #e3e3db; }"
             "QPushButton:disabled { color: #aca899; border-color: #c9c7ba; }")
      .arg(CssColor(Font()->Color()));
}

// =============================================================================================
// TXP_GroupBox

const TClassInfo& TXP_GroupBox::StaticClassInfo() {
  using C = TXP_GroupBox;
  // BorderColor goes through the inherited FrameColor(), so the class holds no colour field
  // itself. Defaults are compared as ordinals: a TabOrder of -1 is left out of a stored form,
  // while 0 is written. Caption has no declared default and is left out when empty.
  static const TClassInfo info =
      TClassBuilder<C>("TXP_GroupBox", &TCustomGroupBox::StaticClassInfo())
          .Property("Align", &C::Align, &C::SetAlign, TypeInfoTAlign, alNone)
          .Property("BorderColor", &C::BorderColor, &C::SetBorderColor, TypeInfoTColor,
                    clBtnShadow)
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
          .Event("OnMouseUp", &C::OnMouseUp)
          .Constructor();
  return info;
}

TXP_GroupBox::TXP_GroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}

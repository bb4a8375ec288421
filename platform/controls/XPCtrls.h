// XPCtrls: the XP-style control pack, on Qt widgets with style sheets.
//
// Offers: TXP_Button, a push button drawn in the XP manner (rounded frame, light gradient,
// highlighted frame while it has the focus) that Enter and Space click while it has the focus;
// TXP_GroupBox, a framed container (Caption, Color, BorderColor) whose own surface takes
// clicks.
// Leaves out: the pack's other controls, its themes, glyphs and hot-tracking.
#pragma once

#include "platform/vcl/StdCtrls.h"

class TXP_Button : public TCustomButton {
  DECLARE_CLASS_INFO
public:
  explicit TXP_Button(TComponent* AOwner);

protected:
  QString StyleSheet() const override;
};

class TXP_GroupBox : public TCustomGroupBox {
  DECLARE_CLASS_INFO
public:
  explicit TXP_GroupBox(TComponent* AOwner);
  TColor BorderColor() const { return FrameColor(); }
  void SetBorderColor(TColor value) { SetFrameColor(value); }
};

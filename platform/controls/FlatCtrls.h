// FlatCtrls: the flat-style control pack, on Qt widgets with style sheets.
//
// Offers: TFlatEdit, an edit field with a one-pixel border (ColorBorder) whose background is
// ColorFocused while it has the focus and Color otherwise; TFlatSpeedButton, a flat push button
// that never takes the focus (Caption, Color, OnClick); TFlatGroupBox and TFlatPanel, framed
// containers (Caption, Color, ColorBorder) whose own surface takes clicks (OnClick) that their
// children do not.
// Leaves out: the pack's other controls, its hot-tracking colours, glyphs, and the
// transparency of its panels.
#pragma once

#include "platform/vcl/StdCtrls.h"

class TFlatEdit : public TCustomEdit {
  DECLARE_CLASS_INFO
public:
  explicit TFlatEdit(TComponent* AOwner);
  TColor ColorFocused() const { return FColorFocused; }
  void SetColorFocused(TColor value);
  TColor ColorBorder() const { return FColorBorder; }
  void SetColorBorder(TColor value);
  void DoEnter() override;
  void DoExit() override;

protected:
  TColor BackgroundColor() const override;
  QString StyleSheet() const override;

private:
  TColor FColorFocused = clAqua;
  TColor FColorBorder = clBtnShadow;
  bool FHasFocus = false;
};

class TFlatSpeedButton : public TCustomButton {
  DECLARE_CLASS_INFO
public:
  explicit TFlatSpeedButton(TComponent* AOwner);

protected:
  bool AcceptsFocus() const override { return false; }
  QString StyleSheet() const override;
};

class TFlatGroupBox : public TCustomGroupBox {
  DECLARE_CLASS_INFO
public:
  explicit TFlatGroupBox(TComponent* AOwner);
  TColor ColorBorder() const { return FrameColor(); }
  void SetColorBorder(TColor value) { SetFrameColor(value); }
};

class TFlatPanel : public TCustomGroupBox {
  DECLARE_CLASS_INFO
public:
  explicit TFlatPanel(TComponent* AOwner);
  TColor ColorBorder() const { return FrameColor(); }
  void SetColorBorder(TColor value) { SetFrameColor(value); }
};

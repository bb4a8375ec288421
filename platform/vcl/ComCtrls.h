// ComCtrls: the tool bar and the status bar of the class library.
//
// Offers: TToolBar, a container along the top (Align alTop by default) whose children keep the
// bounds their layout gives them, with ButtonHeight and ButtonWidth (stored, and the height
// that a child button takes when it is put on the bar by code), Flat, and a one-pixel line at
// its bottom; TStatusBar, a bar along the bottom (alBottom) that shows SimpleText.
// Leaves out: tool buttons, wrapping, menus on tool bars, status panels, size grips.
#pragma once

#include "platform/vcl/Controls.h"

class TToolBar : public TWinControl {
  DECLARE_CLASS_INFO
public:
  explicit TToolBar(TComponent* AOwner);
  int32_t ButtonHeight() const { return FButtonHeight; }
  void SetButtonHeight(int32_t value) { FButtonHeight = value; }
  int32_t ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(int32_t value) { FButtonWidth = value; }
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);

protected:
  void PaintWindow(TCanvas* canvas) override;

private:
  int32_t FButtonHeight = 22;
  int32_t FButtonWidth = 23;
  bool FFlat = false;
};

class TStatusBar : public TWinControl {
  DECLARE_CLASS_INFO
public:
  explicit TStatusBar(TComponent* AOwner);
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool value) { FSimplePanel = value; }
  const AnsiString& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const AnsiString& value);

protected:
  void PaintWindow(TCanvas* canvas) override;

private:
  bool FSimplePanel = false;
  AnsiString FSimpleText;
};

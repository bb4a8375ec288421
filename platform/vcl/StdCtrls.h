// StdCtrls: the standard controls of the class library that the windows use.
//
// Offers: TCustomLabel/TLabel, a window-less text on its parent (Caption, AutoSize: the control
// takes its text's width and the font's cell height; Transparent: only the text is drawn, else
// the label's colour fills it first; Font, Color, OnClick and the mouse events);
// TCustomEdit/TEdit on QLineEdit (Text, MaxLength, ReadOnly, SelectAll, SelStart, SelLength,
// SelText, AutoSelect: the whole text is selected when the focus enters the field by the
// keyboard or by the program, while a click that enters it puts the caret at the click;
// OnChange on every change of the text, by typing or by code; the focus, the keys, the
// colour behind the text and the font's colour; a character that code page 936 does not hold is
// not taken, typed or pasted); TCustomButton/TButton and TBitBtn on
// QPushButton (Caption, OnClick by the mouse, by Enter and by Space while it has the focus);
// TCustomGroupBox, the base of the packs' framed boxes: its colour, a one-pixel frame in
// FrameColor and the caption, if any, over the frame's top line at the left.
// Leaves out: word wrap, alignment and layout of labels, accelerators, password characters,
// multi-line edits, undo, the clipboard, default and cancel buttons, glyphs, check boxes, radio
// buttons, list and combo boxes, memos and scroll bars.
#pragma once

#include "platform/vcl/Controls.h"

class QString;

class TCustomLabel : public TGraphicControl {
  DECLARE_CLASS_INFO
public:
  explicit TCustomLabel(TComponent* AOwner);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  void Loaded() override;

protected:
  void Paint() override;
  void Changed() override;

private:
  void AdjustBounds();
  bool FAutoSize = true;
  bool FTransparent = false;
};

class TLabel : public TCustomLabel {
  DECLARE_CLASS_INFO
public:
  explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

// ---------------------------------------------------------------------------------------------

class TCustomEdit : public TWinControl {
  DECLARE_CLASS_INFO
public:
  explicit TCustomEdit(TComponent* AOwner);
  int32_t MaxLength() const { return FMaxLength; }  // bytes; 0: no limit
  void SetMaxLength(int32_t value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool value) { FAutoSelect = value; }
  // The selection, in bytes of the text.
  void SelectAll();
  int32_t SelStart() const;
  void SetSelStart(int32_t value);
  int32_t SelLength() const;
  void SetSelLength(int32_t value);
  AnsiString SelText() const;
  // The focus entered the field: with AutoSelect the text is selected, then OnEnter runs.
  void DoEnter() override;

  TNotifyEvent OnChange;

protected:
  virtual void Change();  // runs OnChange
  QWidget* CreateWidget(QWidget* parentWidget) override;
  void UpdateWidget() override;
  void TextChanged() override;
  bool AcceptsFocus() const override { return true; }
  // The colour behind the text now and the style sheet of the field.
  virtual TColor BackgroundColor() const { return Color(); }
  virtual QString StyleSheet() const;

private:
  int32_t FMaxLength = 0;
  bool FReadOnly = false;
  bool FAutoSelect = true;
  int32_t FSelStart = 0;   // kept while there is no widget
  int32_t FSelLength = 0;
  bool FFromWidget = false;
};

class TEdit : public TCustomEdit {
  DECLARE_CLASS_INFO
public:
  explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

// ---------------------------------------------------------------------------------------------

class TCustomButton : public TWinControl {
  DECLARE_CLASS_INFO
public:
  explicit TCustomButton(TComponent* AOwner);

protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;
  void UpdateWidget() override;
  bool AcceptsFocus() const override { return true; }
  // The button's style sheet; empty: Qt's own look in the font's colour.
  virtual QString StyleSheet() const;
};

class TButton : public TCustomButton {
  DECLARE_CLASS_INFO
public:
  explicit TButton(TComponent* AOwner) : TCustomButton(AOwner) {}
};

// The button with a picture of the original; here the picture is left out.
class TBitBtn : public TCustomButton {
  DECLARE_CLASS_INFO
public:
  explicit TBitBtn(TComponent* AOwner) : TCustomButton(AOwner) {}
};

// ---------------------------------------------------------------------------------------------

class TCustomGroupBox : public TWinControl {
  DECLARE_CLASS_INFO
public:
  explicit TCustomGroupBox(TComponent* AOwner);
  TColor FrameColor() const { return FFrameColor; }
  void SetFrameColor(TColor value);
  // Inside the frame, below the caption.
  TRect AlignRect() const override;

protected:
  void PaintWindow(TCanvas* canvas) override;

private:
  TColor FFrameColor = clBtnShadow;
};

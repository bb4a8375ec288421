// QRCtrls: the text printables of the report.
//
// Offers: TQRCustomLabel (Caption, Alignment, AutoSize, Font, Color, OnPrint, and the stored
// AutoStretch and WordWrap, Transparent), TQRLabel (prints its caption) and TQRDBText (prints a
// field of the current record of its DataSet, numeric fields through Mask; a write of DataField
// makes the field name its caption).
// With AutoSize on, every write of the caption, and every change of parent, fits a label that
// sits on a band of a report to its caption: Width becomes the caption's width in the label's
// font plus 1 pixel, scaled by the zoom, plus the frame's width for each of its left and right
// sides that is switched on; the left edge stays for taLeftJustify, the centre for taCenter
// (half the difference, the remainder dropped toward zero), the right edge for taRightJustify;
// Height grows to one line of the font when it is lower. Nothing is fitted while a stored form
// is read.
// Leaves out: word wrapping and stretching (the text prints on one line), drawing frames, date
// masks.
#pragma once

#include <cstdint>

#include "platform/report/QuickRpt.h"

class TDataSet;

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
extern const TTypeInfo TypeInfo_TAlignment;

// OnPrint(Sender, Value): Value is the text about to print, which the handler may change.
using TQRLabelOnPrintEvent = TEvent<TObject*, AnsiString&>;

class TQRCustomLabel : public TQRPrintable {
  DECLARE_CLASS_INFO
public:
  explicit TQRCustomLabel(TComponent* AOwner);

  const AnsiString& Caption() const { return FCaption; }
  // Stores the caption and fits the label to it (AutoSize), also when it is unchanged.
  void SetCaption(const AnsiString& value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  bool AutoStretch() const { return FAutoStretch; }
  void SetAutoStretch(bool value) { FAutoStretch = value; }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value) { FTransparent = value; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value) { FWordWrap = value; }

  TQRLabelOnPrintEvent OnPrint;

  // Prints the text: the label's rectangle filled with Color unless Transparent, the text on one
  // line in Font at the top of the rectangle, placed by Alignment (it may reach beyond the
  // rectangle). A label whose text is empty prints nothing at all.
  void Print(int32_t OfsX, int32_t OfsY) override;

protected:
  // The text this label prints, before OnPrint.
  virtual AnsiString PrintText();
  // The fitting described above.
  void FitToCaption();
  void ParentChanged() override { FitToCaption(); }

private:
  AnsiString FCaption;
  TAlignment FAlignment = taLeftJustify;
  bool FAutoSize = true;
  bool FAutoStretch = false;
  bool FTransparent = false;
  bool FWordWrap = true;
};

class TQRLabel : public TQRCustomLabel {
  DECLARE_CLASS_INFO
public:
  explicit TQRLabel(TComponent* AOwner);
};

class TQRDBText : public TQRCustomLabel {
  DECLARE_CLASS_INFO
public:
  explicit TQRDBText(TComponent* AOwner);

  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* value);
  const AnsiString& DataField() const { return FDataField; }
  // Stores the field name and makes it the caption (and so fits the label to it).
  void SetDataField(const AnsiString& value);
  // A FormatFloat mask ("0.00"), applied to numeric fields only.
  const AnsiString& Mask() const { return FMask; }
  void SetMask(const AnsiString& value) { FMask = value; }

protected:
  // The field's text in the current record while DataSet is open and DataField is set (through
  // Mask for a numeric field, else its display text); otherwise empty. A field the data set does
  // not have raises the data set's error.
  AnsiString PrintText() override;

private:
  TDataSet* FDataSet = nullptr;
  AnsiString FDataField;
  AnsiString FMask;
};

// A number through a FormatFloat mask: '0' a digit always shown, '#' a digit shown when
// significant, '.' the decimal point, ',' (before the point) thousands separators, other
// characters and quoted text as they stand; halves round away from zero. ';' separates the
// sections for positive, negative and zero values.
AnsiString FormatFloat(const AnsiString& Format, long double Value);

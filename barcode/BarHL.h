// BarHL: the barcode graphic control.
//
// TCustomBarcode is a window-less control that carries every setting of its encoder as a
// published Bar_ property with a range check in its write operation, paints its symbol at its
// own top-left corner and then takes the drawn size as its own, and draws the same symbol on any
// other canvas through DrawAt. The settings live only in the encoder's TBarcodeParams; nothing
// derived from them is kept between draws. Every refusal is an EOverflow with an English
// message, also while a stored form is read.
#pragma once

#include <cstdint>

#include "barcode/BarLL.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Controls.h"

class TCanvas;

// The published types of the settings, as stored forms name their values.
extern const TTypeInfo TypeInfo_btCodeTypes;
extern const TTypeInfo TypeInfo_btCodeSizes;
extern const TTypeInfo TypeInfo_btCodeRatio;
extern const TTypeInfo TypeInfo_btCodeRotate;

class TCustomBarcode : public TGraphicControl {
  DECLARE_CLASS_INFO
public:
  explicit TCustomBarcode(TComponent* AOwner);  // 69 x 66, the settings of a new encoder
  ~TCustomBarcode() override;                    // frees the encoder and its settings

  // Draws the symbol with the top-left corner of its drawn area at (X, Y) on Canvas and, when
  // Size is given, stores the drawn width and height there (exchanged at 90 and 270 degrees).
  // Changes neither Width nor Height and asks for no repaint.
  void DrawAt(TCanvas* Canvas, int32_t X, int32_t Y, TSize* Size = nullptr);
  void DrawAt(TCanvas* Canvas, int32_t X, int32_t Y, TSize& Size) { DrawAt(Canvas, X, Y, &Size); }

  AnsiString Bar_Caption() const;
  void SetBar_Caption(const AnsiString& value);  // more than 50 bytes: refused
  AnsiString Bar_CodeAddon() const;
  void SetBar_CodeAddon(const AnsiString& value);  // keeps the digits: 5, 2 or none
  btCodeTypes Bar_CodeType() const;
  void SetBar_CodeType(btCodeTypes value);
  AnsiString Bar_Fontname() const;
  void SetBar_Fontname(const AnsiString& value);
  int32_t Bar_Fontscaling() const;
  void SetBar_Fontscaling(int32_t value);  // 20..200
  int32_t Bar_HeightPercent() const;
  void SetBar_HeightPercent(int32_t value);  // 20..200
  bool Bar_HighDensity() const;
  void SetBar_HighDensity(bool value);
  bool Bar_HumanReadable() const;
  void SetBar_HumanReadable(bool value);
  btCodeSizes Bar_ModuleWidth() const;
  void SetBar_ModuleWidth(btCodeSizes value);  // SC0..SC9
  btCodeRatio Bar_Ratio() const;
  void SetBar_Ratio(btCodeRatio value);  // Ratio_3, Ratio_2
  btCodeRotate Bar_Rotation() const;
  void SetBar_Rotation(btCodeRotate value);  // rotate_000..rotate_270
  bool Bar_WidthReduce() const;
  void SetBar_WidthReduce(bool value);
  bool Bar_ZoomSize() const;
  void SetBar_ZoomSize(bool value);
  // Always "v3.22". A write is taken (and dropped) only while a stored form is read.
  AnsiString Code_Version() const;
  void SetCode_Version(const AnsiString& value);

protected:
  // Draws the symbol at (0, 0) of the control's canvas and takes the drawn size.
  void Paint() override;

private:
  TLLBarcode* FBarcode;
};

// Barcode: the report printable barcode.
//
// TQRBarcode prints one barcode symbol on a report page. Its text comes from a field of the
// current record of its DataSet or, without an open one, from its fixed caption Bar_Caption
// (at most 50 characters: a longer text is cut, never refused). All encoding and drawing is
// left to a TCustomBarcode that the printable owns as its engine: created without a parent, so
// it never paints itself, and with Bar_ZoomSize on, so the symbol is always drawn at its exact
// millimetre positions. The barcode settings live only in that engine; the Bar_ properties
// forward to it, with its checks and messages.
//
// On a page the printable fills its own rectangle with Color and draws the symbol from its
// top-left corner (AutoSize on, or taLeftJustify), or placed by Alignment and rotation after a
// measuring draw off the page. In a shown window (Paint) it draws at the report's zoom and takes
// the symbol's size. Nothing is cached: every print and every paint encodes afresh. No error is
// caught here: a missing field, an OnPrint handler's error and every encoding error pass on.
#pragma once

#include <cstdint>

#include "barcode/BarHL.h"
#include "platform/report/QRCtrls.h"

class TQRBarcode : public TQRDBText {
  DECLARE_CLASS_INFO
public:
  // 69 x 66 (the engine's size), the settings of a new engine, Bar_PrintEmpty off.
  explicit TQRBarcode(TComponent* AOwner);

  // On: print also when the text to print is empty.
  bool Bar_PrintEmpty = false;

  bool AutoSize() const { return TQRDBText::AutoSize(); }
  void SetAutoSize(bool value);
  AnsiString Bar_Caption() const;
  void SetBar_Caption(const AnsiString& value);  // keeps the first 50 bytes
  AnsiString Bar_CodeAddon() const;
  void SetBar_CodeAddon(const AnsiString& value);
  btCodeTypes Bar_CodeType() const;
  void SetBar_CodeType(btCodeTypes value);
  int32_t Bar_HeightPercent() const;
  void SetBar_HeightPercent(int32_t value);
  bool Bar_HumanReadable() const;
  void SetBar_HumanReadable(bool value);
  btCodeSizes Bar_ModuleWidth() const;
  void SetBar_ModuleWidth(btCodeSizes value);
  btCodeRatio Bar_Ratio() const;
  void SetBar_Ratio(btCodeRatio value);
  btCodeRotate Bar_Rotation() const;
  void SetBar_Rotation(btCodeRotate value);
  AnsiString Bar_Fontname() const;
  void SetBar_Fontname(const AnsiString& value);
  int32_t Bar_FontScaling() const;
  void SetBar_FontScaling(int32_t value);
  // Always the engine's "v3.22"; a write is ignored, so stored forms that carry it load.
  AnsiString Code_Version() const;
  void SetCode_Version(const AnsiString& value);

  // Asks for a repaint; called after every write of AutoSize and of the forwarding properties.
  void BarChanged();
  // The text to print: the display text of DataField in the current record while DataSet is set
  // and open and DataField is not empty, else Bar_Caption. No mask is applied.
  AnsiString GetPrintText();
  void Print(int32_t OfsX, int32_t OfsY) override;

protected:
  void Paint() override;

private:
  // Stores the text to print as the caption, its first 50 bytes, unless the caption holds them
  // already; true when it wrote. Print then asks for a repaint, Paint does not.
  bool StoreCaption(const AnsiString& text);

  TCustomBarcode* FBarcode;
};

// QuickRpt: the report, its bands and the base of its printables.
//
// Offers: TQuickRep (Page with PaperSize A4 or Custom, Orientation, Width and Length that act
// only while the paper size is Custom, the four margins, Columns and ColumnSpace; Units; Zoom;
// PrintIfEmpty; DataSet; its bands; Preview, Print, ExportToPDF, RenderPageImage; the report
// printer of the page being rendered); TQRBand with BandType rbTitle, Color and Font (the font
// its printables take while their ParentFont is on), printed once at the top of the first page,
// at the page's left and top margins, with the data set at its first row; and
// TQRPrintable, the base of everything a band prints: Size in report units (tenths of a
// millimetre) kept in step with Left, Top, Width and Height in report pixels (1/96 inch at
// zoom 100), Enabled, Color, Font and ParentFont, the zoom percent, and Print.
// Leaves out: every band type but the title band (so a report has at most one page), columns in
// the layout (stored only), groups, child bands and sub-details, expressions, the report
// designer, and saving prepared reports.
//
// A band prints each enabled printable at the printable's own position, also outside the band's
// own height, and skips the disabled ones. The printables' Frame, AlignToBand, BiDiMode and
// ParentBiDiMode are stored and play no part in the output.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/report/QRPrntr.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

class TDataSet;
class TQuickRep;
class TQRBand;

enum TQRPaperSize : uint8_t { A4, Custom };
extern const TTypeInfo TypeInfo_TQRPaperSize;
extern const TTypeInfo TypeInfo_TPrinterOrientation;

// The unit of the page settings: millimetres, inches, or tenths of a millimetre.
enum TQRUnit : uint8_t { MM, Inches, Native };
extern const TTypeInfo TypeInfo_TQRUnit;

enum TQRBandType : uint8_t { rbTitle };
extern const TTypeInfo TypeInfo_TQRBandType;

enum TBiDiMode : uint8_t { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
extern const TTypeInfo TypeInfo_TBiDiMode;

// ---------------------------------------------------------------------------------------------
// The paper and the margins of a report, in the report's Units.
class TQRPage : public TPersistent {
  DECLARE_CLASS_INFO
public:
  explicit TQRPage(TQuickRep* report) : FReport(report) {}

  TQRPaperSize PaperSize() const { return FPaperSize; }
  void SetPaperSize(TQRPaperSize value) { FPaperSize = value; }
  TPrinterOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TPrinterOrientation value) { FOrientation = value; }
  // The custom paper's sides (as it lies in the printer); kept whatever the paper size, used
  // only while it is Custom.
  long double Width() const;
  void SetWidth(long double value);
  long double Length() const;
  void SetLength(long double value);
  long double TopMargin() const;
  void SetTopMargin(long double value);
  long double BottomMargin() const;
  void SetBottomMargin(long double value);
  long double LeftMargin() const;
  void SetLeftMargin(long double value);
  long double RightMargin() const;
  void SetRightMargin(long double value);
  int32_t Columns() const { return FColumns; }
  void SetColumns(int32_t value) { FColumns = value; }
  long double ColumnSpace() const;
  void SetColumnSpace(long double value);

  // The paper that prints, in millimetres: A4 (210 x 297) or the custom sides.
  long double PaperWidthMM() const;
  long double PaperLengthMM() const;
  long double LeftMarginMM() const { return FLeftMargin; }
  long double TopMarginMM() const { return FTopMargin; }

private:
  long double FromMM(long double mm) const;
  long double ToMM(long double value) const;

  TQuickRep* FReport;
  TQRPaperSize FPaperSize = A4;
  TPrinterOrientation FOrientation = poPortrait;
  // Millimetres whatever the report's Units.
  long double FWidth = 210.0L;
  long double FLength = 297.0L;
  long double FTopMargin = 10.0L;
  long double FBottomMargin = 10.0L;
  long double FLeftMargin = 10.0L;
  long double FRightMargin = 10.0L;
  int32_t FColumns = 1;
  long double FColumnSpace = 0.0L;
};

// ---------------------------------------------------------------------------------------------
// The report: a control whose child controls are its bands.
class TQuickRep : public TWinControl, public TQRPageSource {
  DECLARE_CLASS_INFO
public:
  explicit TQuickRep(TComponent* AOwner);
  ~TQuickRep() override;

  TQRPage* Page() const { return FPage.get(); }
  TQRUnit Units() const { return FUnits; }
  void SetUnits(TQRUnit value) { FUnits = value; }
  // Percent of the report's normal scale at which its printables are laid out in pixels; a
  // change keeps every printable's Size and moves its pixels.
  int32_t Zoom() const { return FZoom; }
  void SetZoom(int32_t value);
  bool PrintIfEmpty() const { return FPrintIfEmpty; }
  void SetPrintIfEmpty(bool value) { FPrintIfEmpty = value; }
  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* value) { FDataSet = value; }

  int32_t BandCount() const;
  TQRBand* Bands(int32_t index) const;

  // The outputs. Preview returns once its window has closed; Print once the pages are printed.
  void Preview();
  void Print();
  void ExportToPDF(const AnsiString& FileName, int32_t Dpi);
  void RenderPageImage(int32_t PageNumber, int32_t Dpi, TQRPageImage& Image);
  int32_t PageCount() { return PreparePages(); }

  // The printer of the page being rendered; null while no page is.
  TQRPrinter* QRPrinter() const { return FQRPrinter; }

  // TQRPageSource
  long double PaperWidthMM() const override { return FPage->PaperWidthMM(); }
  long double PaperLengthMM() const override { return FPage->PaperLengthMM(); }
  TPrinterOrientation PaperOrientation() const override { return FPage->Orientation(); }
  int32_t PreparePages() override;
  void RenderPage(TQRPrinter& printer) override;

private:
  std::unique_ptr<TQRPage> FPage;
  TQRUnit FUnits = MM;
  int32_t FZoom = 100;
  bool FPrintIfEmpty = true;
  TDataSet* FDataSet = nullptr;
  TQRPrinter* FQRPrinter = nullptr;
};

// ---------------------------------------------------------------------------------------------
// A band: a control on the report whose child controls are printables.
class TQRBand : public TWinControl {
  DECLARE_CLASS_INFO
public:
  explicit TQRBand(TComponent* AOwner);
  ~TQRBand() override;

  TQRBandType BandType() const { return FBandType; }
  void SetBandType(TQRBandType value) { FBandType = value; }
  TColor Color() const { return FColor; }
  void SetColor(TColor value) { FColor = value; }
  TFont* Font() const { return FFont.get(); }
  void SetFont(const TFont* value) { FFont->Assign(*value); }

  TQuickRep* ParentReport() const;
  // Prints the enabled printables with the band's top-left corner at (OfsX, OfsY), report units.
  void PrintBand(int32_t OfsX, int32_t OfsY);

private:
  TQRBandType FBandType = rbTitle;
  TColor FColor = clWhite;
  std::unique_ptr<TFont> FFont;
};

// ---------------------------------------------------------------------------------------------
class TQRPrintable;

// A printable's position and size in report units, in step with its pixels.
class TQRPrintableSize : public TPersistent {
  DECLARE_CLASS_INFO
public:
  explicit TQRPrintableSize(TQRPrintable* printable) : FPrintable(printable) {}

  long double Left() const { return FLeft; }
  long double Top() const { return FTop; }
  long double Width() const { return FWidth; }
  long double Height() const { return FHeight; }
  // Each write moves the printable's pixels to match.
  void SetLeft(long double value);
  void SetTop(long double value);
  void SetWidth(long double value);
  void SetHeight(long double value);

private:
  friend class TQRPrintable;
  TQRPrintable* FPrintable;
  long double FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
};

// A printable's frame: stored, not drawn.
class TQRFrame : public TPersistent {
  DECLARE_CLASS_INFO
public:
  TColor Color = clBlack;
  bool DrawTop = false;
  bool DrawBottom = false;
  bool DrawLeft = false;
  bool DrawRight = false;
  int32_t Width = 1;
};

class TQRPrintable : public TGraphicControl {
  DECLARE_CLASS_INFO
public:
  explicit TQRPrintable(TComponent* AOwner);
  ~TQRPrintable() override;

  // Keeps Size in step with the bounds that changed.
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  // Takes the band's font while ParentFont is on.
  void SetParent(TWinControl* value) override;

  TQRPrintableSize* Size() const { return FSize.get(); }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value) { FEnabled = value; }
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  TFont* Font() const { return FFont.get(); }
  // Copies the font and turns ParentFont off.
  void SetFont(const TFont* value);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool value);
  TQRFrame* Frame() const { return FFrame.get(); }
  bool AlignToBand() const { return FAlignToBand; }
  void SetAlignToBand(bool value) { FAlignToBand = value; }
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode value) { FBiDiMode = value; }
  bool ParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool value) { FParentBiDiMode = value; }

  // The band and the report the printable sits on (null when it sits on none).
  TQRBand* ParentBand() const;
  TQuickRep* ParentReport() const;
  // The zoom percent of the report it sits on; 100 without one.
  int32_t Zoom() const;
  bool IsDesigning() const { return ComponentState().Contains(csDesigning); }

  // Prints the printable with the band's origin at (OfsX, OfsY) in report units, on the report
  // printer of the report being rendered. Prints nothing here.
  virtual void Print(int32_t OfsX, int32_t OfsY);

  // Report units (tenths of a millimetre) and pixels at the printable's zoom.
  long double PixelsToUnits(int32_t pixels) const;
  int32_t UnitsToPixels(long double units) const;

protected:
  // Moves the pixels to the Size values (the zoom changed, or a Size value was written).
  void SizeChanged();
  // Called after a change of parent; the labels fit their caption again.
  virtual void ParentChanged() {}

private:
  friend class TQRPrintableSize;
  friend class TQuickRep;
  std::unique_ptr<TQRPrintableSize> FSize;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TQRFrame> FFrame;
  bool FEnabled = true;
  TColor FColor = clWhite;
  bool FParentFont = true;
  bool FAlignToBand = false;
  TBiDiMode FBiDiMode = bdLeftToRight;
  bool FParentBiDiMode = true;
  bool FInSizeChange = false;
};

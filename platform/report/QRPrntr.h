// QRPrntr: the report printer and the four outputs of a report: a page image in memory at any
// resolution, a PDF file, the printer, and the preview window.
//
// Offers: TQRPrinter, the device a page is being rendered on (its canvas, and the conversion of a
// report position in tenths of a millimetre from the paper's top-left corner to a device
// coordinate, rounded to a whole device unit); TQRPageImage; TQRPageSource, what a report gives
// the outputs (page count, paper, the one routine that renders a page on any device); the outputs
// QRRenderPageImage, QRExportToPDF, QRPrint (with a progress window) and QRPreview (the preview
// window shown without modality, maximised with the page at the window's width, its top in sight,
// sharing the main form's taskbar entry, returning once it has closed; its print command renders the pages again onto
// the printer the operator chooses and leaves the window open); and QRSeams, where printing
// meets a person. A print job is named by the application's title.
// Leaves out: printer set-up windows of its own, copies and collation, page ranges, saving or
// loading prepared reports, export filters other than PDF.
//
// Every output renders through TQRPageSource::RenderPage on a painter whose origin is the
// paper's corner, so what the preview shows is what the printer and the PDF file get.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Graphics.h"

class QPainter;

// Report units: tenths of a millimetre on the paper.
constexpr long double QRUnitsPerMM = 10.0L;
constexpr long double QRUnitsPerInch = 254.0L;

enum TPrinterOrientation : uint8_t { poPortrait, poLandscape };

// The device of the page being rendered.
class TQRPrinter {
public:
  // Over a painter whose origin is the paper's top-left corner; the painter's device gives the
  // resolution. PageNumber counts from 1.
  TQRPrinter(QPainter* painter, int32_t pageNumber);
  TQRPrinter(const TQRPrinter&) = delete;
  TQRPrinter& operator=(const TQRPrinter&) = delete;

  TCanvas* Canvas() { return &FCanvas; }
  int32_t PageNumber() const { return FPageNumber; }
  int32_t DpiX() const { return FDpiX; }
  int32_t DpiY() const { return FDpiY; }
  // A horizontal or vertical report position (tenths of a millimetre from the paper's left or
  // top edge) as a device coordinate, rounded to the nearest whole unit (halves to even).
  int32_t XPos(long double value) const;
  int32_t YPos(long double value) const;

private:
  TCanvas FCanvas;
  int32_t FPageNumber;
  int32_t FDpiX;
  int32_t FDpiY;
};

// A page rendered into memory: Width x Height pixels at Dpi, row by row, in the form the page was
// drawn in (Qt's RGB32: 0xFFRRGGBB, the top byte always 0xFF); Pixel gives one as 0x00RRGGBB.
struct TQRPageImage {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Dpi = 0;
  std::vector<uint32_t> Pixels;

  uint32_t Pixel(int32_t x, int32_t y) const {
    return Pixels[size_t(y) * size_t(Width) + size_t(x)] & 0xFFFFFFu;
  }
  // Writes the image as a PNG file; raises Exception when the file cannot be written.
  void SaveToFile(const AnsiString& fileName) const;
};

// What a report gives the outputs.
class TQRPageSource {
public:
  virtual ~TQRPageSource() = default;
  // Paper size in millimetres as the paper lies in the printer (portrait sides) and its
  // orientation; in landscape the rendered page is PaperLength wide.
  virtual long double PaperWidthMM() const = 0;
  virtual long double PaperLengthMM() const = 0;
  virtual TPrinterOrientation PaperOrientation() const = 0;
  // Prepares the report and gives its number of pages (0 for a report that prints nothing).
  virtual int32_t PreparePages() = 0;
  // Renders page printer.PageNumber() of the prepared report.
  virtual void RenderPage(TQRPrinter& printer) = 0;
};

// Where a print goes: OutputFileName set, a PDF file of that name; otherwise the printer named
// PrinterName, or the system's default printer (CUPS) when that is empty too.
struct TQRPrinterSettings {
  AnsiString PrinterName;
  AnsiString OutputFileName;
};

// The preview window while it is open, as the preview seam sees it.
class TQRPreviewWindow {
public:
  virtual ~TQRPreviewWindow() = default;
  virtual int32_t PageCount() const = 0;
  virtual bool IsModal() const = 0;
  // The window's print command, as if the operator had chosen it.
  virtual void Print() = 0;
  // Closes the window; the preview call then returns.
  virtual void Close() = 0;
};

// Where the outputs meet a person or the printer. Empty members take the defaults given; tests
// replace them.
struct TQRSeamSet {
  // The printer that QRPrint prints on. Default: the system's default printer.
  std::function<void(TQRPrinterSettings&)> PrintTarget;
  // The question the preview's print command asks the operator; false cancels the print.
  // Default: the platform's print dialog.
  std::function<bool(TQRPrinterSettings&)> ChoosePrinter;
  // Called from the preview's own event loop once its window is shown.
  std::function<void(TQRPreviewWindow&)> PreviewShown;
};
extern TQRSeamSet QRSeams;

// Renders page pageNumber (from 1) at dpi pixels per inch on both axes onto a white image.
// Raises Exception for a page that the report does not have.
void QRRenderPageImage(TQRPageSource& source, int32_t pageNumber, int32_t dpi,
                       TQRPageImage& image);
// Writes every page into a PDF file at dpi device units per inch.
void QRExportToPDF(TQRPageSource& source, const AnsiString& fileName, int32_t dpi);
// Prints every page on the printer of QRSeams.PrintTarget, with a progress window; returns
// when done. Raises Exception when no printer can be opened.
void QRPrint(TQRPageSource& source);
// Shows the preview window without modality and runs its event loop until it has closed (or the
// application quits). An error raised while rendering closes the window and is raised here.
void QRPreview(TQRPageSource& source);

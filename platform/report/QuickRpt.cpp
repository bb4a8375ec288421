// The report, its bands and the base of its printables (see QuickRpt.h).
#include "platform/report/QuickRpt.h"

#include "platform/db/DB.h"

// Builds a report from bands and printables and draws it on whatever printer object an output
// hands over. An output first asks PreparePages for the page count, then calls RenderPage, which
// sets the current printer, walks the title bands downwards and lets PrintBand call Print on the
// enabled printables. Page lengths are stored in millimetres, printable sizes in tenths of a
// millimetre, and control bounds in screen pixels scaled by the report's zoom. Each printable
// therefore holds its position twice, and SizeChanged and SetBounds keep the two in step. The
// StaticClassInfo functions describe the properties by name, and the report and band classes
// register themselves when the program starts.
const TTypeInfo TypeInfo_TQRPaperSize{TTypeKind::tkEnumeration, "TQRPaperSize", {"A4", "Custom"}, {}};
const TTypeInfo TypeInfo_TPrinterOrientation{TTypeKind::tkEnumeration,
                                             "TPrinterOrientation",
                                             {"poPortrait", "poLandscape"},
                                             {}};
const TTypeInfo TypeInfo_TQRUnit{TTypeKind::tkEnumeration, "TQRUnit", {"MM", "Inches", "Native"}, {}};
const TTypeInfo TypeInfo_TQRBandType{TTypeKind::tkEnumeration, "TQRBandType", {"rbTitle"}, {}};
const TTypeInfo TypeInfo_TBiDiMode{
    TTypeKind::tkEnumeration,
    "TBiDiMode",
    {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"},
    {}};

namespace {

constexpr long double kA4WidthMM = 210.0L;
constexpr long double kA4LengthMM = 297.0L;
// The pixel density of control bounds at zoom 100. One pixel is then 254 / 96, about 2.646 report
// units, whatever the resolution of the output device.
constexpr long double kScreenPixelsPerInch = 96.0L;

}  // namespace

// =============================================================================================
// TQRPage

const TClassInfo& TQRPage::StaticClassInfo() {
  using C = TQRPage;
  // A function-local static is built at the first call, so a registration that runs during static
  // initialisation, in whatever file, still finds it complete.
  static const TClassInfo info =
      TClassBuilder<C>("TQRPage", &TPersistent::StaticClassInfo())
          .Property("PaperSize", &C::PaperSize, &C::SetPaperSize, TypeInfo_TQRPaperSize, A4)
          .Property("Orientation", &C::Orientation, &C::SetOrientation,
                    TypeInfo_TPrinterOrientation, poPortrait)
          .Property("Width", &C::Width, &C::SetWidth)
          .Property("Length", &C::Length, &C::SetLength)
          .Property("TopMargin", &C::TopMargin, &C::SetTopMargin)
          .Property("BottomMargin", &C::BottomMargin, &C::SetBottomMargin)
          .Property("LeftMargin", &C::LeftMargin, &C::SetLeftMargin)
          .Property("RightMargin", &C::RightMargin, &C::SetRightMargin)
          .Property("Columns", &C::Columns, &C::SetColumns, 1)
          .Property("ColumnSpace", &C::ColumnSpace, &C::SetColumnSpace);
  return info;
}

// Converts a stored length to the unit the report shows: the A4 width of 210 mm reads as 2100 in
// Native and about 8.27 in Inches. A page without a report works in millimetres.
long double TQRPage::FromMM(long double mm) const {
  switch (FReport ? FReport->Units() : MM) {
    case Inches: return mm / 25.4L;
    case Native: return mm * QRUnitsPerMM;
    default: return mm;
  }
}

// The inverse of FromMM. The unit in force at the moment of the write decides the stored
// millimetres, so Units has to be set before the page values that are expressed in it.
long double TQRPage::ToMM(long double value) const {
  switch (FReport ? FReport->Units() : MM) {
    case Inches: return value * 25.4L;
    case Native: return value / QRUnitsPerMM;
    default: return value;
  }
}

long double TQRPage::Width() const { return FromMM(FWidth); }
void TQRPage::SetWidth(long double value) { FWidth = ToMM(value); }
long double TQRPage::Length() const { return FromMM(FLength); }
void TQRPage::SetLength(long double value) { FLength = ToMM(value); }
long double TQRPage::TopMargin() const { return FromMM(FTopMargin); }
void TQRPage::SetTopMargin(long double value) { FTopMargin = ToMM(value); }
long double TQRPage::BottomMargin() const { return FromMM(FBottomMargin); }
void TQRPage::SetBottomMargin(long double value) { FBottomMargin = ToMM(value); }
long double TQRPage::LeftMargin() const { return FromMM(FLeftMargin); }
void TQRPage::SetLeftMargin(long double value) { FLeftMargin = ToMM(value); }
long double TQRPage::RightMargin() const { return FromMM(FRightMargin); }
void TQRPage::SetRightMargin(long double value) { FRightMargin = ToMM(value); }
long double TQRPage::ColumnSpace() const { return FromMM(FColumnSpace); }
void TQRPage::SetColumnSpace(long double value) { FColumnSpace = ToMM(value); }

// The stored width counts here only for Custom; for A4 the fixed size wins. The sides are those of
// portrait paper, and the outputs apply the orientation themselves, so swapping them here would
// turn a landscape page twice.
long double TQRPage::PaperWidthMM() const { return FPaperSize == Custom ? FWidth : kA4WidthMM; }
long double TQRPage::PaperLengthMM() const { return FPaperSize == Custom ? FLength : kA4LengthMM; }

// =============================================================================================
// TQuickRep

const TClassInfo& TQuickRep::StaticClassInfo() {
  using C = TQuickRep;
  // Units before Page, so that a stored form's page values are read in the stored unit.
  static const TClassInfo info =
      TClassBuilder<C>("TQuickRep", &TWinControl::StaticClassInfo())
          .Property("DataSet", &C::DataSet, &C::SetDataSet)
          .Property("Units", &C::Units, &C::SetUnits, TypeInfo_TQRUnit, MM)
          .Property("Page", &C::Page, nullptr)
          .Property("PrintIfEmpty", &C::PrintIfEmpty, &C::SetPrintIfEmpty, true)
          .Property("Zoom", &C::Zoom, &C::SetZoom, 100)
          .Constructor();
  return info;
}

// The variable exists only for its initialiser: the comma expression runs RegisterClass before
// main and yields true.
static const bool reportRegistered = (RegisterClass(TQuickRep::StaticClassInfo()), true);

TQuickRep::TQuickRep(TComponent* AOwner) : TWinControl(AOwner), FPage(new TQRPage(this)) {}

TQuickRep::~TQuickRep() = default;

// The check comes before the store, so a refused value leaves the old zoom in place. Zero must not
// get through because PixelsToUnits and RenderPage divide by the zoom. Each printable then
// recomputes its pixels from its exact report units, so repeated zooming adds no rounding drift.
void TQuickRep::SetZoom(int32_t value) {
  if (value <= 0) throw Exception("The zoom of a report must be positive");
  FZoom = value;
  for (int32_t b = 0; b < BandCount(); ++b) {
    TQRBand* band = Bands(b);
    for (int i = 0; i < band->ControlCount(); ++i)
      if (auto* p = dynamic_cast<TQRPrintable*>(band->Controls(i))) p->SizeChanged();
  }
}

int32_t TQuickRep::BandCount() const {
  int32_t n = 0;
  for (int i = 0; i < ControlCount(); ++i)
    if (dynamic_cast<TQRBand*>(Controls(i))) ++n;
  return n;
}

// The index counts bands only, in child order. The decrement sits behind the cast test, so other
// children do not use up a number: with children band, other, band, Bands(1) passes the first
// band, skips the other and returns the last. A negative or too large index matches nothing and
// raises.
TQRBand* TQuickRep::Bands(int32_t index) const {
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* band = dynamic_cast<TQRBand*>(Controls(i)); band && index-- == 0) return band;
  throw Exception("The report has no band " + IntToStr(index));
}

void TQuickRep::Preview() { QRPreview(*this); }
void TQuickRep::Print() { QRPrint(*this); }
void TQuickRep::ExportToPDF(const AnsiString& FileName, int32_t Dpi) { QRExportToPDF(*this, FileName, Dpi); }
void TQuickRep::RenderPageImage(int32_t PageNumber, int32_t Dpi, TQRPageImage& Image) {
  QRRenderPageImage(*this, PageNumber, Dpi, Image);
}

// A report of title bands has one page, or none when its data set has no rows and it does not
// print when empty. A data set that is closed counts as one without rows.
int32_t TQuickRep::PreparePages() {
  // Rewinds before the emptiness test. A closed data set is not touched, since First is called on
  // an active one only.
  if (FDataSet && FDataSet->Active()) FDataSet->First();
  bool empty = FDataSet && (!FDataSet->Active() || FDataSet->IsEmpty());
  // Without a data set the report is never empty and has its page. A result of 0 means different
  // things to the outputs: printing does nothing, a page image raises an error, and a PDF file
  // gets one blank page.
  return empty && !FPrintIfEmpty ? 0 : 1;
}

void TQuickRep::RenderPage(TQRPrinter& printer) {
  // Clears the current printer on every way out, including the early return below and an exception
  // from a printable. The printer object belongs to the caller's page loop and dies after this
  // call, so a pointer left behind would dangle.
  struct Current {
    TQuickRep* report;
    ~Current() { report->FQRPrinter = nullptr; }
  } current{this};
  FQRPrinter = &printer;
  // Rewinds again because the same report can be rendered several times, as when the preview's
  // print command follows its display, and each rendering has to start from the first record.
  if (FDataSet && FDataSet->Active()) FDataSet->First();
  if (printer.PageNumber() != 1) return;

  // Title bands, one below the other, from the top and left margins.
  const int32_t ofsX = Round(FPage->LeftMarginMM() * QRUnitsPerMM);
  // Kept unrounded so that errors do not add up down the page. Four bands of 40 pixels at zoom 100
  // take 105.83 units each, so with no top margin a fifth starts at 423; adding rounded heights
  // would put it at 424.
  long double y = FPage->TopMarginMM() * QRUnitsPerMM;
  for (int32_t b = 0; b < BandCount(); ++b) {
    TQRBand* band = Bands(b);
    if (band->BandType() != rbTitle) continue;
    band->PrintBand(ofsX, Round(y));
    // Turns the band's height from zoomed screen pixels into report units: 96 pixels are 254 units
    // at zoom 100 and 127 at zoom 200.
    y += band->Height() * QRUnitsPerInch / kScreenPixelsPerInch * 100 / FZoom;
  }
}

// =============================================================================================
// TQRBand

const TClassInfo& TQRBand::StaticClassInfo() {
  using C = TQRBand;
  static const TClassInfo info =
      TClassBuilder<C>("TQRBand", &TWinControl::StaticClassInfo())
          .Property("BandType", &C::BandType, &C::SetBandType, TypeInfo_TQRBandType, rbTitle)
          .Property("Color", &C::Color, &C::SetColor, TypeInfoTColor, clWhite)
          .Property("Font", &C::Font, nullptr)
          .Constructor();
  return info;
}

static const bool bandRegistered = (RegisterClass(TQRBand::StaticClassInfo()), true);

TQRBand::TQRBand(TComponent* AOwner) : TWinControl(AOwner), FFont(new TFont) {}

TQRBand::~TQRBand() = default;

// Null while the band has no parent or sits on something other than a report; callers have to
// allow for that.
TQuickRep* TQRBand::ParentReport() const { return dynamic_cast<TQuickRep*>(Parent()); }

// Every printable receives the same offset, the band's corner in tenths of a millimetre from the
// paper's corner. They print in child order, so a later one draws over an earlier one where they
// overlap.
void TQRBand::PrintBand(int32_t OfsX, int32_t OfsY) {
  for (int i = 0; i < ControlCount(); ++i) {
    auto* printable = dynamic_cast<TQRPrintable*>(Controls(i));
    if (printable && printable->Enabled()) printable->Print(OfsX, OfsY);
  }
}

// =============================================================================================
// TQRPrintableSize and TQRFrame

const TClassInfo& TQRPrintableSize::StaticClassInfo() {
  using C = TQRPrintableSize;
  static const TClassInfo info = TClassBuilder<C>("TQRPrintableSize", &TPersistent::StaticClassInfo())
                                     .Property("Height", &C::Height, &C::SetHeight)
                                     .Property("Left", &C::Left, &C::SetLeft)
                                     .Property("Top", &C::Top, &C::SetTop)
                                     .Property("Width", &C::Width, &C::SetWidth);
  return info;
}

// Keeps the exact value and moves the control at once. The setters below work the same way, and
// each of them reapplies all four bounds.
void TQRPrintableSize::SetLeft(long double value) {
  FLeft = value;
  FPrintable->SizeChanged();
}
void TQRPrintableSize::SetTop(long double value) {
  FTop = value;
  FPrintable->SizeChanged();
}
void TQRPrintableSize::SetWidth(long double value) {
  FWidth = value;
  FPrintable->SizeChanged();
}
void TQRPrintableSize::SetHeight(long double value) {
  FHeight = value;
  FPrintable->SizeChanged();
}

const TClassInfo& TQRFrame::StaticClassInfo() {
  using C = TQRFrame;
  static const TClassInfo info =
      TClassBuilder<C>("TQRFrame", &TPersistent::StaticClassInfo())
          .Property("Color", &C::Color, &C::Color, TypeInfoTColor, clBlack)
          .Field("DrawTop", &C::DrawTop, false)
          .Field("DrawBottom", &C::DrawBottom, false)
          .Field("DrawLeft", &C::DrawLeft, false)
          .Field("DrawRight", &C::DrawRight, false)
          .Field("Width", &C::Width, 1);
  return info;
}

// =============================================================================================
// TQRPrintable

const TClassInfo& TQRPrintable::StaticClassInfo() {
  using C = TQRPrintable;
  static const TClassInfo info =
      TClassBuilder<C>("TQRPrintable", &TGraphicControl::StaticClassInfo())
          .Property("AlignToBand", &C::AlignToBand, &C::SetAlignToBand, false)
          .Property("BiDiMode", &C::BiDiMode, &C::SetBiDiMode, TypeInfo_TBiDiMode, bdLeftToRight)
          .Property("Color", &C::Color, &C::SetColor, TypeInfoTColor, clWhite)
          .Property("Enabled", &C::Enabled, &C::SetEnabled, true)
          .Property("Font", &C::Font, nullptr)
          .Property("Frame", &C::Frame, nullptr)
          .Property("ParentBiDiMode", &C::ParentBiDiMode, &C::SetParentBiDiMode, true)
          .Property("ParentFont", &C::ParentFont, &C::SetParentFont, true)
          .Property("Size", &C::Size, nullptr);
  return info;
}

TQRPrintable::TQRPrintable(TComponent* AOwner)
    : TGraphicControl(AOwner),
      FSize(new TQRPrintableSize(this)),
      FFont(new TFont),
      FFrame(new TQRFrame) {}

TQRPrintable::~TQRPrintable() = default;

// Inverse of UnitsToPixels apart from the rounding: at zoom 100, 38 pixels give 100.54 units.
long double TQRPrintable::PixelsToUnits(int32_t pixels) const {
  return pixels * QRUnitsPerInch / kScreenPixelsPerInch * 100 / Zoom();
}

// Rounds to a whole pixel, so the way back is not exact: 100 units are 37.8 and become 38 pixels
// at zoom 100, and 76 at zoom 200.
int32_t TQRPrintable::UnitsToPixels(long double units) const {
  return Round(units * kScreenPixelsPerInch / QRUnitsPerInch * Zoom() / 100);
}

// Takes moves made in pixels, such as the fitting of a label, back into Size. It compares the
// bounds the control really has after the inherited call, not the arguments.
void TQRPrintable::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  const int32_t oldLeft = Left(), oldTop = Top(), oldWidth = Width(), oldHeight = Height();
  TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // During SizeChanged the units are the source. Writing the rounded pixels back would turn a Left
  // of 100 units into 100.54.
  if (FInSizeChange) return;
  // Only the values that moved take their pixels; the others keep their exact report units.
  if (Left() != oldLeft) FSize->FLeft = PixelsToUnits(Left());
  if (Top() != oldTop) FSize->FTop = PixelsToUnits(Top());
  if (Width() != oldWidth) FSize->FWidth = PixelsToUnits(Width());
  if (Height() != oldHeight) FSize->FHeight = PixelsToUnits(Height());
}

// Goes from Size to pixels, with the flag telling SetBounds not to write back. The flag is also
// dropped when SetBounds throws; otherwise later moves in pixels would no longer reach Size.
void TQRPrintable::SizeChanged() {
  FInSizeChange = true;
  try {
    SetBounds(UnitsToPixels(FSize->FLeft), UnitsToPixels(FSize->FTop), UnitsToPixels(FSize->FWidth),
              UnitsToPixels(FSize->FHeight));
  } catch (...) {
    FInSizeChange = false;
    throw;
  }
  FInSizeChange = false;
}

// The order matters. The inherited call comes first so that ParentBand finds the new parent, and
// the band's font is taken before ParentChanged, because a label fits its width to its caption in
// that font.
void TQRPrintable::SetParent(TWinControl* value) {
  TGraphicControl::SetParent(value);
  if (FParentFont)
    if (TQRBand* band = ParentBand()) FFont->Assign(*band->Font());
  ParentChanged();
}

void TQRPrintable::SetColor(TColor value) {
  FColor = value;
  Invalidate();
}

// A font of its own ends the link to the band; with FParentFont still on, the next SetParent would
// overwrite it.
void TQRPrintable::SetFont(const TFont* value) {
  FFont->Assign(*value);
  FParentFont = false;
  Invalidate();
}

// Switching on takes the band's font at once, or at the next SetParent when there is no band yet.
// Switching off leaves the current font as it is.
void TQRPrintable::SetParentFont(bool value) {
  FParentFont = value;
  if (value)
    if (TQRBand* band = ParentBand()) FFont->Assign(*band->Font());
}

TQRBand* TQRPrintable::ParentBand() const { return dynamic_cast<TQRBand*>(Parent()); }

TQuickRep* TQRPrintable::ParentReport() const {
  TQRBand* band = ParentBand();
  return band ? band->ParentReport() : nullptr;
}

// Falls back to 100 while the printable is not on a band of a report, so the conversions work, and
// never divide by zero, before it is placed.
int32_t TQRPrintable::Zoom() const {
  TQuickRep* report = ParentReport();
  return report ? report->Zoom() : 100;
}

// Does nothing, so a printable class that does not override it keeps its place on the band but
// leaves no mark on the page.
void TQRPrintable::Print(int32_t, int32_t) {}

// The canvas, brush and font of the class library on the GDI layer (see Graphics.h).
#include "platform/vcl/Graphics.h"

#include <QPaintDevice>

#include <algorithm>
#include <cstring>

#include "platform/gdi/QtGdi.h"

// A negative value has its top bit set and stands for a system colour, whose index is the low
// byte. 0x8000000F, for instance, gives index 0x0F and so RGB(212, 208, 200). An index without a
// case here comes out black, so a new system colour needs its own case.
COLORREF ColorToRGB(TColor color) {
  if (color < 0) {  // system colours, the classic scheme
    switch (uint32_t(color) & 0xFF) {
      case 0x05: return RGB(255, 255, 255);  // window
      case 0x08: return RGB(0, 0, 0);        // window text
      case 0x0D: return RGB(10, 36, 106);    // highlight
      case 0x0E: return RGB(255, 255, 255);  // highlight text
      case 0x0F: return RGB(212, 208, 200);  // button face
      case 0x10: return RGB(128, 128, 128);  // button shadow
      default: return RGB(0, 0, 0);
    }
  }
  // Only the three colour bytes go on to GDI; whatever the top byte of a non-negative value holds
  // is dropped, so 0x020000FF becomes 0x0000FF, plain red.
  return COLORREF(color) & 0xFFFFFF;
}

// ---------------------------------------------------------------------------------------------
// Published types

const TTypeInfo TypeInfoTColor{TTypeKind::tkInteger,
                               "TColor",
                               {},
                               {{clBlack, "clBlack"},
                                {clMaroon, "clMaroon"},
                                {clGreen, "clGreen"},
                                {clOlive, "clOlive"},
                                {clNavy, "clNavy"},
                                {clPurple, "clPurple"},
                                {clTeal, "clTeal"},
                                {clGray, "clGray"},
                                {clSilver, "clSilver"},
                                {clRed, "clRed"},
                                {clLime, "clLime"},
                                {clYellow, "clYellow"},
                                {clBlue, "clBlue"},
                                {clFuchsia, "clFuchsia"},
                                {clAqua, "clAqua"},
                                {clWhite, "clWhite"},
                                {clNone, "clNone"},
                                {clDefault, "clDefault"},
                                {clWindow, "clWindow"},
                                {clWindowText, "clWindowText"},
                                {clBtnFace, "clBtnFace"},
                                {clBtnShadow, "clBtnShadow"},
                                {clHighlight, "clHighlight"},
                                {clHighlightText, "clHighlightText"}}};

// The character sets of GDI's LOGFONT, as the stored forms name them.
const TTypeInfo TypeInfoTFontCharset{TTypeKind::tkInteger,
                                     "TFontCharset",
                                     {},
                                     {{0, "ANSI_CHARSET"},
                                      {1, "DEFAULT_CHARSET"},
                                      {2, "SYMBOL_CHARSET"},
                                      {77, "MAC_CHARSET"},
                                      {128, "SHIFTJIS_CHARSET"},
                                      {129, "HANGEUL_CHARSET"},
                                      {130, "JOHAB_CHARSET"},
                                      {134, "GB2312_CHARSET"},
                                      {136, "CHINESEBIG5_CHARSET"},
                                      {161, "GREEK_CHARSET"},
                                      {162, "TURKISH_CHARSET"},
                                      {163, "VIETNAMESE_CHARSET"},
                                      {177, "HEBREW_CHARSET"},
                                      {178, "ARABIC_CHARSET"},
                                      {186, "BALTIC_CHARSET"},
                                      {204, "RUSSIAN_CHARSET"},
                                      {222, "THAI_CHARSET"},
                                      {238, "EASTEUROPE_CHARSET"},
                                      {255, "OEM_CHARSET"}}};

const TTypeInfo TypeInfoTBrushStyle{TTypeKind::tkEnumeration,
                                    "TBrushStyle",
                                    {"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                                     "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"},
                                    {}};

// fsBold is bit 0 of the style, fsItalic bit 1 and so on: the set's own bit mask.
const TTypeInfo TypeInfoTFontStyles{TTypeKind::tkSet,
                                    "TFontStyles",
                                    {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"},
                                    {}};

// ---------------------------------------------------------------------------------------------

const TClassInfo& TBrush::StaticClassInfo() {
  using C = TBrush;
  // Being local to the function, the table is built on the first call, and that call builds the
  // parent's table first. This holds whichever source file is initialised first.
  static const TClassInfo info = TClassBuilder<C>("TBrush", &TPersistent::StaticClassInfo())
                                     .Property("Color", &C::Color, &C::SetColor, TypeInfoTColor,
                                               clWhite)
                                     .Property("Style", &C::Style, &C::SetStyle,
                                               TypeInfoTBrushStyle, bsSolid);
  return info;
}

// Giving a clear brush a colour makes it solid, so that the colour shows. The order of calls
// therefore matters: bsClear set before the colour is lost, set after it stays. The hatched styles
// are kept.
void TBrush::SetColor(TColor value) {
  FColor = value;
  if (FStyle == bsClear) FStyle = bsSolid;
}

// Copies the fields directly, because going through SetColor could turn a clear brush solid.
void TBrush::Assign(const TBrush& source) {
  FColor = source.FColor;
  FStyle = source.FStyle;
}

// The cast gives null for a null source as well as for an object of another class; both are left
// to the base class.
void TBrush::Assign(const TPersistent* source) {
  if (auto* brush = dynamic_cast<const TBrush*>(source)) Assign(*brush);
  else TPersistent::Assign(source);
}

// ---------------------------------------------------------------------------------------------

namespace {

LOGFONTA DefaultLogFont() {
  LOGFONTA lf;
  // The zero fill leaves every field not set below at 0, which means no italic, underline or
  // strike-out.
  std::memset(&lf, 0, sizeof lf);
  // A negative height measures the characters, a positive one the whole cell with its internal
  // leading. Here 8 * 96 / 72 = 10.67, rounded to 11.
  lf.lfHeight = -11;  // 8 points at 96 pixels per inch
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(lf.lfFaceName, "MS Sans Serif");
  return lf;
}

}  // namespace

// No stored defaults, as in the original: every font in a stored form shows its character set,
// colour, height and style; Size is only another way to set Height.
const TClassInfo& TFont::StaticClassInfo() {
  using C = TFont;
  static const TClassInfo info =
      TClassBuilder<C>("TFont", &TPersistent::StaticClassInfo())
          .Property("Charset", &C::Charset, &C::SetCharset, TypeInfoTFontCharset)
          .Property("Color", &C::Color, &C::SetColor, TypeInfoTColor)
          .Property("Height", &C::Height, &C::SetHeight)
          .Property("Name", &C::Name, &C::SetName)
          .Property("Size", &C::Size, &C::SetSize)
          .NotStored()
          .Property("Style", &C::Style, &C::SetStyle, TypeInfoTFontStyles);
  return info;
}

// Each font makes its own handle here and frees it in the destructor. All attributes but the
// colour live in the LOGFONT behind that handle; the setters copy it, change their part and write
// the whole back, so the other attributes survive.
TFont::TFont() : FHandle(CreateOwnedFont(DefaultLogFont())) {}

TFont::~TFont() { FreeOwnedFont(FHandle); }

AnsiString TFont::Name() const {
  const LOGFONTA* lf = LogFontOf(FHandle);
  // The length is bounded because a face name that fills the whole array would have no terminating
  // zero.
  return AnsiString(lf->lfFaceName, strnlen(lf->lfFaceName, LF_FACESIZE));
}

void TFont::SetName(const AnsiString& value) {
  // An empty name is ignored and the font keeps the face it has.
  if (value.empty()) return;
  LOGFONTA lf = *LogFontOf(FHandle);
  // Clearing the whole array first removes the tail of a longer old name. The copy stops one byte
  // short of the array, so a terminating zero always remains; a longer name is cut there.
  std::memset(lf.lfFaceName, 0, LF_FACESIZE);
  std::memcpy(lf.lfFaceName, value.data(), std::min<size_t>(value.size(), LF_FACESIZE - 1));
  SetLogFont(FHandle, lf);
}

int32_t TFont::Height() const { return LogFontOf(FHandle)->lfHeight; }

void TFont::SetHeight(int32_t value) {
  LOGFONTA lf = *LogFontOf(FHandle);
  lf.lfHeight = value;
  SetLogFont(FHandle, lf);
}

// Derived from the height on each call: -11 gives 11 * 72 / 96 = 8.25, so size 8, and SetSize(8)
// leads back to -11. A positive height, which measures the cell, reads as a negative size.
int32_t TFont::Size() const { return -MulDiv(Height(), 72, 96); }

void TFont::SetSize(int32_t value) { SetHeight(-MulDiv(value, 96, 72)); }

TFontStyles TFont::Style() const {
  const LOGFONTA* lf = LogFontOf(FHandle);
  TFontStyles s = 0;
  // Any weight from FW_BOLD (700) up counts as bold, so 800 does and 600 does not.
  if (lf->lfWeight >= FW_BOLD) s |= fsBold;
  if (lf->lfItalic) s |= fsItalic;
  if (lf->lfUnderline) s |= fsUnderline;
  if (lf->lfStrikeOut) s |= fsStrikeOut;
  return s;
}

void TFont::SetStyle(TFontStyles value) {
  LOGFONTA lf = *LogFontOf(FHandle);
  // The weight becomes exactly 700 or 400. Writing back a style just read thus flattens weights in
  // between or beyond, such as 600 to 400.
  lf.lfWeight = (value & fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (value & fsItalic) ? 1 : 0;
  lf.lfUnderline = (value & fsUnderline) ? 1 : 0;
  lf.lfStrikeOut = (value & fsStrikeOut) ? 1 : 0;
  SetLogFont(FHandle, lf);
}

uint8_t TFont::Charset() const { return LogFontOf(FHandle)->lfCharSet; }

void TFont::SetCharset(uint8_t value) {
  LOGFONTA lf = *LogFontOf(FHandle);
  lf.lfCharSet = value;
  SetLogFont(FHandle, lf);
}

void TFont::Assign(const TFont& source) {
  // Copies the description, not the handle, so that each font goes on owning and freeing its own.
  SetLogFont(FHandle, *LogFontOf(source.FHandle));
  FColor = source.FColor;
}

void TFont::Assign(const TPersistent* source) {
  if (auto* font = dynamic_cast<const TFont*>(source)) Assign(*font);
  else TPersistent::Assign(source);
}

// ---------------------------------------------------------------------------------------------

TCanvas::TCanvas() : FHandle(nullptr) {
  // The application object has to be there before the device context is made. Without a painter
  // FillRect draws nothing, but text can still be measured, since that needs only the font's
  // description.
  EnsureGuiApplication();
  FHandle = CreateDeviceContext(nullptr);
}

TCanvas::TCanvas(QPainter* painter) : FHandle(nullptr) {
  EnsureGuiApplication();
  // The painter stays the caller's: it is not put in FOwnPainter, the only one the destructor
  // deletes.
  FHandle = CreateDeviceContext(painter);
}

TCanvas::TCanvas(QPaintDevice* device) : FHandle(nullptr) {
  EnsureGuiApplication();
  // This painter belongs to the canvas and keeps the device in painting until the canvas is
  // destroyed or attached elsewhere; Qt allows only one active painter on a device at a time.
  FOwnPainter = new QPainter(device);
  FHandle = CreateDeviceContext(FOwnPainter);
}

TCanvas::~TCanvas() {
  // The context goes first because it was made on the painter deleted next.
  DestroyDeviceContext(FHandle);
  delete FOwnPainter;  // ends the painting on the device
}

void TCanvas::Attach(QPainter* painter) {
  DestroyDeviceContext(FHandle);
  delete FOwnPainter;
  // Cleared so that the destructor does not delete the old painter a second time. Brush and font
  // are members of the canvas and carry over; the next drawing call puts them into the new
  // context.
  FOwnPainter = nullptr;
  FHandle = CreateDeviceContext(painter);
}

QPainter* TCanvas::Painter() const { return PainterOf(FHandle); }

// Runs before each output, as changing the brush does not itself touch the context. A solid brush
// makes text paint its background in the brush colour; with any other style only the glyphs are
// drawn.
void TCanvas::RealizeBrush() {
  COLORREF rgb = ColorToRGB(FBrush.Color());
  if (FBrush.Style() == bsSolid) {
    SetBkColor(FHandle, rgb);
    SetBkMode(FHandle, OPAQUE);
  } else {
    // The complement within 24 bits: 0x0000FF gives 0xFFFF00. The mask clears the top byte, which
    // the inversion has filled with ones.
    SetBkColor(FHandle, ~rgb & 0xFFFFFF);
    SetBkMode(FHandle, TRANSPARENT);
  }
}

// Selects the font anew for every output and measurement, so changes made to it since the last
// call take effect.
void TCanvas::RealizeFont() {
  SelectObject(FHandle, FFont.Handle());
  SetTextColor(FHandle, ColorToRGB(FFont.Color()));
}

void TCanvas::FillRect(const TRect& rect) {
  // Comes before the early returns, so the context's background colour and mode follow the brush
  // even when nothing is filled.
  RealizeBrush();
  QPainter* p = Painter();
  if (!p || FBrush.Style() == bsClear) return;
  // The span between the corners, whichever way round they are; right and bottom excluded.
  int left = std::min(rect.Left, rect.Right), right = std::max(rect.Left, rect.Right);
  int top = std::min(rect.Top, rect.Bottom), bottom = std::max(rect.Top, rect.Bottom);
  if (left == right || top == bottom) return;
  QColor color = QtColorOf(ColorToRGB(FBrush.Color()));
  Qt::BrushStyle style = Qt::SolidPattern;
  switch (FBrush.Style()) {
    case bsHorizontal: style = Qt::HorPattern; break;
    case bsVertical: style = Qt::VerPattern; break;
    case bsFDiagonal: style = Qt::FDiagPattern; break;
    case bsBDiagonal: style = Qt::BDiagPattern; break;
    case bsCross: style = Qt::CrossPattern; break;
    case bsDiagCross: style = Qt::DiagCrossPattern; break;
    // Only bsSolid is expected here, as bsClear has already returned; it keeps the solid pattern
    // set above.
    default: break;
  }
  // QRect takes a width and height, which keeps right and bottom out: Left 10 and Right 4 fill the
  // six columns 4 to 9. A hatched pattern paints its lines only and leaves what lies between them
  // as it was.
  p->fillRect(QRect(left, top, right - left, bottom - top), QBrush(color, style));
}

void TCanvas::TextOut(int32_t x, int32_t y, const AnsiString& text) {
  RealizeFont();
  RealizeBrush();
  // The length is passed along, so the text does not depend on a terminating zero.
  TextOutA(FHandle, x, y, text.data(), int(text.size()));
}

int32_t TCanvas::TextWidth(const AnsiString& text) {
  RealizeFont();
  return TextWidthOf(*LogFontOf(FFont.Handle()), text.data(), int(text.size()));
}

// The height is that of the font's cell, whatever the text: an empty string has the full height
// and line breaks add nothing.
int32_t TCanvas::TextHeight(const AnsiString& /*text*/) {
  RealizeFont();
  return CellMetricsOf(*LogFontOf(FFont.Handle())).Height();
}

TSize TCanvas::TextExtent(const AnsiString& text) { return TSize{TextWidth(text), TextHeight(text)}; }

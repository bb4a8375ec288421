// BarLL: drawing a symbol at its physical size on any canvas.
//
// The geometry is worked out from millimetre constants and the device's pixels per inch in
// extended precision, formulas evaluated left to right, Round halving to even. Bars are filled
// one rectangle per run of bar modules; the human-readable text is written with a font made for
// the call and turned with the symbol. Draw restores the brush colour, the brush style and the
// text alignment it found; it leaves the canvas font and the context's background changed.
#include <algorithm>
#include <cstring>

#include "barcode/BarLL.h"
#include "platform/gdi/Windows.h"
#include "platform/vcl/Graphics.h"

namespace {

// Module widths of the size classes SC0..SC9, in millimetres.
constexpr long double kModuleWidthMM[] = {
    0.27L, 0.297L, 0.33L, 0.363L, 0.396L,  // SC0..SC4
    0.445L, 0.495L, 0.544L, 0.61L, 0.66L,  // SC5..SC9
};
static_assert(sizeof kModuleWidthMM / sizeof kModuleWidthMM[0] == SC9 + 1);

constexpr UINT kCentreTop = TA_CENTER | TA_TOP;  // 6

// Pixels per millimetre of the canvas's device; the screen's on both axes when the device
// reports no resolution on either.
void DeviceResolution(TCanvas* Canvas, long double& rx, long double& ry) {
  rx = GetDeviceCaps(Canvas->Handle(), LOGPIXELSX) / 25.4L;
  ry = GetDeviceCaps(Canvas->Handle(), LOGPIXELSY) / 25.4L;
  if (rx == 0 || ry == 0) {
    HDC screen = GetDC(nullptr);
    rx = GetDeviceCaps(screen, LOGPIXELSX) / 25.4L;
    ry = GetDeviceCaps(screen, LOGPIXELSY) / 25.4L;
    ReleaseDC(nullptr, screen);
  }
}

bool IsEanWide(btCodeTypes t) { return t == EAN_13 || t == UPC_A; }

bool IsEanFamily(btCodeTypes t) { return t == EAN_8 || t == EAN_13 || t == UPC_A || t == UPC_E; }

// Whether a bar run starting at module s lies in a digit area (drawn short).
bool InDigitArea(btCodeTypes t, int s) {
  switch (t) {
    case EAN_13:
    case UPC_A: return (s >= 3 && s <= 44) || (s >= 50 && s <= 91);
    case EAN_8: return (s >= 3 && s <= 30) || (s >= 36 && s <= 63);
    case UPC_E: return s >= 3 && s <= 44;
    default: return false;
  }
}

// Characters from..to (1-based, inclusive) of a NUL-terminated text, cut at its end.
AnsiString Piece(const char* text, int from, int to) {
  int len = int(strnlen(text, kTextCapacity));
  if (from < 1) from = 1;
  if (to > len) to = len;
  if (to < from) return AnsiString();
  return AnsiString(text + from - 1, size_t(to - from + 1));
}

// The saved brush and alignment that Draw and DrawPostal give back.
struct TSavedState {
  TColor Color;
  TBrushStyle Style;
  UINT Align;
  void Restore(TCanvas* Canvas) const {
    Canvas->Brush()->SetColor(Color);
    Canvas->Brush()->SetStyle(Style);
    SetTextAlign(Canvas->Handle(), Align);
  }
};

TSavedState SaveAndPrepare(TCanvas* Canvas) {
  TSavedState s{Canvas->Brush()->Color(), Canvas->Brush()->Style(), 0};
  s.Align = SetTextAlign(Canvas->Handle(), kCentreTop);
  Canvas->Brush()->SetColor(clBlack);  // also makes a clear brush solid
  return s;
}

// Text is written without a background box.
void PrepareText(TCanvas* Canvas) {
  Canvas->Brush()->SetColor(clWhite);
  Canvas->Brush()->SetStyle(bsClear);
}

}  // namespace

long double TLLBarcode::ModuleWidthMM() const {
  // A class past SC9 can only come from a direct write into the record; it is read as SC9
  // rather than past the table.
  int cls = Params->ModuleWidth <= SC9 ? Params->ModuleWidth : SC9;
  long double w = kModuleWidthMM[cls];
  if (Params->HighDensity) w = w / 2;
  return w;
}

void TLLBarcode::FillRotatedRect(TCanvas* Canvas, TRect R, int32_t X, int32_t Y, int32_t W,
                                 int32_t H) {
  const int32_t xl = R.Left - X, xr = R.Right - X, yt = R.Top - Y, yb = R.Bottom - Y;
  TRect r;
  switch (Params->Rotation) {
    case rotate_090: r = Rect(X + yt, Y + W - xl, X + yb, Y + W - xr); break;
    case rotate_180: r = Rect(X + W - xr, Y + H - yt, X + W - xl, Y + H - yb); break;
    case rotate_270: r = Rect(X + H - yt, Y + xl, X + H - yb, Y + xr); break;
    default: r = Rect(X + xl, Y + yt, X + xr, Y + yb); break;
  }
  Canvas->FillRect(r);  // corners as they stand; the canvas covers the span between them
}

void TLLBarcode::DrawText(TCanvas* Canvas, int32_t X, int32_t Y, int32_t TextX, int32_t TextY,
                          int32_t W, int32_t H, int32_t BarHeight, const char* Text) {
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof lf);
  const AnsiString& face = Params->FontName;
  std::memcpy(lf.lfFaceName, face.data(), std::min<size_t>(face.size(), LF_FACESIZE - 1));
  if (IsEanWide(Params->CodeType))
    lf.lfHeight = Round(BarHeight * 0.18L * Params->FontScaling / 100);
  else
    lf.lfHeight = Round(BarHeight * 74.24L / 56.24L * 0.18L * Params->FontScaling / 100);

  const int32_t dx = TextX - X, dy = TextY - Y;
  int32_t px, py;
  switch (Params->Rotation) {
    case rotate_090: lf.lfEscapement = 900; px = X + dy; py = Y + W - dx; break;
    case rotate_180: lf.lfEscapement = 1800; px = X + W - dx; py = Y + H - dy; break;
    case rotate_270: lf.lfEscapement = 2700; px = X + H - dy; py = Y + dx; break;
    default: lf.lfEscapement = 0; px = X + dx; py = Y + dy; break;
  }

  HDC dc = Canvas->Handle();
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ replaced = SelectObject(dc, font);
  SetTextAlign(dc, kCentreTop);
  TextOutA(dc, px, py, Text, int(std::strlen(Text)));
  SelectObject(dc, replaced);
  DeleteObject(font);
}

void TLLBarcode::FormatPostText(char* Text) {
  const int len = int(strnlen(Text, kTextCapacity));
  AnsiString out;
  if (len == 14) {
    out = Piece(Text, 1, 5) + "." + Piece(Text, 6, 8) + "." + Piece(Text, 9, 11) + "." +
          Piece(Text, 12, 13) + "   " + Piece(Text, 14, 14);
  } else if (len == 12) {
    const int split = std::clamp<int32_t>(Params->IdentSplit, 2, 11);
    out = Piece(Text, 1, 2) + "." + Piece(Text, 3, split) + "   " + Piece(Text, split + 1, 11) +
          "   " + Piece(Text, 12, 12);
  } else {
    return;
  }
  std::memcpy(Text, out.c_str(), out.size() + 1);  // at most 20 characters and the NUL
}

void TLLBarcode::Draw(TCanvas* Canvas, int32_t X, int32_t Y, TSize& Extent) {
  const btCodeTypes type = Params->CodeType;
  if (type == Postnet || type == Postnet_FIM) {
    DrawPostal(Canvas, X, Y, Extent);
    return;
  }

  long double rx, ry;
  DeviceResolution(Canvas, rx, ry);
  const TSavedState saved = SaveAndPrepare(Canvas);
  try {
    Encode();
  } catch (...) {
    saved.Restore(Canvas);
    throw;
  }

  const long double w = ModuleWidthMM();
  int32_t p = Round(w * rx);
  if (p == 0) p = 1;
  const long double f = IsEanWide(type) ? 74.24L : 56.24L;
  const int32_t m = IsEanWide(type) ? 10 * p : 0;
  const bool zoom = Params->ZoomSize;
  const int32_t n = ModuleCount;

  int32_t h;
  if (zoom)
    h = Round(f * w * ry);
  else
    h = Round(f * w * ry * (p / (w * rx)));
  // Left edge of module k (also for the positions past the list that the add-on text uses).
  auto x = [&](int32_t k) -> int32_t {
    if (zoom) return Round(k * w * rx) + X + m;
    return k * p + X + m;
  };

  const int32_t c = MulDiv(h, 100 - Params->HeightPercent, 100);

  TFont* font = Canvas->Font();
  font->SetName(Params->FontName);
  if (IsEanWide(type))
    font->SetHeight(Round(h * 0.18L * Params->FontScaling / 100));
  else
    font->SetHeight(Round(h * 74.24L / 56.24L * 0.18L * Params->FontScaling / 100));

  const int32_t W = x(n - 1) - X + m + p + 1;
  const int32_t T = Canvas->TextHeight("Ay");
  int32_t H;
  if (!Params->HumanReadable)
    H = h - c + 1;
  else if (IsEanFamily(type))
    H = T + Round(h * 0.9336L - c) + 1;
  else
    H = T + h - c + 1;

  // Bars: one rectangle for each run of bar modules.
  const int32_t shortBottom = Y + Round(h * 0.917L) - c;
  const int32_t fullBottom = Y + h - c;
  const int32_t count = std::min<int32_t>(n, kModuleCapacity);
  for (int32_t s = 0; s < count;) {
    int32_t e = s + 1;
    while (e < count && Modules[e] == Modules[s]) ++e;
    if (Modules[s] == 1) {
      const int32_t run = e - s;
      const int32_t left = x(s);
      int32_t right = zoom ? left + Round(run * w * rx) : left + run * p;
      if (Params->WidthReduce && right - left > 1) right = right - 1;
      const int32_t top = (IsEanWide(type) && s >= 100) ? Y + T + p : Y;
      const int32_t bottom = InDigitArea(type, s) ? shortBottom : fullBottom;
      FillRotatedRect(Canvas, Rect(left, top, right, bottom), X, Y, W, H);
    }
    s = e;
  }

  PrepareText(Canvas);
  SetBkColor(Canvas->Handle(), RGB(255, 255, 255));
  SetBkMode(Canvas->Handle(), TRANSPARENT);

  if (Params->HumanReadable) {
    const int32_t digitTop = shortBottom;
    const int32_t textTop = fullBottom;
    const int32_t middle = x(n / 2 - 1);
    auto piece = [&](int32_t centre, int32_t top, const AnsiString& s) {
      DrawText(Canvas, X, Y, centre, top, W, H, h, s.c_str());
    };
    switch (type) {
      case EAN_8:
        piece(x(17), digitTop, Piece(Text, 1, 4));
        piece(x(49), digitTop, Piece(Text, 5, 8));
        break;
      case EAN_13:
        piece(X + m / 2, digitTop, Piece(Text, 1, 1));
        piece(x(24), digitTop, Piece(Text, 2, 7));
        piece(x(71), digitTop, Piece(Text, 8, 13));
        break;
      case UPC_A:
        piece(X + m / 2, digitTop, Piece(Text, 1, 1));
        piece(x(24), digitTop, Piece(Text, 2, 6));
        piece(x(71), digitTop, Piece(Text, 7, 11));
        piece(x(94) + p + m / 2, digitTop, Piece(Text, 12, 12));
        break;
      case UPC_E:
        piece(middle, digitTop, Piece(Text, 1, 6));
        break;
      case CODE39:
      case Codabar:
        piece(middle, textTop, Piece(Text, 2, int(strnlen(Text, kTextCapacity)) - 1));
        break;
      case CODE128_A:
      case CODE128_B:
      case CODE128_C:
        piece(middle, textTop, Code128Translate(AnsiString(1, Text[0]) + Params->Code, true));
        break;
      case CODE25iP:
        FormatPostText(Text);
        piece(middle, textTop, Text);
        break;
      default:  // CODE25i, MSI_Plessey: the whole prepared text
        piece(middle, textTop, Text);
        break;
    }
    if (IsEanWide(type)) {
      const size_t addon = strnlen(Params->Addon, kAddonCapacity);
      if (addon == 2) piece(x(114), Y, Params->Addon);
      else if (addon == 5) piece(x(127), Y, Params->Addon);
    }
  }

  saved.Restore(Canvas);
  if (Params->Rotation == rotate_090 || Params->Rotation == rotate_270)
    Extent = TSize{H, W};
  else
    Extent = TSize{W, H};
}

void TLLBarcode::DrawPostal(TCanvas* Canvas, int32_t X, int32_t Y, TSize& Extent) {
  long double rx, ry;
  DeviceResolution(Canvas, rx, ry);
  Encode();  // before the canvas is touched

  // Physical dimensions of USPS Publication 25 (POSTNET) and of the facing identification
  // marks, in millimetres: bar width, pitch, tall and short bar height, text factor.
  const bool fim = Params->CodeType == Postnet_FIM;
  const int32_t bw = Round((fim ? 0.79375L : 0.508L) * rx);
  const long double pp = (fim ? 1.5875L : 25.4L / 22) * rx;  // not rounded
  const int32_t ht = Round((fim ? 15.875L : 3.175L) * ry);
  const int32_t hs = fim ? ht : Round(1.27L * ry);
  const int32_t F = fim ? 1 : 5;
  const int32_t n = std::min<int32_t>(ModuleCount, kModuleCapacity);

  const TSavedState saved = SaveAndPrepare(Canvas);
  Canvas->Font()->SetHeight(Round(F * ht * 74.24L / 56.24L * 0.18L * Params->FontScaling / 100));

  auto x = [&](int32_t i) -> int32_t { return X + Round((i - 1) * pp); };  // i from 1
  const int32_t W = x(n) - X + bw + 1;
  int32_t H = ht + 1;
  if (Params->HumanReadable) H = H + Canvas->TextHeight("Ay");

  for (int32_t i = 1; i <= n; ++i) {
    const bool tall = Modules[i - 1] == 1;
    if (fim && !tall) continue;  // an empty position of the mark
    const int32_t top = tall ? Y : Y + ht - hs;
    FillRotatedRect(Canvas, Rect(x(i), top, x(i) + bw, Y + ht), X, Y, W, H);
  }

  PrepareText(Canvas);
  // The bar fills handed the black solid brush to the context as an opaque black background;
  // the text is written straight on the context, so it is made transparent here as in Draw.
  SetBkColor(Canvas->Handle(), RGB(255, 255, 255));
  SetBkMode(Canvas->Handle(), TRANSPARENT);
  if (Params->HumanReadable)
    DrawText(Canvas, X, Y, (x(1) + x(n)) / 2, Y + ht, W, H, F * ht, Text);

  saved.Restore(Canvas);
  if (Params->Rotation == rotate_090 || Params->Rotation == rotate_270)
    Extent = TSize{H, W};
  else
    Extent = TSize{W, H};
}

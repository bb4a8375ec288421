// Symbol drawing: the geometry measured in the pixels of images at chosen resolutions, the
// extents, the four rotations, the canvas state that Draw leaves, the post text grouping and
// the postal symbols.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/QtGdi.h"
#include "tests/barcode/DrawImage.h"
#include "tests/barcode/Modules.h"

namespace {

void SetAddon(TLLBarcode& bc, const std::string& addon) {
  std::memset(bc.Params->Addon, 0, kAddonCapacity);
  std::memcpy(bc.Params->Addon, addon.data(), addon.size());
}

// Encodes; every type drawn here has its module builder, so a case without modules fails.
#define REQUIRE_ENCODER(bc)                                            \
  do {                                                                 \
    (bc).Encode();                                                     \
    ASSERT_GT((bc).ModuleCount, 0) << "the encoding made no modules"; \
  } while (0)

struct TSymbol {
  btCodeTypes type;
  const char* code;
  const char* addon;
};

void Configure(TLLBarcode& bc, const TSymbol& s) {
  bc.Params->CodeType = s.type;
  SetCode(bc, s.code);
  SetAddon(bc, s.addon);
}

std::string Describe(const TSymbol& s) {
  return "type " + std::to_string(int(s.type)) + " code '" + s.code + "' addon '" + s.addon + "'";
}

// The pixels that the human-readable text adds to the symbol: ink with the text on that is not
// ink with it off (the bars are the same either way), as a box in the drawing at (0, 0).
QRect TextInk(TLLBarcode& bc, int dpi) {
  bc.Params->HumanReadable = true;
  const QImage on = DrawSymbol(bc, dpi, 0);
  bc.Params->HumanReadable = false;
  QImage off = WhiteImage(on.width(), on.height(), dpi);
  {
    TCanvas canvas(&off);
    TSize drawn;
    bc.Draw(&canvas, 0, 0, drawn);
  }
  bc.Params->HumanReadable = true;
  QRect box;
  for (int y = 0; y < on.height(); ++y)
    for (int x = 0; x < on.width(); ++x)
      if (Ink(on, x, y) && !Ink(off, x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

// A text written as Draw writes it, centred on column 1000 with its cell's top at row 0, in
// Arial of cell height height.
QImage WrittenText(const char* text, int height, int dpi) {
  QImage image = WhiteImage(2000, 2 * height + 10, dpi);
  TCanvas canvas(&image);
  canvas.Font()->SetName("Arial");
  canvas.Font()->SetHeight(height);
  canvas.TextHeight("Ay");
  SetTextAlign(canvas.Handle(), TA_CENTER | TA_TOP);
  SetBkMode(canvas.Handle(), TRANSPARENT);
  TextOutA(canvas.Handle(), 1000, 0, text, int(std::strlen(text)));
  canvas.Attach(nullptr);  // ends the painter on the image
  return image;
}

// The first row of ink of a written text.
int GlyphTop(const char* text, int height, int dpi) {
  const QImage image = WrittenText(text, height, dpi);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Ink(image, x, y)) return y;
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Module width and pixels per module.

TEST(ModuleWidth, TableInMillimetresHalvedWithHighDensity) {
  const long double mm[] = {0.27L, 0.297L, 0.33L, 0.363L, 0.396L,
                            0.445L, 0.495L, 0.544L, 0.61L, 0.66L};
  TLLBarcode bc;
  for (int sc = SC0; sc <= SC9; ++sc) {
    bc.Params->ModuleWidth = btCodeSizes(sc);
    bc.Params->HighDensity = false;
    EXPECT_EQ(bc.ModuleWidthMM(), mm[sc]) << "SC" << sc;
    bc.Params->HighDensity = true;
    EXPECT_EQ(bc.ModuleWidthMM(), mm[sc] / 2) << "SC" << sc << " high density";
  }
}

// Codabar has no margins, so in whole-pixel mode W = ModuleCount x p + 1, and with the text off
// H = h - c + 1 = Round(56.24 x p) + 1 on a device with equal resolutions.
struct PixelCase {
  int dpi;
  btCodeSizes size;
  bool highDensity;
  int p;
  int h;
};

class PixelsPerModule : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelsPerModule, GiveWidthAndHeight) {
  const PixelCase& c = GetParam();
  TLLBarcode bc;
  bc.Params->CodeType = Codabar;
  SetCode(bc, "A123456B");
  bc.Params->ModuleWidth = c.size;
  bc.Params->HighDensity = c.highDensity;
  bc.Params->HumanReadable = false;
  TSize e = MeasureAt(bc, c.dpi);
  EXPECT_EQ(e.cx, bc.ModuleCount * c.p + 1) << c.dpi << " dpi SC" << int(c.size);
  EXPECT_EQ(e.cy, c.h + 1) << c.dpi << " dpi SC" << int(c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PixelsPerModule,
    ::testing::Values(PixelCase{600, SC2, false, 8, 450},  // Round(0.33 x 23.622) = 8
                      PixelCase{600, SC2, true, 4, 225},   // 0.165 mm
                      PixelCase{300, SC2, false, 4, 225},  // Round(3.8976) = 4
                      PixelCase{96, SC0, false, 1, 56},    // Round(1.0205) = 1
                      PixelCase{72, SC0, true, 1, 56},     // Round(0.3827) = 0, drawn 1 wide
                      PixelCase{1200, SC9, false, 31, 1743}));

// ---------------------------------------------------------------------------------------------
// Bar edges in pixels.

// Columns that the bars cover on a row through the upper part of the main symbol, worked out
// from the module list with the positions of whole-pixel or exact-millimetre mode.
std::vector<bool> ExpectedBarColumns(const TLLBarcode& bc, int dpi, int X, int width) {
  const long double rx = dpi / 25.4L;
  const long double w = bc.ModuleWidthMM();
  int p = Round(w * rx);
  if (p == 0) p = 1;
  const bool wide = bc.Params->CodeType == EAN_13 || bc.Params->CodeType == UPC_A;
  const int m = wide ? 10 * p : 0;
  auto x = [&](int k) { return bc.Params->ZoomSize ? Round(k * w * rx) + X + m : k * p + X + m; };
  std::vector<bool> ink(width, false);
  for (int s = 0; s < bc.ModuleCount;) {
    int e = s;
    while (e < bc.ModuleCount && bc.Modules[e] == bc.Modules[s]) ++e;
    if (bc.Modules[s] == 1 && !(wide && s >= 100)) {
      int left = x(s);
      int right = bc.Params->ZoomSize ? left + Round((e - s) * w * rx) : left + (e - s) * p;
      if (bc.Params->WidthReduce && right - left > 1) --right;
      for (int col = left; col < right; ++col) ink[col] = true;
    }
    s = e;
  }
  return ink;
}

// The add-on starts lower and carries its text at the top: the checks of the upper rows stop at
// its first module.
int AddonStart(const TLLBarcode& bc, int dpi, int X) {
  const bool wide = bc.Params->CodeType == EAN_13 || bc.Params->CodeType == UPC_A;
  if (!wide || bc.ModuleCount <= 100) return 1 << 30;
  const long double rx = dpi / 25.4L;
  const long double w = bc.ModuleWidthMM();
  const int p = std::max(1, Round(w * rx));
  return bc.Params->ZoomSize ? Round(100 * w * rx) + X + 10 * p : 100 * p + X + 10 * p;
}

struct EdgeCase {
  TSymbol symbol;
  int dpi;
  btCodeSizes size;
  bool zoom;
  bool widthReduce;
};

class BarEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(BarEdges, LieWhereTheModulesPutThem) {
  const EdgeCase& c = GetParam();
  TLLBarcode bc;
  Configure(bc, c.symbol);
  bc.Params->ModuleWidth = c.size;
  bc.Params->ZoomSize = c.zoom;
  bc.Params->WidthReduce = c.widthReduce;
  REQUIRE_ENCODER(bc);
  const int margin = 7;
  QImage image = DrawSymbol(bc, c.dpi, margin);
  std::vector<bool> expected = ExpectedBarColumns(bc, c.dpi, margin, image.width());
  const int row = margin + 1;
  const int end = std::min(image.width(), AddonStart(bc, c.dpi, margin));
  int wrong = 0;
  for (int col = 0; col < end; ++col) {
    if (Ink(image, col, row) != expected[col] && ++wrong <= 5)
      ADD_FAILURE() << Describe(c.symbol) << " at " << c.dpi << " dpi, zoom " << c.zoom
                    << ", reduce " << c.widthReduce << ": column " << col << " should be "
                    << (expected[col] ? "ink" : "blank");
  }
  EXPECT_EQ(wrong, 0);
}

const TSymbol kCodabar{Codabar, "A40156B", ""};

INSTANTIATE_TEST_SUITE_P(
    Table, BarEdges,
    ::testing::Values(EdgeCase{kCodabar, 300, SC2, false, false},
                      EdgeCase{kCodabar, 300, SC2, true, false},
                      EdgeCase{kCodabar, 600, SC2, true, true},
                      EdgeCase{kCodabar, 96, SC0, false, true},  // p = 1: single bars keep 1 px
                      EdgeCase{kCodabar, 1200, SC5, true, false},
                      EdgeCase{{EAN_13, "400638133393", ""}, 300, SC2, false, false},
                      EdgeCase{{EAN_13, "400638133393", ""}, 600, SC3, true, true},
                      EdgeCase{{CODE128_B, "Draw 128", ""}, 300, SC1, true, false},
                      EdgeCase{{CODE39, "CODE-39", ""}, 600, SC0, false, true},
                      EdgeCase{{CODE25i, "1234567", ""}, 300, SC4, true, false}));

// At 300 dpi and SC2 module 10 starts at X + Round(38.976) = X + 39 in exact-millimetre mode and
// at X + 10 x 4 = X + 40 in whole-pixel mode. Codabar B has a bar starting at module 10.
TEST(BarEdges, ModuleTenAt300DpiZoomVersusWholePixels) {
  for (bool zoom : {true, false}) {
    TLLBarcode bc;
    bc.Params->CodeType = Codabar;
    SetCode(bc, "B1B");
    bc.Params->ZoomSize = zoom;
    const int margin = 5;
    QImage image = DrawSymbol(bc, 300, margin);
    ASSERT_EQ(bc.Modules[9], 0);
    ASSERT_EQ(bc.Modules[10], 1);
    const int edge = margin + (zoom ? 39 : 40);
    EXPECT_FALSE(Ink(image, edge - 1, margin + 2)) << "zoom " << zoom;
    EXPECT_TRUE(Ink(image, edge, margin + 2)) << "zoom " << zoom;
  }
}

// ---------------------------------------------------------------------------------------------
// Heights.

struct CutCase {
  int percent;
  int bottom;  // h - c with h = 450 at 600 dpi, SC2
};

class HeightCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(HeightCut, MovesTheBottomOfBarsAndText) {
  const CutCase& c = GetParam();
  TLLBarcode bc;
  bc.Params->CodeType = Codabar;
  SetCode(bc, "A1B");
  bc.Params->HeightPercent = c.percent;
  bc.Params->HumanReadable = false;
  TSize e;
  QImage image = DrawSymbol(bc, 600, 4, &e);
  EXPECT_EQ(e.cy, c.bottom + 1);
  EXPECT_TRUE(Ink(image, 4, 4 + c.bottom - 1));
  EXPECT_FALSE(Ink(image, 4, 4 + c.bottom));

  // The text cell starts at the bars' bottom: h = 450, F = Round(450 x 74.24 / 56.24 x 0.18).
  const QRect text = TextInk(bc, 600);
  ASSERT_FALSE(text.isEmpty());
  EXPECT_NEAR(text.top(), c.bottom + GlyphTop("1", Round(450 * 74.24L / 56.24L * 0.18L), 600), 1)
      << "the text starts under the bars";
}

INSTANTIATE_TEST_SUITE_P(Table, HeightCut,
                         ::testing::Values(CutCase{100, 450},          // c = 0
                                           CutCase{20, 450 - 360},     // c = MulDiv(450, 80, 100)
                                           CutCase{200, 900},          // c = -h
                                           CutCase{33, 450 - 302}));   // MulDiv(450, 67, 100) = 301.5 -> 302

// Guard bars reach the full bottom h, the bars of runs that start in a digit area stop at
// Round(h x 0.917), also without text: every bar run at 300 dpi, SC2 (p = 4).
TEST(Heights, ShortBarsInTheDigitAreas) {
  const struct {
    TSymbol symbol;
    int modules;
    int areas[4];  // first and last module of the two digit areas (-1: none)
  } cases[] = {
      {{EAN_13, "400638133393", ""}, 95, {3, 44, 50, 91}},
      {{UPC_A, "03600029145", ""}, 95, {3, 44, 50, 91}},
      {{EAN_8, "9638507", ""}, 67, {3, 30, 36, 63}},
      {{UPC_E, "042100", ""}, 51, {3, 44, -1, -1}},
  };
  for (const auto& c : cases) {
    TLLBarcode bc;
    Configure(bc, c.symbol);
    bc.Params->HumanReadable = false;
    REQUIRE_ENCODER(bc);
    ASSERT_EQ(bc.ModuleCount, c.modules) << Describe(c.symbol);
    TSize e;
    QImage image = DrawSymbol(bc, 300, 0, &e);
    const int p = 4;
    const bool wide = c.symbol.type == EAN_13 || c.symbol.type == UPC_A;
    const int m = wide ? 10 * p : 0;
    const int h = Round((wide ? 74.24L : 56.24L) * p);  // 297 or 225
    if (wide) {
      EXPECT_EQ(e.cx, 115 * p + 1) << Describe(c.symbol);
    }
    EXPECT_EQ(e.cy, h + 1) << Describe(c.symbol);
    int shortRuns = 0, fullRuns = 0;
    for (int s = 0; s < bc.ModuleCount;) {
      int next = s + 1;
      while (next < bc.ModuleCount && bc.Modules[next] == bc.Modules[s]) ++next;
      if (bc.Modules[s] == 1) {
        const bool digits = (s >= c.areas[0] && s <= c.areas[1]) || (s >= c.areas[2] && s <= c.areas[3]);
        const int bottom = digits ? Round(h * 0.917L) : h;
        EXPECT_TRUE(Ink(image, m + s * p + 1, bottom - 1)) << Describe(c.symbol) << " run at " << s;
        EXPECT_FALSE(Ink(image, m + s * p + 1, bottom)) << Describe(c.symbol) << " run at " << s;
        ++(digits ? shortRuns : fullRuns);
      }
      s = next;
    }
    EXPECT_GT(shortRuns, 0) << Describe(c.symbol);
    EXPECT_GE(fullRuns, 4) << Describe(c.symbol);  // the guard bars
  }
}

// The digits of the EAN/UPC types start at the short bars' bottom Round(h x 0.917) - c, the
// text of the other types at the bars' bottom h - c: the first row of the text's ink lies where
// the glyphs start in their cell (300 dpi, SC2).
TEST(Heights, TextStartsAtTheTopOfItsCell) {
  const struct {
    TSymbol symbol;
    int percent;
    const char* shown;
  } cases[] = {
      {{EAN_13, "590123412345", ""}, 100, "5901234123457"},
      {{EAN_13, "590123412345", ""}, 60, "5901234123457"},
      {{UPC_A, "72527273070", ""}, 100, "725272730706"},
      {{EAN_8, "9638507", ""}, 100, "96385074"},
      {{EAN_8, "9638507", ""}, 200, "96385074"},
      {{UPC_E, "042100", ""}, 100, "042100"},
      {{CODE39, "1234", ""}, 60, "1234"},
  };
  for (const auto& c : cases) {
    TLLBarcode bc;
    Configure(bc, c.symbol);
    bc.Params->HeightPercent = c.percent;
    REQUIRE_ENCODER(bc);
    const bool wide = c.symbol.type == EAN_13 || c.symbol.type == UPC_A;
    const bool ean = wide || c.symbol.type == EAN_8 || c.symbol.type == UPC_E;
    const int h = Round((wide ? 74.24L : 56.24L) * 4);
    const int cut = MulDiv(h, 100 - c.percent, 100);
    const int top = ean ? Round(h * 0.917L) - cut : h - cut;
    const int F = wide ? Round(h * 0.18L) : Round(h * 74.24L / 56.24L * 0.18L);
    const QRect text = TextInk(bc, 300);
    ASSERT_FALSE(text.isEmpty()) << Describe(c.symbol);
    EXPECT_NEAR(text.top(), top + GlyphTop(c.shown, F, 300), 1)
        << Describe(c.symbol) << " " << c.percent << "%";
  }
}

TEST(Heights, AddonBarsBeginUnderTheAddonTextRowEvenWithoutText) {
  for (bool text : {true, false}) {
    TLLBarcode bc;
    Configure(bc, {EAN_13, "400638133393", "12345"});
    bc.Params->HumanReadable = text;
    REQUIRE_ENCODER(bc);
    QImage scratch = WhiteImage(8, 8, 300);
    TSize e;
    QImage image = DrawSymbol(bc, 300, 0, &e);
    TCanvas probe(&scratch);
    probe.Font()->SetName("Arial");
    probe.Font()->SetHeight(Round(Round(74.24L * 4) * 0.18L));
    const int T = probe.TextHeight("Ay");
    int col = -1;
    for (int k = 100; k < bc.ModuleCount && col < 0; ++k)
      if (bc.Modules[k] == 1) col = 10 * 4 + k * 4;
    ASSERT_GE(col, 0);
    EXPECT_FALSE(Ink(image, col + 1, T + 4 - 1)) << "text " << text;
    EXPECT_TRUE(Ink(image, col + 1, T + 4)) << "text " << text;
  }
}

// ---------------------------------------------------------------------------------------------
// Extents and rotations.

const TSymbol kRotationSymbols[] = {
    {Codabar, "A0123456789B", ""},  {EAN_13, "590123412345", "12"}, {UPC_A, "03600029145", "12345"},
    {EAN_8, "9638507", ""},         {UPC_E, "042100", ""},           {CODE39, "ROT 39", ""},
    {CODE128_C, "123456", ""},      {CODE25iP, "1234567890123", ""}, {MSI_Plessey, "1234", ""},
};

// The unrotated pixel (x, y) of a W x H drawing lands here in each rotation.
QPoint Rotated(btCodeRotate r, int x, int y, int W, int H) {
  switch (r) {
    case rotate_090: return QPoint(y, W - 1 - x);
    case rotate_180: return QPoint(W - 1 - x, H - 1 - y);
    case rotate_270: return QPoint(H - 1 - y, x);
    default: return QPoint(x, y);
  }
}

class Rotation : public ::testing::TestWithParam<TSymbol> {};

// Without text every drawn pixel is a bar pixel: the rotated drawing is exactly the unrotated
// one turned, and the extent holds H, W at 90 and 270 degrees.
TEST_P(Rotation, MapsEveryBarPixel) {
  TLLBarcode bc;
  Configure(bc, GetParam());
  bc.Params->HumanReadable = false;
  REQUIRE_ENCODER(bc);
  TSize e0;
  QImage upright = DrawSymbol(bc, 300, 0, &e0);
  ASSERT_EQ(upright.width(), e0.cx);
  for (btCodeRotate r : {rotate_090, rotate_180, rotate_270}) {
    bc.Params->Rotation = r;
    TSize e;
    QImage turned = DrawSymbol(bc, 300, 0, &e);
    const bool across = r == rotate_090 || r == rotate_270;
    EXPECT_EQ(e.cx, across ? e0.cy : e0.cx) << Describe(GetParam()) << " rotation " << int(r);
    EXPECT_EQ(e.cy, across ? e0.cx : e0.cy) << Describe(GetParam()) << " rotation " << int(r);
    int wrong = 0;
    for (int y = 0; y < e0.cy; ++y)
      for (int x = 0; x < e0.cx; ++x) {
        QPoint q = Rotated(r, x, y, e0.cx, e0.cy);
        if (Ink(upright, x, y) != Ink(turned, q.x(), q.y())) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << Describe(GetParam()) << " rotation " << int(r);
  }
}

// With text the text turns with the symbol: the box of the ink under the bars, turned, is the
// box of the ink in the turned drawing's text area, within a pixel or two of glyph rendering.
TEST_P(Rotation, TurnsTheText) {
  TLLBarcode bc;
  Configure(bc, GetParam());
  REQUIRE_ENCODER(bc);
  bc.Params->HumanReadable = false;
  const int barsOnly = MeasureAt(bc, 300).cy;
  bc.Params->HumanReadable = true;
  TSize e0;
  QImage upright = DrawSymbol(bc, 300, 0, &e0);
  // Rows from barsOnly - 1 down hold text only (the EAN/UPC digits start higher, between bars).
  QRect text0;
  for (int y = barsOnly; y < e0.cy; ++y)
    for (int x = 0; x < e0.cx; ++x)
      if (Ink(upright, x, y)) text0 |= QRect(x, y, 1, 1);
  ASSERT_FALSE(text0.isEmpty()) << Describe(GetParam());
  for (btCodeRotate r : {rotate_090, rotate_180, rotate_270}) {
    bc.Params->Rotation = r;
    TSize e;
    QImage turned = DrawSymbol(bc, 300, 0, &e);
    QRect expected = QRect(Rotated(r, text0.left(), text0.top(), e0.cx, e0.cy),
                           Rotated(r, text0.right(), text0.bottom(), e0.cx, e0.cy))
                         .normalized();
    QRect found;
    for (int y = 0; y < e0.cy; ++y)
      for (int x = 0; x < e0.cx; ++x) {
        if (y < barsOnly) continue;
        QPoint q = Rotated(r, x, y, e0.cx, e0.cy);
        if (Ink(turned, q.x(), q.y())) found |= QRect(q, QSize(1, 1));
      }
    const int tol = 2;
    EXPECT_NEAR(found.left(), expected.left(), tol) << Describe(GetParam()) << " rotation " << int(r);
    EXPECT_NEAR(found.right(), expected.right(), tol) << Describe(GetParam()) << " rotation " << int(r);
    EXPECT_NEAR(found.top(), expected.top(), tol) << Describe(GetParam()) << " rotation " << int(r);
    EXPECT_NEAR(found.bottom(), expected.bottom(), tol) << Describe(GetParam()) << " rotation " << int(r);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Rotation, ::testing::ValuesIn(kRotationSymbols));

// The report printable measures at -10000, -10000: the extent does not depend on the position.
TEST(Extent, SameFarOutsideTheCanvas) {
  for (const TSymbol& s : kRotationSymbols) {
    for (btCodeRotate r : {rotate_000, rotate_090}) {
      TLLBarcode bc;
      Configure(bc, s);
      bc.Params->Rotation = r;
      bc.Params->ZoomSize = true;
      QImage image = WhiteImage(2000, 2000, 600);
      TCanvas canvas(&image);
      TSize atOrigin, far;
      bc.Draw(&canvas, 0, 0, atOrigin);
      bc.Draw(&canvas, -10000, -10000, far);
      EXPECT_EQ(far.cx, atOrigin.cx) << Describe(s);
      EXPECT_EQ(far.cy, atOrigin.cy) << Describe(s);
    }
  }
}

// A device without a resolution on either axis is measured at the screen's, on both axes.
TEST(Extent, ZeroDpiFallsBackToTheScreen) {
  TLLBarcode bc;
  bc.Params->CodeType = Codabar;
  SetCode(bc, "A1234B");
  QImage probe = WhiteImage(8, 8, 96);
  TCanvas probeCanvas(&probe);  // makes the application object the screen needs
  HDC screen = GetDC(nullptr);
  const int screenDpi = GetDeviceCaps(screen, LOGPIXELSX);
  ASSERT_EQ(GetDeviceCaps(screen, LOGPIXELSY), screenDpi);
  ReleaseDC(nullptr, screen);
  const TSize expected = MeasureAt(bc, screenDpi);
  for (auto [dx, dy] : {std::pair{0, 0}, std::pair{0, 600}, std::pair{600, 0}}) {
    QImage image = WhiteImage(400, 200, 600);
    TCanvas canvas(&image);
    SetDeviceResolution(canvas.Handle(), dx, dy);
    TSize e;
    bc.Draw(&canvas, 0, 0, e);
    EXPECT_EQ(e.cx, expected.cx) << dx << " x " << dy;
    EXPECT_EQ(e.cy, expected.cy) << dx << " x " << dy;
  }
}

// With the text on, the height is the text row T and, under it, Round(h x 0.9336 - c) + 1 for
// the EAN/UPC types and h - c + 1 for the others. At 300 dpi, SC2 (p = 4): h = 297 for EAN-13,
// 225 for EAN-8 and Codabar; c = MulDiv(h, 100 - percent, 100).
TEST(Extent, HeightWithTheText) {
  const struct {
    TSymbol symbol;
    int percent;
    int belowText;  // H - T
  } cases[] = {
      {{EAN_13, "590123412345", ""}, 100, 277 + 1},  // Round(277.28)
      {{EAN_13, "590123412345", ""}, 33, 78 + 1},    // c = 199: Round(78.28)
      {{EAN_13, "590123412345", ""}, 200, 574 + 1},  // c = -297: Round(574.28)
      {{EAN_8, "9638507", ""}, 100, 210 + 1},        // Round(210.06)
      {{EAN_8, "9638507", ""}, 33, 59 + 1},          // c = 151: Round(59.06)
      {{Codabar, "A1B", ""}, 100, 225 + 1},
      {{Codabar, "A1B", ""}, 33, 225 - 151 + 1},
  };
  for (const auto& c : cases) {
    TLLBarcode bc;
    Configure(bc, c.symbol);
    bc.Params->HeightPercent = c.percent;
    const bool wide = c.symbol.type == EAN_13;
    const int h = wide ? 297 : 225;
    QImage scratch = WhiteImage(8, 8, 300);
    TCanvas probe(&scratch);
    probe.Font()->SetName("Arial");
    probe.Font()->SetHeight(wide ? Round(h * 0.18L) : Round(h * 74.24L / 56.24L * 0.18L));
    const int T = probe.TextHeight("Ay");
    EXPECT_EQ(MeasureAt(bc, 300).cy, T + c.belowText) << Describe(c.symbol) << " " << c.percent << "%";
  }
}

// ---------------------------------------------------------------------------------------------
// Text.

TEST(HumanReadable, OffDrawsNoTextAndCutsTheHeight) {
  for (const TSymbol& s : kRotationSymbols) {
    TLLBarcode bc;
    Configure(bc, s);
    bc.Params->HumanReadable = false;
    REQUIRE_ENCODER(bc);
    TSize e;
    QImage image = DrawSymbol(bc, 300, 0, &e);
    const int p = 4;
    const bool wide = s.type == EAN_13 || s.type == UPC_A;
    const int h = Round((wide ? 74.24L : 56.24L) * p);
    EXPECT_EQ(e.cy, h + 1) << Describe(s);
    // Nothing but bars: every ink pixel of the first row's columns is a bar column.
    std::vector<bool> bars = ExpectedBarColumns(bc, 300, 0, image.width());
    int stray = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (Ink(image, x, y) && !bars[x] && x < AddonStart(bc, 300, 0)) ++stray;
    EXPECT_EQ(stray, 0) << Describe(s);
  }
}

// The ink of the text of Codabar and Code 39 is centred on the middle position, under the bars.
TEST(HumanReadable, CentredOnTheMiddlePosition) {
  for (const TSymbol& s : {TSymbol{Codabar, "A31117013206375B", ""}, TSymbol{CODE39, "MIDDLE", ""}}) {
    TLLBarcode bc;
    Configure(bc, s);
    REQUIRE_ENCODER(bc);
    TSize e;
    QImage image = DrawSymbol(bc, 600, 0, &e);
    const int p = 8, h = 450;
    const int middle = (bc.ModuleCount / 2 - 1) * p;
    QRect ink;
    for (int y = h; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (Ink(image, x, y)) ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR((ink.left() + ink.right()) / 2.0, middle, p) << Describe(s);
    EXPECT_LE(ink.bottom(), e.cy - 1) << Describe(s);
  }
}

// Ink columns of the rows [top, bottom) from column left on, split into groups at gaps wider
// than gap pixels; the centre of each group.
std::vector<double> InkGroups(const QImage& image, int top, int bottom, int gap, int left = 0) {
  std::vector<bool> ink(image.width(), false);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < image.width(); ++x)
      if (Ink(image, x, y)) ink[x] = true;
  std::vector<double> centres;
  int first = -1, last = -1;
  for (int x = 0; x <= image.width(); ++x) {
    const bool on = x < image.width() && ink[x];
    if (on && first >= 0 && x - last > gap) {
      centres.push_back((first + last) / 2.0);
      first = -1;
    }
    if (on) {
      if (first < 0) first = x;
      last = x;
    }
  }
  if (first >= 0) centres.push_back((first + last) / 2.0);
  return centres;
}

struct PieceCase {
  TSymbol symbol;
  std::vector<int> centres;  // module positions k of x(k); -1 the left margin's middle, -2 the
                             // right margin's, -3 the middle position
  std::vector<const char*> pieces;
  int addonCentre;           // x(k) of the add-on text, or 0
};

// How far the ink of a text, in the rows from fromRow of its cell on, lies from the point it is
// centred on (glyphs are not symmetric).
double InkOffset(const char* text, int height, int fromRow) {
  const QImage image = WrittenText(text, height, 300);
  std::vector<double> groups = InkGroups(image, fromRow, image.height(), 2000);
  return groups.empty() ? 0 : groups[0] - 1000;
}

class TextPieces : public ::testing::TestWithParam<PieceCase> {};

// At 300 dpi, SC2 (p = 4, m = 40; one module off is 4 pixels): each piece of the EAN/UPC text
// is centred where the layout puts it, in the rows under the guard bars; the add-on text sits
// above the add-on bars.
TEST_P(TextPieces, CentredOnTheirPositions) {
  const PieceCase& c = GetParam();
  TLLBarcode bc;
  Configure(bc, c.symbol);
  REQUIRE_ENCODER(bc);
  TSize e;
  QImage image = DrawSymbol(bc, 300, 0, &e);
  const int p = 4;
  const bool wide = c.symbol.type == EAN_13 || c.symbol.type == UPC_A;
  const int m = wide ? 40 : 0;
  const int h = Round((wide ? 74.24L : 56.24L) * p);
  const int F = wide ? Round(h * 0.18L) : Round(h * 74.24L / 56.24L * 0.18L);
  auto x = [&](int k) {
    if (k == -1) return m / 2;
    if (k == -2) return 94 * p + m + p + m / 2;
    if (k == -3) return (bc.ModuleCount / 2 - 1) * p + m;
    return k * p + m;
  };
  const int below = h + 1;  // the first row under the guard bars
  const int digitTop = Round(h * 0.917L);
  std::vector<double> found = InkGroups(image, below, e.cy, 18);
  if (wide && bc.ModuleCount > 100) {  // leave the add-on's columns out
    const int addonStart = 100 * p + m;
    found.erase(std::remove_if(found.begin(), found.end(), [&](double v) { return v >= addonStart; }),
                found.end());
  }
  ASSERT_EQ(found.size(), c.centres.size()) << Describe(c.symbol);
  for (size_t i = 0; i < found.size(); ++i)
    EXPECT_NEAR(found[i], x(c.centres[i]) + InkOffset(c.pieces[i], F, below - digitTop), 1.5)
        << Describe(c.symbol) << " piece " << i << " '" << c.pieces[i] << "'";
  if (c.addonCentre) {
    QImage scratch = WhiteImage(8, 8, 300);
    TCanvas probe(&scratch);
    probe.Font()->SetName("Arial");
    probe.Font()->SetHeight(F);
    std::vector<double> addon = InkGroups(image, 0, probe.TextHeight("Ay"), 18, 100 * p + m);
    ASSERT_EQ(addon.size(), 1u) << Describe(c.symbol);
    EXPECT_NEAR(addon[0], x(c.addonCentre) + InkOffset(c.symbol.addon, F, 0), 1.5) << Describe(c.symbol);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextPieces,
    ::testing::Values(
        PieceCase{{EAN_13, "590123412345", ""}, {-1, 24, 71}, {"5", "901234", "123457"}, 0},
        PieceCase{{EAN_13, "590123412345", "12"}, {-1, 24, 71}, {"5", "901234", "123457"}, 114},
        PieceCase{{UPC_A, "03600029145", "12345"}, {-1, 24, 71, -2}, {"0", "36000", "29145", "2"}, 127},
        PieceCase{{UPC_A, "72527273070", ""}, {-1, 24, 71, -2}, {"7", "25272", "73070", "6"}, 0},
        PieceCase{{EAN_8, "9638507", ""}, {17, 49}, {"9638", "5074"}, 0},
        PieceCase{{UPC_E, "042100", ""}, {-3}, {"042100"}, 0}));

struct ShownCase {
  TSymbol symbol;
  const char* shown;  // the text under the bars; null: the whole prepared text
  const char* face = "Arial";
};

class ShownText : public ::testing::TestWithParam<ShownCase> {};

// The width of the ink under the bars is the width of the text that should be shown, within
// half a digit: start and stop characters and the UPC-E check digit are left out.
TEST_P(ShownText, IsThePieceOfTheType) {
  const ShownCase& c = GetParam();
  TLLBarcode bc;
  Configure(bc, c.symbol);
  bc.Params->FontName = c.face;
  REQUIRE_ENCODER(bc);
  const std::string shown = c.shown ? c.shown : std::string(bc.Text);
  QImage scratch = WhiteImage(8, 8, 600);
  TCanvas probe(&scratch);
  TSize e;
  QImage image = DrawSymbol(bc, 600, 0, &e);
  const int p = 8;
  const int h = Round(56.24L * p);
  probe.Font()->SetName(c.face);
  probe.Font()->SetHeight(Round(h * 74.24L / 56.24L * 0.18L));
  QRect ink;
  for (int y = h; y < e.cy; ++y)  // under the bars (and the UPC-E guard bars)
    for (int x = 0; x < image.width(); ++x)
      if (Ink(image, x, y)) ink |= QRect(x, y, 1, 1);
  EXPECT_NEAR(ink.width(), probe.TextWidth(shown), probe.TextWidth("0") / 2.0)
      << Describe(c.symbol) << " should show '" << shown << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShownText,
    ::testing::Values(ShownCase{{Codabar, "A4711B", ""}, "4711"},
                      ShownCase{{Codabar, "31117013206375", ""}, "31117013206375"},
                      ShownCase{{CODE39, "ab-1", ""}, "AB-1"},
                      ShownCase{{UPC_E, "042100", ""}, "042100"},  // without its check digit 1
                      ShownCase{{CODE128_B, "Hi 128", ""}, "Hi 128"},
                      ShownCase{{CODE128_C, "123456", ""}, "123456"},
                      ShownCase{{CODE25i, "1234567", ""}, "12345670"},
                      ShownCase{{CODE25iP, "1234567890123", ""}, "12345.678.901.23   6"},
                      ShownCase{{CODE25iP, "12345678901", ""}, "12.34567   8901   6"},
                      ShownCase{{CODE25iP, "1234567890", ""}, "1234567890"},
                      ShownCase{{MSI_Plessey, "1234", ""}, nullptr},
                      // the pieces are written in the face of the settings: narrow letters
                      // as wide as any other in a fixed-pitch face
                      ShownCase{{CODE39, "IIII", ""}, "IIII", "Liberation Mono"}));

// Font scaling acts on all three font heights: the canvas font that gives the text row's height
// T (Draw, and DrawPostal for the postal types) and the font each piece is written with
// (DrawText): the row grows by the scaled T, the glyphs' depth in their cell scales (300 dpi).
TEST(FontScaling, ScalesTheTextRowAndTheGlyphs) {
  const struct {
    TSymbol symbol;
    int cellTop;     // the text cell's top: h, Round(h x 0.917), or the postal ht
    long double F;   // the unscaled cell height, before rounding
    const char* face;  // of the canvas font that measures T; DrawPostal leaves the canvas's own
  } cases[] = {
      {{Codabar, "A1234B", ""}, 225, 225 * 74.24L / 56.24L * 0.18L, "Arial"},
      {{EAN_13, "590123412345", ""}, 272, 297 * 0.18L, "Arial"},
      {{Postnet, "12345", ""}, 38, 5 * 38 * 74.24L / 56.24L * 0.18L, ""},
  };
  for (const auto& c : cases) {
    auto measure = [&](int scaling, int& depth, int& height) {
      TLLBarcode bc;
      Configure(bc, c.symbol);
      bc.Params->FontScaling = scaling;
      REQUIRE_ENCODER(bc);
      const QRect text = TextInk(bc, 300);
      ASSERT_FALSE(text.isEmpty()) << Describe(c.symbol);
      depth = text.bottom() + 1 - c.cellTop;
      height = MeasureAt(bc, 300).cy;
    };
    auto T = [&](int scaling) {
      QImage scratch = WhiteImage(8, 8, 300);
      TCanvas probe(&scratch);
      if (*c.face) probe.Font()->SetName(c.face);
      probe.Font()->SetHeight(Round(c.F * scaling / 100));
      return probe.TextHeight("Ay");
    };
    int depth100 = 0, height100 = 0;
    measure(100, depth100, height100);
    for (int scaling : {50, 200}) {
      int depth = 0, height = 0;
      measure(scaling, depth, height);
      EXPECT_EQ(height - height100, T(scaling) - T(100)) << Describe(c.symbol) << " " << scaling;
      EXPECT_NEAR(depth, depth100 * scaling / 100.0, 2) << Describe(c.symbol) << " " << scaling;
    }
  }
}

// Each text piece is written with a font made for it, which is deleted before the drawing
// returns: EAN-13 with a two-digit add-on writes four pieces, Postnet one.
TEST(FontObjects, APieceFontIsMadeAndDeletedInTheCall) {
  const struct {
    TSymbol symbol;
    int pieces;
  } cases[] = {{{EAN_13, "590123412345", "12"}, 4}, {{Codabar, "A1B", ""}, 1}, {{Postnet, "12345", ""}, 1}};
  for (const auto& c : cases) {
    TLLBarcode bc;
    Configure(bc, c.symbol);
    QImage image = WhiteImage(600, 400, 300);
    TCanvas canvas(&image);
    canvas.TextHeight("Ay");  // the canvas's own font exists before
    TSize e;
    bc.Draw(&canvas, 0, 0, e);  // the canvas font takes the symbol's face and height
    const TGdiObjectCounts before = GdiObjectCounts();
    bc.Draw(&canvas, 0, 0, e);
    const TGdiObjectCounts after = GdiObjectCounts();
    EXPECT_EQ(after.Made - before.Made, c.pieces) << Describe(c.symbol);
    EXPECT_EQ(after.Freed - before.Freed, c.pieces) << Describe(c.symbol);
  }
}

// ---------------------------------------------------------------------------------------------
// Canvas state.

struct ErrorCase {
  TSymbol symbol;
  int type;  // written straight into the record
  const char* message;
};

class EncoderError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(EncoderError, PassesUnchangedAndLeavesTheCanvasAsItWas) {
  const ErrorCase& c = GetParam();
  TLLBarcode bc;
  Configure(bc, c.symbol);
  bc.Params->CodeType = btCodeTypes(c.type);
  QImage image = WhiteImage(300, 200, 300);
  QImage blank = image.copy();
  TCanvas canvas(&image);
  canvas.Brush()->SetColor(clRed);
  canvas.Brush()->SetStyle(bsClear);
  SetTextAlign(canvas.Handle(), TA_RIGHT | TA_BASELINE);
  TSize extent{-7, -9};
  try {
    bc.Draw(&canvas, 10, 10, extent);
    FAIL() << "no error for " << Describe(c.symbol);
  } catch (const EOverflow& e) {
    EXPECT_EQ(e.Message, c.message);
  }
  EXPECT_EQ(canvas.Brush()->Color(), clRed);
  EXPECT_EQ(canvas.Brush()->Style(), bsClear);
  EXPECT_EQ(GetTextAlign(canvas.Handle()), TA_RIGHT | TA_BASELINE);
  EXPECT_EQ(extent.cx, -7);
  EXPECT_EQ(extent.cy, -9);
  canvas.Attach(nullptr);  // ends the painter that the canvas opened on the image
  EXPECT_EQ(image, blank);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EncoderError,
    ::testing::Values(ErrorCase{{EAN_8, "4711", ""}, 14, "Barcode: Unknown Type of Barcode"},
                      ErrorCase{{EAN_13, "4711", "123"}, EAN_13, "BarLL: Wrong Addoncode"},
                      ErrorCase{{UPC_A, "4711", "1"}, UPC_A, "BarLL: Wrong Addoncode"},
                      // a double-byte character has no Code 128 value
                      ErrorCase{{CODE128_B, "条码", ""}, CODE128_B, "BarcoLL: Code128 error"}));

TEST(CanvasState, RestoredBrushAndAlignmentChangedFontAndBackground) {
  TLLBarcode bc;
  bc.Params->CodeType = Codabar;
  bc.Params->FontName = "Liberation Sans Narrow And Then Some More";  // 41 characters
  QImage image = WhiteImage(600, 300, 300);
  TCanvas canvas(&image);
  canvas.Brush()->SetColor(clYellow);
  canvas.Brush()->SetStyle(bsClear);
  SetTextAlign(canvas.Handle(), TA_BOTTOM);
  SetBkColor(canvas.Handle(), RGB(1, 2, 3));
  SetBkMode(canvas.Handle(), OPAQUE);
  TSize e;
  bc.Draw(&canvas, 0, 0, e);
  EXPECT_EQ(canvas.Brush()->Color(), clYellow);
  EXPECT_EQ(canvas.Brush()->Style(), bsClear);
  EXPECT_EQ(GetTextAlign(canvas.Handle()), TA_BOTTOM);
  EXPECT_EQ(GetBkColor(canvas.Handle()), RGB(255, 255, 255));
  EXPECT_EQ(GetBkMode(canvas.Handle()), TRANSPARENT);
  EXPECT_EQ(canvas.Font()->Name(), "Liberation Sans Narrow And Then");  // the first 31
  // h = Round(56.24 x 4) = 225; F = Round(225 x 74.24 / 56.24 x 0.18) = Round(53.46)
  EXPECT_EQ(canvas.Font()->Height(), 53);

  bc.Params->FontName = "";
  bc.Draw(&canvas, 0, 0, e);
  EXPECT_EQ(canvas.Font()->Name(), "Liberation Sans Narrow And Then") << "an empty name keeps the face";
}

// ---------------------------------------------------------------------------------------------
// Post text grouping.

struct PostCase {
  const char* in;
  const char* out;
};

class PostText : public ::testing::TestWithParam<PostCase> {};

TEST_P(PostText, Grouped) {
  TLLBarcode bc;
  char text[kTextCapacity] = {};
  std::strcpy(text, GetParam().in);
  bc.FormatPostText(text);
  EXPECT_STREQ(text, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Table, PostText,
                         ::testing::Values(PostCase{"12345678901234", "12345.678.901.23   4"},
                                           PostCase{"123456789012", "12.34567   8901   2"},
                                           PostCase{"1234567890", "1234567890"},
                                           PostCase{"1234567890123", "1234567890123"},
                                           PostCase{"", ""}));

// ---------------------------------------------------------------------------------------------
// Postal symbols at 96 dpi: bw, pitch, ht and the font height 14 of the text row.

struct PostalCase {
  btCodeTypes type;
  const char* code;
  int W;
  int ht;
  int bw;
  std::vector<int> bars;  // left edges of the positions drawn tall (Postnet) or present (FIM)
};

class Postal : public ::testing::TestWithParam<PostalCase> {};

TEST_P(Postal, FiguresAt96Dpi) {
  const PostalCase& c = GetParam();
  TLLBarcode bc;
  bc.Params->CodeType = c.type;
  SetCode(bc, c.code);
  bc.Params->ModuleWidth = SC9;  // none of these change a postal symbol
  bc.Params->HeightPercent = 20;
  bc.Params->ZoomSize = true;
  REQUIRE_ENCODER(bc);
  QImage probe = WhiteImage(8, 8, 96);
  TCanvas probeCanvas(&probe);
  probeCanvas.Font()->SetHeight(14);
  const int T = probeCanvas.TextHeight("Ay");
  TSize e;
  QImage image = DrawSymbol(bc, 96, 0, &e);
  EXPECT_EQ(e.cx, c.W);
  EXPECT_EQ(e.cy, c.ht + 1 + T);
  for (int left : c.bars) {
    EXPECT_TRUE(Ink(image, left, 0)) << left;
    EXPECT_TRUE(Ink(image, left + c.bw - 1, c.ht - 1)) << left;
    EXPECT_FALSE(Ink(image, left + c.bw, 1)) << left;
  }
  // The text under the bars is written without a background: glyphs, not a filled box.
  QRect textBox;
  int textInk = 0;
  for (int y = c.ht + 1; y < e.cy; ++y)
    for (int x = 0; x < e.cx; ++x)
      if (Ink(image, x, y)) textBox |= QRect(x, y, 1, 1), ++textInk;
  ASSERT_FALSE(textBox.isEmpty());
  EXPECT_LT(textInk, textBox.width() * textBox.height() / 2) << "text on a black box";
  // Centred between the first bar's and the last bar's left edge (0 and W - bw - 1), its cell
  // from the bars' bottom ht down, in Arial of cell height Round(ht x 5 x 74.24 / 56.24 x 0.18)
  // (the marks: Round(ht x 74.24 / 56.24 x 0.18)).
  const int F = Round((c.type == Postnet ? 5 : 1) * c.ht * 74.24L / 56.24L * 0.18L);
  const QRect text = TextInk(bc, 96);
  ASSERT_FALSE(text.isEmpty());
  EXPECT_NEAR((text.left() + text.right()) / 2.0, (c.W - c.bw - 1) / 2 + InkOffset(bc.Text, F, 0), 1.5);
  EXPECT_NEAR(text.top(), c.ht + GlyphTop(bc.Text, F, 96), 1);
  bc.Params->HumanReadable = false;
  EXPECT_EQ(MeasureAt(bc, 96).cy, c.ht + 1);
  bc.Params->Rotation = rotate_270;
  EXPECT_EQ(MeasureAt(bc, 96).cx, c.ht + 1);
  EXPECT_EQ(MeasureAt(bc, 96).cy, c.W);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Postal,
    ::testing::Values(
        // ZIP 12345, check 5: the frame bar at 0, x(32) - X = Round(31 x 4.3636) = 135
        PostalCase{Postnet, "12345", 138, 12, 2, {0, 135}},
        // FIM-B 101101101: bars at positions 1, 3, 4, 6, 7, 9, pitch 6
        PostalCase{Postnet_FIM, "b", 52, 60, 3, {0, 12, 18, 30, 36, 48}},
        PostalCase{Postnet_FIM, "A", 52, 60, 3, {0, 6, 24, 42, 48}},
        PostalCase{Postnet_FIM, "x", 52, 60, 3, {0, 6, 18, 30, 42, 48}}));

}  // namespace

// The canvas and GDI layer: resolution of paint devices, rectangle fills, brush and font rules,
// the device context's settings, font records and text placement, measured in image pixels.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>

#include "platform/gdi/QtGdi.h"
#include "platform/gdi/Windows.h"
#include "platform/vcl/Graphics.h"
#include "tests/WhiteImage.h"

namespace {

bool Ink(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

QRect InkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Ink(image, x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

// The largest difference of a colour level between image a, from column fromX on, and the same
// place of image b, bTop rows down.
int WorstLevel(const QImage& a, const QImage& b, int fromX, int bTop) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = fromX; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, bTop + y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q))});
    }
  return worst;
}

// ---------------------------------------------------------------------------------------------

TEST(DeviceCaps, ResolutionOfImagesAndPdf) {
  for (int dpi : {96, 300, 600, 1200}) {
    QImage image = WhiteImage(10, 20, dpi);
    TCanvas canvas(&image);
    EXPECT_EQ(GetDeviceCaps(canvas.Handle(), LOGPIXELSX), dpi);
    EXPECT_EQ(GetDeviceCaps(canvas.Handle(), LOGPIXELSY), dpi);
    EXPECT_EQ(GetDeviceCaps(canvas.Handle(), HORZRES), 10);
    EXPECT_EQ(GetDeviceCaps(canvas.Handle(), VERTRES), 20);
  }
  QTemporaryDir dir;
  QPdfWriter pdf(dir.filePath("page.pdf"));
  pdf.setResolution(600);
  TCanvas canvas(&pdf);
  EXPECT_EQ(GetDeviceCaps(canvas.Handle(), LOGPIXELSX), 600);
  EXPECT_EQ(GetDeviceCaps(canvas.Handle(), LOGPIXELSY), 600);
}

TEST(DeviceCaps, ScreenContextAndOverride) {
  QImage image = WhiteImage(4, 4, 300);
  TCanvas canvas(&image);
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_GT(GetDeviceCaps(screen, LOGPIXELSX), 0);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);

  SetDeviceResolution(canvas.Handle(), 0, 0);
  EXPECT_EQ(GetDeviceCaps(canvas.Handle(), LOGPIXELSX), 0);
  SetDeviceResolution(canvas.Handle(), -1, -1);
  EXPECT_EQ(GetDeviceCaps(canvas.Handle(), LOGPIXELSY), 300);
  EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSX), 0);
}

// ---------------------------------------------------------------------------------------------

// A rectangle given with its corners in any order covers the same span: left and top included,
// right and bottom excluded.
TEST(FillRect, CornersInAnyOrderCoverTheSpan) {
  const TRect orders[] = {Rect(3, 2, 7, 5), Rect(7, 2, 3, 5), Rect(3, 5, 7, 2), Rect(7, 5, 3, 2)};
  for (const TRect& r : orders) {
    QImage image = WhiteImage(10, 8, 96);
    {
      TCanvas canvas(&image);
      canvas.Brush()->SetColor(clBlack);
      canvas.FillRect(r);
    }
    EXPECT_EQ(InkBox(image), QRect(QPoint(3, 2), QPoint(6, 4)))
        << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
  }
}

TEST(Brush, ColourMakesAClearBrushSolidAndClearFillsNothing) {
  QImage image = WhiteImage(10, 10, 96);
  TCanvas canvas(&image);
  canvas.Brush()->SetStyle(bsClear);
  canvas.Brush()->SetColor(clBlack);
  EXPECT_EQ(canvas.Brush()->Style(), bsSolid);
  canvas.Brush()->SetStyle(bsClear);
  canvas.FillRect(Rect(0, 0, 10, 10));
  canvas.Attach(nullptr);
  EXPECT_TRUE(InkBox(image).isEmpty());
}

// FillRect and TextOut hand the brush to the context; direct context calls stay until then.
TEST(Brush, BackgroundOfTheContextFollowsTheBrushWhenTheCanvasDraws) {
  QImage image = WhiteImage(10, 10, 96);
  TCanvas canvas(&image);
  canvas.Brush()->SetColor(clRed);
  canvas.FillRect(Rect(0, 0, 1, 1));
  EXPECT_EQ(GetBkColor(canvas.Handle()), RGB(255, 0, 0));
  EXPECT_EQ(GetBkMode(canvas.Handle()), OPAQUE);
  canvas.Brush()->SetStyle(bsClear);
  EXPECT_EQ(GetBkMode(canvas.Handle()), OPAQUE);
  canvas.FillRect(Rect(0, 0, 1, 1));
  EXPECT_EQ(GetBkMode(canvas.Handle()), TRANSPARENT);
}

// ---------------------------------------------------------------------------------------------

TEST(ContextSettings, SettersReturnThePreviousValue) {
  QImage image = WhiteImage(4, 4, 96);
  TCanvas canvas(&image);
  HDC dc = canvas.Handle();
  EXPECT_EQ(SetTextAlign(dc, TA_CENTER | TA_TOP), TA_LEFT | TA_TOP);
  EXPECT_EQ(SetTextAlign(dc, TA_RIGHT), 6u);
  EXPECT_EQ(SetBkColor(dc, RGB(1, 2, 3)), RGB(255, 255, 255));
  EXPECT_EQ(SetBkColor(dc, 0), RGB(1, 2, 3));
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(dc, 99), 0) << "an unknown mode is refused";
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  EXPECT_EQ(SetTextAlign(nullptr, 0), GDI_ERROR);
}

TEST(FontObjects, SelectReturnsTheReplacedFontAndASelectedFontIsNotDeleted) {
  QImage image = WhiteImage(4, 4, 96);
  TCanvas canvas(&image);
  canvas.TextHeight("Ay");  // selects the canvas font
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = 20;
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ replaced = SelectObject(canvas.Handle(), font);
  EXPECT_EQ(replaced, canvas.Font()->Handle());
  EXPECT_EQ(DeleteObject(font), FALSE);
  EXPECT_EQ(SelectObject(canvas.Handle(), replaced), font);
  EXPECT_EQ(DeleteObject(font), TRUE);
  EXPECT_EQ(DeleteObject(canvas.Font()->Handle()), FALSE) << "the canvas font owns its handle";
}

// ---------------------------------------------------------------------------------------------

TEST(Font, NameCutTo31AndEmptyIgnored) {
  TFont font;
  font.SetName("Arial");
  font.SetName("");
  EXPECT_EQ(font.Name(), "Arial");
  font.SetName(AnsiString(40, 'x'));
  EXPECT_EQ(font.Name(), AnsiString(31, 'x'));
  font.SetSize(8);
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Size(), 8);
}

// A positive height is the cell: the text height of the canvas; a negative one the em, whose
// cell is larger.
TEST(Font, TextHeightIsTheCell) {
  QImage image = WhiteImage(4, 4, 600);
  TCanvas canvas(&image);
  canvas.Font()->SetName("Arial");
  for (int h : {1, 7, 14, 53, 120, 400}) {
    canvas.Font()->SetHeight(h);
    EXPECT_EQ(canvas.TextHeight("Ay"), h);
    EXPECT_EQ(canvas.TextHeight(""), h);
  }
  canvas.Font()->SetHeight(-100);
  EXPECT_GT(canvas.TextHeight("Ay"), 100);
  EXPECT_LT(canvas.TextHeight("Ay"), 120);
}

struct FaceCase {
  const char* face;
  const char* family;
};

class FaceMapping : public ::testing::TestWithParam<FaceCase> {};

// The layouts' faces resolve to installed families: Arial to its metric twin, the Song face to
// one with Chinese glyphs.
TEST_P(FaceMapping, ResolvesToAnInstalledFamily) {
  QImage image = WhiteImage(4, 4, 96);
  TCanvas canvas(&image);  // the application object
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = 16;
  std::strcpy(lf.lfFaceName, GetParam().face);
  EXPECT_EQ(QFontInfo(QtFontOf(lf)).family(), QString::fromLatin1(GetParam().family)) << GetParam().face;
}

INSTANTIATE_TEST_SUITE_P(Table, FaceMapping,
                         ::testing::Values(FaceCase{"Arial", "Liberation Sans"},
                                           FaceCase{"MS Sans Serif", "Liberation Sans"},
                                           FaceCase{"宋体", "AR PL UMing CN"},
                                           FaceCase{"SimSun", "AR PL UMing CN"},
                                           FaceCase{"", "Liberation Sans"}));

// Chinese text renders in the Song face and, by fallback, in Arial: two different strings give
// different ink (missing glyphs would draw the same boxes).
TEST(Text, ChineseGlyphsRender) {
  auto render = [](const char* face, const char* text) {
    QImage image = WhiteImage(200, 60, 96);
    TCanvas canvas(&image);
    canvas.Font()->SetName(face);
    canvas.Font()->SetHeight(40);
    canvas.Font()->SetColor(clBlack);
    canvas.Brush()->SetStyle(bsClear);
    canvas.TextOut(4, 4, text);
    canvas.Attach(nullptr);
    return image;
  };
  for (const char* face : {"宋体", "Arial"}) {
    QImage a = render(face, "条形码");
    QImage b = render(face, "码码码");
    QRect box = InkBox(a);
    EXPECT_GT(box.width(), 80) << face;  // three glyphs of about 36 pixels
    EXPECT_GT(box.height(), 25) << face;
    EXPECT_NE(a, b) << face;
  }
}

// Centre with top: the ink hangs under the reference point, centred on it. The escapement turns
// the text counter-clockwise about that point, so "under" becomes right, above and left.
TEST(Text, AlignmentAndEscapement) {
  struct Case {
    int escapement;
    bool tall;      // runs up or down the page
    int side;       // where the ink lies from the point: 0 below, 1 right, 2 above, 3 left
  };
  for (Case c : {Case{0, false, 0}, Case{900, true, 1}, Case{1800, false, 2}, Case{2700, true, 3}}) {
    QImage image = WhiteImage(400, 400, 96);
    {
      TCanvas canvas(&image);
      canvas.TextHeight("Ay");  // text colour from the font: black
      HDC dc = canvas.Handle();
      LOGFONTA lf;
      std::memset(&lf, 0, sizeof lf);
      lf.lfHeight = 40;
      lf.lfEscapement = c.escapement;
      std::strcpy(lf.lfFaceName, "Arial");
      HFONT font = CreateFontIndirectA(&lf);
      HGDIOBJ old = SelectObject(dc, font);
      SetTextAlign(dc, TA_CENTER | TA_TOP);
      SetBkMode(dc, TRANSPARENT);
      EXPECT_EQ(TextOutA(dc, 200, 200, "HHHHHH", 6), TRUE);
      SelectObject(dc, old);
      DeleteObject(font);
    }
    QRect box = InkBox(image);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_EQ(box.height() > box.width(), c.tall) << c.escapement;
    const QPoint centre = box.center();
    switch (c.side) {
      case 0: EXPECT_GE(box.top(), 200); EXPECT_NEAR(centre.x(), 200, 2); break;
      case 1: EXPECT_GE(box.left(), 200); EXPECT_NEAR(centre.y(), 200, 2); break;
      case 2: EXPECT_LE(box.bottom(), 200); EXPECT_NEAR(centre.x(), 200, 2); break;
      case 3: EXPECT_LE(box.right(), 200); EXPECT_NEAR(centre.y(), 200, 2); break;
    }
  }
}

// An opaque background fills the text cell with the background colour; a transparent one not.
TEST(Text, OpaqueBackgroundFillsTheCell) {
  for (int mode : {OPAQUE, TRANSPARENT}) {
    QImage image = WhiteImage(200, 60, 96);
    {
      TCanvas canvas(&image);
      canvas.Font()->SetName("Arial");
      canvas.Font()->SetHeight(30);
      canvas.Font()->SetColor(clWhite);
      canvas.TextHeight("Ay");
      SetBkColor(canvas.Handle(), RGB(0, 0, 0));
      SetBkMode(canvas.Handle(), mode);
      TextOutA(canvas.Handle(), 10, 10, "ab", 2);
    }
    QRect box = InkBox(image);
    if (mode == OPAQUE) {
      EXPECT_EQ(box.top(), 10);
      EXPECT_EQ(box.left(), 10);
      EXPECT_EQ(box.height(), 30);
    } else {
      EXPECT_TRUE(box.isEmpty()) << "white text on white";
    }
  }
}

// A text drawn again on the same canvas comes from a picture of its pixels: every copy matches
// the text drawn once on a canvas of its own, up to one level of smoothing, for fonts below and
// above the size up to which Qt keeps rasterised glyphs, at whole and half pixels, in colour.
TEST(Text, ATextDrawnAgainMatchesTheTextDrawnOnce) {
  struct Case {
    const char* face;
    int height;
    const char* text;  // an odd and an even width put the centre on half and whole pixels
    TColor colour;
    int ratio;  // device pixels per pixel, as on a high-resolution screen
  };
  const Case cases[] = {{"Arial", 20, "A40156B", clBlack, 1}, {"Arial", 90, "A40156B", clBlack, 1},
                        {"宋体", 90, "特价 12.5", clBlack, 1}, {"Arial", 91, "Ab1", clRed, 1},
                        {"宋体", 19, "编号", clBlue, 1},      {"Arial", 45, "A40156B", clBlack, 2}};
  constexpr int kW = 700, kH = 160;
  auto draw = [](TCanvas& canvas, const Case& c, int y) {
    canvas.Font()->SetName(c.face);
    canvas.Font()->SetHeight(c.height);
    canvas.Font()->SetColor(c.colour);
    canvas.Brush()->SetStyle(bsClear);
    SetTextAlign(canvas.Handle(), TA_CENTER | TA_TOP);
    canvas.TextOut(kW / 2, y + 20, c.text);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height) + " " + c.text + " x" +
                 std::to_string(c.ratio));
    const int r = c.ratio;
    QImage once = WhiteImage(kW * r, kH * r, 600);
    once.setDevicePixelRatio(r);
    {
      TCanvas canvas(&once);
      draw(canvas, c, 0);
    }
    ASSERT_FALSE(InkBox(once).isEmpty());
    QImage again = WhiteImage(kW * r, 3 * kH * r, 600);
    again.setDevicePixelRatio(r);
    {
      TCanvas canvas(&again);
      for (int copy = 0; copy < 3; ++copy) {
        draw(canvas, c, copy * kH);
        // Another text in another font between the copies, left of the compared part.
        canvas.Font()->SetHeight(12);
        SetTextAlign(canvas.Handle(), TA_LEFT | TA_TOP);
        canvas.TextOut(0, copy * kH, "x");
      }
    }
    for (int copy = 0; copy < 3; ++copy)
      EXPECT_LE(WorstLevel(once, again, 30 * r, copy * kH * r), 1) << "copy " << copy;
  }
}

// A text drawn again comes from what the context keeps of it only where everything that shapes
// its pixels is the same: each draw on one context, where the text has been drawn before in other
// ways, matches the same draw on a context of its own.
TEST(Text, ADrawnTextComesBackOnlyForTheSameFontColourPlaceAndTurn) {
  struct Case {
    const char* what;
    LONG height;
    COLORREF colour;
    UINT align;
    LONG escapement;
    qreal moveX;  // of the painter, in pixels
  };
  const Case cases[] = {
      {"first", 90, RGB(0, 0, 0), TA_CENTER | TA_TOP, 0, 0},
      {"again", 90, RGB(0, 0, 0), TA_CENTER | TA_TOP, 0, 0},
      {"colour", 90, RGB(255, 0, 0), TA_CENTER | TA_TOP, 0, 0},
      {"alignment", 90, RGB(0, 0, 0), TA_LEFT | TA_TOP, 0, 0},
      {"baseline", 90, RGB(0, 0, 0), TA_RIGHT | TA_BASELINE, 0, 0},
      // 5
      {"turned", 90, RGB(0, 0, 0), TA_CENTER | TA_TOP, 900, 0},
      {"half a pixel", 90, RGB(0, 0, 0), TA_CENTER | TA_TOP, 0, 0.5},
      {"a quarter", 90, RGB(0, 0, 0), TA_CENTER | TA_TOP, 0, 0.25},
      {"height", 91, RGB(0, 0, 0), TA_CENTER | TA_TOP, 0, 0},
      {"first again", 90, RGB(0, 0, 0), TA_CENTER | TA_TOP, 0, 0},
  };
  constexpr int kW = 700, kH = 300;
  auto draw = [](TCanvas& canvas, const Case& c) {
    LOGFONTA lf{};
    lf.lfHeight = c.height;
    lf.lfEscapement = c.escapement;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&lf);
    HDC dc = canvas.Handle();
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, c.colour);
    SetTextAlign(dc, c.align);
    SetBkMode(dc, TRANSPARENT);
    canvas.Painter()->save();
    canvas.Painter()->translate(c.moveX, 0);
    TextOutA(dc, kW / 2, kH / 3, "A40156B", 7);
    canvas.Painter()->restore();
    SelectObject(dc, old);
    DeleteObject(font);
  };
  QImage shared = WhiteImage(kW, kH, 600);
  TCanvas sharedCanvas(&shared);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shared.fill(Qt::white);
    draw(sharedCanvas, c);
    QImage own = WhiteImage(kW, kH, 600);
    {
      TCanvas canvas(&own);
      draw(canvas, c);
    }
    ASSERT_FALSE(InkBox(own).isEmpty());
    EXPECT_LE(WorstLevel(own, shared, 0, 0), 1);
  }
}

}  // namespace

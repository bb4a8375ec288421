// The report printable barcode: its properties, the text it prints, the fill and the placement
// on a report page, Paint at a zoom, and the label sheet's use of it on a real query, read back
// by an independent reader (ZBar).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "barcode/Barcode.h"
#include "platform/db/ADODB.h"
#include "platform/db/IniFiles.h"
#include "platform/rtl/Charset.h"
#include "tests/MemoryData.h"
#include "tests/ReadCodabar.h"
#include "tests/WhiteImage.h"

namespace fs = std::filesystem;

namespace {

// A white A4 page at dpi.
QImage A4Image(int dpi) {
  return WhiteImage(int(std::lround(210 / 25.4 * dpi)), int(std::lround(297 / 25.4 * dpi)), dpi);
}

bool Yellow(QRgb p) { return qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 0; }
bool Ink(QRgb p) { return qGray(p) < 128 && !Yellow(p); }

struct TBox {
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;  // right and bottom excluded
  bool Empty() const { return Right < 0; }
};

template <class Pred>
TBox BoxOf(const QImage& image, Pred pred) {
  TBox b;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (!pred(line[x])) continue;
      b.Left = std::min(b.Left, x);
      b.Top = std::min(b.Top, y);
      b.Right = std::max(b.Right, x + 1);
      b.Bottom = std::max(b.Bottom, y + 1);
    }
  }
  return b;
}

// Device coordinate of a report position (tenths of a millimetre) at dpi.
int32_t Dev(long double units, int dpi) { return Round(units * dpi / 254.0L); }
long double Units(int pixels) { return pixels * 254.0L / 96.0L; }

// What an engine with the printable's settings draws: its width and height at dpi.
TSize DrawnSize(TQRBarcode& bar, int dpi) {
  TCustomBarcode engine(nullptr);
  engine.SetBar_Caption(bar.Bar_Caption());
  engine.SetBar_CodeType(bar.Bar_CodeType());
  engine.SetBar_ModuleWidth(bar.Bar_ModuleWidth());
  engine.SetBar_HeightPercent(bar.Bar_HeightPercent());
  engine.SetBar_Rotation(bar.Bar_Rotation());
  engine.SetBar_HumanReadable(bar.Bar_HumanReadable());
  engine.SetBar_ZoomSize(true);
  QImage scratch = WhiteImage(8, 8, dpi);
  TCanvas canvas(&scratch);
  TSize size;
  engine.DrawAt(&canvas, -10000, -10000, &size);
  return size;
}

// The symbols the reader finds in an image, as their data.
std::vector<std::string> Decode(const QImage& picture) {
  QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
  const int w = gray.width(), h = gray.height();
  std::vector<uint8_t> raw(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) std::memcpy(&raw[size_t(y) * size_t(w)], gray.constScanLine(y), size_t(w));
  return ReadCodabar(raw, w, h);
}

TFieldValue Text(const std::string& cp936) { return {TFieldValue::Text, 0, 0, Cp936ToUtf8(cp936)}; }

// A report with margins of 7 mm and one title band carrying a yellow Codabar printable.
class QRBarcodeTest : public ::testing::Test {
protected:
  void SetUp() override {
    report = std::make_unique<TQuickRep>(nullptr);
    report->Page()->SetLeftMargin(7.0L);
    report->Page()->SetTopMargin(7.0L);
    band = new TQRBand(nullptr);
    band->SetParent(report.get());
    band->SetBounds(0, 0, 730, 86);
    bar = new TQRBarcode(nullptr);
    bar->SetParent(band);
    bar->SetBar_CodeType(Codabar);
    bar->SetBar_Caption("123456");
    bar->SetColor(clYellow);
    bar->SetBounds(100, 50, 60, 40);
  }
  // Renders the page; an error of the rendering is kept in error, with the page as far as it got.
  QImage Render(int dpi, std::exception_ptr* error = nullptr) {
    QImage page = A4Image(dpi);
    QPainter painter(&page);
    TQRPrinter printer(&painter, 1);
    try {
      report->RenderPage(printer);
    } catch (...) {
      if (!error) throw;
      *error = std::current_exception();
    }
    painter.end();
    return page;
  }

  std::unique_ptr<TQuickRep> report;
  TQRBand* band = nullptr;
  TQRBarcode* bar = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Properties

TEST_F(QRBarcodeTest, NewPrintableAndItsEngine) {
  TQRBarcode fresh(nullptr);
  EXPECT_EQ(fresh.Width(), 69);
  EXPECT_EQ(fresh.Height(), 66);
  EXPECT_TRUE(fresh.AutoSize());
  EXPECT_EQ(fresh.Alignment(), taLeftJustify);
  EXPECT_EQ(fresh.Color(), clWhite);
  EXPECT_EQ(fresh.Bar_Caption(), "4711");
  EXPECT_EQ(fresh.Bar_CodeAddon(), "");
  EXPECT_EQ(fresh.Bar_CodeType(), EAN_8);
  EXPECT_EQ(fresh.Bar_ModuleWidth(), SC2);
  EXPECT_EQ(fresh.Bar_Ratio(), Ratio_3);
  EXPECT_EQ(fresh.Bar_HeightPercent(), 100);
  EXPECT_EQ(fresh.Bar_Fontname(), "Arial");
  EXPECT_EQ(fresh.Bar_FontScaling(), 100);
  EXPECT_EQ(fresh.Bar_Rotation(), rotate_000);
  EXPECT_TRUE(fresh.Bar_HumanReadable());
  EXPECT_FALSE(fresh.Bar_PrintEmpty);
  EXPECT_EQ(fresh.Code_Version(), "v3.22");

  ASSERT_EQ(fresh.ComponentCount(), 1);
  auto* engine = dynamic_cast<TCustomBarcode*>(fresh.Components(0));
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->Parent(), nullptr);
  EXPECT_TRUE(engine->Bar_ZoomSize());
  EXPECT_FALSE(engine->Bar_WidthReduce());
  EXPECT_FALSE(engine->Bar_HighDensity());
}

TEST_F(QRBarcodeTest, WritesCutTheCaptionAndPassRefusalsOn) {
  const std::string fifty(50, '7');
  bar->SetBar_Caption(fifty + "8");
  EXPECT_EQ(bar->Bar_Caption(), fifty);

  struct Refusal {
    const char* what;
    std::function<void()> write;
    const char* message;
  } refusals[] = {
      {"height 10", [&] { bar->SetBar_HeightPercent(10); },
       "Bar_HeightPercent must be in the range 20..200!"},
      {"font scaling 201", [&] { bar->SetBar_FontScaling(201); },
       "Bar_Fontscaling must be in the range 20..200!"},
      {"module width 10", [&] { bar->SetBar_ModuleWidth(btCodeSizes(10)); },
       "Bar_SC_Size must be in the range 0..9!"},
      {"rotation 4", [&] { bar->SetBar_Rotation(btCodeRotate(4)); },
       "Bar_Rotate must be in the range rotate_000..rotate_270!"},
  };
  for (const Refusal& r : refusals) {
    try {
      r.write();
      ADD_FAILURE() << r.what << " was taken";
    } catch (const EOverflow& e) {
      EXPECT_STREQ(e.what(), r.message) << r.what;
    }
  }
  EXPECT_EQ(bar->Bar_HeightPercent(), 100);
  EXPECT_EQ(bar->Bar_FontScaling(), 100);
  EXPECT_EQ(bar->Bar_ModuleWidth(), SC2);
  EXPECT_EQ(bar->Bar_Rotation(), rotate_000);

  bar->SetCode_Version("v9.99");  // ignored, from code as from a stored form
  EXPECT_EQ(bar->Code_Version(), "v3.22");
}

TEST_F(QRBarcodeTest, StoredFormsKeepTheDefaultsAndLoadTheVersion) {
  TQRBarcode fresh(nullptr);
  fresh.SetName("QRBarcode1");
  const AnsiString plain = WriteComponentText(&fresh);
  for (const char* always : {"AutoSize = True", "Bar_PrintEmpty = False", "Bar_FontScaling = 100",
                             "Bar_Caption = '4711'", "Code_Version = 'v3.22'"})
    EXPECT_NE(plain.find(always), AnsiString::npos) << always << "\n" << plain;
  for (const char* omitted : {"Bar_ModuleWidth", "Bar_CodeType", "Bar_HeightPercent", "Bar_Ratio",
                              "Bar_Rotation", "Bar_HumanReadable", "Bar_ZoomSize"})
    EXPECT_EQ(plain.find(omitted), AnsiString::npos) << omitted << "\n" << plain;

  fresh.SetBar_ModuleWidth(SC0);
  fresh.SetBar_CodeType(Codabar);
  fresh.SetBar_HeightPercent(60);
  AnsiString text = WriteComponentText(&fresh);
  const size_t version = text.find("v3.22");
  ASSERT_NE(version, AnsiString::npos);
  text.replace(version, 5, "v1.00");  // any stored version loads
  std::unique_ptr<TComponent> read(ReadComponentText(text, nullptr));
  auto* back = dynamic_cast<TQRBarcode*>(read.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Bar_ModuleWidth(), SC0);
  EXPECT_EQ(back->Bar_CodeType(), Codabar);
  EXPECT_EQ(back->Bar_HeightPercent(), 60);
  EXPECT_EQ(back->Code_Version(), "v3.22");
}

// ---------------------------------------------------------------------------------------------
// Placement: alignment x rotation x AutoSize. Bars only: the ink lies inside the drawn area and
// touches its edges where the first bar (module 0) and the bars' top lie after the rotation.

struct PlaceCase {
  bool autoSize;
  TAlignment alignment;
  btCodeRotate rotation;
};

class Placement : public QRBarcodeTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Placement, SymbolStandsWhereTheTableSays) {
  const PlaceCase c = GetParam();
  const int dpi = 300;
  bar->SetAutoSize(c.autoSize);
  bar->SetAlignment(c.alignment);
  bar->SetBar_Rotation(c.rotation);
  bar->SetBar_HumanReadable(false);
  bar->SetTop(300);  // room above for a symbol that sticks out of the box
  const TSize drawn = DrawnSize(*bar, dpi);

  const long double left = 70 + Units(bar->Left()), top = 70 + Units(bar->Top());
  const long double width = Units(bar->Width()), height = Units(bar->Height());
  const bool across = c.rotation == rotate_000 || c.rotation == rotate_180;
  int32_t x = Dev(left, dpi), y = Dev(top, dpi);
  if (!c.autoSize && c.alignment != taLeftJustify) {
    const bool right = c.alignment == taRightJustify;
    if (across) {
      x = right ? Dev(left + width, dpi) - drawn.cx : Dev(left + width / 2, dpi) - drawn.cx / 2;
    } else {
      y = right ? Dev(top + height, dpi) - drawn.cy : Dev(top + height / 2, dpi) - drawn.cy / 2;
    }
  }

  const QImage page = Render(dpi);
  const TBox ink = BoxOf(page, Ink);
  ASSERT_FALSE(ink.Empty());
  EXPECT_GE(ink.Left, x - 1);
  EXPECT_GE(ink.Top, y - 1);
  EXPECT_LE(ink.Right, x + drawn.cx + 1);
  EXPECT_LE(ink.Bottom, y + drawn.cy + 1);
  switch (c.rotation) {
    case rotate_000: EXPECT_NEAR(ink.Left, x, 1); EXPECT_NEAR(ink.Top, y, 1); break;
    case rotate_090: EXPECT_NEAR(ink.Left, x, 1); EXPECT_NEAR(ink.Bottom, y + drawn.cy, 1); break;
    case rotate_180: EXPECT_NEAR(ink.Right, x + drawn.cx, 1); EXPECT_NEAR(ink.Top, y, 1); break;
    case rotate_270: EXPECT_NEAR(ink.Left, x, 1); EXPECT_NEAR(ink.Top, y, 1); break;
  }
  EXPECT_EQ(bar->Left(), 100);  // printing moves and sizes nothing
  EXPECT_EQ(bar->Width(), 60);
}

// Centred, the symbol's place is worked out from the exact half of the printable's size in report
// units, not from a whole number: at 1200 dpi a Width of 61 pixels (161.40 units) puts the
// centre 0.70 units (3 device pixels) right of the whole-number half. Drawn on a small image,
// the left (across) or top (turned) edge of the bars is compared to the device pixel.
TEST_F(QRBarcodeTest, CentredOnTheExactHalfOfItsSize) {
  const int dpi = 1200;
  bar->SetAutoSize(false);
  bar->SetAlignment(taCenter);
  bar->SetBar_HumanReadable(false);
  for (btCodeRotate rotation : {rotate_000, rotate_090}) {
    SCOPED_TRACE(testing::Message() << "rotation " << rotation);
    bar->SetBar_Rotation(rotation);
    bar->SetBounds(10, 10, 61, 61);
    const TSize drawn = DrawnSize(*bar, dpi);
    const long double left = 70 + Units(10), top = 70 + Units(10), side = Units(61);
    QImage page = WhiteImage(3000, 3000, dpi);
    {
      QPainter painter(&page);
      TQRPrinter printer(&painter, 1);
      report->RenderPage(printer);
    }
    const TBox ink = BoxOf(page, Ink);
    ASSERT_FALSE(ink.Empty());
    if (rotation == rotate_000) {
      EXPECT_EQ(ink.Left, Dev(left + side / 2, dpi) - drawn.cx / 2);
      EXPECT_EQ(ink.Top, Dev(top, dpi));
    } else {
      EXPECT_EQ(ink.Left, Dev(left, dpi));
      EXPECT_EQ(ink.Bottom, Dev(top + side / 2, dpi) - drawn.cy / 2 + drawn.cy);
    }
  }
}

std::vector<PlaceCase> AllPlacements() {
  std::vector<PlaceCase> cases;
  for (bool autoSize : {true, false})
    for (TAlignment a : {taLeftJustify, taRightJustify, taCenter})
      for (btCodeRotate r : {rotate_000, rotate_090, rotate_180, rotate_270}) cases.push_back({autoSize, a, r});
  return cases;
}

std::string PlacementName(const ::testing::TestParamInfo<PlaceCase>& info) {
  static const char* const align[] = {"Left", "Right", "Center"};
  return std::string(info.param.autoSize ? "AutoSize" : "Fixed") + align[info.param.alignment] +
         std::to_string(int(info.param.rotation) * 90);
}

INSTANTIATE_TEST_SUITE_P(Table, Placement, ::testing::ValuesIn(AllPlacements()), PlacementName);

TEST_F(QRBarcodeTest, FillCoversOnlyThePrintablesRectangle) {
  const int dpi = 300;
  bar->SetTransparent(true);  // fills all the same
  bar->Frame()->DrawTop = bar->Frame()->DrawLeft = true;  // and draws no frame
  struct Case {
    int width, height;
    bool symbolLarger;
  } cases[] = {{400, 200, false}, {60, 40, true}};
  for (const Case& c : cases) {
    bar->SetBounds(100, 50, c.width, c.height);
    const QImage page = Render(dpi);
    const long double left = 70 + Units(100), top = 70 + Units(50);
    const TBox rect{Dev(left, dpi), Dev(top, dpi), Dev(left + Units(c.width), dpi),
                    Dev(top + Units(c.height), dpi)};
    const TBox fill = BoxOf(page, Yellow);
    const TBox ink = BoxOf(page, Ink);
    if (c.symbolLarger) {
      EXPECT_GE(fill.Left, rect.Left);
      EXPECT_GE(fill.Top, rect.Top);
      EXPECT_LE(fill.Right, rect.Right);
      EXPECT_LE(fill.Bottom, rect.Bottom);
      EXPECT_GT(ink.Right, rect.Right);  // the symbol reaches beyond the box
      EXPECT_GT(ink.Bottom, rect.Bottom);
    } else {
      EXPECT_EQ(fill.Left, rect.Left);
      EXPECT_EQ(fill.Top, rect.Top);
      EXPECT_EQ(fill.Right, rect.Right);
      EXPECT_EQ(fill.Bottom, rect.Bottom);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The text to print.

TEST_F(QRBarcodeTest, EmptyTextPrintsOnlyWithPrintEmpty) {
  bar->SetBar_Caption("");
  QImage page = Render(96);
  EXPECT_TRUE(BoxOf(page, Yellow).Empty());
  EXPECT_TRUE(BoxOf(page, Ink).Empty());

  bar->Bar_PrintEmpty = true;
  page = Render(96);
  EXPECT_FALSE(BoxOf(page, Yellow).Empty());
  EXPECT_FALSE(BoxOf(page, Ink).Empty());  // the start and stop characters of an empty text
  EXPECT_EQ(bar->Bar_Caption(), "");
}

TEST_F(QRBarcodeTest, OnPrintMayChangeTheTextButNotInDesignMode) {
  std::vector<AnsiString> seen;
  bar->OnPrint = [&](TObject* sender, AnsiString& value) {
    EXPECT_EQ(sender, bar);
    seen.push_back(value);
    value = "987654";
  };
  QImage page = Render(300);
  EXPECT_EQ(seen, std::vector<AnsiString>{"123456"});
  EXPECT_EQ(bar->Bar_Caption(), "987654");
  EXPECT_EQ(Decode(page), std::vector<std::string>{"A987654A"});

  seen.clear();
  bar->SetBar_Caption("123456");
  bar->SetDesigning(true);
  page = Render(300);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(Decode(page), std::vector<std::string>{"A123456A"});
}

TEST_F(QRBarcodeTest, FieldTextCaptionAndMissingField) {
  const std::string sixty = std::string(30, '1') + std::string(30, '2');
  TMemoryData data({{"code", ftString, 60}}, {{Text(sixty)}});
  AnsiString seen;
  bar->OnPrint = [&](TObject*, AnsiString& value) { seen = value; };
  bar->SetDataSet(&data);
  bar->SetDataField("code");
  bar->SetBar_Caption("555");

  // Closed: the caption prints.
  Render(96);
  EXPECT_EQ(seen, "555");

  // Open: the field's display text, its handler's when one is assigned; 60 characters are cut
  // to 50 without an error. The mask is not applied.
  data.Open();
  bar->SetMask("0.00");
  Render(96);
  EXPECT_EQ(seen, sixty);
  EXPECT_EQ(bar->Bar_Caption(), sixty.substr(0, 50));
  data.FieldByName("code")->SetOnGetText([](TField*, AnsiString& text, bool display) {
    text = display ? "246810" : "wrong";
  });
  Render(96);
  EXPECT_EQ(bar->Bar_Caption(), "246810");

  // A field the data set lacks: its error, before OnPrint and before anything is drawn.
  seen = "-";
  bar->SetDataField("nothere");
  std::exception_ptr error;
  const QImage page = Render(96, &error);
  ASSERT_TRUE(error);
  try {
    std::rethrow_exception(error);
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Data1: Field 'nothere' not found");
  }
  EXPECT_EQ(seen, "-");
  EXPECT_TRUE(BoxOf(page, Yellow).Empty());
  EXPECT_TRUE(BoxOf(page, Ink).Empty());
}

TEST_F(QRBarcodeTest, EncodingErrorComesAfterTheFill) {
  bar->SetBar_CodeType(btCodeTypes(14));
  std::exception_ptr error;
  const QImage page = Render(96, &error);
  ASSERT_TRUE(error);
  EXPECT_THROW(std::rethrow_exception(error), EOverflow);
  EXPECT_FALSE(BoxOf(page, Yellow).Empty());
}

// ---------------------------------------------------------------------------------------------
// Paint in a shown window, at the report's zoom.

TEST_F(QRBarcodeTest, PaintAtZoom200) {
  report->SetZoom(200);
  bar->SetBar_Caption("123456");
  const TSize logical = DrawnSize(*bar, 96);
  QImage window = A4Image(96);
  auto paint = [&] {
    TCanvas canvas(&window);
    band->PaintControls(&canvas);
  };

  bar->SetBounds(10, 10, 69, 66);
  paint();
  EXPECT_EQ(bar->Width(), MulDiv(logical.cx, 200, 100));
  EXPECT_EQ(bar->Height(), MulDiv(logical.cy, 200, 100));
  window.fill(Qt::white);
  paint();  // the window now shows the whole symbol, twice its logical size
  const TBox ink = BoxOf(window, Ink);
  EXPECT_EQ(ink.Left, 10);
  EXPECT_NEAR(ink.Right - ink.Left, 2 * (logical.cx - 1), 2);

  bar->SetAutoSize(false);
  bar->SetBounds(10, 10, 69, 66);
  paint();
  EXPECT_EQ(bar->Width(), 69);  // the length stays as set
  EXPECT_EQ(bar->Height(), MulDiv(logical.cy, 200, 100));
}

// Paint at zoom 200 beyond the upright left-aligned case: the symbol stands where the alignment
// and the rotation put it in the printable's logical size, and the printable takes the symbol's
// extent across it (both ways with AutoSize). Bars only, so the ink is the drawn area.
TEST_F(QRBarcodeTest, PaintPlacesAndSizesByAlignmentAndRotation) {
  report->SetZoom(200);
  bar->SetBar_HumanReadable(false);
  QImage window = A4Image(96);
  struct Case {
    bool autoSize;
    TAlignment alignment;
    btCodeRotate rotation;
  } cases[] = {
      {false, taRightJustify, rotate_000}, {false, taCenter, rotate_000},
      {false, taRightJustify, rotate_090}, {false, taCenter, rotate_270},
      {false, taLeftJustify, rotate_090},  {true, taCenter, rotate_090},
      {false, taCenter, rotate_180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "AutoSize " << c.autoSize << " alignment "
                                    << int(c.alignment) << " rotation " << int(c.rotation));
    bar->SetAutoSize(c.autoSize);
    bar->SetAlignment(c.alignment);
    bar->SetBar_Rotation(c.rotation);
    bar->SetBounds(10, 10, 400, 300);
    const TSize logical = DrawnSize(*bar, 96);  // w, h: exchanged for 90 and 270
    const bool across = c.rotation == rotate_000 || c.rotation == rotate_180;
    int x = 0, y = 0;  // where the drawn area starts, in logical units
    if (!c.autoSize && c.alignment != taLeftJustify) {
      const int width = MulDiv(400, 100, 200), height = MulDiv(300, 100, 200);
      const bool right = c.alignment == taRightJustify;
      if (across) x = right ? width - logical.cx : (width - logical.cx) / 2;
      else y = right ? height - logical.cy : (height - logical.cy) / 2;
    }
    window.fill(Qt::white);
    {
      TCanvas canvas(&window);
      band->PaintControls(&canvas);
    }
    // The ink lies in the drawn area and touches its edges where the first bar and the bars'
    // top lie after the rotation (a logical unit is 2 pixels).
    const int left = 10 + 2 * x, top = 10 + 2 * y;
    const int right = 10 + 2 * (x + logical.cx), bottom = 10 + 2 * (y + logical.cy);
    const TBox ink = BoxOf(window, Ink);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.Left, left - 1);
    EXPECT_GE(ink.Top, top - 1);
    EXPECT_LE(ink.Right, right + 1);
    EXPECT_LE(ink.Bottom, bottom + 1);
    switch (c.rotation) {
      case rotate_000: EXPECT_NEAR(ink.Left, left, 2); EXPECT_NEAR(ink.Top, top, 2); break;
      case rotate_090: EXPECT_NEAR(ink.Left, left, 2); EXPECT_NEAR(ink.Bottom, bottom, 2); break;
      case rotate_180: EXPECT_NEAR(ink.Right, right, 2); EXPECT_NEAR(ink.Top, top, 2); break;
      case rotate_270: EXPECT_NEAR(ink.Left, left, 3); EXPECT_NEAR(ink.Top, top, 2); break;
    }
    const int across2 = MulDiv(across ? logical.cy : logical.cx, 200, 100);
    const int along2 = MulDiv(across ? logical.cx : logical.cy, 200, 100);
    EXPECT_EQ(across ? bar->Height() : bar->Width(), across2);
    EXPECT_EQ(across ? bar->Width() : bar->Height(), c.autoSize ? along2 : (across ? 400 : 300));
  }
}

// A band that counts what its printables ask it to repaint.
class TRecordingBand : public TQRBand {
public:
  using TQRBand::TQRBand;
  void InvalidateRect(const TRect&) override { ++Requests; }
  int Requests = 0;
};

// Paint shows the text to print: it stores it as the caption first, and once the printable has
// taken its size a paint asks for no further paint, also where the stored caption differs from
// the text (a field text past 50 bytes, a lower-case Codabar text that the encoding upper-cases).
TEST_F(QRBarcodeTest, PaintShowsTheFieldTextAndThenAsksForNoRepaint) {
  const std::string sixty(60, '1');
  for (const std::string& text : {std::string("246810"), std::string("a2468b"), sixty}) {
    SCOPED_TRACE(text);
    TMemoryData data({{"code", ftString, 60}}, {{Text(text)}});
    data.Open();
    TRecordingBand shown(nullptr);
    shown.SetBounds(0, 0, 730, 86);
    auto* printable = new TQRBarcode(&shown);
    printable->SetParent(&shown);
    printable->SetBar_CodeType(Codabar);
    printable->SetBar_Caption("1");
    printable->SetDataSet(&data);
    printable->SetDataField("code");
    printable->SetBounds(10, 10, 69, 66);
    QImage window = A4Image(96);
    auto paint = [&] {
      TCanvas canvas(&window);
      shown.PaintControls(&canvas);
    };
    paint();
    std::string stored = printable->Bar_Caption();
    std::transform(stored.begin(), stored.end(), stored.begin(), ::tolower);
    EXPECT_EQ(stored, text.substr(0, 50));
    EXPECT_EQ(printable->Width(), DrawnSize(*printable, 96).cx);  // the field text's symbol
    paint();  // the size is taken
    shown.Requests = 0;
    paint();
    paint();
    EXPECT_EQ(shown.Requests, 0);
  }
}

// ---------------------------------------------------------------------------------------------
// The label sheet's use: a cell's printable on the title band, bound to the report's query on a
// copy of the delivered main database.

class LabelSheetUse : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/barlabel-qrbarcode-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    const fs::path program = BARLABEL_PROGRAM_DIR;
    fs::copy_file(program / "data.mdb", dir / "data.mdb");
    TIniFile ini((program / "BarLabel.ini").string());
    connection.SetLoginPrompt(false);
    connection.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
                                   (dir / "data.mdb").string() +
                                   ";Persist Security Info=False;Jet OLEDB:Database Password='" +
                                   ini.ReadString("Database", "MainPassword", "") + "'");
    connection.SetConnected(true);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
  TADOConnection connection;
};

TEST_F(LabelSheetUse, FittedAboutTheBoxCentrePrintsTheStoredCode) {
  TADOQuery query;
  query.SetName("ADOQuery1");
  query.SetConnection(&connection);
  query.SQL()->Add("select * from barcode");
  query.Open();
  query.Edit();
  query.FieldByName("编号")->SetAsString("12345678");
  query.FieldByName("售价")->SetAsString("可口可乐");
  query.Post();
  query.Close();
  query.SQL()->Clear();
  query.SQL()->Add("select 编号,售价  from barcode  ");
  query.Open();

  TQuickRep report(nullptr);
  report.SetDataSet(&query);
  report.Page()->SetTopMargin(7.0L);
  report.Page()->SetBottomMargin(10.0L);
  report.Page()->SetLeftMargin(7.0L);
  report.Page()->SetRightMargin(10.0L);
  auto* band = new TQRBand(nullptr);
  band->SetParent(&report);
  band->SetBounds(0, 0, 730, 86);
  band->Font()->SetName("宋体");
  band->Font()->SetHeight(-13);
  band->Font()->SetCharset(GB2312_CHARSET);

  // Cell [1, 1] of the sheet, with the writes of the build in their order.
  const int32_t x = -20, y = 41;
  auto* bar = new TQRBarcode(nullptr);
  bar->SetParent(band);
  bar->SetAutoSize(true);
  bar->SetLeft(x);
  bar->SetTop(y);
  bar->SetHeight(72);
  bar->SetWidth(103);
  bar->SetBar_HeightPercent(60);
  bar->SetAlignment(taCenter);
  bar->SetBar_CodeType(Codabar);
  bar->SetBar_ModuleWidth(SC0);
  bar->SetDataSet(&query);
  bar->SetDataField("编号");
  bar->SetEnabled(true);

  TCanvas measure;
  measure.Font()->Assign(*band->Font());
  const int32_t w = measure.TextWidth("编号") + 1;
  EXPECT_EQ(bar->Width(), w);
  EXPECT_EQ(bar->Left(), x + (103 - w) / 2);
  EXPECT_EQ(w, 27);  // Song glyphs as wide as the font's 13 pixels
  EXPECT_EQ(bar->Left(), x + 38);

  TQRPageImage image;
  report.RenderPageImage(1, 600, image);
  QImage page(reinterpret_cast<const uchar*>(image.Pixels.data()), image.Width, image.Height,
              image.Width * 4, QImage::Format_RGB32);
  EXPECT_EQ(Decode(page), std::vector<std::string>{"A12345678A"});

  // From the fitted box's corner: 11.76 mm from the paper's left edge, 17.85 mm from its top.
  const TBox ink = BoxOf(page, Ink);
  EXPECT_NEAR(ink.Left, (7.0 + 18 * 25.4 / 96) / 25.4 * 600, 1.0);
  EXPECT_NEAR(ink.Top, (7.0 + 41 * 25.4 / 96) / 25.4 * 600, 1.0);
  // The first bar is 60 % of the nominal Codabar height, 56.24 modules of 0.27 mm.
  int bar0 = 0;
  while (Ink(page.pixel(ink.Left + 1, ink.Top + bar0))) ++bar0;
  EXPECT_NEAR(bar0, 0.6 * 56.24 * 0.27 / 25.4 * 600, 1.5);
}

}  // namespace

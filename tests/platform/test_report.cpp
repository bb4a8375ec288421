// The report library: page geometry on every output, paper sizes, bands and printables, the
// text printables' fitting and masks, the printer and the preview window.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAction>
#include <QElapsedTimer>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/DB.h"
#include "platform/report/QRCtrls.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/Charset.h"
#include "platform/vcl/Forms.h"
#include "tests/GreyPage.h"
#include "tests/MemoryData.h"

namespace fs = std::filesystem;

namespace {

// These tests never reach a real print queue: unless a print server of their own is given
// (CUPS_SERVER, as the print-server run does), the printing system is pointed at a socket that
// does not exist, before Qt first asks it for printers.
const bool kNoRealPrintServer = [] {
  setenv("CUPS_SERVER", "/nonexistent/barlabel-no-print-server", 0);
  return true;
}();

TFieldValue Text(const char* cp936) { return {TFieldValue::Text, 0, 0, Cp936ToUtf8(cp936)}; }
TFieldValue Number(double f) { return {TFieldValue::Float, 0, f, {}}; }

TGreyPage FromImage(const TQRPageImage& image) {
  TGreyPage grey{image.Width, image.Height, image.Dpi, {}};
  for (uint32_t p : image.Pixels) {
    grey.Pixels.push_back(
        static_cast<unsigned char>(((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3));
  }
  return grey;
}

// The first ink column of a row and the first ink row of a column; -1 when there is none.
int FirstInkX(const TGreyPage& g, int y) {
  for (int x = 0; x < g.Width; ++x)
    if (g.Ink(x, y)) return x;
  return -1;
}
int FirstInkY(const TGreyPage& g, int x) {
  for (int y = 0; y < g.Height; ++y)
    if (g.Ink(x, y)) return y;
  return -1;
}

class TempDir {
public:
  TempDir() {
    char tmpl[] = "/tmp/barlabel-report-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
};

// A report with one title band and a black block on it: a label without caption, not auto-sized.
class ReportTest : public ::testing::Test {
protected:
  void SetUp() override {
    report = std::make_unique<TQuickRep>(nullptr);
    report->Page()->SetLeftMargin(7.0L);
    report->Page()->SetTopMargin(7.0L);
    band = new TQRBand(nullptr);
    band->SetParent(report.get());
    band->SetHeight(86);
    block = AddBlock(0, 0);
  }
  TQRLabel* AddBlock(int left, int top) {
    auto* label = new TQRLabel(nullptr);
    label->SetParent(band);
    label->SetAutoSize(false);
    label->SetColor(clBlack);
    label->SetBounds(left, top, 20, 10);
    label->SetCaption(" ");  // a label with no text prints nothing, not even its fill
    return label;
  }
  TGreyPage Image(int dpi) {
    TQRPageImage image;
    report->RenderPageImage(1, dpi, image);
    return FromImage(image);
  }
  // Where a report pixel position lands on a device of this resolution, from the paper's edge.
  static long double Expected(long double marginMM, int pixels, int dpi) {
    return (marginMM / 25.4L + pixels / 96.0L) * dpi;
  }

  std::unique_ptr<TQuickRep> report;
  TQRBand* band = nullptr;
  TQRLabel* block = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Geometry: a printable at Left = L, Top = T report pixels lands at the margins plus L/96 and
// T/96 inch, to within one device pixel, in page images and in PDF files alike.

struct PlaceCase {
  int dpi;
  int left, top;
};

class Placement : public ReportTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Placement, PrintableLandsAtMarginPlusItsPixels) {
  const PlaceCase c = GetParam();
  block->SetLeft(c.left);
  block->SetTop(c.top);
  const long double x = Expected(7.0L, c.left, c.dpi);
  const long double y = Expected(7.0L, c.top, c.dpi);
  const int probeY = int(y) + 2 * c.dpi / 96 + 1;  // inside the 10-pixel block
  const int probeX = int(x) + 2 * c.dpi / 96 + 1;

  TGreyPage image = Image(c.dpi);
  EXPECT_NEAR(FirstInkX(image, probeY), x, 1.0L) << "page image";
  EXPECT_NEAR(FirstInkY(image, probeX), y, 1.0L) << "page image";

  TempDir dir;
  report->ExportToPDF((dir.path / "report.pdf").string(), c.dpi);
  TGreyPage pdf = RasterizePdf(dir.path / "report.pdf", c.dpi);
  EXPECT_NEAR(FirstInkX(pdf, probeY), x, 1.0L) << "PDF";
  EXPECT_NEAR(FirstInkY(pdf, probeX), y, 1.0L) << "PDF";
}

INSTANTIATE_TEST_SUITE_P(Resolutions, Placement,
                         ::testing::Values(PlaceCase{96, 0, 0}, PlaceCase{96, 145, 41},
                                           PlaceCase{300, 37, 121}, PlaceCase{300, 583, 1001},
                                           PlaceCase{600, 1, 13}, PlaceCase{600, 621, 961}));

// The rounding of the report printer: a report position in tenths of a millimetre to the nearest
// device unit.
TEST_F(ReportTest, PrinterRoundsReportPositionsToWholeDeviceUnits) {
  struct Probe {
    int dpi;
    long double units;
    int32_t expected;
  } probes[] = {{600, 70.0L, 165},    // 7 mm = 165.35 pixels
                {600, 254.0L, 600},   // exactly one inch
                {300, 12.7L, 15},     // 15.0
                {96, 100.0L, 38}};    // 37.795
  for (const Probe& p : probes) {
    int32_t x = 0, y = 0;
    block->OnPrint = [&](TObject*, AnsiString&) {
      x = report->QRPrinter()->XPos(p.units);
      y = report->QRPrinter()->YPos(p.units);
    };
    Image(p.dpi);
    EXPECT_EQ(x, p.expected) << p.dpi << " dpi, " << double(p.units);
    EXPECT_EQ(y, p.expected) << p.dpi << " dpi, " << double(p.units);
  }
  EXPECT_EQ(report->QRPrinter(), nullptr);  // only while a page renders
}

// ---------------------------------------------------------------------------------------------
// Paper: width and length act only while the paper size is custom.

TEST_F(ReportTest, PaperSizeAndOrientation) {
  struct Case {
    TQRPaperSize size;
    TPrinterOrientation orientation;
    int width, height;  // page image at 100 dpi
  } cases[] = {{A4, poPortrait, 827, 1169},
               {A4, poLandscape, 1169, 827},
               {Custom, poPortrait, 394, 787},
               {Custom, poLandscape, 787, 394}};
  report->Page()->SetWidth(100.0L);
  report->Page()->SetLength(200.0L);
  for (const Case& c : cases) {
    report->Page()->SetPaperSize(c.size);
    report->Page()->SetOrientation(c.orientation);
    TQRPageImage image;
    report->RenderPageImage(1, 100, image);
    EXPECT_EQ(image.Width, c.width) << int(c.size) << "/" << int(c.orientation);
    EXPECT_EQ(image.Height, c.height) << int(c.size) << "/" << int(c.orientation);
  }
  EXPECT_EQ(report->Page()->Width(), 100.0L);  // kept while A4 prints
}

TEST_F(ReportTest, PageValuesFollowTheUnits) {
  report->Page()->SetLeftMargin(7.0L);
  report->SetUnits(Inches);
  EXPECT_NEAR(double(report->Page()->LeftMargin()), 7.0 / 25.4, 1e-12);
  report->Page()->SetLeftMargin(1.0L);
  report->SetUnits(Native);
  EXPECT_NEAR(double(report->Page()->LeftMargin()), 254.0, 1e-9);
  report->SetUnits(MM);
  TGreyPage image = Image(254);  // 10 pixels a millimetre
  EXPECT_NEAR(FirstInkX(image, 80), 254, 1);
}

// ---------------------------------------------------------------------------------------------
// Bands print their enabled printables at their own positions, also below the band's height.

TEST_F(ReportTest, BandPrintsEnabledPrintablesAlsoOutsideItsHeight) {
  TQRLabel* below = AddBlock(300, 500);  // far below the 86-pixel band
  TQRLabel* off = AddBlock(100, 0);
  off->SetEnabled(false);
  TGreyPage image = Image(96);
  const int margin = int(std::lround(Expected(7.0L, 0, 96)));
  EXPECT_TRUE(image.Ink(margin + 305, margin + 505));
  EXPECT_TRUE(image.Ink(margin + 5, margin + 5));
  EXPECT_FALSE(image.Ink(margin + 105, margin + 5));
  (void)below;
}

// A label without text leaves the page untouched (the label sheet's spacer labels lie over the
// text lines); a transparent label writes its text without filling its box.
TEST_F(ReportTest, EmptyOrTransparentLabelsDoNotFill) {
  block->SetCaption("");
  TQRLabel* clear = AddBlock(100, 0);
  clear->SetTransparent(true);
  TGreyPage image = Image(96);
  const int margin = int(std::lround(Expected(7.0L, 0, 96)));
  EXPECT_FALSE(image.Ink(margin + 5, margin + 5));
  EXPECT_FALSE(image.Ink(margin + 115, margin + 5));
  clear->SetTransparent(false);
  image = Image(96);
  EXPECT_TRUE(image.Ink(margin + 115, margin + 5));
}

TEST_F(ReportTest, TitlePrintsOnceWithTheDataSetAtItsFirstRow) {
  TMemoryData data({{"name", ftString, 20}}, {{Text("first")}, {Text("second")}});
  data.Open();
  data.Next();
  report->SetDataSet(&data);
  auto* text = new TQRDBText(nullptr);
  text->SetParent(band);
  text->SetDataSet(&data);
  text->SetDataField("name");
  std::vector<AnsiString> printed;
  text->OnPrint = [&](TObject*, AnsiString& value) { printed.push_back(value); };
  EXPECT_EQ(report->PageCount(), 1);
  Image(96);
  EXPECT_EQ(printed, std::vector<AnsiString>{"first"});
}

TEST_F(ReportTest, PrintIfEmptyDecidesWhetherAnEmptyReportHasAPage) {
  TMemoryData empty({{"name", ftString, 20}}, {});
  TMemoryData closed({{"name", ftString, 20}}, {{Text("row")}});
  empty.Open();
  struct Case {
    TDataSet* data;
    bool printIfEmpty;
    int pages;
  } cases[] = {{&empty, true, 1}, {&empty, false, 0}, {&closed, false, 0}, {nullptr, false, 1}};
  for (const Case& c : cases) {
    report->SetDataSet(c.data);
    report->SetPrintIfEmpty(c.printIfEmpty);
    EXPECT_EQ(report->PageCount(), c.pages) << (c.data ? c.data->Active() : -1) << c.printIfEmpty;
  }
  // The page's pixels in the form the page was drawn in; Pixel gives the colour alone.
  report->SetDataSet(nullptr);
  TQRPageImage image;
  report->RenderPageImage(1, 96, image);
  ASSERT_EQ(image.Pixels.size(), size_t(image.Width) * size_t(image.Height));
  EXPECT_EQ(image.Pixels[0], 0xFFFFFFFFu);
  EXPECT_EQ(image.Pixel(0, 0), 0xFFFFFFu);

  // A page that fails, before drawing (no such page) or while it is drawn, leaves the image as
  // it was.
  const TQRPageImage before = image;
  report->SetDataSet(&empty);
  EXPECT_THROW(report->RenderPageImage(1, 300, image), Exception);
  report->SetDataSet(nullptr);
  block->OnPrint = [](TObject*, AnsiString&) { throw Exception("the block cannot print"); };
  EXPECT_THROW(report->RenderPageImage(1, 300, image), Exception);
  EXPECT_EQ(image.Width, before.Width);
  EXPECT_EQ(image.Height, before.Height);
  EXPECT_EQ(image.Dpi, before.Dpi);
  EXPECT_TRUE(image.Pixels == before.Pixels);
}

// ---------------------------------------------------------------------------------------------
// Size and pixels.

TEST_F(ReportTest, SizeKeepsInStepWithPixelsAndZoom) {
  block->SetBounds(96, 48, 192, 24);
  EXPECT_DOUBLE_EQ(double(block->Size()->Left()), 254.0);  // one inch in tenths of a millimetre
  EXPECT_DOUBLE_EQ(double(block->Size()->Top()), 127.0);
  EXPECT_DOUBLE_EQ(double(block->Size()->Width()), 508.0);
  block->Size()->SetLeft(127.0L);
  EXPECT_EQ(block->Left(), 48);
  EXPECT_DOUBLE_EQ(double(block->Size()->Width()), 508.0);  // untouched values stay exact
  report->SetZoom(200);
  EXPECT_EQ(block->Left(), 96);
  EXPECT_EQ(block->Width(), 384);
  EXPECT_DOUBLE_EQ(double(block->Size()->Left()), 127.0);
  block->SetWidth(96);
  EXPECT_DOUBLE_EQ(double(block->Size()->Width()), 127.0);
}

// ---------------------------------------------------------------------------------------------
// Text printables.

TEST_F(ReportTest, AutoSizeFitsTheCaptionKeepingTheAlignedEdge) {
  TCanvas measure;
  measure.Font()->Assign(*band->Font());
  const int32_t w = measure.TextWidth("Caption text") + 1;
  const int32_t line = measure.TextHeight("Caption text");
  struct Case {
    TAlignment alignment;
    int32_t left;  // expected Left after fitting a 100-pixel box at 40
  } cases[] = {{taLeftJustify, 40}, {taCenter, 40 + (100 - w) / 2}, {taRightJustify, 40 + 100 - w}};
  for (const Case& c : cases) {
    auto* label = new TQRLabel(nullptr);
    label->SetParent(band);
    label->SetAlignment(c.alignment);
    label->SetBounds(40, 10, 100, 2);
    label->SetCaption("Caption text");
    EXPECT_EQ(label->Left(), c.left) << int(c.alignment);
    EXPECT_EQ(label->Width(), w) << int(c.alignment);
    EXPECT_EQ(label->Height(), line) << int(c.alignment);  // grown to one line
    label->SetCaption("");
    EXPECT_EQ(label->Width(), 1);  // an empty caption measures 1 pixel
  }

  // A box narrower than its text moves the other way (the remainder dropped toward zero).
  auto* narrow = new TQRLabel(nullptr);
  narrow->SetParent(band);
  narrow->SetAlignment(taCenter);
  narrow->SetBounds(40, 10, 4, 30);
  narrow->SetCaption("Caption text");
  EXPECT_EQ(narrow->Left(), 40 + (4 - w) / 2);
  EXPECT_EQ(narrow->Height(), 30);  // never shrunk

  // The left and right sides of a frame add its width; top and bottom do not.
  narrow->Frame()->Width = 3;
  narrow->Frame()->DrawTop = narrow->Frame()->DrawBottom = narrow->Frame()->DrawLeft = true;
  narrow->SetCaption("Caption text");
  EXPECT_EQ(narrow->Width(), w + 3);
  narrow->Frame()->DrawRight = true;
  narrow->SetCaption("Caption text");
  EXPECT_EQ(narrow->Width(), w + 6);
}

TEST_F(ReportTest, FittingNeedsABandOfAReportAutoSizeAndNoStoredFormBeingRead) {
  auto* loose = new TQRLabel(nullptr);  // on no band
  loose->SetBounds(0, 0, 100, 20);
  loose->SetCaption("abc");
  EXPECT_EQ(loose->Width(), 100);
  loose->SetParent(band);  // a change of parent fits it
  EXPECT_LT(loose->Width(), 100);

  block->SetCaption("abc");  // AutoSize off
  EXPECT_EQ(block->Width(), 20);

  // A stored form keeps the stored size although it holds a caption and a field.
  std::unique_ptr<TComponent> read(ReadComponentText(
      "object QRBand1: TQRBand\n  Height = 86\n"
      "  object QRDBText1: TQRDBText\n    Left = 0\n    Top = 13\n    Width = 103\n"
      "    Height = 72\n    Alignment = taCenter\n    AutoSize = True\n"
      "    DataField = 'code'\n    Mask = '0.00'\n  end\nend\n",
      nullptr, nullptr));
  auto* readBand = dynamic_cast<TQRBand*>(read.get());
  ASSERT_NE(readBand, nullptr);
  ASSERT_EQ(readBand->ControlCount(), 1);
  auto* text = dynamic_cast<TQRDBText*>(readBand->Controls(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Caption(), "code");
  EXPECT_EQ(text->Mask(), "0.00");
  EXPECT_EQ(text->Left(), 0);
  EXPECT_EQ(text->Width(), 103);
  text->SetDataField("code");  // the band is on no report yet
  EXPECT_EQ(text->Width(), 103);
  readBand->SetParent(report.get());
  TCanvas measure;
  measure.Font()->Assign(*text->Font());
  const int32_t w = measure.TextWidth("code") + 1;
  text->SetDataField("code");  // a write on a report's band fits about the centre
  EXPECT_EQ(text->Width(), w);
  EXPECT_EQ(text->Left(), (103 - w) / 2);
}

// The band's font and a printable's own font read from a stored form; a printable without one
// takes the band's, and only a font of its own is kept apart from the band's.
TEST_F(ReportTest, StoredFormsHoldTheFontsOfBandsAndPrintables) {
  std::unique_ptr<TComponent> read(ReadComponentText(
      "object QRBand1: TQRBand\n  Height = 86\n"
      "  Font.Charset = GB2312_CHARSET\n  Font.Color = clWindowText\n  Font.Height = -13\n"
      "  Font.Name = '宋体'\n  Font.Style = []\n"
      "  object QRLabel1: TQRLabel\n    Height = 20\n"
      "    Font.Charset = GB2312_CHARSET\n    Font.Color = clWindowText\n"
      "    Font.Height = -15\n    Font.Name = '宋体'\n    Font.Style = []\n"
      "    ParentFont = False\n  end\n"
      "  object QRDBText1: TQRDBText\n    Height = 20\n  end\n"
      "end\n",
      nullptr, nullptr));
  auto* readBand = dynamic_cast<TQRBand*>(read.get());
  ASSERT_NE(readBand, nullptr);
  ASSERT_EQ(readBand->ControlCount(), 2);
  EXPECT_EQ(readBand->Font()->Name(), "宋体");
  EXPECT_EQ(readBand->Font()->Height(), -13);
  EXPECT_EQ(readBand->Font()->Charset(), GB2312_CHARSET);
  auto* label = dynamic_cast<TQRLabel*>(readBand->Controls(0));
  auto* text = dynamic_cast<TQRDBText*>(readBand->Controls(1));
  ASSERT_TRUE(label && text);
  EXPECT_FALSE(label->ParentFont());
  EXPECT_EQ(label->Font()->Height(), -15);
  EXPECT_EQ(label->Font()->Name(), "宋体");
  EXPECT_TRUE(text->ParentFont());
  EXPECT_EQ(text->Font()->Height(), -13);
  EXPECT_EQ(text->Font()->Charset(), GB2312_CHARSET);

  label->SetName("QRLabel1");
  const AnsiString written = WriteComponentText(label);
  for (const char* line : {"Font.Height = -15", "Font.Charset = GB2312_CHARSET", "ParentFont = False"})
    EXPECT_NE(written.find(line), AnsiString::npos) << line << "\n" << written;
}

TEST_F(ReportTest, DataFieldSetsTheCaptionAndMaskFormatsNumbersOnly) {
  TMemoryData data({{"price", ftFloat, 0}, {"name", ftString, 20}, {"missing", ftFloat, 0}},
                   {{Number(3.5), Text("3.5 元"), {}}});
  data.Open();
  struct Case {
    const char* field;
    const char* mask;
    const char* printed;
  } cases[] = {{"price", "0.00", "3.50"},
               {"price", "", "3.5"},
               {"name", "0.00", "3.5 元"},  // text prints as stored
               {"missing", "0.00", ""}};
  for (const Case& c : cases) {
    auto* text = new TQRDBText(nullptr);
    text->SetParent(band);
    text->SetDataSet(&data);
    text->SetDataField(c.field);
    EXPECT_EQ(text->Caption(), c.field);
    text->SetMask(c.mask);
    AnsiString seen = "-";
    text->OnPrint = [&](TObject*, AnsiString& v) { seen = v; };
    Image(96);
    EXPECT_EQ(seen, c.printed) << c.field << " " << c.mask;
    text->SetEnabled(false);
  }

  auto* wrong = new TQRDBText(nullptr);
  wrong->SetParent(band);
  wrong->SetDataSet(&data);
  wrong->SetDataField("nothere");
  TQRPageImage image;
  try {
    report->RenderPageImage(1, 96, image);
    FAIL() << "no error for a field the data set lacks";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(AnsiString(e.what()), "Data1: Field 'nothere' not found");
  }
}

TEST(FormatFloatTest, MasksOfTheLayouts) {
  struct Case {
    const char* mask;
    long double value;
    const char* text;
  } cases[] = {
      {"0.00", 3.5L, "3.50"},        {"0.00", 2.005L, "2.01"},  {"0.00", -0.004L, "0.00"},
      {"0.00", -1.5L, "-1.50"},      {"#.##", 0.5L, ".5"},      {"#,##0.00", 1234567.891L, "1,234,567.89"},
      {"0", 2.5L, "3"},              {"000", 7.0L, "007"},      {"0.00;(0.00)", -2.0L, "(2.00)"},
      {"0.00 元", 12.0L, "12.00 元"}, {"'No.' 0", 5.0L, "No. 5"}, {"0.0;-0.0;'zero'", 0.0L, "zero"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.mask, c.value), c.text) << c.mask;
}

TEST_F(ReportTest, LabelPrintsItsTextPlacedByAlignment) {
  block->SetEnabled(false);
  struct Case {
    TAlignment alignment;
  } cases[] = {{taLeftJustify}, {taCenter}, {taRightJustify}};
  for (const Case& c : cases) {
    auto* label = new TQRLabel(nullptr);
    label->SetParent(band);
    label->SetAutoSize(false);
    label->SetAlignment(c.alignment);
    label->SetBounds(100, 20, 200, 30);
    TFont font;
    font.SetName("Arial");
    font.SetHeight(20);
    label->SetFont(&font);
    label->SetCaption("IIII");
    TGreyPage image = Image(192);  // twice the screen's pixels
    int first = -1, last = -1;
    for (int x = 0; x < image.Width; ++x)
      for (int y = 0; y < image.Height; ++y)
        if (image.Ink(x, y)) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    const int boxLeft = int(std::lround(Expected(7.0L, 100, 192)));
    const int boxRight = int(std::lround(Expected(7.0L, 300, 192)));
    ASSERT_GE(first, 0);
    switch (c.alignment) {
      case taLeftJustify: EXPECT_NEAR(first, boxLeft, 6); break;
      case taRightJustify: EXPECT_NEAR(last, boxRight, 6); break;
      case taCenter: EXPECT_NEAR((first + last) / 2.0, (boxLeft + boxRight) / 2.0, 3); break;
    }
    label->SetEnabled(false);
  }
}

// ---------------------------------------------------------------------------------------------
// Printer and preview. The printer is a PDF file through the seam; the preview is closed from a
// timer, as a person would close it.

class OutputTest : public ReportTest {
protected:
  void TearDown() override { QRSeams = TQRSeamSet{}; }
  static QPrintPreviewDialog* OpenPreview() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
  }
  void ExpectBlockOnPdf(const fs::path& pdf) {
    ASSERT_TRUE(fs::exists(pdf));
    TGreyPage page = RasterizePdf(pdf, 96);
    EXPECT_NEAR(FirstInkX(page, int(Expected(7.0L, 5, 96))), Expected(7.0L, 0, 96), 1.0L);
  }
  TempDir dir;
};

TEST_F(OutputTest, PrintGoesToThePrinterWithAProgressWindow) {
  const fs::path pdf = dir.path / "printed.pdf";
  QRSeams.PrintTarget = [&](TQRPrinterSettings& s) { s.OutputFileName = pdf.string(); };
  bool progressShown = false;
  block->OnPrint = [&](TObject*, AnsiString&) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QProgressDialog*>(w) && w->isVisible()) progressShown = true;
  };
  Application->SetTitle("Lumaro条形码生成系统");
  report->Print();
  EXPECT_TRUE(progressShown);
  ExpectBlockOnPdf(pdf);
  // The job carries the application's title as its name (in a PDF file: the document title).
  std::string info;
  if (FILE* p = popen(("pdfinfo '" + pdf.string() + "'").c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) info += buf;
    pclose(p);
  }
  EXPECT_NE(info.find(reinterpret_cast<const char*>(u8"Title:           Lumaro条形码生成系统")),
            std::string::npos) << info;
}

// A printer of the print server is taken by its name, and the job goes to it. Only in the run
// against a print server of the tests' own (BARLABEL_TEST_PRINTER names its queue, which
// writes to nothing); the run counts the jobs that reached it.
TEST_F(OutputTest, APrinterOfThePrintServerIsTakenByItsName) {
  const char* queue = std::getenv("BARLABEL_TEST_PRINTER");
  if (!queue || !*queue) GTEST_SKIP() << "no print server of the tests' own";
  int renders = 0;
  block->OnPrint = [&](TObject*, AnsiString&) { ++renders; };
  QRSeams.PrintTarget = [&](TQRPrinterSettings& s) { s.PrinterName = queue; };
  EXPECT_NO_THROW(report->Print());
  EXPECT_EQ(renders, 1);
}

// A printer name that does not exist is refused, by the print and by the preview's print
// command, whether a print server runs (it would hand over its default printer) or not; nothing
// is rendered for a printer.
TEST_F(OutputTest, AnUnknownPrinterIsRefused) {
  int renders = 0;
  block->OnPrint = [&](TObject*, AnsiString&) { ++renders; };
  QRSeams.PrintTarget = [](TQRPrinterSettings& s) { s.PrinterName = "NoSuchPrinter"; };
  try {
    report->Print();
    ADD_FAILURE() << "printed on a printer that does not exist";
  } catch (const Exception& e) {
    EXPECT_EQ(AnsiString(e.what()), "The printer NoSuchPrinter is not available");
  }
  EXPECT_EQ(renders, 0);

  QRSeams.ChoosePrinter = [](TQRPrinterSettings& s) {
    s.PrinterName = "NoSuchPrinter";
    return true;
  };
  QRSeams.PreviewShown = [&](TQRPreviewWindow& window) {
    renders = 0;  // what the preview itself rendered
    window.Print();
  };
  try {
    report->Preview();
    ADD_FAILURE() << "printed from the preview on a printer that does not exist";
  } catch (const Exception& e) {
    EXPECT_EQ(AnsiString(e.what()), "The printer NoSuchPrinter is not available");
  }
  EXPECT_EQ(renders, 0);
  EXPECT_EQ(OpenPreview(), nullptr);
}

TEST_F(OutputTest, PreviewIsNotModalAndReturnsOnlyWhenClosed) {
  Application->Initialize();  // with Qt's own texts in Chinese
  QPushButton mainWindow("main window");
  int clicks = 0;
  QObject::connect(&mainWindow, &QPushButton::clicked, [&] { ++clicks; });
  mainWindow.show();

  bool seen = false, modal = true, closed = false;
  int pages = 0;
  QTimer::singleShot(100, [&] {
    QPrintPreviewDialog* preview = OpenPreview();
    if (!preview) return;
    seen = true;
    modal = preview->isModal() || QApplication::activeModalWidget() != nullptr;
    // Large enough to read: maximised, the page as wide as the window; Qt's texts in Chinese.
    EXPECT_TRUE(preview->isMaximized());
    auto* view = preview->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->zoomMode(), QPrintPreviewWidget::FitToWidth);
    // The page is taller than the window at that zoom; the window shows its top, where the
    // first labels are.
    auto* pageView = view->findChild<QGraphicsView*>();
    ASSERT_NE(pageView, nullptr);
    QScrollBar* scroll = pageView->verticalScrollBar();
    EXPECT_GT(scroll->maximum(), scroll->minimum());
    EXPECT_EQ(scroll->value(), scroll->minimum()) << "of " << scroll->minimum() << ".." << scroll->maximum();
    EXPECT_TRUE(preview->windowTitle().startsWith(QString::fromUtf8(u8"打印预览"))) << preview->windowTitle().toStdString();
    QTest::mouseClick(&mainWindow, Qt::LeftButton);  // the rest of the program takes input
    QTimer::singleShot(50, [&, preview] {
      closed = true;
      preview->close();
    });
  });
  QRSeams.PreviewShown = [&](TQRPreviewWindow& w) { pages = w.PageCount(); };
  report->Preview();
  EXPECT_TRUE(seen);
  EXPECT_FALSE(modal);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(closed);  // returned only after the window closed
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(OpenPreview(), nullptr);
}

TEST_F(OutputTest, PreviewPrintCommandRendersAgainOnTheChosenPrinter) {
  const fs::path pdf = dir.path / "from-preview.pdf";
  int asked = 0;
  QRSeams.ChoosePrinter = [&](TQRPrinterSettings& s) {
    ++asked;
    s.OutputFileName = pdf.string();
    return asked > 1;  // the first time the operator cancels
  };
  int renders = 0;
  block->OnPrint = [&](TObject*, AnsiString&) { ++renders; };
  QTimer::singleShot(100, [&] {
    QPrintPreviewDialog* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    QAction* print = nullptr;
    for (QAction* a : preview->findChildren<QAction*>())
      if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) print = a;
    ASSERT_NE(print, nullptr);
    print->trigger();  // cancelled: the window stays
    EXPECT_NE(OpenPreview(), nullptr);
    const int before = renders;
    print->trigger();
    EXPECT_GT(renders, before);
    // Printed, the window stays open, and prints again from the same report.
    ASSERT_EQ(OpenPreview(), preview);
    EXPECT_TRUE(preview->isVisible());
    const int second = renders;
    print->trigger();
    EXPECT_GT(renders, second);
    preview->close();
  });
  QTimer::singleShot(5000, [] {
    if (QPrintPreviewDialog* preview = OpenPreview()) preview->close();  // a safety net
  });
  report->Preview();
  EXPECT_EQ(asked, 3);
  ExpectBlockOnPdf(pdf);
}

TEST_F(OutputTest, PreviewReturnsWhenTheProgramQuits) {
  QTimer::singleShot(100, [] { QCoreApplication::exit(0); });  // the main window closed
  QTimer::singleShot(5000, [] {
    if (QPrintPreviewDialog* preview = OpenPreview()) preview->close();  // a safety net
  });
  QElapsedTimer clock;
  clock.start();
  report->Preview();
  EXPECT_LT(clock.elapsed(), 4000);
  EXPECT_EQ(OpenPreview(), nullptr);
}

TEST_F(OutputTest, ErrorWhileRenderingClosesThePreviewAndIsRaised) {
  block->OnPrint = [](TObject*, AnsiString&) { throw EConvertError("bad value"); };
  QTimer::singleShot(5000, [] {
    if (QPrintPreviewDialog* preview = OpenPreview()) preview->close();
  });
  EXPECT_THROW(report->Preview(), EConvertError);
  EXPECT_EQ(OpenPreview(), nullptr);
}

}  // namespace

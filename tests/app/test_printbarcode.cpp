// The label sheet report: the cells the build places and where, the range it switches on, the
// mode word, the page size read at every build, its failures and what they leave, and the sheet
// itself on a page image, its Codabar symbols read back by ZBar.
#include <algorithm>
#include <cmath>
#include <string>

#include "tests/ReadCodabar.h"
#include "tests/app/LabelSheetFixture.h"

namespace {

// 1/96 inch in millimetres: the report's pixel at zoom 100.
constexpr double kPixelMM = 25.4 / 96;

class LabelSheet : public LabelSheetTest {
protected:
  // Builds the sheet on a new (or the remaining) report form, as the settings window does.
  void Build(const std::vector<AnsiString>& range, const AnsiString& mode = "preview") {
    if (!PrintBarCode) PrintBarCode = new TPrintBarCode(Application);
    PrintBarCode->FlatEdit1->SetText(range[0]);
    PrintBarCode->FlatEdit2->SetText(range[1]);
    PrintBarCode->FlatEdit3->SetText(range[2]);
    PrintBarCode->FlatEdit4->SetText(range[3]);
    PrintBarCode->Edit2->SetText(mode);
    PrintBarCode->Edit1->SetText("select 编号,售价  from barcode  ");
    PrintBarCode->BitBtn1Click(PrintBarCode);
  }

  // The page as the preview shows it, rendered while the preview is open.
  void RenderDuringPreview(int dpi) {
    DuringPreview = [this, dpi](TQRPreviewWindow&) {
      PrintBarCode->QuickRep1->RenderPageImage(1, dpi, Page);
    };
  }

  // A rectangle of the page in millimetres as an 8-bit grey picture.
  std::vector<uint8_t> Grey(double leftMM, double topMM, double widthMM, double heightMM,
                            int& w, int& h) const {
    const double px = Page.Dpi / 25.4;
    const int x0 = std::max(0, int(leftMM * px)), y0 = std::max(0, int(topMM * px));
    w = std::min(Page.Width - x0, int(widthMM * px));
    h = std::min(Page.Height - y0, int(heightMM * px));
    std::vector<uint8_t> grey(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint32_t p = Page.Pixel(x0 + x, y0 + y);
        grey[size_t(y) * size_t(w) + size_t(x)] =
            uint8_t((((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3);
      }
    return grey;
  }

  // The Codabar symbols ZBar finds in a rectangle of the page.
  std::vector<std::string> Decode(double leftMM, double topMM, double widthMM,
                                  double heightMM) const {
    int w = 0, h = 0;
    std::vector<uint8_t> grey = Grey(leftMM, topMM, widthMM, heightMM, w, h);
    return ReadCodabar(grey, w, h);
  }

  // The first dark column and row of a rectangle, in millimetres from the paper's corner; -1
  // when the rectangle is blank.
  void FirstDark(double leftMM, double topMM, double widthMM, double heightMM, double& xMM,
                 double& yMM) const {
    int w = 0, h = 0;
    std::vector<uint8_t> grey = Grey(leftMM, topMM, widthMM, heightMM, w, h);
    const double px = Page.Dpi / 25.4;
    int minX = w, minY = h;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (grey[size_t(y) * size_t(w) + size_t(x)] < 128) {
          minX = std::min(minX, x);
          minY = std::min(minY, y);
        }
    xMM = minX == w ? -1 : int(leftMM * px + minX) / px;
    yMM = minY == h ? -1 : int(topMM * px + minY) / px;
  }

  // The length in millimetres of the dark run that goes down from a point of the page.
  double DarkRunDownMM(double xMM, double yMM) const {
    const double px = Page.Dpi / 25.4;
    const int x = int(std::lround(xMM * px));
    int y = int(std::lround(yMM * px)), length = 0;
    while (y < Page.Height) {
      const uint32_t p = Page.Pixel(x, y++);
      if ((((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3 >= 128) break;
      ++length;
    }
    return length / px;
  }

  bool Blank(double leftMM, double topMM, double widthMM, double heightMM) const {
    double x, y;
    FirstDark(leftMM, topMM, widthMM, heightMM, x, y);
    return x < 0;
  }

  // Where the sheet's cell [r, c] lies on the paper: its barcode box's top-left corner.
  static double CellLeftMM(int c) { return 11.76 + 38.36 * (c - 1); }
  static double CellTopMM(int r) { return 17.85 + 21.17 * (r - 1); }

  TQRPageImage Page;
};

// The width a text takes in a font of the layouts, plus the pixel the report library adds.
int32_t Measured(const AnsiString& text, int32_t height) {
  TCanvas measure;
  measure.Font()->SetName("宋体");
  measure.Font()->SetHeight(height);
  return measure.TextWidth(text) + 1;
}

// What the build relies on of the form's stored layout.
TEST_F(LabelSheet, TheStoredLayoutCarriesTheSheetsSettings) {
  PrintBarCode = new TPrintBarCode(Application);
  TPrintBarCode* f = PrintBarCode;
  EXPECT_FALSE(f->Visible());
  TQuickRep* report = f->QuickRep1;
  EXPECT_EQ(report->DataSet(), f->ADOQuery1);
  EXPECT_EQ(report->Units(), MM);
  EXPECT_EQ(report->Page()->PaperSize(), A4);
  EXPECT_EQ(report->Page()->Orientation(), poPortrait);
  EXPECT_EQ(report->Page()->Columns(), 1);
  const long double page[] = {report->Page()->Width(),       report->Page()->Length(),
                              report->Page()->TopMargin(),   report->Page()->BottomMargin(),
                              report->Page()->LeftMargin(),  report->Page()->RightMargin(),
                              report->Page()->ColumnSpace()};
  const long double stored[] = {210, 297, 7, 10, 7, 10, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(page[i], stored[i]) << i;
  EXPECT_EQ(report->Zoom(), 100);
  EXPECT_TRUE(report->PrintIfEmpty());

  TQRBand* band = f->QRBand3;
  EXPECT_EQ(band->ParentReport(), report);
  EXPECT_EQ(band->BandType(), rbTitle);
  EXPECT_EQ(band->Width(), 730);
  EXPECT_EQ(band->Height(), 86);
  EXPECT_EQ(band->Color(), clWhite);
  EXPECT_EQ(band->Font()->Name(), "宋体");
  EXPECT_EQ(band->Font()->Height(), -13);
  EXPECT_EQ(band->Font()->Charset(), 134);  // GB2312

  TQRBarcode* barcode = f->QRBarcodeX1;
  EXPECT_EQ((std::vector<int32_t>{barcode->Left(), barcode->Top(), barcode->Width(),
                                  barcode->Height()}),
            (std::vector<int32_t>{0, 13, 103, 72}));
  EXPECT_EQ(barcode->Bar_CodeType(), Codabar);
  EXPECT_EQ(barcode->Bar_ModuleWidth(), SC0);
  EXPECT_EQ(barcode->DataSet(), f->ADOQuery1);
  EXPECT_EQ(barcode->DataField(), "编号");
  EXPECT_TRUE(barcode->AutoSize());
  EXPECT_EQ(barcode->Alignment(), taLeftJustify);
  EXPECT_EQ(f->QRDBTextX1->Height(), 20);
  EXPECT_EQ(f->QRLabelX1->Height(), 20);
  EXPECT_EQ(f->QRLabelX1->Font()->Name(), "宋体");
  EXPECT_EQ(f->QRLabelX1->Font()->Height(), -15);
  EXPECT_EQ(f->QRLabelX1->Font()->Charset(), 134);
  EXPECT_EQ(f->QRLabelX1->Font()->Color(), clWindowText);

  // The label query runs on the main window's connection; the grid reads it.
  EXPECT_EQ(f->ADOQuery1->Connection(), Connection);
  EXPECT_EQ(f->DataSource1->DataSet(), f->ADOQuery1);
  EXPECT_EQ(f->DBGrid1->DataSource(), f->DataSource1);
  EXPECT_EQ(f->DBGrid1->Font()->Height(), -19);
  EXPECT_EQ(f->DBGrid1->TitleFont()->Height(), -14);

  EXPECT_FALSE(f->Edit1->Visible());
  EXPECT_FALSE(f->Edit2->Visible());
  EXPECT_EQ(f->Edit2->Text(), "Edit2");
  EXPECT_EQ((std::vector<AnsiString>{f->FlatEdit1->Text(), f->FlatEdit2->Text(),
                                     f->FlatEdit3->Text(), f->FlatEdit4->Text()}),
            (std::vector<AnsiString>{"1", "1", "13", "5"}));
  EXPECT_EQ(f->BitBtn1->Caption(), "打印");
  EXPECT_EQ(f->BitBtn2->Caption(), "返回");
}

TEST_F(LabelSheet, TheCellsStandInThirteenRowsOfFiveAtTheirPitch) {
  WriteWorkingRow("123456", "Lumaro软件");
  Build({"1", "1", "13", "5"});
  ASSERT_EQ(Previews, 1);

  // The barcode box, fitted to its caption "编号" in the band's 13-pixel font about its centre.
  const int32_t w = Measured("编号", -13);
  EXPECT_EQ(w, 27);  // Song glyphs as wide as the font's pixel height
  // The text line: as wide as the grid's column for the 20-character field, then fitted to its
  // caption "售价" in the 15-pixel font about the centre of that width.
  const int32_t W = std::max(20 * (Measured("0", -19) - 1) + 4, Measured("售价", -14) - 1 + 4);
  const int32_t textWidth = Measured("售价", -15);
  for (int r = 1; r <= 13; ++r) {
    for (int c = 1; c <= 5; ++c) {
      const TCellState& s = Cells[(r - 1) * 5 + c];
      const int32_t x = -20 + 145 * (c - 1), y = 41 + 80 * (r - 1);
      SCOPED_TRACE(testing::Message() << "cell " << r << "," << c);
      EXPECT_EQ(s.BarcodeLeft, x + (103 - w) / 2);
      EXPECT_EQ(s.BarcodeTop, y);
      EXPECT_EQ(s.BarcodeWidth, w);
      EXPECT_EQ(s.LeftLabelLeft, x + 40);
      EXPECT_EQ(s.LeftLabelWidth, 1);  // the empty caption
      EXPECT_EQ(s.TextLeft, x - 9 + (W - textWidth) / 2);
      EXPECT_EQ(s.TextWidth, textWidth);
      EXPECT_EQ(s.TextTop, y - 15);
      EXPECT_EQ(s.TextHeight, 20);
      EXPECT_EQ(s.TextMask, "0.00");  // formats numbers only; the text field prints as stored
      // 15 pixels right of the text line, then its 4 pixels fitted to 1 about their centre.
      EXPECT_EQ(s.RightLabelLeft, s.TextLeft + textWidth + 15 + (4 - 1) / 2);
    }
  }
  EXPECT_FALSE(TemplatesEnabled);
}

TEST_F(LabelSheet, TheRangeSwitchesOnThePositionsInReadingOrder) {
  WriteWorkingRow("123456", "");
  auto span = [](int from, int to) {
    std::vector<int> v;
    for (int p = from; p <= to; ++p) v.push_back(p);
    return v;
  };
  struct Case {
    std::vector<AnsiString> range;
    std::vector<int> positions;
  } cases[] = {
      {{"1", "1", "13", "5"}, span(1, 65)},
      {{"2", "5", "13", "5"}, span(10, 65)},  // 56 labels, the first at row 2, column 5
      {{"1", "3", "1", "3"}, {3}},
      {{"4", "5", "5", "1"}, {20, 21}},
      {{"3", "2", "6", "4"}, span(12, 29)},
      {{"1", "5", "1", "3"}, {}},  // the end before the start in one row
      {{"5", "1", "4", "5"}, {}},  // the end row before the start row
  };
  for (const Case& c : cases) {
    Build(c.range);
    EXPECT_EQ(EnabledPositions(), c.positions)
        << c.range[0] << "," << c.range[1] << " to " << c.range[2] << "," << c.range[3];
    EXPECT_FALSE(TemplatesEnabled);
    Application->ProcessMessages();
    EXPECT_EQ(PrintBarCode, nullptr);  // closed and freed after each build
  }
  EXPECT_EQ(Previews, 7);
}

TEST_F(LabelSheet, OnlyTheModeWordPrintPrintsWithoutAPreview) {
  WriteWorkingRow("123456", "");
  for (const char* mode : {"print", "preview", "Print", "Edit2", ""}) {
    const int previews = Previews, prints = Prints;
    Build({"1", "1", "1", "5"}, mode);
    const bool printing = AnsiString(mode) == "print";
    EXPECT_EQ(Prints - prints, printing ? 1 : 0) << "'" << mode << "'";
    EXPECT_EQ(Previews - previews, printing ? 0 : 1) << "'" << mode << "'";
    Application->ProcessMessages();
  }
  EXPECT_TRUE(fs::file_size(Dir / "printed.pdf") > 0);
}

// Every build makes its 260 printables, owned by the application and on the title band, and
// frees them all before it ends; then the form closes and frees itself.
TEST_F(LabelSheet, TheCellsLiveOnlyWhileTheSheetIsShown) {
  WriteWorkingRow("123456", "");
  const int owned = Application->ComponentCount();
  PrintBarCode = new TPrintBarCode(Application);
  TQRBand* band = PrintBarCode->QRBand3;
  ASSERT_EQ(band->ControlCount(), 3);  // the templates
  int ownedDuring = 0, onBandDuring = 0;
  DuringPreview = [&](TQRPreviewWindow&) {
    ownedDuring = Application->ComponentCount();
    onBandDuring = band->ControlCount();
  };
  Build({"1", "1", "13", "5"});
  EXPECT_EQ(ownedDuring, owned + 1 + 260);
  EXPECT_EQ(onBandDuring, 3 + 260);
  EXPECT_EQ(Application->ComponentCount(), owned + 1);
  EXPECT_EQ(band->ControlCount(), 3);
  EXPECT_NE(PrintBarCode, nullptr);  // freed once the current event has been handled
  Application->ProcessMessages();
  EXPECT_EQ(PrintBarCode, nullptr);
  EXPECT_EQ(Application->ComponentCount(), owned);
}

TEST_F(LabelSheet, ThePageSizeIsReadAtEveryBuildAndActsOnlyOnCustomPaper) {
  WriteWorkingRow("123456", "");
  Execute("flag.mdb", Settings.AuxPassword, "update PosSet set 宽度 = 100, 长度 = 100");
  RenderDuringPreview(150);
  long double width = 0, length = 0, paperWidth = 0, paperLength = 0;
  auto previous = DuringPreview;
  DuringPreview = [&](TQRPreviewWindow& window) {
    previous(window);
    width = PrintBarCode->QuickRep1->Page()->Width();
    length = PrintBarCode->QuickRep1->Page()->Length();
    paperWidth = PrintBarCode->QuickRep1->PaperWidthMM();
    paperLength = PrintBarCode->QuickRep1->PaperLengthMM();
  };
  Build({"1", "1", "13", "5"});
  EXPECT_EQ(width, 100.0L);
  EXPECT_EQ(length, 100.0L);
  EXPECT_EQ(paperWidth, 210.0L);
  EXPECT_EQ(paperLength, 297.0L);
  EXPECT_EQ(Page.Width, 1240);  // 210 mm at 150 dpi
  EXPECT_EQ(Page.Height, 1754);
  EXPECT_EQ(Cells[65].BarcodeTop, 41 + 80 * 12);
}

TEST_F(LabelSheet, AMissingPageTableEndsTheBuildBeforeAnyCellAndTheFormStays) {
  WriteWorkingRow("123456", "");
  Execute("flag.mdb", Settings.AuxPassword, "alter table PosSet rename to PosSetAway");
  const int owned = Application->ComponentCount();
  try {
    Build({"1", "1", "13", "5"});
    ADD_FAILURE() << "the build went on";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(AnsiString(e.what()).find("PosSet"), AnsiString::npos) << e.what();
  }
  Application->ProcessMessages();
  ASSERT_NE(PrintBarCode, nullptr);
  EXPECT_EQ(Application->ComponentCount(), owned + 1);  // the form, and no cell
  EXPECT_EQ(PrintBarCode->QRBand3->ControlCount(), 3);
  EXPECT_EQ(Previews, 0);

  // Restored, the next request builds the sheet on the form that is still there.
  Execute("flag.mdb", Settings.AuxPassword, "alter table PosSetAway rename to PosSet");
  TPrintBarCode* form = PrintBarCode;
  TPrintBarCode* previewed = nullptr;
  DuringPreview = [&](TQRPreviewWindow&) { previewed = PrintBarCode; };
  Build({"1", "1", "13", "5"});
  EXPECT_EQ(previewed, form);
  EXPECT_EQ(Previews, 1);
}

TEST_F(LabelSheet, APageSizeThatIsNoNumberEndsTheBuild) {
  WriteWorkingRow("123456", "");
  Execute("flag.mdb", Settings.AuxPassword, "update PosSet set 长度 = 'A4'");
  EXPECT_THROW(Build({"1", "1", "13", "5"}), EConvertError);
  EXPECT_EQ(PrintBarCode->QRBand3->ControlCount(), 3);
  EXPECT_EQ(Previews, 0);
}

// A range that does not read as a number (the settings window never hands one over) ends the
// build with every cell made and none switched on; the cells go with the form.
TEST_F(LabelSheet, ARangeThatIsNoNumberLeavesTheCellsSwitchedOff) {
  WriteWorkingRow("123456", "");
  const int owned = Application->ComponentCount();
  EXPECT_THROW(Build({"1", "x", "13", "5"}), EConvertError);
  ASSERT_NE(PrintBarCode, nullptr);
  TQRBand* band = PrintBarCode->QRBand3;
  ASSERT_EQ(band->ControlCount(), 3 + 260);
  for (int i = 3; i < band->ControlCount(); ++i)
    EXPECT_FALSE(static_cast<TQRPrintable*>(band->Controls(i))->Enabled());
  EXPECT_EQ(Previews, 0);
  PrintBarCode->Free();
  EXPECT_EQ(PrintBarCode, nullptr);
  EXPECT_EQ(Application->ComponentCount(), owned);
}

// The sheet on paper: each enabled cell's Codabar symbol reads back as the working row's code,
// its bars begin where the cell's barcode box does, its text line stands above it, and nothing
// else prints.
TEST_F(LabelSheet, TheSheetCarriesTheWorkingRowInTheChosenCells) {
  WriteWorkingRow("20261218", "Lumaro软件");
  RenderDuringPreview(600);
  Build({"4", "5", "6", "2"});  // positions 20 to 27
  ASSERT_EQ(Page.Dpi, 600);
  for (int r = 1; r <= 13; ++r) {
    for (int c = 1; c <= 5; ++c) {
      const int p = (r - 1) * 5 + c;
      const bool on = p >= 20 && p <= 27;
      SCOPED_TRACE(testing::Message() << "cell " << r << "," << c);
      // The cell's pitch, from 4 mm left of its barcode box: its symbol (33.5 mm wide here)
      // ends 4.9 mm short of the next cell's box.
      const double left = CellLeftMM(c) - 4, top = CellTopMM(r) - 16 * kPixelMM;
      if (!on) {
        EXPECT_TRUE(Blank(left, top, 38.36, 21.17));
        continue;
      }
      EXPECT_EQ(Decode(left, top, 38.36, 21.17), std::vector<std::string>{"A20261218A"});
      // The first bar: the left edge of the barcode's box, at the top of the box (in the bars'
      // first 3 mm, left of the text line).
      double x, y;
      FirstDark(CellLeftMM(c) - 2, CellTopMM(r) - 1, 5, 10, x, y);
      EXPECT_NEAR(x, CellLeftMM(c), 0.1);
      EXPECT_NEAR(y, CellTopMM(r), 0.1);
      // The first bar is 60 % of Codabar's nominal height, 56.24 modules of 0.27 mm.
      EXPECT_NEAR(DarkRunDownMM(x + 0.1, y), 0.6 * 56.24 * 0.27, 0.1);
      // The text line, in its box above the bars.
      EXPECT_FALSE(Blank(CellLeftMM(c) - 9 * kPixelMM, CellTopMM(r) - 15 * kPixelMM, 38,
                         15 * kPixelMM));
    }
  }
}

// A print from the preview that fails (a file that cannot be written) ends the build with its
// cells in place; the next build starts from a band without them, so that only its own range
// prints: start 10, count 56 leaves positions 1 to 9 blank.
TEST_F(LabelSheet, TheCellsOfAFailedPrintDoNotComeBackOnTheNextSheet) {
  WriteWorkingRow("20261218", "");
  QRSeams.ChoosePrinter = [this](TQRPrinterSettings& s) {
    s.OutputFileName = (Dir / "no-such-folder" / "sheet.pdf").string();
    return true;
  };
  DuringPreview = [](TQRPreviewWindow& window) { window.Print(); };
  try {
    Build({"1", "1", "13", "5"});
    ADD_FAILURE() << "the print went through";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "The printer cannot be opened");
  }
  ASSERT_NE(PrintBarCode, nullptr);

  RenderDuringPreview(150);
  int onBand = 0;
  auto render = DuringPreview;
  DuringPreview = [&](TQRPreviewWindow& window) {
    render(window);
    onBand = PrintBarCode->QRBand3->ControlCount();
  };
  Build({"2", "5", "13", "5"});
  EXPECT_EQ(onBand, 3 + 260);
  ASSERT_EQ(Page.Dpi, 150);
  for (int p = 1; p <= 65; ++p) {
    const int r = (p - 1) / 5 + 1, c = (p - 1) % 5 + 1;
    EXPECT_EQ(Blank(CellLeftMM(c) - 4, CellTopMM(r) - 16 * kPixelMM, 38.36, 21.17), p < 10)
        << "position " << p;
  }
}

TEST_F(LabelSheet, EveryLabelCarriesTheFirstRowAndAnEmptyTablePrintsAnEmptySheet) {
  Execute("data.mdb", Settings.MainPassword,
          "insert into barcode (编号, 售价) values ('135790', 'first');"
          "insert into barcode (编号, 售价) values ('246802', 'second')");
  RenderDuringPreview(600);
  Build({"1", "1", "1", "2"});
  EXPECT_EQ(Decode(CellLeftMM(1) - 2, CellTopMM(1) - 5, 38, 21), std::vector<std::string>{"A135790A"});
  EXPECT_EQ(Decode(CellLeftMM(2) - 2, CellTopMM(1) - 5, 38, 21), std::vector<std::string>{"A135790A"});
  Application->ProcessMessages();

  // The report prints when empty: a sheet without barcode and text.
  Execute("data.mdb", Settings.MainPassword, "delete from barcode");
  Page = {};
  Build({"1", "1", "13", "5"});
  EXPECT_EQ(Previews, 2);
  ASSERT_EQ(Page.Dpi, 600);
  EXPECT_TRUE(Blank(0, 0, 210, 297));
}

}  // namespace

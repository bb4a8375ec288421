// The whole road of one label request, as the operator goes it: the code and the text line
// typed into the main window and stored in the working row by F2, the start and the count typed
// into the settings window, the preview asked for with Enter, the sheet written to a PDF file
// from the open preview, and every label read back from the paper: the chosen positions carry
// the stored code as a Codabar symbol at their cell's place, the others are blank.
#include <string>

#include "app/UnitBar.h"
#include "app/UnitPrintBarCode.h"
#include "app/UnitPrintBarCodeSet.h"
#include "platform/report/QRPrntr.h"
#include "tests/GreyPage.h"
#include "tests/ReadCodabar.h"
#include "tests/app/ProgramFolderTest.h"

namespace fs = std::filesystem;

namespace {

// A rectangle of the page, in millimetres from the paper's corner.
std::vector<uint8_t> Crop(const TGreyPage& page, double leftMM, double topMM, double widthMM,
                          double heightMM, int& w, int& h) {
  const double px = page.Dpi / 25.4;
  const int x0 = int(leftMM * px), y0 = int(topMM * px);
  w = std::min(page.Width - x0, int(widthMM * px));
  h = std::min(page.Height - y0, int(heightMM * px));
  std::vector<uint8_t> grey;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) grey.push_back(page.Pixels[size_t(y0 + y) * size_t(page.Width) + size_t(x0 + x)]);
  return grey;
}

// The first dark column of a rectangle in millimetres from the paper's edge; -1 when blank.
double FirstDarkColumnMM(const TGreyPage& page, double leftMM, double topMM, double widthMM,
                         double heightMM) {
  int w = 0, h = 0;
  std::vector<uint8_t> grey = Crop(page, leftMM, topMM, widthMM, heightMM, w, h);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      if (grey[size_t(y) * size_t(w) + size_t(x)] < 128)
        return (int(leftMM * page.Dpi / 25.4) + x) * 25.4 / page.Dpi;
  return -1;
}

class LabelRequest : public ProgramFolderTest {
protected:
  void TearDown() override {
    QRSeams = {};
    ProgramFolderTest::TearDown();
  }
  static void Type(const char* keys) {
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys));
  }
};

TEST_F(LabelRequest, FromTheMainWindowToTheLabelsOnPaper) {
  const fs::path pdf = Dir / "sheet.pdf";
  int previews = 0;
  bool settingsWindowStayed = false;
  QRSeams.PreviewShown = [&](TQRPreviewWindow& window) {
    ++previews;
    PrintBarCode->QuickRep1->ExportToPDF(pdf.string(), 600);
    // The main window stays usable: its print request writes the working row again and brings
    // the same settings window to the front; the sheet on display is not built again.
    FormBar->FlatEdit2->SetText("second");
    FormBar->XP_Button4Click(FormBar->XP_Button4);
    settingsWindowStayed = FormPrintBarCodeSet && FormPrintBarCodeSet->Visible();
    window.Close();
  };

  Application->CreateForm(FormBar);
  FormBar->Show();
  WaitActive(FormBar);
  ASSERT_TRUE(FormBar->FlatEdit1->Focused());
  Type("123456");
  Key(Qt::Key_Return);  // on to the name field, which holds "Lumaro软件"
  ASSERT_TRUE(FormBar->FlatEdit2->Focused());
  Key(Qt::Key_F2);
  EXPECT_EQ(BarcodeRows(), (std::vector<std::pair<AnsiString, AnsiString>>{{"123456", "Lumaro软件"}}));

  // Start at position 7, ten labels: positions 7 to 16, cells 2, 2 to 4, 1.
  ASSERT_NE(FormPrintBarCodeSet, nullptr);
  WaitActive(FormPrintBarCodeSet);
  ASSERT_TRUE(FormPrintBarCodeSet->FlatEdit5->Focused());
  FormPrintBarCodeSet->FlatEdit5->SelectAll();
  Type("7");
  Key(Qt::Key_Return);
  FormPrintBarCodeSet->FlatEdit6->SelectAll();
  Type("10");
  Key(Qt::Key_Return);

  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(previews, 1);
  EXPECT_TRUE(settingsWindowStayed);
  HandleQueuedEvents();
  EXPECT_EQ(FormPrintBarCodeSet, nullptr);
  EXPECT_EQ(PrintBarCode, nullptr);
  EXPECT_EQ(BarcodeRows(), (std::vector<std::pair<AnsiString, AnsiString>>{{"123456", "second"}}));

  const TGreyPage page = RasterizePdf(pdf, 600);
  EXPECT_NEAR(page.Width, 4961, 3);  // A4 at 600 dpi
  EXPECT_NEAR(page.Height, 7016, 3);
  for (int p = 1; p <= 65; ++p) {
    const int r = (p - 1) / 5 + 1, c = (p - 1) % 5 + 1;
    // The barcode box of the cell, and the cell's pitch from 4 mm left of it.
    const double boxLeft = 11.76 + 38.36 * (c - 1), boxTop = 17.85 + 21.17 * (r - 1);
    int w = 0, h = 0;
    std::vector<uint8_t> cell = Crop(page, boxLeft - 4, boxTop - 4.2, 38.36, 21.17, w, h);
    SCOPED_TRACE(testing::Message() << "position " << p);
    if (p < 7 || p > 16) {
      EXPECT_TRUE(std::all_of(cell.begin(), cell.end(), [](uint8_t g) { return g >= 128; }));
      continue;
    }
    EXPECT_EQ(ReadCodabar(cell, w, h), std::vector<std::string>{"A123456A"});
    EXPECT_NEAR(FirstDarkColumnMM(page, boxLeft - 2, boxTop, 5, 10), boxLeft, 0.15);
  }
}

}  // namespace

namespace {

// Closing the main window while the sheet is previewed ends the program: the preview's loop
// stops, the build frees its cells and the windows close.
TEST_F(LabelRequest, ClosingTheMainWindowDuringThePreviewEndsIt) {
  int cellsDuring = 0;
  QRSeams.PreviewShown = [&](TQRPreviewWindow&) {
    cellsDuring = PrintBarCode->QRBand3->ControlCount();
    FormBar->Close();  // the title bar's close box: no question
  };
  Application->CreateForm(FormBar);
  FormBar->Show();
  WaitActive(FormBar);
  Type("135");
  Key(Qt::Key_F2);
  ASSERT_NE(FormPrintBarCodeSet, nullptr);
  WaitActive(FormPrintBarCodeSet);
  TPrintBarCode* report = nullptr;
  QRSeams.PreviewShown = [&, first = QRSeams.PreviewShown](TQRPreviewWindow& w) {
    report = PrintBarCode;
    first(w);
  };
  Key(Qt::Key_F2);
  EXPECT_EQ(cellsDuring, 3 + 260);
  EXPECT_TRUE(Application->Terminated());
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->QRBand3->ControlCount(), 3);  // the cells are freed
  EXPECT_FALSE(FormPrintBarCodeSet && FormPrintBarCodeSet->Visible());
  EXPECT_TRUE(Boxes.empty());
}

}  // namespace

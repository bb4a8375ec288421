// What the tests of the label-sheet windows share: beside the program folder of their own, a main
// window that holds the main database connection, previews answered through the seam, and a
// look at the cells while a preview is open.
#pragma once

#include <sqlite3.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <functional>
#include <vector>

#include "app/Settings.h"
#include "app/UnitPrintBarCode.h"
#include "app/UnitPrintBarCodeSet.h"
#include "barcode/Barcode.h"
#include "platform/controls/FlatCtrls.h"
#include "platform/rtl/Charset.h"
#include "platform/db/ADODB.h"
#include "platform/report/QRCtrls.h"
#include "platform/report/QRPrntr.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/app/ProgramFolderTest.h"

namespace fs = std::filesystem;

// A cell of the sheet as the build left it while the preview was open.
struct TCellState {
  bool Enabled[4] = {};  // left label, text line, right label, barcode
  int32_t BarcodeLeft = 0, BarcodeTop = 0, BarcodeWidth = 0;
  int32_t TextLeft = 0, TextTop = 0, TextWidth = 0, TextHeight = 0;
  int32_t LeftLabelLeft = 0, LeftLabelWidth = 0, RightLabelLeft = 0;
  AnsiString TextMask;
};

class LabelSheetTest : public ProgramFolderTest {
protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    QRSeams.PreviewShown = [this](TQRPreviewWindow& window) {
      ++Previews;
      SnapCells();
      if (DuringPreview) DuringPreview(window);
      window.Close();
    };
    QRSeams.PrintTarget = [this](TQRPrinterSettings& s) {
      ++Prints;
      s.OutputFileName = (Dir / "printed.pdf").string();
    };
    MakeMainWindow();
  }

  void TearDown() override {
    DuringPreview = nullptr;
    QRSeams = {};
    ProgramFolderTest::TearDown();
  }

  // The main window's part in a label request: the form named FormBar that owns the main
  // database connection ADOConnection1, which the report's stored layout refers to.
  void MakeMainWindow() {
    Application->CreateForm(MainWindow);
    MainWindow->SetName("FormBar");
    Connection = new TADOConnection(MainWindow);
    Connection->SetName("ADOConnection1");
    Connection->SetLoginPrompt(false);
    Connection->SetConnectionString(MainConnectionString(Dir.string(), Settings.MainPassword));
    Connection->SetConnected(true);
  }

  // Writes the working row as the main window's print request does.
  void WriteWorkingRow(const AnsiString& code, const AnsiString& name) {
    TADOQuery q;
    q.SetConnection(Connection);
    q.SQL()->Add("select * from barcode");
    q.Open();
    q.Edit();
    q.FieldByName("编号")->SetAsString(code);
    q.FieldByName("售价")->SetAsString(name);
    q.Post();
  }

  // Runs SQL on one of the copied files.
  void Execute(const AnsiString& file, const AnsiString& password, const AnsiString& sql);

  // A new settings window, shown, as the main window's print request leaves it.
  TFormPrintBarCodeSet* ShowSettingsWindow() {
    if (!FormPrintBarCodeSet) Application->CreateForm(FormPrintBarCodeSet);
    FormPrintBarCodeSet->Show();
    Application->ProcessMessages();
    return FormPrintBarCodeSet;
  }

  // The texts of the message boxes shown so far, then forgotten.
  std::vector<AnsiString> TakeMessages() {
    std::vector<AnsiString> texts;
    for (const TMessageRequest& r : Boxes) texts.push_back(r.Text);
    Boxes.clear();
    return texts;
  }

  void SnapCells() {
    Cells.assign(66, TCellState{});
    TPrintBarCode* f = PrintBarCode;
    ASSERT_NE(f, nullptr);
    for (int r = 1; r <= 13; ++r) {
      for (int c = 1; c <= 5; ++c) {
        TCellState& s = Cells[(r - 1) * 5 + c];
        TQRLabel* left = f->LeftLabels(r, c);
        TQRDBText* text = f->NameTexts(r, c);
        TQRLabel* right = f->RightLabels(r, c);
        TQRBarcode* barcode = f->Barcodes(r, c);
        s.Enabled[0] = left->Enabled();
        s.Enabled[1] = text->Enabled();
        s.Enabled[2] = right->Enabled();
        s.Enabled[3] = barcode->Enabled();
        s.BarcodeLeft = barcode->Left();
        s.BarcodeTop = barcode->Top();
        s.BarcodeWidth = barcode->Width();
        s.TextLeft = text->Left();
        s.TextTop = text->Top();
        s.TextWidth = text->Width();
        s.TextHeight = text->Height();
        s.TextMask = text->Mask();
        s.LeftLabelLeft = left->Left();
        s.LeftLabelWidth = left->Width();
        s.RightLabelLeft = right->Left();
      }
    }
    TemplatesEnabled = f->QRBarcodeX1->Enabled() || f->QRDBTextX1->Enabled() ||
                       f->QRLabelX1->Enabled();
  }

  // The positions (1 to 65) whose four printables were all switched on in the last preview.
  std::vector<int> EnabledPositions() const {
    std::vector<int> positions;
    for (int p = 1; p < static_cast<int>(Cells.size()); ++p) {
      const TCellState& s = Cells[p];
      EXPECT_TRUE(s.Enabled[0] == s.Enabled[3] && s.Enabled[1] == s.Enabled[3] &&
                  s.Enabled[2] == s.Enabled[3])
          << "position " << p;
      if (s.Enabled[3]) positions.push_back(p);
    }
    return positions;
  }

  // Types into a field through its widget, as the operator does.
  static void Type(TCustomEdit* field, const char* keys) {
    QTest::keyClicks(field->Widget(), QString::fromLatin1(keys));
  }

  TForm* MainWindow = nullptr;
  TADOConnection* Connection = nullptr;
  int Previews = 0;
  int Prints = 0;
  std::function<void(TQRPreviewWindow&)> DuringPreview;
  std::vector<TCellState> Cells;  // [position 1..65]
  bool TemplatesEnabled = true;
};

inline void LabelSheetTest::Execute(const AnsiString& file, const AnsiString& password,
                                    const AnsiString& sql) {
  // The data-access layer runs only queries; a statement goes through the connection's handle.
  TADOConnection c;
  c.SetLoginPrompt(false);
  c.SetConnectionString(file == "flag.mdb" ? AuxConnectionString(Dir.string(), password)
                                           : MainConnectionString(Dir.string(), password));
  c.SetConnected(true);
  char* error = nullptr;
  int rc = sqlite3_exec(c.Handle(), Cp936ToUtf8(sql).c_str(), nullptr, nullptr, &error);
  ASSERT_EQ(rc, SQLITE_OK) << (error ? error : "");
}

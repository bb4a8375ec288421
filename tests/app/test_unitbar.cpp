// The main window: connecting the main database, the print request writing the working row and
// showing the settings window, the keys, the exit question, the web site, the About window.
#include <QWidget>

#include <filesystem>

#include "ProgramFolderTest.h"
#include "app/UnitAbout.h"
#include "app/UnitBar.h"
#include "app/UnitPrintBarCodeSet.h"

namespace {

using Rows = std::vector<std::pair<AnsiString, AnsiString>>;

class MainWindowTest : public ProgramFolderTest {
protected:
  void TearDown() override {
    ProgramFolderTest::TearDown();
    FormBar = nullptr;  // the program never frees it before its end
  }
  // The main window as the main block makes it, then shown by the message loop.
  TFormBar* ShowMainWindow() {
    Application->CreateForm(FormBar);
    FormBar->Show();
    WaitActive(FormBar);
    return FormBar;
  }
  bool SettingsWindowShown() const { return FormPrintBarCodeSet && FormPrintBarCodeSet->Visible(); }
};

TEST_F(MainWindowTest, IsCreatedConnectedWithTheVendorsAddressInItsCaption) {
  Application->CreateForm(FormBar);
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(Application->MainForm(), FormBar);
  EXPECT_TRUE(FormBar->ADOConnection1->Connected());
  EXPECT_FALSE(FormBar->ADOConnection1->LoginPrompt());
  EXPECT_EQ(FormBar->ADOQuery1->Connection(), FormBar->ADOConnection1);
  EXPECT_EQ(FormBar->Caption(), "Lumaro收银软件条形码生成系统  " + Settings.CaptionAddress);
  EXPECT_EQ(FormBar->ClientWidth(), 634);
  EXPECT_EQ(FormBar->ClientHeight(), 441);
  EXPECT_TRUE(FormBar->KeyPreview());
  EXPECT_EQ(FormBar->FlatEdit1->Text(), "");
  EXPECT_EQ(FormBar->FlatEdit2->Text(), "Lumaro软件");
}

TEST_F(MainWindowTest, ShowingFocusesTheCodeFieldAndOpensTheQuery) {
  ShowMainWindow();
  EXPECT_TRUE(FormBar->FlatEdit1->Focused());
  EXPECT_TRUE(FormBar->ADOQuery1->Active());
  EXPECT_EQ(FormBar->ADOQuery1->SQL()->Text(), "select * from barcode\n");
  EXPECT_TRUE(Boxes.empty());
}

// Tab: exit button, About button, name field, code field, print button, and round again.
TEST_F(MainWindowTest, TabWalksTheFixedOrderFromTheCodeField) {
  ShowMainWindow();
  TWinControl* order[] = {FormBar->XP_Button4, FormBar->XP_Button1, FormBar->XP_Button3,
                          FormBar->FlatEdit2, FormBar->FlatEdit1};
  for (TWinControl* next : order) {
    Key(Qt::Key_Tab);
    EXPECT_TRUE(next->Focused()) << next->Name();
  }
}

// The delivered table is empty: the first request adds the working row, every later one
// overwrites it, blanks and all.
TEST_F(MainWindowTest, PrintRequestsWriteTheOneWorkingRowAndShowTheSettingsWindow) {
  ShowMainWindow();
  ASSERT_EQ(BarcodeRows(), Rows{});
  struct Case {
    const char* code;
    const char* name;
  } cases[] = {
      {"123456", ""},          // an empty name field is written as empty text
      {"  12 ", " 可乐 500ml "},  // nothing is trimmed
      {" ", "Lumaro软件"},     // a code of blanks only is a code
  };
  TFormPrintBarCodeSet* first = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(AnsiString("[") + c.code + "] [" + c.name + "]");
    FormBar->FlatEdit1->SetText(c.code);
    FormBar->FlatEdit2->SetText(c.name);
    // F2 goes to the main window, whichever window is in front.
    QTest::keyClick(FormBar->FlatEdit1->Widget(), Qt::Key_F2);
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(BarcodeRows(), (Rows{{c.code, c.name}}));
    ASSERT_TRUE(SettingsWindowShown());
    // While it is open, a request brings the same settings window to the front.
    if (!first) first = FormPrintBarCodeSet;
    EXPECT_EQ(FormPrintBarCodeSet, first);
  }

  // Once it has closed and freed itself, the next request makes a new one.
  FormPrintBarCodeSet->Close();
  HandleQueuedEvents();
  EXPECT_EQ(FormPrintBarCodeSet, nullptr);
  QTest::mouseClick(FormBar->XP_Button4->Widget(), Qt::LeftButton);
  EXPECT_TRUE(SettingsWindowShown());
  EXPECT_EQ(BarcodeRows(), (Rows{{" ", "Lumaro软件"}}));
}

TEST_F(MainWindowTest, AnEmptyCodeIsRefusedOncePerKeyAndTheFocusReturnsToTheCodeField) {
  ShowMainWindow();
  FormBar->FlatEdit2->SetFocus();
  Key(Qt::Key_F2);
  FormBar->FlatEdit2->SetFocus();
  Key(Qt::Key_Return);
  ASSERT_EQ(Boxes.size(), 2u);  // one message for each key
  for (const TMessageRequest& box : Boxes) {
    EXPECT_EQ(box.Text, "提示:请填写要打印的条形码号码!");
    EXPECT_EQ(box.Icon, mtCustom);  // a plain box with its OK button
    EXPECT_EQ(box.Buttons, TMsgDlgButtons{mbOK});
  }
  EXPECT_TRUE(FormBar->FlatEdit1->Focused());
  EXPECT_EQ(BarcodeRows(), Rows{});
  EXPECT_FALSE(SettingsWindowShown());
}

TEST_F(MainWindowTest, EnterMovesFromTheCodeFieldToTheNameFieldWhichStartsTheRequest) {
  ShowMainWindow();
  QTest::keyClicks(QApplication::focusWidget(), "42");
  Key(Qt::Key_Return);
  EXPECT_TRUE(FormBar->FlatEdit2->Focused());
  EXPECT_EQ(BarcodeRows(), Rows{});
  EXPECT_FALSE(SettingsWindowShown());
  Key(Qt::Key_Return);
  EXPECT_EQ(BarcodeRows(), (Rows{{"42", "Lumaro软件"}}));
  EXPECT_TRUE(SettingsWindowShown());
}

// Without data.mdb: the connection error box with its Yes button, the window all the same, the
// failed query when it is shown, and print requests that end with the data-access error.
TEST_F(MainWindowTest, WithoutTheMainDatabaseTheWindowGoesOnUnconnected) {
  std::filesystem::remove(Dir / "data.mdb");
  Application->CreateForm(FormBar);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, "提示：数据库连接出错！");
  EXPECT_EQ(Boxes[0].Icon, mtError);
  EXPECT_EQ(Boxes[0].Buttons, TMsgDlgButtons{mbYes});
  EXPECT_FALSE(FormBar->ADOConnection1->Connected());

  FormBar->Show();
  WaitActive(FormBar);
  ASSERT_EQ(Boxes.size(), 2u);  // the standard error box of the query
  EXPECT_EQ(Boxes[1].Icon, mtError);
  EXPECT_EQ(Boxes[1].Buttons, TMsgDlgButtons{mbOK});
  EXPECT_FALSE(Boxes[1].Text.empty());
  EXPECT_TRUE(FormBar->FlatEdit1->Focused());

  FormBar->FlatEdit1->SetText("123456");
  Key(Qt::Key_F2);
  ASSERT_EQ(Boxes.size(), 3u);
  EXPECT_EQ(Boxes[2].Icon, mtError);
  EXPECT_FALSE(SettingsWindowShown());
  EXPECT_FALSE(std::filesystem::exists(Dir / "data.mdb"));  // nothing made it
}

TEST_F(MainWindowTest, EscAsksAboutTheWebSiteAndYesOpensItThenTheWindowCloses) {
  ShowMainWindow();
  Answer = mrYes;
  Key(Qt::Key_Escape);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, "温馨提示：是否要连接到Lumaro软件网站查看软件更新?");
  EXPECT_EQ(Boxes[0].Icon, mtInformation);
  EXPECT_EQ(Boxes[0].Buttons, (TMsgDlgButtons{mbYes, mbNo}));
  EXPECT_EQ(Opened, std::vector<AnsiString>{Settings.WebSite});
  EXPECT_FALSE(FormBar->Visible());
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(MainWindowTest, TheExitButtonAnsweredNoOpensNothingAndStillCloses) {
  ShowMainWindow();
  Answer = mrNo;
  QTest::mouseClick(FormBar->XP_Button1->Widget(), Qt::LeftButton);
  EXPECT_EQ(Boxes.size(), 1u);
  EXPECT_TRUE(Opened.empty());
  EXPECT_FALSE(FormBar->Visible());
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(MainWindowTest, TheTitleBarsCloseBoxEndsTheProgramWithoutTheQuestion) {
  ShowMainWindow();
  FormBar->Widget()->close();
  EXPECT_TRUE(Boxes.empty());
  EXPECT_FALSE(FormBar->Visible());
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(MainWindowTest, AClickOnTheEntryPanelItselfOpensTheWebSite) {
  ShowMainWindow();
  QTest::mouseClick(FormBar->FlatEdit1->Widget(), Qt::LeftButton);
  QTest::mouseClick(FormBar->FlatGroupBox1->Widget(), Qt::LeftButton, {},
                    QPoint(FormBar->Label6->Left() + 4, FormBar->Label6->Top() + 4));
  EXPECT_TRUE(Opened.empty());
  QTest::mouseClick(FormBar->FlatGroupBox1->Widget(), Qt::LeftButton, {}, QPoint(560, 300));
  EXPECT_EQ(Opened, std::vector<AnsiString>{Settings.WebSite});
}

// F3 twice: one About window, which read its table once; closed, the next F3 makes a new one
// that reads the table again.
TEST_F(MainWindowTest, F3OpensOneAboutWindowAndBringsItToTheFront) {
  ShowMainWindow();
  QWidget* field = FormBar->FlatEdit1->Widget();
  QTest::keyClick(field, Qt::Key_F3);
  ASSERT_NE(FormAbout, nullptr);
  TFormAbout* about = FormAbout;
  EXPECT_TRUE(about->Visible());
  EXPECT_EQ(about->Label18->Caption(), "Lumaro收银软件条形码生成系统");

  SetAuxField("xiaoshouauthor", "软件名称", "新标题");
  QTest::keyClick(field, Qt::Key_F3);
  EXPECT_EQ(FormAbout, about);
  EXPECT_EQ(about->Label18->Caption(), "Lumaro收银软件条形码生成系统");

  about->Close();
  HandleQueuedEvents();
  EXPECT_EQ(FormAbout, nullptr);
  QTest::keyClick(field, Qt::Key_F3);
  ASSERT_NE(FormAbout, nullptr);
  EXPECT_EQ(FormAbout->Label18->Caption(), "新标题");
  EXPECT_TRUE(Boxes.empty());
}

}  // namespace

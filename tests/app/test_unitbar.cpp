// The main window: connecting the main database, the print request writing the working row and
// showing the settings window, the keys, the exit question, the web site, the About window.
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <thread>

#include "ProgramFolderTest.h"
#include "app/UnitAbout.h"
#include "app/UnitBar.h"
#include "app/UnitPrintBarCodeSet.h"
#include "platform/rtl/Charset.h"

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
// Another process holds data.mdb locked while the main window connects and lets go within the
// busy timeout: the connection waits for it, as every later statement does, and the program
// starts connected.
TEST_F(MainWindowTest, ALockHeldAtStartUpIsWaitedFor) {
  const std::filesystem::path locked = Dir / "locked";
  const AnsiString cmd = "sqlcipher -bail '" + (Dir / "data.mdb").string() + "' >/dev/null";
  FILE* shell = popen(cmd.c_str(), "w");
  ASSERT_NE(shell, nullptr);
  fprintf(shell, "PRAGMA key='%s';\nBEGIN EXCLUSIVE;\nSELECT count(*) FROM barcode;\n"
                 ".once '%s'\nSELECT 1;\n",
          Settings.MainPassword.c_str(), locked.c_str());
  fflush(shell);
  for (int i = 0; i < 500 && !std::filesystem::exists(locked); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(std::filesystem::exists(locked)) << "the lock was not taken";
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    fputs("COMMIT;\n.quit\n", shell);
    pclose(shell);
  });
  Application->CreateForm(FormBar);
  release.join();
  EXPECT_TRUE(Boxes.empty());
  EXPECT_TRUE(FormBar->ADOConnection1->Connected());
  FormBar->Show();
  WaitActive(FormBar);
  FormBar->FlatEdit1->SetText("123456");
  Key(Qt::Key_F2);
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(BarcodeRows(), (Rows{{"123456", "Lumaro软件"}}));
}

// Without its password setting the program says which setting of which file is missing (or
// that the file cannot be read), never a password.
class MissingPasswordTest : public MainWindowTest {
protected:
  void ExpectNamed(const AnsiString& message) {
    Application->CreateForm(FormBar);
    FormBar->Show();
    WaitActive(FormBar);
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[0].Text, "提示：数据库连接出错！");
    EXPECT_EQ(Boxes[1].Text, message);
    EXPECT_EQ(Boxes[1].Icon, mtError);
  }
};

TEST_F(MissingPasswordTest, NoSettingInTheFile) {
  std::ofstream(Dir / "BarLabel.ini") << "[Database]\nAuxPassword=" << Settings.AuxPassword << "\n";
  ExpectNamed("The settings file '" + SettingsFileName(Dir.string()) +
              "' has no setting MainPassword in its section [Database]");
}

TEST_F(MissingPasswordTest, NoSettingsFile) {
  std::filesystem::remove(Dir / "BarLabel.ini");
  ExpectNamed("The settings file '" + SettingsFileName(Dir.string()) + "' cannot be read");
}

// What the code page cannot hold is not taken, typed or pasted; the field shows what is stored.
TEST_F(MainWindowTest, ACharacterThatCodePage936CannotHoldIsNotTakenTypedOrPasted) {
  ShowMainWindow();
  QWidget* code = FormBar->FlatEdit1->Widget();
  QTest::keyClicks(code, "A");
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xF0\x9F\x98\x80"));
  QApplication::sendEvent(code, &press);  // 😀, typed
  QTest::keyClicks(code, "Z");
  EXPECT_EQ(FormBar->FlatEdit1->Text(), "AZ");
  struct { const char* pasted; const char* kept; } pastes[] = {
      {"\xF0\x9F\x98\x80", "AZ"},                       // an emoji
      {"x\xE2\x80\x8By", "AZ"},                           // a zero-width space inside
      {"\xF0\xA0\x80\x80", "AZ"},                       // CJK Extension B
      {"e\xCC\x81", "AZ"},                                // a combining accent
      {"\xE6\x9D\xA1\xE7\xA0\x81 1", "AZ条码 1"},    // 条码 and a blank: taken
  };
  for (const auto& p : pastes) {
    SCOPED_TRACE(p.pasted);
    QApplication::clipboard()->setText(QString::fromUtf8(p.pasted));
    QTest::keyClick(code, Qt::Key_End);
    QTest::keySequence(code, QKeySequence::Paste);
    EXPECT_EQ(FormBar->FlatEdit1->Text(), p.kept);
    EXPECT_EQ(static_cast<QLineEdit*>(code)->text(), QString::fromUtf8(Cp936ToUtf8(p.kept).c_str()));
  }
  Key(Qt::Key_F2);
  EXPECT_EQ(BarcodeRows(), (Rows{{"AZ条码 1", "Lumaro软件"}}));
}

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

// The About window: the product title and the hidden vendor lines from the auxiliary database,
// the contact page, closing with ESC or the buttons, and a missing database.
#include <filesystem>

#include "ProgramFolderTest.h"
#include "app/UnitAbout.h"

namespace {

class AboutWindowTest : public ProgramFolderTest {
protected:
  // The main window comes first, so that closing the About window does not end the program.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    TForm* mainForm = nullptr;
    Application->CreateForm(mainForm);
  }
  // The About window as the main window makes and shows it.
  TFormAbout* ShowAboutWindow() {
    Application->CreateForm(FormAbout);
    FormAbout->Show();
    WaitActive(FormAbout);
    return FormAbout;
  }
};

TEST_F(AboutWindowTest, ShowsTheTitleOfTheFirstRowAndFillsTheHiddenLines) {
  for (const char* title : {"某某收银软件", ""}) {
    SCOPED_TRACE(title);
    SetAuxField("xiaoshouauthor", "软件名称", title);
    TFormAbout* about = ShowAboutWindow();
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(about->Caption(), "关于系统");
    EXPECT_EQ(about->Label18->Caption(), title);  // the field's text alone
    EXPECT_EQ(about->Label2->Caption(), Settings.AboutText);
    EXPECT_EQ(about->Label16->Caption(), Settings.AboutAddress);
    EXPECT_TRUE(about->XP_Button2->Focused());
    // The vendor's details, with their prefixes, in a box that is never shown.
    EXPECT_FALSE(about->XP_GroupBox1->Visible());
    EXPECT_EQ(about->Label10->Caption(), "供应商：Lumaro软件");
    EXPECT_EQ(about->Label5->Caption(), "联系人：客户服务部");
    EXPECT_EQ(about->Label3->Caption(), "地  址：（地址）");
    EXPECT_EQ(about->Label4->Caption(), "        000-00000000");
    EXPECT_EQ(about->Label13->Caption(), "Q    Q：00000000");
    EXPECT_EQ(about->Label6->Caption(), "主  页：www.example.com");
    EXPECT_EQ(about->Label8->Caption(), "E-Mail：service@example.com");
    about->Close();
    HandleQueuedEvents();
    EXPECT_EQ(FormAbout, nullptr);
  }
}

TEST_F(AboutWindowTest, EnterRightAfterOpeningOpensTheContactPageAndTheWindowStays) {
  ShowAboutWindow();
  Key(Qt::Key_Return);
  // The contact page is the vendor's web site with its path.
  EXPECT_EQ(Opened, std::vector<AnsiString>{Settings.WebSite + "/contact.asp"});
  HandleQueuedEvents();
  ASSERT_NE(FormAbout, nullptr);
  EXPECT_TRUE(FormAbout->Visible());
}

// ESC closes the window whichever button has the focus; Enter on the close button does too.
TEST_F(AboutWindowTest, EscOrTheCloseButtonFreesTheWindow) {
  struct Case {
    const char* what;
    std::vector<Qt::Key> keys;
  } cases[] = {
      {"ESC on the site button", {Qt::Key_Escape}},
      {"ESC on the close button", {Qt::Key_Tab, Qt::Key_Escape}},
      {"Enter on the close button", {Qt::Key_Tab, Qt::Key_Return}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowAboutWindow();
    for (Qt::Key k : c.keys) Key(k);
    HandleQueuedEvents();
    EXPECT_EQ(FormAbout, nullptr);
    EXPECT_TRUE(Opened.empty());
  }
}

TEST_F(AboutWindowTest, WithoutTheAuxiliaryDatabaseItOpensWithItsStoredTitle) {
  std::filesystem::remove(Dir / "flag.mdb");
  TFormAbout* about = ShowAboutWindow();
  ASSERT_EQ(Boxes.size(), 1u);  // the standard error box with the data-access error
  EXPECT_EQ(Boxes[0].Icon, mtError);
  EXPECT_NE(Boxes[0].Text.find("flag.mdb"), AnsiString::npos);
  EXPECT_TRUE(about->Visible());
  EXPECT_EQ(about->Label18->Caption(), "Lumaro收银软件条形码生成系统");
  EXPECT_EQ(about->Label10->Caption(), "供应商：");
  EXPECT_FALSE(about->XP_Button2->Focused());
  EXPECT_FALSE(std::filesystem::exists(Dir / "flag.mdb"));
}

}  // namespace

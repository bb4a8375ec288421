// Start-up: the splash window, its three seconds without handling messages, then the main
// window as the main form and the hidden settings window, the splash gone before the main window
// shows; a main database that cannot be connected reports over the splash window.
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <filesystem>

#include "ProgramFolderTest.h"
#include "app/UnitBar.h"
#include "app/UnitPrintBarCodeSet.h"
#include "app/UnitWelcome.h"

// The main block (BarLabel.cpp), built into this test under this name.
int BarLabelMain();

namespace {

class StartUpTest : public ProgramFolderTest {
protected:
  void TearDown() override {
    ProgramFolderTest::TearDown();
    FormBar = nullptr;
  }

  double Elapsed() const { return static_cast<double>(GetTickCount64()) - Start; }

  // Runs the main block. A timer set now, due after one second, runs inLoop and then closes the
  // main window; it can run only once something handles messages.
  int RunMainBlock(const std::function<void()>& inLoop) {
    QTimer::singleShot(1000, [&] {
      InLoopAt = Elapsed();
      inLoop();
      FormBar->Close();
    });
    Start = static_cast<double>(GetTickCount64());
    return BarLabelMain();
  }

  static std::vector<QWidget*> ShownWindows() {
    std::vector<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) shown.push_back(w);
    return shown;
  }

  double Start = 0;
  double InLoopAt = -1;
};

TEST_F(StartUpTest, TheSplashWindowShowsThePictureAndTheVendorsSite) {
  auto* splash = new TFormWelcome(nullptr);
  EXPECT_EQ(splash->Owner(), nullptr);
  EXPECT_EQ(splash->BorderStyle(), bsNone);
  EXPECT_EQ(splash->ClientWidth(), 480);
  EXPECT_EQ(splash->ClientHeight(), 310);
  EXPECT_EQ(splash->Image1->Picture()->Width(), 480);
  EXPECT_EQ(splash->Image1->Picture()->Height(), 309);
  EXPECT_EQ(splash->Label1->Caption(), "  软件网站" + Settings.WebSite);
  splash->Show();
  splash->Update();
  QImage shot = splash->Widget()->grab().toImage();
  // The line is opaque on the box's blue, over the picture; above it the picture shows.
  EXPECT_EQ(shot.pixelColor(468, 296), QColor(0, 116, 232));
  EXPECT_NE(shot.pixelColor(120, 120), QColor(0, 116, 232));
  splash->Free();
}

TEST_F(StartUpTest, TheMainWindowComesAfterThreeSecondsAsTheMainFormWithTheSplashGone) {
  int result = RunMainBlock([&] {
    EXPECT_EQ(Application->MainForm(), FormBar);
    EXPECT_EQ(Application->Title(), "Lumaro条形码生成系统");
    EXPECT_EQ(FormWelcome, nullptr);
    ASSERT_NE(FormPrintBarCodeSet, nullptr);
    EXPECT_FALSE(FormPrintBarCodeSet->Visible());
    EXPECT_EQ(ShownWindows(), std::vector<QWidget*>{FormBar->Widget()});
    WaitActive(FormBar);
    EXPECT_TRUE(FormBar->FlatEdit1->Focused());
    EXPECT_TRUE(FormBar->ADOQuery1->Active());
  });
  EXPECT_EQ(result, 0);
  // The timer was due after one second; the wait handled no messages.
  EXPECT_GE(InLoopAt, 3000.0);
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(Application->ComponentCount(), 0);  // the application freed its windows
}

TEST_F(StartUpTest, AMainDatabaseThatCannotConnectIsReportedOverTheSplashWindow) {
  std::filesystem::remove(Dir / "data.mdb");
  struct Seen {
    AnsiString text;
    double at;
    bool splashUp;
  };
  std::vector<Seen> seen;
  OnBox = [&](const TMessageRequest& r) {
    seen.push_back({r.Text, Elapsed(), FormWelcome && FormWelcome->Visible()});
  };
  RunMainBlock([] {});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, "提示：数据库连接出错！");
  EXPECT_GE(seen[0].at, 3000.0);
  EXPECT_TRUE(seen[0].splashUp);
  // Then the main window, whose query fails when it is shown, with the splash gone.
  EXPECT_FALSE(seen[1].splashUp);
  EXPECT_GE(InLoopAt, seen[1].at);
}

}  // namespace

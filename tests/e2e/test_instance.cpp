// The program as processes on one program folder, on a desktop with a window manager: a second
// start hands over to the running instance and ends; an instance killed outright keeps no later
// start from running; a row stored by F2 is in the file the moment the settings window shows,
// whenever the process is killed after that; a character that code page 936 cannot hold is not
// taken from the keyboard, so the stored row is what the field showed.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

#include "tests/app/BarcodeRows.h"
#include "tests/e2e/Desktop.h"

namespace fs = std::filesystem;

namespace {

const std::string kMainWindow = Utf8(u8"Lumaro收银软件条形码生成系统");
const std::string kSettingsWindow = Utf8(u8"条形码打印设置");

class ProgramProcess : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Desk.Ready()) << Desk.Error();
    Folder = Desk.CopyProgramFolder();
  }

  // Kills the program outright and waits until it and its windows are gone.
  void KillProgram(pid_t pid) {
    kill(pid, SIGKILL);
    ASSERT_TRUE(Desk.WaitExit(pid, 5));
    ASSERT_TRUE(Desk.WaitWindowGone(kMainWindow, 5));
  }

  // Starts the program and waits for its main window to have the focus (the splash takes three
  // seconds); returns the window's id. On a busy machine the window manager may leave a new
  // window unfocused: the operator then clicks it, here the window manager is asked to.
  std::string StartAndWaitMainWindow(pid_t& pid) {
    pid = Desk.StartProgram("BarLabel");
    std::string id = Desk.WaitWindow(kMainWindow, 20);
    if (id.empty() || Desk.WaitActive(id, 5)) return id;
    Desk.Run({"xdotool", "windowactivate", "--sync", id});
    return Desk.WaitActive(id, 5) ? id : std::string();
  }

  // The rows of table barcode, read from the file as it now is.
  std::vector<std::pair<AnsiString, AnsiString>> BarcodeRows() const {
    const AnsiString dir = Folder.string();
    return BarcodeRowsIn(dir, ReadProgramSettings(dir).MainPassword);
  }

  std::set<fs::path> FolderFiles() const {
    std::set<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(Folder)) files.insert(e.path());
    return files;
  }

  TDesktop Desk;
  fs::path Folder;
};

}  // namespace

TEST_F(ProgramProcess, ASecondStartBringsTheFirstToTheFrontAndEnds) {
  const std::set<fs::path> before = FolderFiles();
  pid_t first = -1;
  const std::string main = StartAndWaitMainWindow(first);
  ASSERT_FALSE(main.empty());
  // The operator works elsewhere: the main window is minimised.
  ASSERT_EQ(Desk.Run({"xdotool", "windowminimize", "--sync", main}), 0);
  ASSERT_TRUE(TDesktop::WaitFor([&] { return Desk.ActiveWindow() != main; }, 5));

  const pid_t second = Desk.StartProgram("BarLabel");
  int code = -1;
  ASSERT_TRUE(Desk.WaitExit(second, 5, &code)) << "the second start did not end";
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(Desk.WaitActive(main, 5)) << "the running instance did not come to the front";
  EXPECT_EQ(Desk.Windows(kMainWindow).size(), 1u);
  EXPECT_TRUE(Desk.Running(first));

  // The one instance still does its work: the code reaches the one working row.
  ASSERT_TRUE(Desk.Type("222222"));
  ASSERT_TRUE(Desk.Key("F2"));
  ASSERT_FALSE(Desk.WaitWindow(kSettingsWindow, 10).empty());
  EXPECT_EQ(BarcodeRows().size(), 1u);
  EXPECT_EQ(BarcodeRows().front().first, "222222");

  // Closed through the window manager, it ends and leaves the folder as it found it.
  ASSERT_TRUE(Desk.Run({"xdotool", "windowactivate", "--sync", main}) == 0);
  ASSERT_TRUE(Desk.Key("alt+F4"));
  ASSERT_TRUE(Desk.WaitExit(first, 10, &code));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(FolderFiles(), before);
}

TEST_F(ProgramProcess, AnInstanceKilledOutrightKeepsNoLaterStartFromRunning) {
  pid_t first = -1;
  ASSERT_FALSE(StartAndWaitMainWindow(first).empty());
  KillProgram(first);
  pid_t again = -1;
  EXPECT_FALSE(StartAndWaitMainWindow(again).empty());
  EXPECT_TRUE(Desk.Running(again));
}

// Killed at once when the settings window shows (the row was posted just before), or a while
// after: the file holds the row exactly as typed.
TEST_F(ProgramProcess, ARowStoredByF2SurvivesAKillAtOnce) {
  int round = 0;
  for (int delayMs : {0, 0, 30, 200}) {
    SCOPED_TRACE("kill " + std::to_string(delayMs) + " ms after the settings window showed");
    pid_t pid = -1;
    ASSERT_FALSE(StartAndWaitMainWindow(pid).empty());
    const std::string code = "K" + std::to_string(100000 + 7919 * ++round);
    ASSERT_TRUE(Desk.Type(code));
    ASSERT_TRUE(Desk.Key("F2"));
    ASSERT_FALSE(Desk.WaitWindow(kSettingsWindow, 10).empty());
    if (delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    KillProgram(pid);
    const auto rows = BarcodeRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first, code);
    EXPECT_EQ(rows[0].second, "Lumaro软件");
  }
}

// An emoji typed through the keyboard is not taken: the field and the stored row hold the rest.
TEST_F(ProgramProcess, ATypedCharacterThatCodePage936CannotHoldIsNotTaken) {
  // Keys of their own for the characters typed, before the program reads the keyboard's map:
  // xdotool then presses them as they are, rather than mapping a spare key for a moment, which
  // a busy program may read only once the mapping has gone again.
  std::string keys;
  ASSERT_EQ(Desk.Run({"xmodmap", "-pke"}, &keys), 0);
  std::vector<std::string> map{"xmodmap"};
  const char* syms[] = {"U1F600", "U200B", "U6761", "U7801"};  // 😀, zero-width space, 条, 码
  for (int code = 255, n = 0; code > 8 && n < 4; --code)
    if (keys.find("keycode " + std::to_string(code) + " =\n") != std::string::npos ||
        keys.find("keycode " + std::to_string(code) + " = \n") != std::string::npos) {
      map.push_back("-e");
      map.push_back("keycode " + std::to_string(code) + " = " + syms[n++]);
    }
  ASSERT_EQ(map.size(), 9u) << "no four free keys";
  ASSERT_EQ(Desk.Run(map), 0);

  pid_t pid = -1;
  ASSERT_FALSE(StartAndWaitMainWindow(pid).empty());
  ASSERT_TRUE(Desk.Type(Utf8(u8"A😀Z")));
  ASSERT_TRUE(Desk.Key("Return"));  // on to the name field
  ASSERT_TRUE(Desk.Key("End"));
  ASSERT_TRUE(Desk.Type(Utf8(u8"条\u200B码")));  // a zero-width space between
  ASSERT_TRUE(Desk.Key("F2"));
  ASSERT_FALSE(Desk.WaitWindow(kSettingsWindow, 10).empty());
  const auto rows = BarcodeRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].first, "AZ");
  EXPECT_EQ(rows[0].second, "Lumaro软件条码");
}

// The program as a process on a desktop of its own: an X server with a window manager
// (openbox), the program started from a copy of its folder, and an operator's real key presses
// through XTEST. The road of one label request as a new user goes it: the splash window painted
// during its three seconds, the code typed and F2, "7", Enter, "10", F2 in the new settings
// window, the preview's page read back from the screen (labels in exactly positions 7 to 16,
// each the stored code), and ESC with No, which ends the program. On the way: the windows'
// names, their one taskbar entry, the main window in front of the settings window and back,
// their outer sizes, and Qt's own texts in Chinese.
#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/Settings.h"
#include "platform/db/ADODB.h"
#include "tests/ReadCodabar.h"
#include "tests/app/BarcodeRows.h"
#include "tests/e2e/Desktop.h"

namespace fs = std::filesystem;

namespace {

// The rows of table barcode in a program folder's data.mdb, each as code and text line.
std::vector<std::pair<AnsiString, AnsiString>> BarcodeRows(const fs::path& folder) {
  return BarcodeRowsIn(folder.string(), ReadProgramSettings(folder.string()).MainPassword);
}

// A rectangle of a screenshot in grey, one byte a pixel.
std::vector<uint8_t> Grey(const QImage& image, int x0, int y0, int w, int h) {
  std::vector<uint8_t> grey;
  grey.reserve(size_t(w) * size_t(h));
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) grey.push_back(uint8_t(qGray(image.pixel(x, y))));
  return grey;
}

// How many different colours a rectangle of a screenshot holds.
int ColoursIn(const QImage& image, int x0, int y0, int w, int h) {
  std::vector<QRgb> seen;
  for (int y = y0; y < y0 + h; y += 3)
    for (int x = x0; x < x0 + w; x += 3) {
      const QRgb c = image.pixel(x, y);
      if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
      if (seen.size() > 50) return int(seen.size());
    }
  return int(seen.size());
}

// The preview's page on the screen: the white paper on the grey of the view, found along the
// middle row (left and right edges) and down the middle column (top edge).
struct TPageOnScreen {
  int Left = -1, Right = -1, Top = -1;
  double PixelsPerMM() const { return (Right - Left + 1) / 210.0; }
};
TPageOnScreen FindPage(const QImage& shot, int viewTop) {
  TPageOnScreen page;
  const int midY = viewTop + (shot.height() - viewTop) / 2;
  for (int x = 0; x < shot.width(); ++x)
    if (shot.pixel(x, midY) == qRgb(255, 255, 255)) {
      if (page.Left < 0) page.Left = x;
      page.Right = x;
    }
  const int midX = (page.Left + page.Right) / 2;
  for (int y = viewTop; y < shot.height() && page.Left >= 0; ++y)
    if (shot.pixel(midX, y) == qRgb(255, 255, 255)) {
      page.Top = y;
      break;
    }
  return page;
}

class DesktopTest : public ::testing::Test {
protected:
  // A tall screen, so that the whole A4 page shows in the preview at the width of its window,
  // large enough (about 9 pixels a millimetre) for the reader to read the symbols.
  TDesktop Desktop{2000, 2900};
  fs::path Shots;  // where the screenshots go: BARLABEL_SCREENSHOTS, or the desktop's folder

  void SetUp() override {
    ASSERT_TRUE(Desktop.Ready()) << Desktop.Error();
    const char* keep = std::getenv("BARLABEL_SCREENSHOTS");
    Shots = keep && *keep ? fs::path(keep) : Desktop.Dir();
    fs::create_directories(Shots);
  }

  QImage Shot(const std::string& name) {
    const fs::path file = Shots / (name + ".png");
    EXPECT_TRUE(Desktop.Screenshot(file)) << name;
    return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
  }

  // A window's outer size: its client area and the frame the window manager put round it.
  std::pair<int, int> OuterSize(const std::string& id) {
    const TDesktop::TGeometry g = Desktop.Geometry(id);
    const TDesktop::TExtents e = Desktop.FrameExtents(id);
    return {g.Width + e.Left + e.Right, g.Height + e.Top + e.Bottom};
  }

  // The X window id as xprop prints it.
  static std::string Hex(const std::string& id) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%lx", std::stoul(id));
    return buf;
  }

  // One program on the desktop: a window other than the main window keeps out of the taskbar
  // and is not transient for the main window (which could then never come in front of it).
  void ExpectSharesTheMainWindowsEntry(const std::string& id, const std::string& main) {
    EXPECT_TRUE(TDesktop::WaitFor(
        [&] {
          return Desktop.Property(id, "_NET_WM_STATE").find("_NET_WM_STATE_SKIP_TASKBAR") !=
                 std::string::npos;
        },
        5))
        << Desktop.Property(id, "_NET_WM_STATE");
    EXPECT_EQ(Desktop.Property(id, "WM_TRANSIENT_FOR").find(Hex(main)), std::string::npos);
  }

  // Whether window a stands above window b in the window manager's stacking order.
  bool Above(const std::string& a, const std::string& b) {
    std::string out;
    if (Desktop.Run({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"}, &out, 5) != 0) return false;
    const size_t pa = out.find(Hex(a)), pb = out.find(Hex(b));
    return pa != std::string::npos && pb != std::string::npos && pa > pb;
  }
};

TEST_F(DesktopTest, TheOperatorsRoadFromTheSplashToTheEndOfTheProgram) {
  const fs::path folder = Desktop.CopyProgramFolder();
  const pid_t program = Desktop.StartProgram("BarLabel");
  ASSERT_GT(program, 0);

  // The splash window: painted at once, not one colour, during its three seconds; a splash
  // window for the window manager, not named by its form.
  const std::string splash = Desktop.WaitWindowClass("BarLabel", 5);
  ASSERT_FALSE(splash.empty());
  EXPECT_NE(Desktop.Property(splash, "_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_SPLASH"),
            std::string::npos);
  EXPECT_EQ(Desktop.WindowName(splash).find("FormWelcome"), std::string::npos);
  const TDesktop::TGeometry s = Desktop.Geometry(splash);
  EXPECT_EQ(s.Width, 480);
  EXPECT_EQ(s.Height, 310);
  const auto splashPainted = [&] {
    const fs::path file = Shots / "splash.png";
    QImage shot;
    if (Desktop.ScreenshotWindow(splash, file)) shot.load(QString::fromStdString(file.string()));
    return !shot.isNull() && ColoursIn(shot, 0, 0, shot.width(), shot.height()) > 10;
  };
  // Well inside the three seconds: the first shot may come before the window is mapped.
  EXPECT_TRUE(TDesktop::WaitFor(splashPainted, 2.0));

  // The main window: its caption, and the program's name on the desktop.
  const std::string main = Desktop.WaitWindow(Utf8(u8"Lumaro收银软件条形码生成系统  "), 20);
  ASSERT_FALSE(main.empty());
  ASSERT_TRUE(Desktop.WaitActive(main, 5));
  EXPECT_TRUE(TDesktop::WaitFor([&] { return Desktop.WaitWindowClass("BarLabel", 0).empty(); }, 5));
  const std::string title = Utf8(u8"Lumaro条形码生成系统");
  EXPECT_NE(Desktop.Property(main, "_NET_WM_ICON_NAME").find(title), std::string::npos);
  EXPECT_NE(Desktop.Property(main, "WM_CLASS").find("\"BarLabel\", \""), std::string::npos);
  EXPECT_EQ(Desktop.Property(main, "WM_TRANSIENT_FOR").find("window id"), std::string::npos);
  EXPECT_EQ(Desktop.Property(main, "_NET_WM_STATE").find("SKIP_TASKBAR"), std::string::npos);
  EXPECT_EQ(Desktop.Geometry(main).Width, 634);  // its client area
  EXPECT_EQ(Desktop.Geometry(main).Height, 441);
  Shot("main");

  // F3: the About window belongs to the main window; ESC closes it.
  ASSERT_TRUE(Desktop.Key("F3"));
  const std::string about = Desktop.WaitWindow(Utf8(u8"关于系统"), 5);
  ASSERT_FALSE(about.empty());
  ExpectSharesTheMainWindowsEntry(about, main);
  EXPECT_EQ(Desktop.Geometry(about).Width, 664);
  EXPECT_EQ(Desktop.Geometry(about).Height, 476);
  ASSERT_TRUE(Desktop.WaitActive(about, 5));
  ASSERT_TRUE(Desktop.Key("Escape"));
  ASSERT_TRUE(Desktop.WaitWindowGone(Utf8(u8"关于系统"), 5));
  ASSERT_TRUE(Desktop.WaitActive(main, 5));

  // The code typed and F2: the working row holds it, the settings window opens.
  ASSERT_TRUE(Desktop.Type("123456"));
  ASSERT_TRUE(Desktop.Key("F2"));
  const std::string settings = Desktop.WaitWindow(Utf8(u8"条形码打印设置"), 5);
  ASSERT_FALSE(settings.empty());
  EXPECT_TRUE(TDesktop::WaitFor(
      [&] {
        auto rows = BarcodeRows(folder);
        return rows.size() == 1 && rows[0].first == "123456";
      },
      5));
  EXPECT_EQ(BarcodeRows(folder),
            (std::vector<std::pair<AnsiString, AnsiString>>{{"123456", "Lumaro软件"}}));
  ASSERT_TRUE(Desktop.WaitActive(settings, 5));
  ExpectSharesTheMainWindowsEntry(settings, main);
  EXPECT_EQ(OuterSize(settings), std::make_pair(582, 438));  // the form's stored size
  Shot("settings");

  // The main window stays usable: a click on its caption bar (above the settings window)
  // brings it in front; its print request brings the settings window back to the front.
  const TDesktop::TGeometry mg = Desktop.Geometry(main);
  ASSERT_TRUE(Desktop.Click(mg.X + mg.Width / 2, mg.Y - Desktop.FrameExtents(main).Top + 4));
  ASSERT_TRUE(Desktop.WaitActive(main, 5));
  EXPECT_TRUE(TDesktop::WaitFor([&] { return Above(main, settings); }, 5))
      << "the settings window stays above the main window";
  ASSERT_TRUE(Desktop.Key("F2"));
  ASSERT_TRUE(Desktop.WaitActive(settings, 5));
  EXPECT_TRUE(TDesktop::WaitFor([&] { return Above(settings, main); }, 5));
  EXPECT_EQ(Desktop.Windows(Utf8(u8"条形码打印设置")).size(), 1u);

  // "7", Enter, "10", F2: the fields take what is typed in place of their text.
  ASSERT_TRUE(Desktop.Type("7"));
  ASSERT_TRUE(Desktop.Key("Return"));
  ASSERT_TRUE(Desktop.Type("10"));
  ASSERT_TRUE(Desktop.Key("F2"));
  // The preview, in Qt's own Chinese: maximised, belonging to the main window.
  const std::string preview = Desktop.WaitWindow(Utf8(u8"打印预览"), 10);
  ASSERT_FALSE(preview.empty()) << "no preview; windows named 提示: "
                                << Desktop.Windows(Utf8(u8"提示")).size();
  EXPECT_NE(Desktop.WindowName(preview).find(title), std::string::npos);  // the job's name
  ExpectSharesTheMainWindowsEntry(preview, main);
  EXPECT_TRUE(TDesktop::WaitFor(
      [&] {
        return Desktop.Property(preview, "_NET_WM_STATE").find("_NET_WM_STATE_MAXIMIZED_HORZ") !=
               std::string::npos;
      },
      5));

  // The page on the screen: labels exactly at positions 7 to 16, each the stored code.
  const TDesktop::TGeometry pv = Desktop.Geometry(preview);
  QImage page;
  TPageOnScreen found;
  const bool pageShown = TDesktop::WaitFor(
      [&] {
        page = Shot("preview");
        if (page.isNull()) return false;
        found = FindPage(page, pv.Y + 60);
        return found.Left >= 0 && found.Top >= 0 && found.PixelsPerMM() > 4.0;
      },
      10);
  ASSERT_TRUE(pageShown) << "no page found in the preview";
  EXPECT_GT(found.Right - found.Left, pv.Width * 8 / 10);  // about the window's width
  const double px = found.PixelsPerMM();
  for (int p = 1; p <= 65; ++p) {
    const int r = (p - 1) / 5 + 1, c = (p - 1) % 5 + 1;
    // The cell: from 4 mm left of and 4.2 mm above its barcode's box, one pitch each way.
    const double left = 11.76 + 38.36 * (c - 1) - 4, top = 17.85 + 21.17 * (r - 1) - 4.2;
    const int x0 = found.Left + int(left * px), y0 = found.Top + int(top * px);
    const int w = int(38.36 * px), h = int(21.17 * px);
    ASSERT_LE(y0 + h, page.height());
    const std::vector<uint8_t> cell = Grey(page, x0, y0, w, h);
    SCOPED_TRACE(testing::Message() << "position " << p);
    const bool ink = std::any_of(cell.begin(), cell.end(), [](uint8_t g) { return g < 128; });
    EXPECT_EQ(ink, p >= 7 && p <= 16);
    if (p >= 7 && p <= 16) {
      EXPECT_EQ(ReadCodabar(cell, w, h), std::vector<std::string>{"A123456A"});
    }
  }

  // ESC closes the preview and, with it, the settings window; ESC in the main window asks
  // the question, and No ends the program.
  ASSERT_TRUE(Desktop.Key("Escape"));
  ASSERT_TRUE(Desktop.WaitWindowGone(Utf8(u8"打印预览"), 5));
  ASSERT_TRUE(Desktop.WaitWindowGone(Utf8(u8"条形码打印设置"), 5));
  ASSERT_TRUE(Desktop.WaitActive(main, 5));
  ASSERT_TRUE(Desktop.Key("Escape"));
  const std::string question = Desktop.WaitWindow(title, 5);
  ASSERT_FALSE(question.empty());
  ASSERT_TRUE(Desktop.WaitActive(question, 5));
  Shot("question");
  ASSERT_TRUE(Desktop.Key("n"));
  int exitCode = -1;
  ASSERT_TRUE(Desktop.WaitExit(program, 10, &exitCode));
  EXPECT_EQ(exitCode, 0);
}

// On an ordinary screen the page at the window's width is taller than the window: the preview
// shows the top of the page, with its first row of labels, once the window manager has
// maximised it (the view's own fitting keeps the middle of the page in sight).
TEST(DesktopPreview, OpensOnTheTopOfThePageOnAnOrdinaryScreen) {
  TDesktop desktop(1280, 1024);
  ASSERT_TRUE(desktop.Ready()) << desktop.Error();
  desktop.CopyProgramFolder();
  ASSERT_GT(desktop.StartProgram("BarLabel"), 0);
  const std::string main = desktop.WaitWindow(Utf8(u8"Lumaro收银软件条形码生成系统  "), 20);
  ASSERT_FALSE(main.empty());
  ASSERT_TRUE(desktop.WaitActive(main, 5));
  ASSERT_TRUE(desktop.Type("123456"));
  ASSERT_TRUE(desktop.Key("F2"));
  const std::string settings = desktop.WaitWindow(Utf8(u8"条形码打印设置"), 5);
  ASSERT_FALSE(settings.empty());
  ASSERT_TRUE(desktop.WaitActive(settings, 5));
  ASSERT_TRUE(desktop.Key("F2"));  // start 1, count 65
  const std::string preview = desktop.WaitWindow(Utf8(u8"打印预览"), 10);
  ASSERT_FALSE(preview.empty());

  // Once the window is maximised and the page fills its width, wait a moment more for the
  // view to settle, then look.
  const fs::path file = desktop.Dir() / "preview-top.png";
  QImage shot;
  TPageOnScreen found;
  int viewTop = 0;
  const bool wide = TDesktop::WaitFor(
      [&] {
        const TDesktop::TGeometry pv = desktop.Geometry(preview);
        viewTop = pv.Y + 60;  // below the window's tool bar
        if (pv.Width < 1200 || !desktop.Screenshot(file)) return false;
        shot.load(QString::fromStdString(file.string()));
        found = FindPage(shot.convertToFormat(QImage::Format_RGB32), viewTop);
        return found.Left >= 0 && found.Right - found.Left > pv.Width * 8 / 10;
      },
      10);
  ASSERT_TRUE(wide) << "the page never filled the window's width";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_TRUE(desktop.Screenshot(file));
  shot = QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
  found = FindPage(shot, viewTop);
  // The page's top edge is in sight, under the grey of the view, and so is the first row's
  // first barcode (11.76 mm from the left, 17.85 mm from the top of the page).
  ASSERT_GT(found.Top, viewTop) << "the view shows the middle of the page";
  const double px = found.PixelsPerMM();
  const int x0 = found.Left + int(11.76 * px), y0 = found.Top + int(17.85 * px);
  ASSERT_LT(y0 + int(10 * px), shot.height());
  const std::vector<uint8_t> bars = Grey(shot, x0, y0, int(30 * px), int(10 * px));
  EXPECT_TRUE(std::any_of(bars.begin(), bars.end(), [](uint8_t g) { return g < 128; }));
}

}  // namespace

// A desktop of the test's own for the program as a process: an X server (Xvfb, on a free
// display that it picks itself through -displayfd) with a window manager (openbox), a copy of
// the program folder in a temporary folder, the program started from that copy on the xcb
// platform, real key presses through XTEST (xdotool key/type without --window, so the keys go
// to whatever window has the focus, as a person's would), windows waited for by their name, and
// screenshots of the whole screen.
//
// Every process it starts is killed by its id and reaped when the desktop goes, also when a
// test fails half-way; each child also dies with the test process (PR_SET_PDEATHSIG), should
// that crash. Texts handed to the X tools (window names, typed text) are UTF-8: the tests are
// compiled for code page 936, so write such literals as u8"..." and pass them through Utf8().
//
//   TDesktop desktop;                       // Xvfb + openbox, or a failed ASSERT in Ready()
//   ASSERT_TRUE(desktop.Ready()) << desktop.Error();
//   auto folder = desktop.CopyProgramFolder();   // build/bin → a fresh temporary folder
//   pid_t p = desktop.StartProgram("BarLabel");  // from the copy, DISPLAY and QT_QPA_PLATFORM=xcb
//   std::string id = desktop.WaitWindow(Utf8(u8"条形码打印设置"), 10);  // "" on timeout
//   desktop.Key("F2"); desktop.Type("123456");
//   desktop.Screenshot(folder / "main.png");        // or ScreenshotWindow(id, file)
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#ifndef BARLABEL_PROGRAM_DIR
#error "BARLABEL_PROGRAM_DIR names the program folder that the desktop copies"
#endif

// The bytes of a u8"..." literal as a std::string (UTF-8, whatever the execution charset).
inline std::string Utf8(const char8_t* text) {
  return std::string(reinterpret_cast<const char*>(text));
}

class TDesktop {
public:
  using Clock = std::chrono::steady_clock;

  // Starts Xvfb on a free display and openbox on it, and waits until the window manager has
  // taken the screen. Ready() tells whether that worked; Error() says what failed.
  explicit TDesktop(int width = 1280, int height = 1024) {
    char tmpl[] = "/tmp/barlabel-desktop-XXXXXX";
    if (!mkdtemp(tmpl)) {
      FError = "mkdtemp failed";
      return;
    }
    FDir = tmpl;
    StartServer(width, height) && StartWindowManager();
  }

  ~TDesktop() {
    // Newest first: the program, then the window manager, then the server.
    for (auto it = FChildren.rbegin(); it != FChildren.rend(); ++it) Stop(*it);
    std::error_code ec;
    std::filesystem::remove_all(FDir, ec);
  }

  TDesktop(const TDesktop&) = delete;
  TDesktop& operator=(const TDesktop&) = delete;

  bool Ready() const { return FError.empty(); }
  const std::string& Error() const { return FError; }
  // ":N", the display the server took.
  const std::string& Display() const { return FDisplay; }
  // The desktop's own temporary folder (removed with it).
  const std::filesystem::path& Dir() const { return FDir; }
  // The copy of the program folder (empty until CopyProgramFolder).
  const std::filesystem::path& ProgramFolder() const { return FProgram; }

  // Copies the program folder (BARLABEL_PROGRAM_DIR: the executable, its settings and the
  // delivered database files) into Dir()/program and returns the copy's path.
  std::filesystem::path CopyProgramFolder() {
    namespace fs = std::filesystem;
    FProgram = FDir / "program";
    fs::remove_all(FProgram);
    fs::copy(fs::path(BARLABEL_PROGRAM_DIR), FProgram,
             fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    return FProgram;
  }

  // Starts a program of the copied folder as a process on this desktop (DISPLAY set,
  // QT_QPA_PLATFORM=xcb whatever the test's own environment says), its working folder the copy.
  // Its output goes to Dir()/<name>.log. Returns its pid, or -1.
  pid_t StartProgram(const std::string& name, const std::vector<std::string>& args = {}) {
    if (FProgram.empty()) CopyProgramFolder();
    std::vector<std::string> argv{(FProgram / name).string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return Spawn(argv, (FDir / (name + ".log")).string(), FProgram.string());
  }

  // Starts any command on this desktop; its output goes to logFile ("" for /dev/null).
  pid_t Spawn(const std::vector<std::string>& argv, const std::string& logFile = "",
              const std::string& workDir = "") {
    pid_t pid = Fork(argv, logFile, workDir, -1);
    if (pid > 0) FChildren.push_back(pid);
    return pid;
  }

  // Runs a command on this desktop to its end (at most timeoutSeconds) and returns its exit
  // status (-1 when it did not end normally); its standard output lands in *out.
  int Run(const std::vector<std::string>& argv, std::string* out = nullptr,
          double timeoutSeconds = 10) {
    const std::string capture = (FDir / "run.out").string();
    pid_t pid = Fork(argv, capture, "", -1, (FDir / "run.err").string());
    if (pid <= 0) return -1;
    int status = 0;
    const bool ended = WaitPid(pid, timeoutSeconds, &status);
    if (!ended) Stop(pid);
    if (out) *out = ReadFile(capture);
    if (!ended || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

  // Waits until a started process has ended (at most timeoutSeconds); its exit status in
  // *exitCode (-1 when killed by a signal). False when it still runs.
  bool WaitExit(pid_t pid, double timeoutSeconds, int* exitCode = nullptr) {
    int status = 0;
    if (!WaitPid(pid, timeoutSeconds, &status)) return false;
    std::erase(FChildren, pid);
    if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
  }

  // Whether a started process is still running.
  bool Running(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      std::erase(FChildren, pid);
      return false;
    }
    return kill(pid, 0) == 0;
  }

  // The id of the first visible window whose name contains the given UTF-8 text (taken
  // literally), waiting for it at most timeoutSeconds; "" when none came.
  std::string WaitWindow(const std::string& namePart, double timeoutSeconds = 10) {
    return WaitSearch({"--onlyvisible", "--name", RegexOf(namePart)}, timeoutSeconds);
  }
  // The same for a window whose class (WM_CLASS) contains the text.
  std::string WaitWindowClass(const std::string& classPart, double timeoutSeconds = 10) {
    return WaitSearch({"--onlyvisible", "--class", RegexOf(classPart)}, timeoutSeconds);
  }
  // Waits until no visible window's name contains the text; false on timeout.
  bool WaitWindowGone(const std::string& namePart, double timeoutSeconds = 10) {
    const auto end = Clock::now() + Seconds(timeoutSeconds);
    do {
      if (Search({"--onlyvisible", "--name", RegexOf(namePart)}).empty()) return true;
      Pause();
    } while (Clock::now() < end);
    return false;
  }
  // The ids of the visible windows whose name contains the text, now.
  std::vector<std::string> Windows(const std::string& namePart) {
    return Search({"--onlyvisible", "--name", RegexOf(namePart)});
  }
  // The id of the window that has the input focus ("" when none).
  std::string ActiveWindow() {
    std::string out;
    if (Run({"xdotool", "getactivewindow"}, &out, 5) != 0) return "";
    return Trim(out);
  }
  // Waits until the window with the given id has the input focus; false on timeout.
  bool WaitActive(const std::string& id, double timeoutSeconds = 10) {
    const auto end = Clock::now() + Seconds(timeoutSeconds);
    do {
      if (ActiveWindow() == id) return true;
      Pause();
    } while (Clock::now() < end);
    return false;
  }
  // The name (title) of a window.
  std::string WindowName(const std::string& id) {
    std::string out;
    Run({"xdotool", "getwindowname", id}, &out, 5);
    return Trim(out);
  }
  // One property of a window as xprop prints it ("" when it has none), e.g. "WM_CLASS".
  std::string Property(const std::string& id, const std::string& property) {
    std::string out;
    if (Run({"xprop", "-id", id, property}, &out, 5) != 0) return "";
    return Trim(out);
  }
  // A window's client area on the screen, as xwininfo tells it.
  struct TGeometry {
    int X = 0, Y = 0, Width = 0, Height = 0;
  };
  TGeometry Geometry(const std::string& id) {
    std::string out;
    TGeometry g;
    if (Run({"xwininfo", "-id", id}, &out, 5) != 0) return g;
    g.X = Field(out, "Absolute upper-left X:");
    g.Y = Field(out, "Absolute upper-left Y:");
    g.Width = Field(out, "Width:");
    g.Height = Field(out, "Height:");
    return g;
  }
  // The frame the window manager put round a window (_NET_FRAME_EXTENTS): left, right, top,
  // bottom; all 0 when it has none.
  struct TExtents {
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
  };
  TExtents FrameExtents(const std::string& id) {
    TExtents e;
    const std::string p = Property(id, "_NET_FRAME_EXTENTS");
    size_t at = p.find('=');
    if (at == std::string::npos) return e;
    std::sscanf(p.c_str() + at + 1, " %d , %d , %d , %d", &e.Left, &e.Right, &e.Top, &e.Bottom);
    return e;
  }

  // Real key presses through XTEST, to the window that has the focus: one or more key names
  // as xdotool knows them ("F2", "Return", "Escape", "Tab", "ctrl+a", "n").
  bool Key(const std::string& keys) {
    std::vector<std::string> argv{"xdotool", "key", "--delay", "40"};
    Split(keys, argv);
    return Run(argv) == 0;
  }
  // Types a text (UTF-8) through XTEST, key by key.
  bool Type(const std::string& text) {
    return Run({"xdotool", "type", "--delay", "40", text}) == 0;
  }
  // A mouse click (button 1) at a point of the screen, through XTEST.
  bool Click(int x, int y) {
    return Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y),
                "click", "1"}) == 0;
  }

  // A screenshot of the whole screen as a PNG file.
  bool Screenshot(const std::filesystem::path& file) {
    return Run({"import", "-window", "root", file.string()}, nullptr, 20) == 0;
  }
  // A screenshot of one window (its client area as it shows on the screen).
  bool ScreenshotWindow(const std::string& id, const std::filesystem::path& file) {
    return Run({"import", "-window", id, file.string()}, nullptr, 20) == 0;
  }

  // Waits, polling, until pred() holds; false on timeout.
  template <class Pred>
  static bool WaitFor(Pred pred, double timeoutSeconds) {
    const auto end = Clock::now() + Seconds(timeoutSeconds);
    for (;;) {
      if (pred()) return true;
      if (Clock::now() >= end) return false;
      Pause();
    }
  }

private:
  static Clock::duration Seconds(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
  }
  static void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

  bool StartServer(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) {
      FError = "pipe failed";
      return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_t pid = Fork({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                      "-nolisten", "tcp", "-noreset"},
                     (FDir / "Xvfb.log").string(), "", fds[1]);
    close(fds[1]);
    if (pid <= 0) {
      close(fds[0]);
      FError = "Xvfb did not start";
      return false;
    }
    FChildren.push_back(pid);
    // The server writes its display number and a newline once it accepts connections.
    std::string number;
    const auto end = Clock::now() + Seconds(20);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    while (Clock::now() < end && number.find('\n') == std::string::npos) {
      char buf[32];
      ssize_t n = read(fds[0], buf, sizeof buf);
      if (n > 0) number.append(buf, size_t(n));
      else if (n == 0) break;
      else Pause();
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
      FError = "Xvfb gave no display: " + ReadFile((FDir / "Xvfb.log").string());
      return false;
    }
    FDisplay = ":" + Trim(number);
    return true;
  }

  bool StartWindowManager() {
    pid_t pid = Spawn({"openbox", "--sm-disable"}, (FDir / "openbox.log").string());
    if (pid <= 0) {
      FError = "openbox did not start";
      return false;
    }
    // The window manager has taken the screen once the root window names its check window.
    const bool up = WaitFor(
        [&] {
          std::string out;
          return Run({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, &out, 5) == 0 &&
                 out.find("window id") != std::string::npos;
        },
        20);
    if (!up) FError = "openbox did not take the screen: " + ReadFile((FDir / "openbox.log").string());
    return up;
  }

  // fork + exec with this desktop's environment; keepFd stays open in the child. Standard
  // output and error go to logFile, or the error to errFile when one is given.
  pid_t Fork(const std::vector<std::string>& argv, const std::string& logFile,
             const std::string& workDir, int keepFd, const std::string& errFile = "") {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("QT_QPA_PLATFORM=", 0) == 0 ||
          v.rfind("XDG_CONFIG_HOME=", 0) == 0 || v.rfind("XDG_CACHE_HOME=", 0) == 0 ||
          v.rfind("XDG_DATA_HOME=", 0) == 0 || v.rfind("XAUTHORITY=", 0) == 0)
        continue;
      env.push_back(v);
    }
    if (!FDisplay.empty()) env.push_back("DISPLAY=" + FDisplay);
    env.push_back("QT_QPA_PLATFORM=xcb");
    // The window manager and the tools keep their files inside the desktop's folder.
    env.push_back("XDG_CONFIG_HOME=" + (FDir / "config").string());
    env.push_back("XDG_CACHE_HOME=" + (FDir / "cache").string());
    env.push_back("XDG_DATA_HOME=" + (FDir / "data").string());
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const pid_t parent = getpid();
    pid_t pid = fork();
    if (pid != 0) return pid;
    // The child: dies with the test process; its own process group; output to the log.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    setpgid(0, 0);
    int out = open(logFile.empty() ? "/dev/null" : logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
      if (out > 2) close(out);
    }
    if (!errFile.empty()) {
      int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (err >= 0) {
        dup2(err, 2);
        if (err > 2) close(err);
      }
    }
    int in = open("/dev/null", O_RDONLY);
    if (in >= 0 && in != 0) {
      dup2(in, 0);
      close(in);
    }
    for (int fd = 3; fd < 1024; ++fd)
      if (fd != keepFd) close(fd);
    if (!workDir.empty() && chdir(workDir.c_str()) != 0) _exit(127);
    execvpe(args[0], args.data(), envp.data());
    _exit(127);
  }

  static bool WaitPid(pid_t pid, double timeoutSeconds, int* status) {
    const auto end = Clock::now() + Seconds(timeoutSeconds);
    for (;;) {
      pid_t r = waitpid(pid, status, WNOHANG);
      if (r == pid) return true;
      if (r < 0) {
        *status = 0;
        return true;  // not ours, or already reaped
      }
      if (Clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // Ends one started process: SIGTERM, then SIGKILL if it has not gone within a second.
  void Stop(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == 0) {
      kill(pid, SIGTERM);
      if (!WaitPid(pid, 1.0, &status)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
      }
    }
    std::erase(FChildren, pid);
  }

  std::string WaitSearch(const std::vector<std::string>& criteria, double timeoutSeconds) {
    const auto end = Clock::now() + Seconds(timeoutSeconds);
    for (;;) {
      std::vector<std::string> ids = Search(criteria);
      if (!ids.empty()) return ids.front();
      if (Clock::now() >= end) return "";
      Pause();
    }
  }

  std::vector<std::string> Search(const std::vector<std::string>& criteria) {
    std::vector<std::string> argv{"xdotool", "search"};
    argv.insert(argv.end(), criteria.begin(), criteria.end());
    std::string out;
    Run(argv, &out, 5);
    std::vector<std::string> words, ids;
    Split(out, words);
    // Window ids only: a window that goes while it is searched makes the tool say so.
    for (const std::string& w : words)
      if (w.find_first_not_of("0123456789") == std::string::npos) ids.push_back(w);
    return ids;
  }

  // A POSIX extended regular expression that matches the text literally.
  static std::string RegexOf(const std::string& text) {
    std::string re;
    for (char c : text) {
      if (std::strchr(".[]{}()\\*+?^$|", c) && c != '\0') re += '\\';
      re += c;
    }
    return re;
  }

  static void Split(const std::string& text, std::vector<std::string>& into) {
    size_t i = 0;
    while (i < text.size()) {
      while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
      size_t j = i;
      while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
      if (j > i) into.push_back(text.substr(i, j - i));
      i = j;
    }
  }

  static std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
  }

  static int Field(const std::string& text, const std::string& label) {
    size_t at = text.find(label);
    return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + label.size());
  }

  static std::string ReadFile(const std::string& path) {
    std::string s;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      char buf[4096];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
      std::fclose(f);
    }
    return s;
  }

  std::filesystem::path FDir;
  std::filesystem::path FProgram;
  std::string FDisplay;
  std::string FError;
  std::vector<pid_t> FChildren;
};

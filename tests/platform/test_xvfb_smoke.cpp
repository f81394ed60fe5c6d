// The real window under Xvfb: this program starts itself as the window program (the first-start
// dialog in the SDL backend), types into it with xdotool, and looks at the screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/help_opener.h"
#include "platform/input_box.h"
#include "platform/screen.h"
#include "platform/sdl_backend.h"
#include "platform/text.h"

// After everything else: Xlib's macros (None, Bool, Status) would break other headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef None
#undef Bool
#undef Status

// The drivers SDL loads and unloads (video, audio, D-Bus) keep allocations of their own that the
// leak checker cannot trace back once they are unloaded; our own code is leak-checked by the
// headless tests.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace pk {
namespace {

// The window program: the first-start dialog over an empty screen, with the input method closed
// (mode 2) or open (mode 4); what it returns goes to the file out_path.
int window_child(const char* out_path, int ime_mode) {
  alarm(120);  // never outlives a test that lost it
  SdlBackend b;
  set_backend(&b);
  set_window_size(639, 479);
  set_ime_mode(ime_mode);
  set_font_size(32);
  const std::string answer = input_box("ドリルの場所名　(ドリルのアイコン→右クリック→リンク先）",
                                       "LANなし→「OK」(場所名＝ドリルのリンク先)", "c:\\pk");
  std::ofstream(out_path, std::ios::binary) << answer;
  set_backend(nullptr);
  return 0;
}

bool have(const std::string& program) {
  const char* path = getenv("PATH");
  std::string dirs = path ? path : "";
  for (size_t start = 0; start <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

std::string run_output(const std::vector<std::string>& argv, const std::string& env_display) {
  int fds[2];
  if (pipe(fds) != 0) return "";
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    setenv("DISPLAY", env_display.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buf[256];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return out;
}

struct Shot {
  int width = 0, height = 0;
  std::vector<uint32_t> px;  // 0xRRGGBB
  int count(uint32_t rgb) const {
    int n = 0;
    for (uint32_t p : px) n += p == rgb;
    return n;
  }
};

Shot screenshot(Display* d, ::Window w) {
  Shot s;
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return s;
  XImage* img = XGetImage(d, w, 0, 0, static_cast<unsigned>(a.width),
                          static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (!img) return s;
  s.width = a.width;
  s.height = a.height;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      s.px.push_back(static_cast<uint32_t>(XGetPixel(img, x, y)) & 0xFFFFFF);
  XDestroyImage(img);
  return s;
}

// Ends the processes the test started, however it ends.
struct Reaper {
  std::vector<pid_t> pids;
  ~Reaper() {
    for (pid_t p : pids) {
      kill(p, SIGKILL);
      waitpid(p, nullptr, 0);
    }
  }
};

// Kept for a person to look at (TempDir/pk-smoke-screen.ppm).
void save(const Shot& s, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << s.width << " " << s.height << "\n255\n";
  for (uint32_t p : s.px)
    out << static_cast<char>(p >> 16) << static_cast<char>(p >> 8) << static_cast<char>(p);
}

// Starts the window program under Xvfb, checks the dialog on the screen, types the keys over the
// default text with xdotool and checks what the dialog returned (cp932).
void type_into_dialog(int ime_mode, const std::string& keys, const std::string& expected) {
  const std::string out_file = ::testing::TempDir() + "pk-smoke-answer.txt";
  std::remove(out_file.c_str());

  // Xvfb picks a free display and writes its number to the pipe.
  int dfd[2];
  ASSERT_EQ(pipe(dfd), 0);
  Reaper reaper;
  const pid_t xvfb = fork();
  if (xvfb == 0) {
    close(dfd[0]);
    const std::string fd = std::to_string(dfd[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  reaper.pids.push_back(xvfb);
  close(dfd[1]);
  std::string number;
  char c;
  while (read(dfd[0], &c, 1) == 1 && c != '\n') number += c;
  close(dfd[0]);
  ASSERT_FALSE(number.empty()) << "Xvfb did not start";
  const std::string display = ":" + number;

  const pid_t child = fork();
  if (child == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string mode = std::to_string(ime_mode);
    execl("/proc/self/exe", "test_xvfb_smoke", "--window-child", out_file.c_str(), mode.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  reaper.pids.insert(reaper.pids.begin(), child);

  Display* d = XOpenDisplay(display.c_str());
  ASSERT_NE(d, nullptr);
  // Wait for the window and for the dialog on it: the silver face of the dialog.
  ::Window w = 0;
  Shot before;
  for (int i = 0; i < 600 && before.count(0xC0C0C0) < 20000; ++i) {
    usleep(50000);
    if (!w) {
      const std::string id = run_output(
          {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(child)}, display);
      if (!id.empty()) w = static_cast<::Window>(std::stoul(id));
      continue;
    }
    before = screenshot(d, w);
  }
  ASSERT_NE(w, 0u) << "no window appeared";
  EXPECT_EQ(run_output({"xdotool", "getwindowname", std::to_string(w)}, display),
            std::string(reinterpret_cast<const char*>(u8"ポモリカ")) + "\n");
  EXPECT_EQ(before.width % 640, 0);
  EXPECT_EQ(before.width / 640, before.height / 480);
  EXPECT_GT(before.count(0xC0C0C0), 20000) << "the dialog's face is not on the screen";
  EXPECT_GT(before.count(0xFFFFFF), 5000) << "the dialog's edit field is not on the screen";
  EXPECT_GT(before.count(0x000080), 1000) << "the dialog's caption bar is not on the screen";

  // Type over the default text and confirm; the keys go to the window under the pointer.
  run_output({"xdotool", "mousemove", "--window", std::to_string(w), "20", "20"}, display);
  for (int i = 0; i < 5; ++i) run_output({"xdotool", "key", "BackSpace"}, display);
  run_output({"xdotool", "type", "--delay", "30", keys}, display);
  // Wait until the typing has shown and the screen has then stayed still for half a second: on
  // a loaded machine the window takes the characters over some time.
  Shot typed;
  int still = 0;
  for (int i = 0; i < 150 && still < 5; ++i) {
    usleep(100000);
    Shot now = screenshot(d, w);
    still = (!now.px.empty() && now.px != before.px && now.px == typed.px) ? still + 1 : 0;
    typed = std::move(now);
  }
  save(typed, ::testing::TempDir() + "pk-smoke-screen.ppm");
  EXPECT_NE(typed.px, before.px) << "typing changed nothing on the screen";
  run_output({"xdotool", "key", "Return"}, display);

  int status = -1;
  for (int i = 0; i < 600; ++i) {
    if (waitpid(child, &status, WNOHANG) == child) {
      reaper.pids.erase(reaper.pids.begin());
      break;
    }
    usleep(50000);
  }
  XCloseDisplay(d);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the window program did not end";
  std::ifstream in(out_file, std::ios::binary);
  std::stringstream answer;
  answer << in.rdbuf();
  EXPECT_EQ(cp932_to_utf8(answer.str()), cp932_to_utf8(expected));
  std::remove(out_file.c_str());
}

bool have_x_tools() { return have("Xvfb") && have("xdotool"); }

TEST(XvfbSmoke, TheFirstStartDialogShowsAndTakesTypedKeys) {
  if (!have_x_tools()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
  type_into_dialog(2, "D:\\Pk2", "D:\\Pk2");
}

// With the input method open and none running, characters come as text, kana included.
TEST(XvfbSmoke, WithTheInputMethodOpenTextArrivesWithoutOne) {
  if (!have_x_tools()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
  type_into_dialog(4, reinterpret_cast<const char*>(u8"D:\\よみ"), "D:\\よみ");
}

}  // namespace
}  // namespace pk

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--window-child") == 0)
    return pk::window_child(argv[2], std::atoi(argv[3]));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// The real window under Xvfb: this program starts itself as the window program (the first-start
// dialog in the SDL backend, or a picture), types into it with xdotool, and looks at the screen.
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

// After everything else: it brings Xlib.
#include "tests/platform/xvfb_session.h"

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

// The window program of the resize test: the pupils' 640 x 480, then at each key the teacher's
// 800 x 600 and the pupils' again, as the teacher's menu opens and closes; it ends at a key.
int resize_child() {
  alarm(120);
  SdlBackend b;
  set_backend(&b);
  set_window_size(639, 479);
  clear_screen();
  present_frame();
  for (const int width : {799, 639}) {
    wait_key();
    set_window_size(width, width == 799 ? 599 : 479);
    clear_screen();
    present_frame();
  }
  wait_key();
  set_backend(nullptr);
  return 0;
}

// The window program of the picture test: every colour, text in both sizes and lines one pixel
// wide, in a window the screen holds twice over; the 640 x 480 colour codes it shows go to the
// file out_path (written whole, then renamed), and it ends at a key.
int picture_child(const char* out_path) {
  alarm(120);
  SdlBackend b;
  set_backend(&b);
  set_window_size(639, 479);
  set_font_size(32);
  clear_screen();
  for (int c = 0; c < 16; ++c) fill_box(at(40 * c, 0), step(39, 99), c, c);
  set_colour(13);
  locate_cursor(2, 4);
  print_text("ポモリカ 1+2=3");
  set_font_size(16);
  set_colour(11);
  locate_cursor(4, 14);
  print_text("16 ドットの もじ");
  for (int x = 0; x < 640; x += 7) draw_line(at(x, 300), at(639 - x, 479), x % 16);
  set_pixel(at(639, 479), 15);
  present_frame();
  const std::string tmp = std::string(out_path) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) out << static_cast<char>(window().canvas.get(x, y));
  }
  std::rename(tmp.c_str(), out_path);
  wait_key();
  set_backend(nullptr);
  return 0;
}

// Starts this program as a window program on the display, with these arguments.
pid_t start_window_child(Reaper& reaper, const std::string& display,
                         std::vector<std::string> args) {
  const pid_t child = fork();
  if (child == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // No session bus, so no input method, and none started for the window (D-Bus would start one
    // that outlives the test).
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    std::vector<char*> argv{const_cast<char*>("test_xvfb_smoke")};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  reaper.pids.push_back(child);
  return child;
}

// Gives each character of `keys` that the keyboard map lacks a spare key code of its own, so
// that xdotool finds it in the map. Otherwise xdotool remaps a spare key for each such character
// and maps it back at once, and on a loaded machine the window can read the key after the map
// has changed back: the character is lost.
void bind_missing_keysyms(Display* d, const std::string& keys) {
  int min_code = 0, max_code = 0;
  XDisplayKeycodes(d, &min_code, &max_code);
  int per_code = 0;
  KeySym* map = XGetKeyboardMapping(d, min_code, max_code - min_code + 1, &per_code);
  std::vector<int> spare;
  for (int code = max_code; code >= min_code; --code) {
    bool empty = true;
    for (int k = 0; k < per_code; ++k) empty = empty && map[(code - min_code) * per_code + k] == 0;
    if (empty) spare.push_back(code);
  }
  XFree(map);
  for (size_t i = 0; i < keys.size();) {
    const unsigned char c = keys[i];
    const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (len > 1 && !spare.empty()) {
      unsigned long cp = c & (0xFF >> (len + 1));
      for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (keys[i + k] & 0x3F);
      KeySym sym = 0x1000000 + cp;  // the Unicode keysym of the character
      if (XKeysymToKeycode(d, sym) == 0) {
        XChangeKeyboardMapping(d, spare.back(), 1, &sym, 1);
        spare.pop_back();
      }
    }
    i += len;
  }
  XSync(d, False);
}

// Starts the window program under Xvfb, checks the dialog on the screen, types the keys over the
// default text with xdotool and checks what the dialog returned (cp932).
// The window program's status once it has ended (the last process the reaper holds), waiting up
// to `tries` times 50 ms; -1 when it has not ended.
int wait_for_end(Reaper& reaper, pid_t child, int tries) {
  int status = -1;
  for (int i = 0; i < tries; ++i) {
    if (waitpid(child, &status, WNOHANG) == child) {
      reaper.pids.pop_back();
      return status;
    }
    usleep(50000);
  }
  return -1;
}

void type_into_dialog(int ime_mode, const std::string& keys, const std::string& expected) {
  const std::string out_file = ::testing::TempDir() + "pk-smoke-answer.txt";
  std::remove(out_file.c_str());

  Reaper reaper;
  const std::string display = start_xvfb(reaper, "1024x768");
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";

  const pid_t child =
      start_window_child(reaper, display, {"--window-child", out_file, std::to_string(ime_mode)});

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
  // One character at a time, each waited for on the screen, with every character in the map.
  bind_missing_keysyms(d, keys);
  Shot shown = screenshot(d, w);
  for (size_t i = 0; i < keys.size();) {
    size_t len = 1;
    while (i + len < keys.size() && (static_cast<unsigned char>(keys[i + len]) & 0xC0) == 0x80)
      ++len;
    run_output({"xdotool", "type", keys.substr(i, len)}, display);
    i += len;
    for (int k = 0; k < 100; ++k) {
      usleep(30000);
      Shot now = screenshot(d, w);
      if (!now.px.empty() && now.px != shown.px) {
        shown = std::move(now);
        break;
      }
    }
  }
  // Wait until the screen has then stayed still for half a second.
  Shot typed;
  int still = 0;
  for (int i = 0; i < 150 && still < 5; ++i) {
    usleep(100000);
    Shot now = screenshot(d, w);
    still = (!now.px.empty() && now.px != before.px && now.px == typed.px) ? still + 1 : 0;
    typed = std::move(now);
  }
  save_png(typed, ::testing::TempDir() + "pk-smoke-screen.png");
  EXPECT_NE(typed.px, before.px) << "typing changed nothing on the screen";
  run_output({"xdotool", "key", "Return"}, display);

  const int status = wait_for_end(reaper, child, 600);
  XCloseDisplay(d);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the window program did not end";
  std::ifstream in(out_file, std::ios::binary);
  std::stringstream answer;
  answer << in.rdbuf();
  EXPECT_EQ(cp932_to_utf8(answer.str()), cp932_to_utf8(expected));
  std::remove(out_file.c_str());
}

bool have_x_tools() { return have_program("Xvfb") && have_program("xdotool"); }

TEST(XvfbSmoke, TheFirstStartDialogShowsAndTakesTypedKeys) {
  if (!have_x_tools()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
  type_into_dialog(2, "D:\\Pk2", "D:\\Pk2");
}

// With the input method open and none running, characters come as text, kana included.
TEST(XvfbSmoke, WithTheInputMethodOpenTextArrivesWithoutOne) {
  if (!have_x_tools()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
  type_into_dialog(4, reinterpret_cast<const char*>(u8"D:\\よみ"), "D:\\よみ");
}

// Which of OpenGL, Mesa's drivers and LLVM the process has loaded.
std::string graphics_libraries(pid_t pid) {
  static const char* const kNames[] = {"libGL",      "libEGL",  "libglapi", "libLLVM",
                                       "libgallium", "_dri.so", "libvulkan"};
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::string found;
  for (std::string line; std::getline(maps, line);)
    for (const char* name : kNames)
      if (line.find(name) != std::string::npos && found.find(name) == std::string::npos)
        found += std::string(found.empty() ? "" : " ") + name;
  return found;
}

// The window on a screen that holds it twice over shows the canvas twice over, pixel for pixel,
// drawn without OpenGL.
TEST(XvfbSmoke, AWindowAtTwiceTheSizeShowsTheCanvasPixelForPixelWithoutOpenGl) {
  if (!have_x_tools()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
  const std::string codes_file = ::testing::TempDir() + "pk-smoke-canvas.bin";
  std::remove(codes_file.c_str());
  Reaper reaper;
  const std::string display = start_xvfb(reaper, "1600x1200");
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  const pid_t child = start_window_child(reaper, display, {"--picture-child", codes_file});
  std::string codes;
  for (int i = 0; i < 600 && codes.size() != 640u * 480; ++i) {
    usleep(50000);
    std::ifstream in(codes_file, std::ios::binary);
    codes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_EQ(codes.size(), 640u * 480) << "the window program drew nothing";
  const ::Window w = wait_for_window(child, display, 30000);
  ASSERT_NE(w, 0u) << "no window appeared";
  Display* d = XOpenDisplay(display.c_str());
  ASSERT_NE(d, nullptr);
  // The last pixel drawn (white, bottom right) says the picture has reached the screen.
  Shot shot;
  for (int i = 0; i < 600; ++i) {
    shot = screenshot(d, w);
    if (shot.width == 1280 && shot.height == 960 && shot.at(1279, 959) == 0xFFFFFF) break;
    usleep(50000);
  }
  XCloseDisplay(d);
  save_png(shot, ::testing::TempDir() + "pk-smoke-twice.png");
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 960);
  int wrong = 0;
  std::string first_wrong;
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 1280; ++x) {
      const Rgb c = kDefaultPalette[codes[static_cast<size_t>(y / 2) * 640 + x / 2] & 15];
      const uint32_t want = uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
      if (shot.at(x, y) != want && wrong++ == 0)
        first_wrong = std::to_string(x) + "," + std::to_string(y);
    }
  EXPECT_EQ(wrong, 0) << "pixels unlike the canvas, the first at " << first_wrong;
  EXPECT_EQ(graphics_libraries(child), "");
}

// The window after the teacher's menu, its geometry as the X server has it: 640 x 480 again, where
// SDL's minimum size of 800 x 600, lowered after the new size was asked for, kept it 800 x 600.
TEST(XvfbSmoke, TheWindowShrinksBackAfterTheTeachersSize) {
  if (!have_x_tools()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
  Reaper reaper;
  const std::string display = start_xvfb(reaper, "1024x768");
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  const pid_t child = start_window_child(reaper, display, {"--resize-child"});
  const ::Window w = wait_for_window(child, display, 30000);
  ASSERT_NE(w, 0u) << "no window appeared";
  Display* d = XOpenDisplay(display.c_str());
  ASSERT_NE(d, nullptr);
  const auto size_becomes = [&](int width, int height) {
    std::string size;
    for (int i = 0; i < 100; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(d, w, &a) != 0) {
        size = std::to_string(a.width) + "x" + std::to_string(a.height);
        if (a.width == width && a.height == height) break;
      }
      usleep(50000);
    }
    return size;
  };
  run_output({"xdotool", "mousemove", "--window", std::to_string(w), "20", "20"}, display);
  EXPECT_EQ(size_becomes(640, 480), "640x480");
  run_output({"xdotool", "key", "a"}, display);
  EXPECT_EQ(size_becomes(800, 600), "800x600");
  run_output({"xdotool", "key", "a"}, display);
  EXPECT_EQ(size_becomes(640, 480), "640x480");
  run_output({"xdotool", "key", "a"}, display);
  XCloseDisplay(d);
  const int status = wait_for_end(reaper, child, 200);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the window program did not end";
}

// Started where there is no display (over ssh), the program says so and ends at once with a
// status that is not 0, where SDL would otherwise wait unseen.
TEST(XvfbSmoke, WithoutADisplayTheProgramSaysSoAndEnds) {
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  std::string program(exe, static_cast<size_t>(n));
  program = program.substr(0, program.rfind("/tests/")) + "/pomorika";
  if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "the program is not built: " << program;
  std::string err;
  const int status = [&] {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(fds[1], 2);
      close(fds[0]);
      close(fds[1]);
      for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
      alarm(5);  // a program that waits is killed, and fails the test
      execl(program.c_str(), "pomorika", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char buf[256];
    for (ssize_t got; (got = read(fds[0], buf, sizeof buf)) > 0;)
      err.append(buf, static_cast<size_t>(got));
    close(fds[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    return st;
  }();
  ASSERT_TRUE(WIFEXITED(status)) << "the program did not end by itself within 5 s";
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(err.find("no display found"), std::string::npos) << err;
}

}  // namespace
}  // namespace pk

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--picture-child") == 0) return pk::picture_child(argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "--resize-child") == 0) return pk::resize_child();
  if (argc == 4 && std::strcmp(argv[1], "--window-child") == 0)
    return pk::window_child(argv[2], std::atoi(argv[3]));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

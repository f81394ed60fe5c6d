// A learner's name composed with a real input method, Mozc under IBus and under Fcitx 5, in the
// program's own window under Xvfb: a D-Bus session of its own, the input method started with
// Mozc in hiragana, the whole program on the desktop backend (this test program, started again
// as the window program), code 88 at the set prompt and xdotool typing "sakura".
//
// Mozc's converter refuses to run for root, and a root process cannot reach an input method of
// another user, so when the test runs as root everything it starts runs as the user "nobody" in
// a folder of its own.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "main/program.h"
#include "platform/program_end.h"
#include "platform/screen.h"
#include "platform/sdl_backend.h"
#include "platform/text.h"

// After everything else: it brings Xlib.
#include "tests/platform/xvfb_session.h"

// The drivers SDL loads and unloads (video, D-Bus) keep allocations of their own that the leak
// checker cannot trace back once they are unloaded; our own code is leak-checked elsewhere.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace pk {
namespace {

std::string U(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// --- the window program --------------------------------------------------------------------

// The desktop backend, telling the test what the program shows: whether the input method is
// open and how often it was closed, what is being composed, and the text rows of the screen.
// Written whole to a new file that is then renamed, whenever any of it changes.
class ReportingBackend : public SdlBackend {
 public:
  explicit ReportingBackend(std::string path) : path_(std::move(path)) {}
  void present(const Canvas& canvas, const std::array<Rgb, 16>& palette, int width,
               int height) override {
    SdlBackend::present(canvas, palette, width, height);
    report();
  }
  void poll_events(std::vector<InputEvent>& out) override {
    SdlBackend::poll_events(out);
    report();
  }
  void start_text_input(int x, int y, int width, int height) override {
    SdlBackend::start_text_input(x, y, width, height);
    open_ = true;
    report();
  }
  void stop_text_input() override {
    SdlBackend::stop_text_input();
    if (open_) ++closed_;
    open_ = false;
    report();
  }

 private:
  void report() {
    std::string s = "open " + std::to_string(open_) + "\nclosed " + std::to_string(closed_) +
                    "\ncomposition " + composition() + "\n";
    int cols = 0, rows = 0;
    window_text_grid(&cols, &rows);
    for (int r = 0; r < rows; ++r) s += cp932_to_utf8(window_text_row(r)) + "\n";
    if (s == last_) return;
    last_ = s;
    const std::string tmp = path_ + ".new";
    std::ofstream(tmp, std::ios::binary) << s;
    std::rename(tmp.c_str(), path_.c_str());
  }

  std::string path_, last_;
  bool open_ = false;
  int closed_ = 0;
};

int program_child(const char* status_path) {
  alarm(120);  // never outlives a test that lost it
  ReportingBackend b(status_path);
  set_backend(&b);
  const int code = run_program(program_main);
  set_backend(nullptr);
  return code;
}

// --- what the program shows ------------------------------------------------------------------

struct Status {
  bool open = false;
  int closed = 0;
  std::string composition;  // UTF-8
  std::vector<std::string> rows;
  bool shows(const std::string& text) const {
    for (const std::string& r : rows)
      if (r.find(text) != std::string::npos) return true;
    return false;
  }
};

Status read_status(const std::string& path) {
  Status s;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    if (n == 0) s.open = line == "open 1";
    if (n == 1) s.closed = std::atoi(line.c_str() + 7);
    if (n == 2) s.composition = line.substr(std::min<size_t>(12, line.size()));
    if (n > 2) s.rows.push_back(line);
    ++n;
  }
  return s;
}

// --- the session: a user, a folder, the processes --------------------------------------------

// Which input method a case runs, and what it needs.
enum class Method { IBus, Fcitx5 };

struct MethodNeeds {
  std::vector<std::string> programs;
  std::vector<std::string> files;
  const char* packages;
};

MethodNeeds needs(Method m) {
  if (m == Method::IBus)
    return {{"ibus-daemon", "ibus"},
            {"/usr/share/ibus/component/mozc.xml", "/usr/lib/mozc/mozc_server"},
            "ibus, ibus-mozc"};
  return {{"fcitx5", "fcitx5-remote", "dbus-send"},
          {"/usr/share/fcitx5/inputmethod/mozc.conf", "/usr/lib/mozc/mozc_server"},
          "fcitx5, fcitx5-mozc"};
}

std::string missing(Method m) {
  std::string gone;
  MethodNeeds n = needs(m);
  for (const char* p : {"Xvfb", "xdotool", "dbus-daemon"}) n.programs.push_back(p);
  for (const std::string& p : n.programs)
    if (!have_program(p)) gone += " " + p;
  for (const std::string& f : n.files)
    if (access(f.c_str(), R_OK) != 0) gone += " " + f;
  return gone;
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Ends every process this test started, and theirs: the input methods start helpers that leave
// their parents (Mozc's converter and its candidate window), which come back to this process
// as it is their reaper.
void end_descendants() {
  for (int round = 0; round < 20; ++round) {
    std::vector<pid_t> ours;
    if (DIR* proc = opendir("/proc")) {
      while (dirent* e = readdir(proc)) {
        const pid_t pid = std::atoi(e->d_name);
        if (pid <= 0) continue;
        const std::string stat = read_file("/proc/" + std::string(e->d_name) + "/stat");
        const size_t paren = stat.rfind(')');
        if (paren == std::string::npos) continue;
        std::istringstream fields(stat.substr(paren + 2));
        std::string state;
        pid_t parent = 0;
        fields >> state >> parent;
        if (parent == getpid()) ours.push_back(pid);
      }
      closedir(proc);
    }
    if (ours.empty()) return;
    for (pid_t p : ours) kill(p, SIGKILL);
    for (pid_t p : ours) waitpid(p, nullptr, 0);
  }
}

class Session {
 public:
  // A folder for the session's user: the home of the input method's settings, drive C with the
  // settings of grade 1 class 1, and the window program.
  bool make(std::string& why) {
    uid_ = getuid();
    gid_ = getgid();
    if (geteuid() == 0) {
      const passwd* nobody = getpwnam("nobody");
      if (!nobody) {
        why = "the test runs as root and there is no user \"nobody\" to run Mozc as";
        return false;
      }
      uid_ = nobody->pw_uid;
      gid_ = nobody->pw_gid;
    }
    char dir[] = "/tmp/pk-ime-XXXXXX";
    if (!mkdtemp(dir)) return false;
    root = dir;
    for (const char* sub :
         {"", "/home", "/home/.config", "/home/.config/mozc", "/home/.config/fcitx5",
          "/home/.cache", "/home/.local", "/home/.local/share", "/home/run", "/c", "/c/pk"})
      mkdir((root + sub).c_str(), 0700);
    write_file(root + "/c/pk/menu.ini",
               "[基本設定]\r\n01記録=c:\\pk\r\n02問題=c:\\pk\r\n03年=1\r\n04組=1\r\n05組mx=20\r\n"
               "06番=\r\n[動作設定]\r\n01個人名=るぴなさん\r\n02[学習年]=1\r\n"
               "03単元No=1  1  21 41 61 81 101\r\n07目次[有,無,選]=目次有\r\n");
    // Mozc under IBus opens in hiragana rather than in direct input.
    write_file(root + "/home/.config/mozc/ibus_config.textproto",
               "engines {\n  name : \"mozc-jp\"\n  longname : \"Mozc\"\n  layout : \"default\"\n"
               "  layout_variant : \"\"\n  layout_option : \"\"\n  rank : 80\n}\n"
               "active_on_launch: True\n");
    // Fcitx 5: Mozc the one input method beside the keyboard, active in every new field.
    write_file(root + "/home/.config/fcitx5/profile",
               "[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=mozc\n\n"
               "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
               "[Groups/0/Items/1]\nName=mozc\nLayout=\n\n[GroupOrder]\n0=Default\n");
    write_file(root + "/home/.config/fcitx5/config", "[Behavior]\nActiveByDefault=True\n");
    // The window program runs as the session's user, who may not reach this build's folder.
    program = root + "/pk-window";
    write_file(program, read_file("/proc/self/exe"));
    chmod(program.c_str(), 0755);
    give_all();
    return true;
  }

  ~Session() {
    end_descendants();
    std::error_code ignored;
    if (!root.empty()) std::filesystem::remove_all(root, ignored);
  }

  // What every process of the session does before it starts: its user and its environment.
  void enter() const {
    for (const char* name : {"IBUS_ADDRESS", "XMODIFIERS", "GTK_IM_MODULE", "QT_IM_MODULE",
                             "SDL_IM_MODULE", "DBUS_SESSION_BUS_ADDRESS"})
      unsetenv(name);
    setenv("HOME", (root + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/home/.config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root + "/home/.cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/home/.local/share").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/home/run").c_str(), 1);
    if (!bus.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
    if (uid_ != getuid()) {
      if (setgroups(0, nullptr) != 0 || setgid(gid_) != 0 || setuid(uid_) != 0) _exit(126);
    }
  }
  std::function<void()> as_user() const {
    return [this] { enter(); };
  }

  // Starts a program of the session with its output in log (in the folder); returns its pid.
  pid_t start(const std::vector<std::string>& argv, const std::string& log,
              const std::vector<std::string>& env = {}) {
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("DISPLAY", display.c_str(), 1);
      enter();
      const int fd = open((root + "/" + log).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
      }
      for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    reaper.pids.push_back(pid);
    return pid;
  }

  // The session's own D-Bus, on the display (the services it starts on demand see it too);
  // false when it did not start.
  bool start_bus() {
    const pid_t pid = start_answering(
        {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address={fd}"}, bus,
        [this] {
          setenv("DISPLAY", display.c_str(), 1);
          enter();
          const int log = open((root + "/bus.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
          if (log >= 0) dup2(log, 2);
        });
    if (pid) reaper.pids.push_back(pid);
    return pid != 0;
  }

  std::string log(const std::string& name) const { return read_file(root + "/" + name); }

  Reaper reaper;
  std::string root, program, display, bus;

 private:
  // Everything in the folder becomes the session user's.
  void give_all() const {
    if (uid_ == getuid()) return;
    bool all = lchown(root.c_str(), uid_, gid_) == 0;
    std::error_code e;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, e))
      all = lchown(entry.path().c_str(), uid_, gid_) == 0 && all;
    EXPECT_TRUE(all) << "the session's folder could not be given to its user";
  }

  uid_t uid_ = 0;
  gid_t gid_ = 0;
};

// Waits up to timeout_ms for the condition, looking every 50 ms.
bool wait_until(const std::function<bool()>& done, int timeout_ms) {
  for (int waited = 0; waited <= timeout_ms; waited += 50) {
    if (done()) return true;
    usleep(50000);
  }
  return false;
}

// A horizontal run of exactly `length` pixels of the colour, with other colours at both ends.
struct PixelRun {
  int x = -1, y = -1;
};
PixelRun find_run(const Shot& s, uint32_t rgb, int length) {
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x + length <= s.width; ++x) {
      if (s.at(x, y) != rgb || (x > 0 && s.at(x - 1, y) == rgb)) continue;
      int end = x;
      while (end < s.width && s.at(end, y) == rgb) ++end;
      if (end - x == length) return {x, y};
      x = end;
    }
  return {};
}

// The top-level windows on the screen other than ours: the input method's candidate window.
std::vector<XWindowAttributes> other_windows(Display* d, ::Window ours) {
  std::vector<XWindowAttributes> found;
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return found;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (children[i] == ours || !XGetWindowAttributes(d, children[i], &a)) continue;
    if (a.map_state == IsViewable && a.width > 20 && a.height > 20) found.push_back(a);
  }
  if (children) XFree(children);
  return found;
}

const char* method_name(Method m) { return m == Method::IBus ? "IBus" : "Fcitx5"; }
void PrintTo(Method m, std::ostream* os) { *os << method_name(m); }

class RealInputMethod : public ::testing::TestWithParam<Method> {};

TEST_P(RealInputMethod, MozcComposesTheLearnersNameAtTheFieldAndEscCancelsOnlyTheComposition) {
  const Method method = GetParam();
  const std::string name = method == Method::IBus ? "ibus" : "fcitx5";
  const std::string gone = missing(method);
  if (!gone.empty())
    GTEST_SKIP() << "not installed:" << gone << " (tools/setup.sh --tests installs "
                 << needs(method).packages << ")";
  // Helpers that leave their parents come back to this process, which ends them at the close.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  Session s;
  std::string why;
  if (!s.make(why)) GTEST_SKIP() << why;
  // A screen that holds the window twice over: the candidate window's place is scaled too.
  s.display = start_xvfb(s.reaper, "1600x1200", s.as_user());
  ASSERT_FALSE(s.display.empty()) << "Xvfb did not start";
  ASSERT_TRUE(s.start_bus()) << "the session's D-Bus did not start";

  // The input method, with Mozc ready and in hiragana.
  std::string im_module;
  if (method == Method::IBus) {
    s.start({"ibus-daemon", "--panel=disable", "--emoji-extension=disable"}, "input-method.log");
    // IBus answers and has taken Mozc as the engine of every field.
    const bool ready = wait_until(
        [&] {
          run_output({"ibus", "engine", "mozc-jp"}, s.display, s.as_user());
          return run_output({"ibus", "engine"}, s.display, s.as_user()) == "mozc-jp\n";
        },
        20000);
    ASSERT_TRUE(ready) << "IBus did not take Mozc:\n" << s.log("input-method.log");
    im_module = "SDL_IM_MODULE=ibus";
  } else {
    s.start({"fcitx5", "-D", "--disable=wayland,waylandim,kimpanel,notificationitem,clipboard"},
            "input-method.log");
    // Fcitx 5 has its name on the session's bus and knows Mozc from the profile. Asking Fcitx 5
    // itself before it has the name would have the bus start a second one.
    const bool ready = wait_until(
        [&] {
          return run_output({"dbus-send", "--session", "--print-reply",
                             "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus.NameHasOwner", "string:org.fcitx.Fcitx5"},
                            s.display, s.as_user())
                         .find("boolean true") != std::string::npos &&
                 run_output({"fcitx5-remote", "-m", "mozc"}, s.display, s.as_user()) == "mozc\n";
        },
        20000);
    ASSERT_TRUE(ready) << "Fcitx 5 did not start:\n" << s.log("input-method.log");
    im_module = "SDL_IM_MODULE=fcitx";
  }

  // The program, to the set prompt of learner 5 in slot 1.
  const std::string status_file = s.root + "/status";
  const pid_t program = s.start(
      {s.program, "--program", status_file}, "program.log",
      {im_module, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "PK_DRIVE_C=" + s.root + "/c"});
  Status now;
  auto shows = [&](const std::string& text) {
    return wait_until(
        [&] {
          now = read_status(status_file);
          return now.shows(text);
        },
        20000);
  };
  auto type = [&](const std::vector<std::string>& keys) { run_output(keys, s.display); };
  ASSERT_TRUE(shows(U(u8"あなたは"))) << "no grade entry:\n" << s.log("program.log");
  const ::Window w = wait_for_window(program, s.display, 10000);
  ASSERT_NE(w, 0u) << "no window appeared";
  // Without a window manager the keys go to the window under the pointer.
  type({"xdotool", "mousemove", "--window", std::to_string(w), "20", "20"});
  type({"xdotool", "type", "0"});
  ASSERT_TRUE(shows(U(u8"もくじ")));
  type({"xdotool", "key", "Return"});
  ASSERT_TRUE(shows(U(u8"あなたの ばんごうは")));
  type({"xdotool", "type", "5"});
  type({"xdotool", "key", "Return"});
  ASSERT_TRUE(shows(U(u8"88:名")));
  type({"xdotool", "type", "88"});
  type({"xdotool", "key", "Return"});

  // The name dialog, open with the input method.
  Display* d = XOpenDisplay(s.display.c_str());
  ASSERT_NE(d, nullptr);
  Shot shot;
  ASSERT_TRUE(wait_until(
      [&] {
        shot = screenshot(d, w);
        const int scale = std::max(1, shot.width / 640);
        return read_status(status_file).open && shot.count(0xC0C0C0) > 30000 * scale * scale;
      },
      20000))
      << "the name dialog did not open";
  const int scale = shot.width / 640;
  // ASSERT_EQ(scale, 2);
  const int closed = read_status(status_file).closed;

  auto compose = [&] {
    type({"xdotool", "type", "--delay", "40", "sakura"});
    return wait_until(
        [&] {
          now = read_status(status_file);
          return now.composition == U(u8"さくら");
        },
        10000);
  };
  // Esc ends a composition and leaves the dialog open.
  ASSERT_TRUE(compose()) << "composing: \"" << now.composition << "\"\n"
                         << s.log("input-method.log");
  type({"xdotool", "key", "Escape"});
  ASSERT_TRUE(wait_until([&] { return read_status(status_file).composition.empty(); }, 10000));

  // Composed again: さくら stands in the field, underlined in the composition's blue, and the
  // candidate window stands under the field.
  ASSERT_TRUE(compose()) << "composing again: \"" << now.composition << "\"";
  EXPECT_EQ(read_status(status_file).closed, closed) << "Esc closed the dialog";
  // Three full-width characters of the dialog's 16-pixel font, with the field's white at both
  // ends of the line under them.
  PixelRun underline;
  ASSERT_TRUE(wait_until(
      [&] {
        shot = screenshot(d, w);
        underline = find_run(shot, 0x0000FF, 3 * 16 * scale);
        return underline.x > 0;
      },
      5000))
      << "the composition is not on the screen";
  EXPECT_EQ(shot.at(underline.x - 1, underline.y), 0xFFFFFFu);
  EXPECT_EQ(shot.at(underline.x + 3 * 16 * scale, underline.y), 0xFFFFFFu);
  int wx = 0, wy = 0;
  ::Window child = 0;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &wx, &wy, &child);
  const int field_left = wx + underline.x - 5 * scale;
  const int field_bottom = wy + underline.y + 3 * scale;
  std::vector<XWindowAttributes> candidates;
  wait_until(
      [&] {
        candidates = other_windows(d, w);
        return !candidates.empty();
      },
      5000);
  save_png(screenshot(d, DefaultRootWindow(d)),
           ::testing::TempDir() + "pk-ime-" + name + "-composing.png");
  ASSERT_FALSE(candidates.empty()) << "no candidate window:\n" << s.log("input-method.log");
  EXPECT_NEAR(candidates[0].x, field_left, 16);
  EXPECT_NEAR(candidates[0].y, field_bottom, 16);

  // Enter takes the composition into the field, Enter again is OK: the name is the learner's.
  type({"xdotool", "key", "Return"});
  ASSERT_TRUE(wait_until([&] { return read_status(status_file).composition.empty(); }, 10000));
  type({"xdotool", "key", "Return"});
  ASSERT_TRUE(wait_until(
      [&] {
        now = read_status(status_file);
        return !now.rows.empty() && now.rows[0].find(U(u8"[ さくら ]")) != std::string::npos;
      },
      10000))
      << "the start screen shows: " << (now.rows.empty() ? "" : now.rows[0]);
  XCloseDisplay(d);
  std::string record = std::string(2, '\0') + "さくら";
  record.resize(20, ' ');
  const std::string names = read_file(s.root + "/c/pk/name.RF");
  ASSERT_GE(names.size(), 5u * 20);
  EXPECT_EQ(names.substr(4 * 20, 20), record);
}

INSTANTIATE_TEST_SUITE_P(Methods, RealInputMethod, ::testing::Values(Method::IBus, Method::Fcitx5),
                         [](const ::testing::TestParamInfo<Method>& p) {
                           return method_name(p.param);
                         });

}  // namespace
}  // namespace pk

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--program") == 0) return pk::program_child(argv[2]);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

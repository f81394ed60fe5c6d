// What the desktop window costs, under Xvfb on the x11 video driver: the time from a process's
// start to the program's first frame and to its grade entry waiting for a key, phase by phase (the
// medians of several starts), and to a bare window's first text; the processor time while an
// answer field waits with the countdown of a timed challenge, while a clock's hands wait for an
// arrow key and while a measuring cup or the fraction grid waits for one; and the resident memory
// when the program waits at its grade entry. It starts its own Xvfb on a free display (and a
// session bus, where there is none) and itself as the window program for each figure. Run by
// hand: bench_window [starts [idle seconds]].
#include <SDL.h>
#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "drill_common/pkw.h"
#include "main/program.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/program_end.h"
#include "platform/screen.h"
#include "platform/sdl_backend.h"
#include "platform/start_phases.h"
#include "state/shared_state.h"
#include "units/fractions/cup_tape_kit.h"
#include "units/fractions/fraction_grid.h"
#include "units/measure/clock_styles.h"

// After everything else: it brings Xlib.
#include "tests/platform/xvfb_session.h"

namespace {

double now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

template <typename T>
bool send(int fd, const T& value) {
  return write(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

// --- the window programs -------------------------------------------------------------------

// A bare window: its size, the font and a first text, the floor under the program's own start.
int startup_child(int fd) {
  pk::SdlBackend backend;
  pk::set_backend(&backend);
  pk::set_window_size(639, 479);
  pk::set_ime_mode(2);
  pk::set_font_size(32);
  pk::clear_screen();
  pk::locate_cursor(4, 4);
  pk::print_text("ポモリカ");
  pk::present_frame();
  const double shown = now_ms();
  pk::set_backend(nullptr);
  return send(fd, shown) ? 0 : 1;
}

// The idle is measured from one second after the field opened (its drawing is done by then) to
// the answer; both ends are taken on SDL's timer thread.
double cpu_start = 0, wall_start = 0, cpu_end = 0, wall_end = 0;

Uint32 start_measuring(Uint32, void*) {
  cpu_start = cpu_seconds();
  wall_start = now_ms() / 1e3;
  return 0;
}

void press(SDL_Scancode sc, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = sym;
  SDL_PushEvent(&e);
}

// Answers "7" and Enter when the waiting time is up.
Uint32 answer(Uint32, void*) {
  cpu_end = cpu_seconds();
  wall_end = now_ms() / 1e3;
  press(SDL_SCANCODE_7, SDLK_7);
  press(SDL_SCANCODE_RETURN, SDLK_RETURN);
  return 0;
}

// The window program's drill window: the desktop backend in force, SDL's timer, the drill's size
// and font, the screen cleared.
void open_drill_window(pk::SdlBackend& backend) {
  pk::set_backend(&backend);
  SDL_InitSubSystem(SDL_INIT_TIMER);
  pk::set_window_size(639, 479);
  pk::set_font_size(32);
  pk::clear_screen();
}

// An answer field (IN0) of a timed challenge (SessionMode "AT33"), whose countdown is redrawn
// once a second, waits `seconds` for a key.
int idle_child(int seconds, int fd) {
  pk::SdlBackend backend;
  open_drill_window(backend);
  pk::locate_cursor(4, 4);
  pk::print_text("3 + 4 =", pk::kSemi);
  pk::present_frame();
  pk::shared.RunStart = static_cast<float>(pk::timer_seconds());
  pk::shared.RunTimeLimit = 120;
  pk::shared.SessionMode = "AT33";
  SDL_AddTimer(1000, start_measuring, nullptr);
  SDL_AddTimer(static_cast<Uint32>(1000 + seconds * 1000), answer, nullptr);
  pk::IN0(12, 4, 2, "");
  pk::set_backend(nullptr);
  return send(fd, cpu_end - cpu_start) && send(fd, wall_end - wall_start) ? 0 : 1;
}

// The hands of a setting question (TOKEI2's clock) wait `seconds` for a key; the loop shows no
// time, so nothing is redrawn while it waits.
int idle_hands_child(int seconds, int fd) {
  pk::SdlBackend backend;
  open_drill_window(backend);
  pk::measure::Clock clock(pk::measure::kTokei2Clock);
  clock.face();
  clock.start_setting(0);
  pk::present_frame();
  SDL_AddTimer(1000, start_measuring, nullptr);
  SDL_AddTimer(static_cast<Uint32>(1000 + seconds * 1000), answer, nullptr);
  int minutes = 0;
  clock.take_keys(minutes, 1440);  // "7" is ignored, Enter ends it
  pk::set_backend(nullptr);
  return send(fd, cpu_end - cpu_start) && send(fd, wall_end - wall_start) ? 0 : 1;
}

// The empty measuring cup of BUNSU41 waits `seconds` for Up, Down or a confirming key (CupFill,
// the unit's own key loop); nothing is redrawn while it waits.
int idle_cup_child(int seconds, int fd) {
  pk::SdlBackend backend;
  open_drill_window(backend);
  pk::fractions::CupTapeRun kit({});
  kit.show_cup(kit.empty_cup(), 440, 80);
  pk::present_frame();
  SDL_AddTimer(1000, start_measuring, nullptr);
  SDL_AddTimer(static_cast<Uint32>(1000 + seconds * 1000), answer, nullptr);
  int level = 0;
  kit.cup_fill(4, level);  // "7" confirms
  pk::set_backend(nullptr);
  return send(fd, cpu_end - cpu_start) && send(fd, wall_end - wall_start) ? 0 : 1;
}

// The fraction grid of the multiplication unit waits `seconds` for a key in its field (its own key
// loop; nothing is redrawn while it waits).
int idle_grid_child(int seconds, int fd) {
  pk::SdlBackend backend;
  open_drill_window(backend);
  pk::fractions::FractionGrid grid({});
  grid.place(4, 3, 3);
  grid.start(1, 2, 4);
  pk::present_frame();
  SDL_AddTimer(1000, start_measuring, nullptr);
  SDL_AddTimer(static_cast<Uint32>(1000 + seconds * 1000), answer, nullptr);
  grid.run();  // "7", then Enter
  pk::set_backend(nullptr);
  return send(fd, cpu_end - cpu_start) && send(fd, wall_end - wall_start) ? 0 : 1;
}

// Resident kB of the whole process and of OpenGL, Mesa's drivers and LLVM in it.
void resident_kb(long& all, long& graphics) {
  all = graphics = 0;
  std::ifstream smaps("/proc/self/smaps");
  static const char* const kGraphics[] = {"libGL",      "libEGL",  "libglapi", "libLLVM",
                                          "libgallium", "_dri.so", "libvulkan"};
  bool in_graphics = false;
  for (std::string line; std::getline(smaps, line);) {
    const std::string first = line.substr(0, line.find(' '));
    if (first.empty()) continue;
    if (first.back() != ':') {  // a mapping's header: "start-end perms offset dev inode path"
      in_graphics = false;
      for (const char* name : kGraphics) in_graphics |= line.find(name) != std::string::npos;
    } else if (first == "Rss:") {
      const long kb = std::atol(line.c_str() + 4);
      all += kb;
      if (in_graphics) graphics += kb;
    }
  }
}

// The desktop backend that reports the memory at the first wait for a key, which on a computer
// whose settings file names a grade and class is the grade entry, and ends the process there.
class GradeEntryProbe : public pk::SdlBackend {
 public:
  explicit GradeEntryProbe(int fd) : fd_(fd) {}
  void wait_events(int ms, Waiting why) override {
    if (why == Waiting::ForInput) {
      long all = 0, graphics = 0;
      resident_kb(all, graphics);
      _exit(send(fd_, all) && send(fd_, graphics) ? 0 : 1);
    }
    SdlBackend::wait_events(ms, why);
  }

 private:
  int fd_;
};

int grade_entry_child(int fd) {
  GradeEntryProbe backend(fd);
  pk::set_backend(&backend);
  return pk::run_program(pk::program_main);
}

// The desktop backend that sends the start's phase marks, one "ms<TAB>name" line each, at the
// first wait for a key (the grade entry) and ends the process there.
class StartProbe : public pk::SdlBackend {
 public:
  explicit StartProbe(int fd) : fd_(fd) {}
  void wait_events(int ms, Waiting why) override {
    if (why == Waiting::ForInput) {
      pk::mark_phase("grade entry, up to its first wait for a key");
      std::string lines;
      for (const pk::PhaseMark& m : pk::phase_marks()) {
        char ms_text[32];
        std::snprintf(ms_text, sizeof ms_text, "%.3f\t", m.ms);
        lines += ms_text + std::string(m.name) + "\n";
      }
      _exit(write(fd_, lines.data(), lines.size()) == static_cast<ssize_t>(lines.size()) ? 0 : 1);
    }
    SdlBackend::wait_events(ms, why);
  }

 private:
  int fd_;
};

// The program's own start, on the drive the bench made, up to the grade entry.
int program_start_child(int fd) {
  pk::mark_phase("process start, dynamic loading");
  StartProbe backend(fd);
  pk::set_backend(&backend);
  return pk::run_program(pk::program_main);
}

// --- the bench -------------------------------------------------------------------------------

// Runs this program as the window program `mode` with the pipe's write end as its last argument;
// returns what it wrote (empty when it wrote nothing).
std::string run_child(const char* self, std::vector<std::string> args) {
  int fds[2];
  if (pipe(fds) != 0) return "";
  args.push_back(std::to_string(fds[1]));
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::vector<char*> argv{const_cast<char*>(self)};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buf[64];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  return out;
}

template <typename T>
T take(const std::string& bytes, size_t index) {
  T v{};
  std::memcpy(&v, bytes.data() + index * sizeof v, sizeof v);
  return v;
}

// A desktop has a session bus, which SDL joins for the input method: one of the bench's own
// where none is given (without one, D-Bus would start one for every window program).
void join_a_session_bus(pk::Reaper& reaper) {
  if (getenv("DBUS_SESSION_BUS_ADDRESS")) return;
  std::string bus;
  const pid_t pid = pk::start_answering(
      {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address={fd}"}, bus, [] {
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, 2);
      });
  if (!pid) return;
  reaper.pids.push_back(pid);
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
}

// A drive C with the settings of grade 1 class 1 and, when the build has made them, the sounds.
std::string make_drive(const char* self) {
  char dir[] = "/tmp/pk-bench-XXXXXX";
  if (!mkdtemp(dir)) return "";
  const std::string pk = std::string(dir) + "/pk";
  mkdir(pk.c_str(), 0755);
  mkdir((pk + "/box").c_str(), 0755);
  std::ofstream(pk + "/menu.ini", std::ios::binary)
      << "[基本設定]\r\n01記録=c:\\pk\r\n02問題=c:\\pk\r\n03年=1\r\n04組=1\r\n05組mx=20\r\n"
         "06番=\r\n[動作設定]\r\n01個人名=るぴなさん\r\n02[学習年]=1\r\n"
         "03単元No=1  1  21 41 61 81 101\r\n07目次[有,無,選]=目次有\r\n";
  std::string share = self;
  share = share.substr(0, share.rfind('/') + 1) + "share/pomorika/box/";
  for (const char* name : {"bu.wav", "pi.wav", "pinpon.wav"}) {
    std::ifstream in(share + name, std::ios::binary);
    if (in) std::ofstream(pk + "/box/" + name, std::ios::binary) << in.rdbuf();
  }
  return dir;
}

struct Mark {
  double ms;
  std::string name;
};

std::vector<Mark> parse_marks(const std::string& text) {
  std::vector<Mark> marks;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) marks.push_back({std::atof(line.c_str()), line.substr(tab + 1)});
  }
  return marks;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Starts the program once to fill the caches a first start leaves (as a pupil's first lesson
// does), then `starts` times, and prints the median of each phase (from the mark before it, the
// first from the process start), then the medians to the first frame and to the grade entry;
// false when no start reached the grade entry.
bool report_program_start(const char* self, int starts) {
  std::vector<std::string> order;
  std::map<std::string, std::vector<double>> phases;
  std::vector<double> first_frame, grade_entry;
  {
    const double start = now_ms();
    const std::vector<Mark> marks = parse_marks(run_child(self, {"--program-start"}));
    for (const Mark& m : marks)
      if (m.name == "first present")
        std::printf("the first start, with no caches yet: first frame after %.1f ms\n",
                    m.ms - start);
  }
  for (int i = 0; i < starts; ++i) {
    const double start = now_ms();
    const std::vector<Mark> marks = parse_marks(run_child(self, {"--program-start"}));
    if (marks.empty()) continue;
    double before = start;
    for (const Mark& m : marks) {
      if (!phases.count(m.name)) order.push_back(m.name);
      phases[m.name].push_back(m.ms - before);
      before = m.ms;
      if (m.name == "first present") first_frame.push_back(m.ms - start);
    }
    grade_entry.push_back(marks.back().ms - start);
  }
  if (grade_entry.empty()) {
    std::printf("the program's start: no start reached the grade entry\n");
    return false;
  }
  std::printf(
      "the program's start, phase by phase (median ms over %zu starts, each from the mark "
      "before it):\n",
      grade_entry.size());
  for (const std::string& name : order)
    std::printf("  %-48s %7.2f%s\n", name.c_str(), median(phases[name]),
                phases[name].size() == grade_entry.size() ? "" : "  (not in every start)");
  std::sort(first_frame.begin(), first_frame.end());
  if (!first_frame.empty())
    std::printf("start to first frame: median %.1f ms (best %.1f, worst %.1f, %zu starts)\n",
                first_frame[first_frame.size() / 2], first_frame.front(), first_frame.back(),
                first_frame.size());
  std::printf("start to the grade entry waiting for a key: median %.1f ms\n", median(grade_entry));
  return !first_frame.empty();
}

// Removes a folder the bench made, with everything in it.
void remove_tree(const std::string& dir) {
  nftw(
      dir.c_str(),
      [](const char* path, const struct stat*, int, FTW*) {
        std::remove(path);
        return 0;
      },
      16, FTW_DEPTH | FTW_PHYS);
}

// A pupil's workstation runs the program as an ordinary user, and libX11 keeps no compiled
// compose table for root: run as root, the bench goes on as nobody, with a fresh home of its own.
// Returns that home ("" when nothing changed).
std::string run_as_an_ordinary_user() {
  if (geteuid() != 0) return "";
  const passwd* nobody = getpwnam("nobody");
  char home[] = "/tmp/pk-bench-home-XXXXXX";
  if (!nobody || !mkdtemp(home) || chown(home, nobody->pw_uid, nobody->pw_gid) != 0 ||
      setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) {
    std::fprintf(stderr, "bench_window: goes on as root\n");
    return "";
  }
  setenv("HOME", home, 1);
  for (const char* name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XAUTHORITY"})
    unsetenv(name);
  std::printf("as nobody, in a fresh home (%s)\n", home);
  return home;
}

// Runs the window program `mode` for `seconds` of waiting and prints the share of a core it took;
// false when it measured nothing.
bool report_idle(const char* self, const char* mode, int seconds, const char* what) {
  const std::string idle = run_child(self, {mode, std::to_string(seconds)});
  if (idle.size() != 2 * sizeof(double) || take<double>(idle, 1) <= 0) {
    std::printf("idle %s: not measured\n", what);
    return false;
  }
  const double cpu = take<double>(idle, 0), wall = take<double>(idle, 1);
  std::printf("idle %s: %.3f %% of one core (%.3f CPU s in %.1f s)\n", what, cpu * 100 / wall, cpu,
              wall);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--startup") == 0) return startup_child(atoi(argv[2]));
  if (argc == 4 && std::strcmp(argv[1], "--idle") == 0)
    return idle_child(atoi(argv[2]), atoi(argv[3]));
  if (argc == 4 && std::strcmp(argv[1], "--idle-hands") == 0)
    return idle_hands_child(atoi(argv[2]), atoi(argv[3]));
  if (argc == 4 && std::strcmp(argv[1], "--idle-cup") == 0)
    return idle_cup_child(atoi(argv[2]), atoi(argv[3]));
  if (argc == 4 && std::strcmp(argv[1], "--idle-grid") == 0)
    return idle_grid_child(atoi(argv[2]), atoi(argv[3]));
  if (argc == 3 && std::strcmp(argv[1], "--grade-entry") == 0)
    return grade_entry_child(atoi(argv[2]));
  if (argc == 3 && std::strcmp(argv[1], "--program-start") == 0)
    return program_start_child(atoi(argv[2]));

  const int starts = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
  const int idle_seconds = argc > 2 ? std::max(1, atoi(argv[2])) : 10;
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  const std::string home = run_as_an_ordinary_user();
  pk::Reaper reaper;
  const std::string display = pk::start_xvfb(reaper, "1024x768");
  if (display.empty()) {
    std::fprintf(stderr, "bench_window: Xvfb did not start\n");
    return 1;
  }
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  join_a_session_bus(reaper);
  // A desktop always has clients of its X server (the window manager, the panel). Without one,
  // the server resets itself whenever its last client leaves, and the next start would wait for
  // that: the bench stays connected, as a desktop does.
  Display* desktop = XOpenDisplay(display.c_str());
  int status = 0;

  const std::string drive = make_drive(self);
  setenv("PK_DRIVE_C", drive.c_str(), 1);
  if (!report_program_start(self, starts)) status = 1;

  std::vector<double> ms;
  for (int i = 0; i < starts; ++i) {
    const double start = now_ms();
    const std::string shown = run_child(self, {"--startup"});
    if (shown.size() == sizeof(double)) ms.push_back(take<double>(shown, 0) - start);
  }
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) {
    std::printf("a bare window's first text: no start presented a frame\n");
    status = 1;
  } else {
    std::printf("a bare window's first text: median %.1f ms (best %.1f, worst %.1f, %zu starts)\n",
                ms[ms.size() / 2], ms.front(), ms.back(), ms.size());
  }

  if (!report_idle(self, "--idle", idle_seconds, "at an answer field with the countdown"))
    status = 1;
  if (!report_idle(self, "--idle-hands", idle_seconds, "while a clock's hands wait for a key"))
    status = 1;
  if (!report_idle(self, "--idle-cup", idle_seconds, "while a measuring cup waits for a key"))
    status = 1;
  if (!report_idle(self, "--idle-grid", idle_seconds, "while the fraction grid waits for a key"))
    status = 1;

  const std::string memory = run_child(self, {"--grade-entry"});
  if (memory.size() == 2 * sizeof(long)) {
    std::printf(
        "resident memory at the grade entry: %.1f MB (%.1f MB of it OpenGL, Mesa and LLVM)\n",
        static_cast<double>(take<long>(memory, 0)) / 1024,
        static_cast<double>(take<long>(memory, 1)) / 1024);
  } else {
    std::printf("resident memory at the grade entry: not measured\n");
    status = 1;
  }
  remove_tree(drive);
  if (desktop) XCloseDisplay(desktop);
  if (!home.empty()) remove_tree(home);
  return status;
}

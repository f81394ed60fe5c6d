// What a drill costs while its own key loop waits, under Xvfb on the x11 video driver: the
// processor time while BUNSU41's cup (CupFill) waits for Up, Down or a confirming key, beside the
// same figure for a plain answer field (IN0) on the same screen. Each figure is taken in a window
// program of its own, from one second after the wait began to the key that ends it. Run by hand:
// bench_cup_fill [idle seconds].
#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "drill_common/pkw.h"
#include "platform/events.h"
#include "platform/screen.h"
#include "platform/sdl_backend.h"
#include "state/shared_state.h"
#include "units/fractions/cup_tape_kit.h"

// After everything else: it brings Xlib.
#include "tests/platform/xvfb_session.h"

namespace {

double now_s() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double cpu_start = 0, wall_start = 0, cpu_end = 0, wall_end = 0;

Uint32 start_measuring(Uint32, void*) {
  cpu_start = cpu_seconds();
  wall_start = now_s();
  return 0;
}

// Enter, when the waiting time is up (the field takes a digit first).
Uint32 answer(Uint32, void* field) {
  cpu_end = cpu_seconds();
  wall_end = now_s();
  auto press = [](SDL_Scancode sc, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
  };
  if (field) press(SDL_SCANCODE_7, SDLK_7);
  press(SDL_SCANCODE_RETURN, SDLK_RETURN);
  return 0;
}

// The window program: row 3's screen of BUNSU41, then the cup or a field waits `seconds`.
int idle_child(bool cup, int seconds, int fd) {
  pk::SdlBackend backend;
  pk::set_backend(&backend);
  SDL_InitSubSystem(SDL_INIT_TIMER);
  pk::set_window_size(639, 479);
  pk::set_font_size(32);
  pk::clear_screen();
  pk::shared.SessionMode = "";
  pk::fractions::CupTapeRun kit({});
  kit.show_cup(kit.empty_cup(), 440, 80);
  pk::locate_cursor(9, 3);
  pk::print_text("キーで", pk::kSemi);
  pk::present_frame();
  SDL_AddTimer(1000, start_measuring, nullptr);
  SDL_AddTimer(static_cast<Uint32>(1000 + seconds * 1000), answer, cup ? nullptr : &kit);
  if (cup) {
    int level = 0;
    kit.cup_fill(4, level);
  } else {
    pk::IN0(20, 3, 2, "");
  }
  pk::set_backend(nullptr);
  const double figures[2] = {cpu_end - cpu_start, wall_end - wall_start};
  return write(fd, figures, sizeof figures) == static_cast<ssize_t>(sizeof figures) ? 0 : 1;
}

// Runs this program as a window program; true with its two figures.
bool measure(const char* self, bool cup, int seconds, double& cpu, double& wall) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string mode = cup ? "--cup" : "--field", secs = std::to_string(seconds),
                out = std::to_string(fds[1]);
    char* argv[] = {const_cast<char*>(self), mode.data(), secs.data(), out.data(), nullptr};
    execv("/proc/self/exe", argv);
    _exit(127);
  }
  close(fds[1]);
  double figures[2] = {0, 0};
  const bool got = read(fds[0], figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  cpu = figures[0];
  wall = figures[1];
  return got && wall > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && (std::strcmp(argv[1], "--cup") == 0 || std::strcmp(argv[1], "--field") == 0))
    return idle_child(std::strcmp(argv[1], "--cup") == 0, atoi(argv[2]), atoi(argv[3]));
  const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  pk::Reaper reaper;
  const std::string display = pk::start_xvfb(reaper, "1024x768");
  if (display.empty()) {
    std::fprintf(stderr, "bench_cup_fill: Xvfb did not start\n");
    return 1;
  }
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  int status = 0;
  for (const bool cup : {false, true}) {
    double cpu = 0, wall = 0;
    const char* what = cup ? "the cup (CupFill) waiting for a key" : "an answer field (IN0)";
    if (measure(self, cup, seconds, cpu, wall)) {
      std::printf("idle at %s: %.3f %% of one core (%.3f CPU s in %.1f s)\n", what,
                  cpu * 100 / wall, cpu, wall);
    } else {
      std::printf("idle at %s: not measured\n", what);
      status = 1;
    }
  }
  return status;
}

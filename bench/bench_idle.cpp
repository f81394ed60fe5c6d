// What the desktop build costs while a pupil thinks: CPU time used while an answer field (IN0)
// waits 10 s for a key, on the SDL backend; with "timer", as in a timed challenge, whose
// countdown (SessionMode "AT33") is redrawn once a second. The offscreen
// video driver unless SDL_VIDEODRIVER says otherwise. Run by hand: bench_idle [seconds [timer]].
#include <SDL.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <string>

#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/screen.h"
#include "platform/sdl_backend.h"
#include "state/shared_state.h"

namespace {

double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double wall_seconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void press(SDL_Scancode sc, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = sym;
  SDL_PushEvent(&e);
}

// The waiting is measured from one second after the field opened (its drawing is done by then)
// to the answer; both are taken on SDL's timer thread.
double cpu_start = 0, wall_start = 0, cpu_end = 0, wall_end = 0;

Uint32 start_measuring(Uint32, void*) {
  cpu_start = cpu_seconds();
  wall_start = wall_seconds();
  return 0;
}

// Answers "7" and Enter when the waiting time is up.
Uint32 answer(Uint32, void*) {
  cpu_end = cpu_seconds();
  wall_end = wall_seconds();
  press(SDL_SCANCODE_7, SDLK_7);
  press(SDL_SCANCODE_RETURN, SDLK_RETURN);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  pk::SdlBackend backend;
  pk::set_backend(&backend);
  SDL_InitSubSystem(SDL_INIT_TIMER);
  pk::set_window_size(639, 479);
  pk::set_font_size(32);
  pk::clear_screen();
  pk::locate_cursor(4, 4);
  pk::print_text("3 + 4 =", pk::kSemi);
  pk::present_frame();

  pk::shared.RunStart = static_cast<float>(pk::timer_seconds());
  pk::shared.RunTimeLimit = 120;
  const bool timer = argc > 2 && std::string(argv[2]) == "timer";
  if (timer) pk::shared.SessionMode = pk::kSessionChallenge;
  SDL_AddTimer(1000, start_measuring, nullptr);
  SDL_AddTimer(static_cast<Uint32>(1000 + seconds * 1000), answer, nullptr);
  pk::IN0(12, 4, 2, "");
  const double cpu = cpu_end - cpu_start, wall = wall_end - wall_start;
  std::printf(
      "idle at an answer field%s (%s driver): %.3f CPU s in %.1f s of waiting = %.3f CPU s per "
      "10 s (%.3f %% of one core)\n",
      timer ? " with the countdown" : "", SDL_GetCurrentVideoDriver(), cpu, wall, cpu * 10 / wall,
      cpu * 100 / wall);
  pk::set_backend(nullptr);
  return 0;
}

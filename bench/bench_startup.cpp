// Time from the start of a process to the first frame it presents in the SDL window: the bench
// starts itself as the child several times and takes the median. The offscreen video driver
// unless SDL_VIDEODRIVER says otherwise. Run by hand: bench_startup [runs].
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/screen.h"
#include "platform/sdl_backend.h"

namespace {

double now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// What the program does before its first frame: the window, its size, font and a first text.
int child(int fd) {
  pk::SdlBackend backend;
  pk::set_backend(&backend);
  pk::set_window_size(639, 479);
  pk::set_ime_mode(2);
  pk::set_font_size(32);
  pk::clear_screen();
  pk::locate_cursor(4, 4);
  pk::print_text("ポモリカ");
  pk::present_frame();
  const double t = now_ms();
  if (write(fd, &t, sizeof t) != sizeof t) return 1;
  pk::set_backend(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return child(atoi(argv[2]));
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    int fds[2];
    if (pipe(fds) != 0) return 1;
    const std::string fd = std::to_string(fds[1]);
    const double start = now_ms();
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      execl("/proc/self/exe", argv[0], "--child", fd.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    double shown = 0;
    const bool ok = read(fds[0], &shown, sizeof shown) == sizeof shown;
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    if (ok) ms.push_back(shown - start);
  }
  if (ms.empty()) {
    std::fprintf(stderr, "no run presented a frame\n");
    return 1;
  }
  std::sort(ms.begin(), ms.end());
  std::printf(
      "start to first frame (%s driver): median %.1f ms, best %.1f ms, worst %.1f ms, %zu runs\n",
      getenv("SDL_VIDEODRIVER"), ms[ms.size() / 2], ms.front(), ms.back(), ms.size());
  return 0;
}

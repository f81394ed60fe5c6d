// What the tests of the real window under Xvfb (and the window benchmark) share: the X server
// on a free display, the programs they run beside it (xdotool, a session bus), screenshots of a
// window, and the end of every process they started. Include it after every other header: Xlib's
// macros (None, Bool, Status) would break them.
#pragma once
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#undef None
#undef Bool
#undef Status

namespace pk {

inline bool have_program(const std::string& program) {
  const char* path = getenv("PATH");
  std::string dirs = path ? path : "";
  for (size_t start = 0; start <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Runs argv on the display and returns what it printed; in_child runs in the child before the
// program starts (its environment, its user).
inline std::string run_output(const std::vector<std::string>& argv, const std::string& display,
                              const std::function<void()>& in_child = {}) {
  int fds[2];
  if (pipe(fds) != 0) return "";
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    setenv("DISPLAY", display.c_str(), 1);
    // xdotool types the UTF-8 of its text only under a UTF-8 locale, which a login shell
    // without LANG does not give.
    setenv("LC_ALL", "C.UTF-8", 1);
    if (in_child) in_child();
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

// Ends the processes the test started, however it ends, the last started first: asked to end
// (Xvfb then takes its socket and lock file away), killed after a second.
struct Reaper {
  std::vector<pid_t> pids;
  ~Reaper() {
    for (auto p = pids.rbegin(); p != pids.rend(); ++p) {
      if (kill(*p, SIGTERM) != 0) continue;
      bool ended = false;
      for (int i = 0; i < 100 && !ended; ++i) {
        ended = waitpid(*p, nullptr, WNOHANG) == *p;
        if (!ended) usleep(10000);
      }
      if (ended) continue;
      kill(*p, SIGKILL);
      waitpid(*p, nullptr, 0);
    }
  }
};

// Starts a program that writes one line to the descriptor named in its arguments ("{fd}" stands
// for it), and reads that line: Xvfb its display number, dbus-daemon its address. Returns the
// pid, or 0 when no line came.
inline pid_t start_answering(std::vector<std::string> argv, std::string& line,
                             const std::function<void()>& in_child = {}) {
  int fds[2];
  if (pipe(fds) != 0) return 0;
  for (std::string& a : argv)
    if (const size_t at = a.find("{fd}"); at != std::string::npos)
      a.replace(at, 4, std::to_string(fds[1]));
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    if (in_child) in_child();
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(fds[1]);
  line.clear();
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') line += c;
  close(fds[0]);
  if (line.empty()) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return 0;
  }
  return pid;
}

// Starts Xvfb with one screen of the given size ("1024x768") on a display it picks itself;
// returns ":N", or "" when it did not start.
inline std::string start_xvfb(Reaper& reaper, const std::string& size,
                              const std::function<void()>& in_child = {}) {
  std::string number;
  const pid_t pid = start_answering(
      {"Xvfb", "-displayfd", "{fd}", "-screen", "0", size + "x24", "-nolisten", "tcp"}, number,
      in_child);
  if (!pid) return "";
  reaper.pids.push_back(pid);
  return ":" + number;
}

struct Shot {
  int width = 0, height = 0;
  std::vector<uint32_t> px;  // 0xRRGGBB
  uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
  int count(uint32_t rgb) const {
    int n = 0;
    for (uint32_t p : px) n += p == rgb;
    return n;
  }
};

// The window's pixels, or the root window's (the whole screen) for w = root.
inline Shot screenshot(Display* d, ::Window w) {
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

// Kept for a person to look at.
inline bool save_png(const Shot& s, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(s.width), static_cast<png_uint_32>(s.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(s.width) * 3);
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      const uint32_t p = s.at(x, y);
      row[3 * x] = static_cast<png_byte>(p >> 16);
      row[3 * x + 1] = static_cast<png_byte>(p >> 8);
      row[3 * x + 2] = static_cast<png_byte>(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

// The visible window of the process, waited for up to timeout_ms; 0 when none appeared.
inline ::Window wait_for_window(pid_t pid, const std::string& display, int timeout_ms) {
  for (int waited = 0; waited < timeout_ms; waited += 50) {
    const std::string id =
        run_output({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)}, display);
    if (!id.empty()) return static_cast<::Window>(std::stoul(id));
    usleep(50000);
  }
  return 0;
}

}  // namespace pk

// The backend without a window: scripted keys, input-method text and mouse events, time that
// passes only on the virtual clock (by pauses, empty polls and sounds), frame capture to PNG, the
// text grid as UTF-8 lines, and logs of what would have left the program (help, print jobs,
// sounds played).
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"

namespace pk {

class HeadlessBackend : public Backend {
 public:
  // --- scripted input ---
  // Ready at once (as if typed before the program asked).
  void queue(InputEvent e);
  // Arrives when the clock reaches local_ms (a pause that spans it collects it).
  void queue_at(int64_t local_ms, InputEvent e);
  // Arrives when the program next waits for input (not during a pause).
  void queue_on_wait(InputEvent e);
  // Each character of a cp932 text as one key.
  void queue_keys(const std::string& cp932);
  bool has_scripted_input() const;

  // Called whenever the program waits for input with nothing scripted left ready; it may queue
  // more. pk-replay feeds its script from here.
  std::function<void()> on_idle;
  // Without on_idle, a program that waits this long for input that no one scripted fails
  // (std::runtime_error) instead of waiting for ever.
  int64_t idle_limit_ms = 3600 * 1000;

  // --- what the program did ---
  int presents = 0;
  int presented_width = 0;
  int presented_height = 0;
  bool text_input_active = false;
  int text_input_rect[4] = {0, 0, 0, 0};
  // Help and print requests in order, UTF-8 lines:
  //   show_help "<file>" <command> "<keyword>"    print "<pdf on the host>" "<title>"
  std::vector<std::string> requests;
  struct Segment {
    int64_t from_ms;
    int64_t to_ms;
  };
  std::vector<Segment> played;  // wave segments, in order
  int beeps = 0;

  // --- Backend ---
  void present(const Canvas& canvas, const std::array<Rgb, 16>& palette, int width,
               int height) override;
  void poll_events(std::vector<InputEvent>& out) override;
  void wait_events(int ms, Waiting why) override;
  void start_text_input(int x, int y, int width, int height) override;
  void stop_text_input() override;
  void show_help(const std::string& file, int command, const std::string& keyword) override;
  void play_wave(const WaveData& wave, int64_t from_ms, int64_t to_ms) override;
  void beep() override;
  bool submit_print_job(const std::string& pdf_path, const std::string& title) override;

 private:
  struct Timed {
    int64_t at;
    InputEvent e;
  };
  std::deque<InputEvent> ready_;
  std::deque<Timed> timed_;  // kept in order of time
  std::deque<InputEvent> on_wait_;
  int64_t idle_ms_ = 0;  // waited for input since something was last delivered
  void release_due();
};

// Keys as a replay script names them: UTF-8 text, each character one key, with <Enter> <Esc>
// <BS> <Left> <Right> <Up> <Down> <F1> for the special keys (a "<" that starts no such name is
// itself). Throws std::invalid_argument on an unknown <Name> or text cp932 cannot hold.
std::vector<InputEvent> script_keys(const std::string& utf8);

InputEvent key_event(const std::string& cp932);
InputEvent text_event(const std::string& utf8);
InputEvent mouse_event(EventKind kind, int x, int y);

// The window's visible part as a palette PNG; false when it cannot be written.
bool write_window_png(const std::string& path);
// The window's text grid, one UTF-8 line per row, blanks for empty cells.
std::vector<std::string> window_text_lines();

// A fresh headless run for a test: a virtual clock at a time of day, a new headless backend in
// force, the window, events and sound log back to start. Restores the real clock and the default
// backend when it ends.
class HeadlessSession {
 public:
  explicit HeadlessSession(int hours = 9, int minutes = 0, int seconds = 0);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  VirtualClock clock;
  HeadlessBackend backend;
};

}  // namespace pk

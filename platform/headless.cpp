#include "platform/headless.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/events.h"
#include "platform/png_write.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"

namespace pk {

namespace {

HeadlessBackend& default_backend() {
  static HeadlessBackend b;
  return b;
}
Backend* current_backend = nullptr;

std::string quoted(const std::string& cp932) { return "\"" + cp932_to_utf8(cp932) + "\""; }

}  // namespace

Backend& backend() { return current_backend ? *current_backend : default_backend(); }
void set_backend(Backend* b) { current_backend = b; }

void HeadlessBackend::queue(InputEvent e) { ready_.push_back(std::move(e)); }

void HeadlessBackend::queue_at(int64_t local_ms, InputEvent e) {
  auto it = timed_.begin();
  while (it != timed_.end() && it->at <= local_ms) ++it;
  timed_.insert(it, Timed{local_ms, std::move(e)});
}

void HeadlessBackend::queue_on_wait(InputEvent e) { on_wait_.push_back(std::move(e)); }

void HeadlessBackend::queue_keys(const std::string& cp932) {
  for (size_t i = 0; i < cp932.size();) {
    const size_t n =
        is_lead_byte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size() ? 2 : 1;
    queue(key_event(cp932.substr(i, n)));
    i += n;
  }
}

bool HeadlessBackend::has_scripted_input() const {
  return !ready_.empty() || !timed_.empty() || !on_wait_.empty();
}

void HeadlessBackend::release_due() {
  const int64_t now = clock().local_ms();
  while (!timed_.empty() && timed_.front().at <= now) {
    ready_.push_back(std::move(timed_.front().e));
    timed_.pop_front();
  }
}

void HeadlessBackend::present(const Canvas&, const std::array<Rgb, 16>&, int width, int height) {
  ++presents;
  presented_width = width;
  presented_height = height;
}

void HeadlessBackend::poll_events(std::vector<InputEvent>& out) {
  release_due();
  if (!ready_.empty()) idle_ms_ = 0;
  for (InputEvent& e : ready_) out.push_back(std::move(e));
  ready_.clear();
}

void HeadlessBackend::wait_events(int ms, Waiting why) {
  const bool for_input = why == Waiting::ForInput;
  release_due();
  if (!ready_.empty()) return;
  if (for_input) {
    if (!on_wait_.empty()) {
      for (InputEvent& e : on_wait_) ready_.push_back(std::move(e));
      on_wait_.clear();
      return;
    }
    if (on_idle) {
      on_idle();
      release_due();
      if (!ready_.empty() || !on_wait_.empty()) return;
    }
  }
  int64_t step = ms;
  if (!timed_.empty()) step = std::min(step, timed_.front().at - clock().local_ms());
  if (for_input && !on_idle && timed_.empty() && (idle_ms_ += step) > idle_limit_ms)
    throw std::runtime_error("headless: the program waits for input that nothing scripted");
  clock().sleep_ms(step);
}

void HeadlessBackend::start_text_input(int x, int y, int width, int height) {
  text_input_active = true;
  text_input_rect[0] = x;
  text_input_rect[1] = y;
  text_input_rect[2] = width;
  text_input_rect[3] = height;
}

void HeadlessBackend::stop_text_input() { text_input_active = false; }

void HeadlessBackend::show_help(const std::string& file, int command, const std::string& keyword) {
  requests.push_back("show_help " + quoted(file) + " " + std::to_string(command) + " " +
                     quoted(keyword));
}

void HeadlessBackend::play_wave(const WaveData&, int64_t from_ms, int64_t to_ms) {
  played.push_back({from_ms, to_ms});
  clock().sleep_ms(to_ms - from_ms);
}

void HeadlessBackend::beep() { ++beeps; }

bool HeadlessBackend::submit_print_job(const std::string& pdf_path, const std::string& title) {
  requests.push_back("print \"" + pdf_path + "\" " + quoted(title));
  return false;
}

InputEvent key_event(const std::string& cp932) { return InputEvent{EventKind::Key, cp932, 0, 0}; }
InputEvent text_event(const std::string& utf8) { return InputEvent{EventKind::Text, utf8, 0, 0}; }
InputEvent mouse_event(EventKind kind, int x, int y) { return InputEvent{kind, "", x, y}; }

std::vector<InputEvent> script_keys(const std::string& utf8) {
  static const struct {
    const char* name;
    int code;  // 0: F1
  } kNames[] = {{"Enter", 13}, {"Esc", 27}, {"BS", 8},    {"Left", 29},
                {"Right", 28}, {"Up", 30},  {"Down", 31}, {"F1", 0}};
  std::vector<InputEvent> keys;
  for (size_t i = 0; i < utf8.size();) {
    if (utf8[i] == '<') {
      size_t j = i + 1;
      while (j < utf8.size() && std::isalnum(static_cast<unsigned char>(utf8[j]))) ++j;
      if (j > i + 1 && j < utf8.size() && utf8[j] == '>') {
        const std::string name = utf8.substr(i + 1, j - i - 1);
        bool known = false;
        for (const auto& n : kNames) {
          if (name != n.name) continue;
          keys.push_back(n.code ? key_event(std::string(1, static_cast<char>(n.code)))
                                : InputEvent{EventKind::HelpKey, "", 0, 0});
          known = true;
        }
        if (!known) throw std::invalid_argument("unknown key <" + name + ">");
        i = j + 1;
        continue;
      }
    }
    // One UTF-8 character.
    size_t n = 1;
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    if (b >= 0xF0)
      n = 4;
    else if (b >= 0xE0)
      n = 3;
    else if (b >= 0xC0)
      n = 2;
    const std::string ch = utf8.substr(i, n);
    const std::string cp = utf8_to_cp932(ch);
    if (cp.empty() || cp.size() > 2) throw std::invalid_argument("no key for \"" + ch + "\"");
    keys.push_back(key_event(cp));
    i += n;
  }
  return keys;
}

bool write_window_png(const std::string& path) {
  const Window& w = window();
  return write_png(path, w.canvas, w.palette, w.visible_width, w.visible_height);
}

std::vector<std::string> window_text_lines() {
  int cols = 0, rows = 0;
  window_text_grid(&cols, &rows);
  std::vector<std::string> lines;
  for (int r = 0; r < rows; ++r) lines.push_back(cp932_to_utf8(window_text_row(r)));
  return lines;
}

HeadlessSession::HeadlessSession(int hours, int minutes, int seconds)
    : clock(VirtualClock::at_time_of_day(hours, minutes, seconds)) {
  set_clock(&clock);
  set_backend(&backend);
  window().reset();
  reset_events();
  reset_sound_log();
}

HeadlessSession::~HeadlessSession() {
  set_backend(nullptr);
  set_clock(nullptr);
  reset_events();
}

}  // namespace pk

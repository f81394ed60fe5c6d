#include "platform/events.h"

#include <deque>
#include <exception>
#include <map>
#include <new>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/input_box.h"
#include "platform/program_end.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace pk {

namespace {

struct Trap {
  EventHandler handler;
  bool on = false;
  bool running = false;  // its own events wait while it runs
};

struct EventState {
  std::deque<std::string> keys;     // what read_key hands out
  std::deque<InputEvent> trapped;   // mouse and F1 events not yet handled
  std::deque<InputEvent> dialog;    // raw events while a modal dialog owns the input
  std::map<int, Trap> mouse_traps;  // by event number 1, 2, 8
  Trap help_trap;                   // key trap 1 (F1)
  int mouse_x = 0;
  int mouse_y = 0;
  bool close_requested = false;
  int dialogs_open = 0;
  int ime_mode = 2;
  // What was last presented, so an unchanged frame is not sent again.
  const Backend* presented_to = nullptr;
  uint64_t presented_generation = 0;
  int presented_width = 0;
  int presented_height = 0;
  std::array<Rgb, 16> presented_palette{};
};

EventState& state() {
  static EventState s;
  return s;
}

// Splits cp932 text into characters, each one key.
void push_keys(const std::string& cp932) {
  for (size_t i = 0; i < cp932.size();) {
    const size_t n =
        is_lead_byte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size() ? 2 : 1;
    state().keys.push_back(cp932.substr(i, n));
    i += n;
  }
}

int mouse_event_number(EventKind k) {
  switch (k) {
    case EventKind::MouseMove:
      return 1;
    case EventKind::MouseDown:
      return 2;
    case EventKind::MouseDoubleClick:
      return 8;
    default:
      return 0;
  }
}

void collect() {
  std::vector<InputEvent> events;
  backend().poll_events(events);
  EventState& s = state();
  for (InputEvent& e : events) {
    if (e.kind == EventKind::Close) s.close_requested = true;
    if (s.dialogs_open > 0) {
      s.dialog.push_back(std::move(e));
      continue;
    }
    switch (e.kind) {
      case EventKind::Key:
        push_keys(e.text);
        break;
      case EventKind::Text:
        push_keys(utf8_to_cp932(e.text));
        break;
      case EventKind::MouseMove:
      case EventKind::MouseDown:
      case EventKind::MouseDoubleClick:
      case EventKind::HelpKey:
        s.trapped.push_back(std::move(e));
        break;
      case EventKind::Composition:
      case EventKind::Close:
        break;
    }
  }
}

Trap* trap_for(const InputEvent& e) {
  EventState& s = state();
  if (e.kind == EventKind::HelpKey) return &s.help_trap;
  auto it = s.mouse_traps.find(mouse_event_number(e.kind));
  return it == s.mouse_traps.end() ? nullptr : &it->second;
}

// Runs the handlers of the waiting events in order, skipping (and keeping) the events whose
// handler is running now, up to the second press.
bool dispatch() {
  EventState& s = state();
  bool ran = false;
  bool pressed = false;
  for (size_t i = 0; i < s.trapped.size();) {
    Trap* t = trap_for(s.trapped[i]);
    if (t && t->running) {
      ++i;
      continue;
    }
    // One press a poll: the program acts on what a press's handler left before the next press
    // counts (the two presses of a double click on a grade tab first show the grade's page,
    // then choose its slot). The second press and what came after it wait, in their order.
    const bool press = s.trapped[i].kind == EventKind::MouseDown ||
                       s.trapped[i].kind == EventKind::MouseDoubleClick;
    if (press && pressed) break;
    pressed = pressed || press;
    const InputEvent e = s.trapped[i];
    s.trapped.erase(s.trapped.begin() + static_cast<long>(i));
    if (e.kind == EventKind::MouseMove) {
      s.mouse_x = e.x;
      s.mouse_y = e.y;
    }
    if (!t || !t->on || !t->handler) continue;
    struct Running {
      Trap* t;
      ~Running() { t->running = false; }
    } guard{t};
    t->running = true;
    EventHandler h = t->handler;  // the handler may replace itself
    h();
    ran = true;
    i = 0;  // the handler may have pumped events of its own: start again from the front
  }
  return ran;
}

bool same_palette(const std::array<Rgb, 16>& a, const std::array<Rgb, 16>& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
  return true;
}

void throw_if_closed() {
  if (state().close_requested) throw WindowClosed();
}

}  // namespace

void present_frame() {
  EventState& s = state();
  Window& w = window();
  Backend& b = backend();
  if (s.presented_to == &b && s.presented_generation == w.canvas.generation &&
      s.presented_width == w.visible_width && s.presented_height == w.visible_height &&
      same_palette(s.presented_palette, w.palette))
    return;
  b.present(w.canvas, w.palette, w.visible_width, w.visible_height);
  s.presented_to = &b;
  s.presented_generation = w.canvas.generation;
  s.presented_width = w.visible_width;
  s.presented_height = w.visible_height;
  s.presented_palette = w.palette;
}

// Collects events and, when asked, runs due handlers; true when a handler ran.
bool pump_and_dispatch(bool run_handlers) {
  collect();
  if (!run_handlers) return false;
  throw_if_closed();
  const bool ran = dispatch();
  throw_if_closed();
  return ran;
}

void pump_events(Handlers handlers) { pump_and_dispatch(handlers == Handlers::Run); }

void idle_for_input(int ms) {
  present_frame();
  backend().wait_events(ms, Backend::Waiting::ForInput);
}

std::string read_key() {
  const bool handled = pump_and_dispatch(true);
  EventState& s = state();
  if (!s.keys.empty()) {
    std::string k = std::move(s.keys.front());
    s.keys.pop_front();
    return k;
  }
  // A poll whose handlers ran is no idle moment: the program first acts on what they left.
  if (!handled) idle_for_input(kEmptyPollMs);
  return "";
}

std::string wait_key() {
  for (;;) {
    std::string k = read_key();
    if (!k.empty()) return k;
  }
}

void wait_ticks(int n) {
  if (n < 0) n = 0;
  if (n > 65535) n = 65535;
  present_frame();
  const int64_t end = clock().local_ms() + static_cast<int64_t>(n) * 10;
  for (;;) {
    collect();
    const int64_t left = end - clock().local_ms();
    if (left <= 0 || state().close_requested) break;
    backend().wait_events(static_cast<int>(left), Backend::Waiting::InPause);
  }
  collect();
  throw_if_closed();
}

void on_key_trap(int key, EventHandler handler) {
  if (key == 1) state().help_trap.handler = std::move(handler);
}

void key_trap_switch(int key, int on) {
  if (key == 1) state().help_trap.on = on != 0;
}

void on_mouse_trap(int event, EventHandler handler) {
  if (event == 1 || event == 2 || event == 8)
    state().mouse_traps[event].handler = std::move(handler);
}

void mouse_trap_switch(int event, int on) {
  if (event == 1 || event == 2 || event == 8) state().mouse_traps[event].on = on != 0;
}

int mouse_position(int which) { return which == 0 ? state().mouse_x : state().mouse_y; }

void set_ime_mode(int mode) {
  const Window& w = window();
  if (mode == 4) {
    state().ime_mode = 4;
    backend().start_text_input(cursor_pixel_position(0), cursor_pixel_position(1),
                               w.cell_width() * 2, w.cell_height());
  } else if (mode == 2) {
    state().ime_mode = 2;
    backend().stop_text_input();
  }
}

int ime_mode() { return state().ime_mode; }

bool window_close_requested() { return state().close_requested; }

void begin_dialog_input() {
  collect();  // what came before the dialog opened stays the program's
  ++state().dialogs_open;
}

void end_dialog_input() {
  EventState& s = state();
  if (s.dialogs_open > 0) --s.dialogs_open;
  if (s.dialogs_open == 0) s.dialog.clear();
}

bool take_dialog_event(InputEvent& out) {
  EventState& s = state();
  if (s.dialog.empty()) collect();
  if (s.dialog.empty()) return false;
  out = std::move(s.dialog.front());
  s.dialog.pop_front();
  return true;
}

void end_program() {
  close_file();
  throw ProgramEnd(0);
}

void stop_program(const std::string& where) {
  stop_program(where.empty() ? std::vector<std::string>{} : std::vector<std::string>{where});
}

void stop_program(const std::vector<std::string>& lines) {
  std::vector<std::string> shown{"プログラムを中断しました。"};
  shown.insert(shown.end(), lines.begin(), lines.end());
  message_box("中断", shown);
  end_program();
}

int run_program(ProgramEntry entry) {
  // A save that waits for another workstation's lock keeps the window drawing meanwhile.
  on_lock_wait([](long) {
    present_frame();
    pump_events(Handlers::Held);
  });
  try {
    try {
      return entry();
    } catch (const PkError& e) {
      std::vector<std::string> lines{"実行時エラー '" + std::to_string(e.number()) + "':",
                                     error_message(e.number())};
      lines.insert(lines.end(), e.advice().begin(), e.advice().end());
      message_box("エラー", lines);
      return 1;
    } catch (const ProgramEnd&) {
      throw;
    } catch (const WindowClosed&) {
      throw;
    } catch (const std::bad_alloc&) {
      message_box("エラー", {"実行時エラー '7':", error_message(kErrOutOfMemory)});
      return 1;
    } catch (const std::exception& e) {
      // Whatever else nothing caught is said too: a window that just vanishes tells nobody why.
      message_box("エラー", {"プログラムを中断しました。", e.what()});
      return 1;
    }
  } catch (const ProgramEnd& e) {
    return e.code();
  } catch (const WindowClosed&) {
    return 0;
  }
}

void reset_events() {
  EventState& s = state();
  s = EventState{};
}

}  // namespace pk

// Keys, mouse, the F1 trap, pauses and the end of the program. One thread: the program runs
// straight through and blocks only here. read_key, wait_key and input_box pump the backend and
// run the trapped handlers between two steps; wait_ticks pumps it but runs no handler.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pk {

// The window was closed: thrown at the program's next step; the program entry catches it and
// ends without saving.
class WindowClosed : public std::runtime_error {
 public:
  WindowClosed() : std::runtime_error("window closed") {}
};

// end_program: files and window are closed; the program entry catches it and returns its code.
class ProgramEnd : public std::runtime_error {
 public:
  explicit ProgramEnd(int code = 0) : std::runtime_error("program end"), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// Each poll runs the handlers of the events that arrived, in order, up to the second press (a
// left button down or a double click): that press and what came after it wait for the next
// poll, so the program acts on each press in turn.
// "" when no key is waiting, else one key: a control character (Backspace 8, Enter 13, Esc 27,
// Right 28, Left 29, Up 30, Down 31), a character as typed, or the two bytes of a character from
// the input method. Never waits; an empty poll yields the processor for a few milliseconds.
std::string read_key();
// Waits for the next key.
std::string wait_key();
// Pauses n hundredths of a second (0-65535). Events that arrive meanwhile are kept and their
// handlers run at the next step.
void wait_ticks(int n);

using EventHandler = std::function<void()>;
// Key trap 1 is F1.
void on_key_trap(int key, EventHandler handler);
void key_trap_switch(int key, int on);
// Mouse events: 1 pointer move, 2 left button down, 8 left double-click.
void on_mouse_trap(int event, EventHandler handler);
void mouse_trap_switch(int event, int on);
// 0 x, 1 y of the last pointer move, in window pixels.
int mouse_position(int which);

// 2 closes the input method, 4 opens it in hiragana mode.
void set_ime_mode(int mode);
// The same with the window named first; there is one window, 0.
inline void set_ime_mode(int /*window*/, int mode) { set_ime_mode(mode); }
int ime_mode();  // the mode last set (2 at start)

// Closes the open files and the window and ends the program (throws ProgramEnd).
[[noreturn]] void end_program();
// Shows an interruption message (with where, when given), waits for a key and ends the program.
[[noreturn]] void stop_program(const std::string& where = {});
// The same with lines of its own under the message (what stopped it, what to do).
[[noreturn]] void stop_program(const std::vector<std::string>& lines);

// --- for the platform's own modules (input dialog, sound, replays) and tests ---

// Presents the window if it changed since it was last shown.
void present_frame();
// Collects the backend's events into the key buffer. Handlers::Run also runs the due handlers
// and throws WindowClosed once the window has been closed; Held leaves both to a later poll.
enum class Handlers { Run, Held };
void pump_events(Handlers handlers);
// A modal dialog owns the input while it is open: from begin_dialog_input to end_dialog_input the
// backend's events (keys, text, mouse, close) go to take_dialog_event instead of the key buffer
// and the traps; what had arrived before stays the program's.
struct InputEvent;
void begin_dialog_input();
void end_dialog_input();
// The next raw event for the dialog; false when none is waiting.
bool take_dialog_event(InputEvent& out);
// Lets the program wait for input for ms milliseconds (presents first).
void idle_for_input(int ms);
// Whether the window's close box was pressed (the next step ends the program).
bool window_close_requested();
// Puts the key buffer, traps, mouse position, input-method mode and close state back to start.
void reset_events();
// Milliseconds an empty read_key poll yields.
constexpr int kEmptyPollMs = 5;

}  // namespace pk

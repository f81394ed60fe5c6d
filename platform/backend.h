// What the program needs of a window system, behind one interface: the desktop backend (SDL2)
// and the headless one used by tests and pk-replay. The program is single-threaded; the input
// operations (read_key, wait_key, wait_ticks, input_box) are the only places that pump it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace pk {

enum class EventKind {
  Key,          // text: what read_key gives for it (one control character 8, 13, 27, 28-31, or one
                // printable cp932 character: a letter as typed, capital with Shift)
  Text,         // text: characters committed by the input method, UTF-8
  Composition,  // text: the input method's text still being composed, UTF-8 ("" when it ends)
  MouseMove,    // x, y: window pixels (canvas coordinates)
  MouseDown,    // left button pressed at x, y
  MouseDoubleClick,  // second left press of a double click at x, y (its MouseDown comes first)
  HelpKey,           // F1 was pressed; function keys never become keys
  Close,             // the window's close box
};

struct InputEvent {
  EventKind kind = EventKind::Key;
  std::string text;
  int x = 0;
  int y = 0;
};

// A wave file's PCM samples as read from disk (8-bit unsigned or 16-bit signed little-endian,
// interleaved channels).
struct WaveData {
  int sample_rate = 0;
  int channels = 0;
  int bits = 0;
  std::vector<uint8_t> samples;

  int frame_bytes() const { return channels * (bits / 8); }
  int64_t frames() const {
    return frame_bytes() > 0 ? static_cast<int64_t>(samples.size()) / frame_bytes() : 0;
  }
  int64_t duration_ms() const { return sample_rate > 0 ? frames() * 1000 / sample_rate : 0; }
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Shows the top-left width x height pixels of the canvas through the palette. Called only when
  // the canvas changed since the last call (its generation) or the visible size changed.
  virtual void present(const Canvas& canvas, const std::array<Rgb, 16>& palette, int width,
                       int height) = 0;

  // Appends the events that have arrived, in order; never waits.
  virtual void poll_events(std::vector<InputEvent>& out) = 0;

  // Lets up to ms milliseconds pass, returning early when an event arrives. ForInput when the
  // program waits for a key with none buffered (an empty read_key poll, wait_key, the input
  // dialog), InPause inside a pause. The desktop backend sleeps in the event wait; the headless
  // one advances the virtual clock.
  enum class Waiting { ForInput, InPause };
  virtual void wait_events(int ms, Waiting why) = 0;

  // The input method: start delivering Text and Composition events, with the composition shown
  // near the given window rectangle; stop delivering them.
  virtual void start_text_input(int x, int y, int width, int height) = 0;
  virtual void stop_text_input() = 0;

  // Opens the help file at a topic (command 0 contents, 2 the keyword's topic). Never waits.
  virtual void show_help(const std::string& file, int command, const std::string& keyword) = 0;

  // Plays frames [from_ms, to_ms) of the wave and returns when they have played. Without an audio
  // device it still takes that long on the clock.
  virtual void play_wave(const WaveData& wave, int64_t from_ms, int64_t to_ms) = 0;
  virtual void beep() = 0;

  // Hands a finished print file (PDF) to the system's print queue; false when there is none.
  virtual bool submit_print_job(const std::string& pdf_path, const std::string& title) = 0;
};

// The backend in force; the headless backend until set_backend is called. Not owned.
Backend& backend();
void set_backend(Backend* b);  // nullptr restores the headless default

}  // namespace pk

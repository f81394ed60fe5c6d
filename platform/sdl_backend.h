// The desktop backend on SDL2: one window showing the canvas through the palette, scaled by whole
// factors to fit a large screen; keys translated to what read_key gives; the input method (IBus or
// Fcitx through SDL text input) with its candidate window at the field; wave segments on one
// audio device; help and print jobs handed to the desktop (help_opener.h).
//
// The picture goes to the window's own surface: the changed rows are put through the palette and
// scaled here, and only they are sent to the window system, so no OpenGL (and on a computer
// without a graphics driver, no Mesa and LLVM) is ever loaded. Where the window has no surface,
// SDL's renderer draws it instead, and standard error says so once.
//
// Implemented: present, poll_events, wait_events, start/stop_text_input, show_help, play_wave,
// beep, submit_print_job. A wait for input that follows another with nothing between them (no
// event, no new frame) sleeps longer than asked, doubling up to 100 ms, so that a program
// polling for keys costs next to nothing; any event still ends the wait at once. Without an audio
// device sounds are silent but take their time; without an input method the keys still work.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"

struct _XDisplay;  // Xlib's connection (Display), kept out of this header with its macros

namespace pk {

// What the keys of the main block give: the signs on the US and the Japanese (JIS) layout differ.
enum class KeyLayout { Us, Jis };

// The layout of the keymap in force, judged by the key two to the right of L (' on US, : on JIS).
KeyLayout current_key_layout();

// What read_key gives for a key press with the input method closed: one control character
// (Backspace 8, Enter 13, Esc 27, Right 28, Left 29, Up 30, Down 31), one printable character
// (letters by Shift and Caps Lock, the signs by layout), or "" for a key that gives none
// (function keys, modifiers, keys held with Ctrl, Alt or the logo key).
std::string translate_key(const SDL_Keysym& key, KeyLayout layout);

// The smallest whole factor is 1; the largest that fits width x height into the space.
int integer_scale(int width, int height, int space_width, int space_height);

// How the window shows the canvas: through its own surface, or through SDL's renderer (the way
// where the surface cannot be had, and for its tests).
enum class Presenter { WindowSurface, Renderer };

// Where a picture of width x height stands in a window: its whole-number scale and the window
// pixel of its top-left corner, centred (negative where the window is smaller than the picture).
struct Placement {
  int scale = 1;
  int x = 0;
  int y = 0;
};
Placement place_picture(int width, int height, int window_width, int window_height);

class SdlBackend : public Backend {
 public:
  // Opens the window (hidden until the first frame); the audio starts at the first sound.
  // Throws std::runtime_error when no video driver works.
  explicit SdlBackend(Presenter presenter = Presenter::WindowSurface);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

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

  // Translates one SDL event (the tests push their own). Appends nothing for events that give
  // none.
  void translate_event(const SDL_Event& e, std::vector<InputEvent>& out);

  // Whether sounds reach an audio device (asked first, it starts SDL's audio).
  bool has_audio();
  // Milliseconds from construction to the first presented frame (0 before it).
  int64_t first_frame_ms() const { return first_frame_ms_; }
  SDL_Window* sdl_window() const { return window_; }
  Presenter presenter() const { return renderer_ ? Presenter::Renderer : Presenter::WindowSurface; }
  const std::string& composition() const { return composition_; }

 private:
  bool start_video();
  void open_renderer();
  void fit_window(int width, int height);
  // Where the visible canvas stands in the window now, and its pixels' places both ways.
  Placement placement() const;
  std::pair<int, int> to_canvas(int window_x, int window_y) const;
  std::pair<int, int> to_window(int canvas_x, int canvas_y) const;
  // Shows the bands [first, end) of rows of the kept frame; no bands: the whole frame again.
  void draw_frame(const std::vector<std::pair<int, int>>& bands);
  void draw_to_surface(const std::vector<std::pair<int, int>>& bands);
  void draw_with_renderer(const std::vector<std::pair<int, int>>& bands);
  bool open_audio(int rate, int channels, int bits);
  void queue_audio(const uint8_t* data, size_t bytes);
  void wait_audio_drained(int64_t budget_ms);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool shown_ = false;
  bool device_wait_ = false;            // SDL's wait can sleep until an event (wayland)
  ::_XDisplay* x11_display_ = nullptr;  // the X connection, where the driver is x11
  KeyLayout layout_ = KeyLayout::Us;
  int view_width_ = 0;  // the visible part of the canvas shown now
  int view_height_ = 0;
  // The last frame, kept to draw the window again when it is uncovered or resized.
  std::vector<uint8_t> frame_;
  int frame_width_ = 0;
  std::vector<uint32_t> pixels_;    // the frame through the palette, as it goes to the texture
  std::vector<uint8_t> line_;       // one scaled row in the window surface's pixel format
  SDL_Surface* surface_ = nullptr;  // the window surface last drawn on, and its size
  int surface_width_ = 0, surface_height_ = 0;
  std::array<Rgb, 16> palette_{};
  bool text_input_ = false;
  SDL_Rect input_rect_{0, 0, 0, 0};
  std::string composition_;  // UTF-8, as the input method last sent it
  int composition_cursor_ = 0;
  int idle_stretch_ms_ = 0;  // how long the next wait for input sleeps at least
  int64_t started_ms_ = 0;
  int64_t first_frame_ms_ = 0;
  SDL_AudioDeviceID audio_ = 0;
  bool audio_tried_ = false;
  bool audio_ok_ = false;
  SDL_AudioSpec audio_spec_{};
  int audio_rate_ = 0, audio_channels_ = 0, audio_bits_ = 0;
};

}  // namespace pk

// The desktop backend on SDL2: one window showing the canvas through the palette, scaled by whole
// factors to fit a large screen; keys translated to what read_key gives; the input method (IBus or
// Fcitx through SDL text input) with its candidate window at the field; wave segments on one
// audio device; help and print jobs handed to the desktop (help_opener.h).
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
#include <vector>

#include "platform/backend.h"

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

class SdlBackend : public Backend {
 public:
  // Opens the window (hidden until the first frame) and, when there is one, the audio. Throws
  // std::runtime_error when no video driver works.
  SdlBackend();
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void present(const Canvas& canvas, const std::array<Rgb, 16>& palette, int width,
               int height) override;
  void poll_events(std::vector<InputEvent>& out) override;
  void wait_events(int ms, bool for_input) override;
  void start_text_input(int x, int y, int width, int height) override;
  void stop_text_input() override;
  void show_help(const std::string& file, int command, const std::string& keyword) override;
  void play_wave(const WaveData& wave, int64_t from_ms, int64_t to_ms) override;
  void beep() override;
  bool submit_print_job(const std::string& pdf_path, const std::string& title) override;

  // Translates one SDL event (the tests push their own). Appends nothing for events that give
  // none.
  void translate_event(const SDL_Event& e, std::vector<InputEvent>& out);

  bool has_audio() const { return audio_ok_; }
  // Milliseconds from construction to the first presented frame (0 before it).
  int64_t first_frame_ms() const { return first_frame_ms_; }
  SDL_Window* sdl_window() const { return window_; }
  const std::string& composition() const { return composition_; }

 private:
  void fit_window(int width, int height);
  // Puts rows [first_row, end_row) of the kept frame into the texture and shows the window.
  void draw_frame(int first_row, int end_row);
  bool open_audio(int rate, int channels, int bits);
  void queue_audio(const uint8_t* data, size_t bytes);
  void wait_audio_drained(int64_t budget_ms);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool shown_ = false;
  bool device_wait_ = false;  // the video driver can sleep until an event (x11, wayland)
  KeyLayout layout_ = KeyLayout::Us;
  int view_width_ = 0;  // the visible part of the canvas shown now
  int view_height_ = 0;
  int scale_ = 1;
  // The last frame, kept to draw the window again when it is uncovered or resized.
  std::vector<uint8_t> frame_;
  int frame_width_ = 0;
  std::vector<uint32_t> pixels_;  // the frame through the palette, as it goes to the texture
  std::array<Rgb, 16> palette_{};
  bool text_input_ = false;
  SDL_Rect input_rect_{0, 0, 0, 0};
  std::string composition_;  // UTF-8, as the input method last sent it
  int composition_cursor_ = 0;
  int idle_stretch_ms_ = 0;  // how long the next wait for input sleeps at least
  int64_t started_ms_ = 0;
  int64_t first_frame_ms_ = 0;
  SDL_AudioDeviceID audio_ = 0;
  bool audio_ok_ = false;
  SDL_AudioSpec audio_spec_{};
  int audio_rate_ = 0, audio_channels_ = 0, audio_bits_ = 0;
};

}  // namespace pk

#include "platform/sdl_backend.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/help_opener.h"
#include "platform/input_box.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/start_phases.h"
#include "platform/text.h"
#include "platform/user_cache.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <SDL_syswm.h>
#include <poll.h>

namespace pk {

namespace {

// The caption leaves the program for the window system, so it is UTF-8.
const char* const kCaption = reinterpret_cast<const char*>(u8"ポモリカ");
constexpr int kAudioBufferFrames = 512;
constexpr int kIdleStretchLimitMs = 100;

int64_t now_ms() { return static_cast<int64_t>(SDL_GetTicks64()); }

std::string one(char c) { return std::string(1, c); }

// The character a shifted key of the main block gives, by the character it gives unshifted.
char shifted_sign(char c, SDL_Scancode sc, KeyLayout layout) {
  if (layout == KeyLayout::Jis) {
    static const char kFrom[] = "1234567890-^@[;:],./";
    static const char kTo[] = "!\"#$%&'()\0=~`{+*}<>?";
    if (c == '\\') return sc == SDL_SCANCODE_INTERNATIONAL1 ? '_' : '|';  // the ろ key, the ¥ key
    const char* p = std::strchr(kFrom, c);
    return p && c ? kTo[p - kFrom] : 0;
  }
  static const char kFrom[] = "1234567890-=[]\\;',./`";
  static const char kTo[] = "!@#$%^&*()_+{}|:\"<>?~";
  const char* p = std::strchr(kFrom, c);
  return p && c ? kTo[p - kFrom] : 0;
}

std::string keypad_key(SDL_Keycode sym, bool num_lock) {
  switch (sym) {
    case SDLK_KP_ENTER:
      return one(13);
    case SDLK_KP_PLUS:
      return "+";
    case SDLK_KP_MINUS:
      return "-";
    case SDLK_KP_MULTIPLY:
      return "*";
    case SDLK_KP_DIVIDE:
      return "/";
    default:
      break;
  }
  if (num_lock) {
    if (sym == SDLK_KP_0) return "0";
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
      return one(static_cast<char>('1' + (sym - SDLK_KP_1)));
    if (sym == SDLK_KP_PERIOD) return ".";
    return "";
  }
  switch (sym) {  // without Num Lock the pad's arrows
    case SDLK_KP_6:
      return one(28);
    case SDLK_KP_4:
      return one(29);
    case SDLK_KP_8:
      return one(30);
    case SDLK_KP_2:
      return one(31);
    default:
      return "";
  }
}

// The window's icon: the built-in picture PK32, transparent where it is black.
SDL_Surface* make_icon() {
  Bitmap icon;
  new_bitmap(icon);
  try {
    load_bitmap(icon, "PK32");
  } catch (const PkError&) {
    return nullptr;
  }
  const Canvas& c = icon.canvas;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const uint8_t code = c.get(x, y);
      const Rgb rgb = kDefaultPalette[code & 15];
      px[y * (s->pitch / 4) + x] =
          code == 0 ? 0u : 0xFF000000u | (uint32_t{rgb.r} << 16) | (uint32_t{rgb.g} << 8) | rgb.b;
    }
  }
  return s;
}

// Where a sheet went when no print queue took it: a note over the window until a key.
void show_print_notice_box(const std::string& utf8_path) {
  std::vector<std::string> lines = {"プリンタが ないので、印刷の内容を",
                                    "次の ファイルに しまいました。", ""};
  const std::string path = utf8_to_cp932(utf8_path);
  std::string line;
  for (size_t i = 0; i < path.size();) {
    const size_t n =
        is_lead_byte(static_cast<unsigned char>(path[i])) && i + 1 < path.size() ? 2 : 1;
    if (line.size() + n > 36) {
      lines.push_back(line);
      line.clear();
    }
    line += path.substr(i, n);
    i += n;
  }
  if (!line.empty()) lines.push_back(line);
  message_box("印刷", lines);
}

}  // namespace

KeyLayout current_key_layout() {
  return SDL_GetKeyFromScancode(SDL_SCANCODE_APOSTROPHE) == SDLK_COLON ? KeyLayout::Jis
                                                                       : KeyLayout::Us;
}

std::string translate_key(const SDL_Keysym& key, KeyLayout layout) {
  const Uint16 mod = key.mod;
  switch (key.sym) {
    case SDLK_BACKSPACE:
      return one(8);
    case SDLK_RETURN:
    case SDLK_RETURN2:
      return one(13);
    case SDLK_ESCAPE:
      return one(27);
    case SDLK_RIGHT:
      return one(28);
    case SDLK_LEFT:
      return one(29);
    case SDLK_UP:
      return one(30);
    case SDLK_DOWN:
      return one(31);
    default:
      break;
  }
  if (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return "";
  if (key.sym >= SDLK_KP_DIVIDE && key.sym <= SDLK_KP_PERIOD)
    return keypad_key(key.sym, (mod & KMOD_NUM) != 0);
  const bool shift = (mod & KMOD_SHIFT) != 0;
  SDL_Keycode sym = key.sym;
  if (sym == 0xA5) sym = '\\';  // a keymap that names the ¥ key by its sign: cp932 0x5C is ¥
  if (sym >= 'a' && sym <= 'z') {
    const bool caps = (mod & KMOD_CAPS) != 0;
    return one(static_cast<char>(shift != caps ? sym - 'a' + 'A' : sym));
  }
  if (sym < 0x20 || sym > 0x7E) return "";
  if (!shift) return one(static_cast<char>(sym));
  if (sym == ' ') return " ";
  const char s = shifted_sign(static_cast<char>(sym), key.scancode, layout);
  return s ? one(s) : "";
}

int integer_scale(int width, int height, int space_width, int space_height) {
  if (width <= 0 || height <= 0) return 1;
  return std::max(1, std::min(space_width / width, space_height / height));
}

Placement place_picture(int width, int height, int window_width, int window_height) {
  Placement p;
  p.scale = integer_scale(width, height, window_width, window_height);
  p.x = (window_width - width * p.scale) / 2;
  p.y = (window_height - height * p.scale) / 2;
  return p;
}

// libX11 compiles the compose table of the locale (half a megabyte of text, most of what the
// video's start costs) whenever the input method opens, unless it has a folder to keep the
// compiled table in. A user with no such folder of their own (neither XCOMPOSECACHE nor
// ~/.compose-cache) is lent one in ours while the video starts, so that later starts map the
// table instead. The setting is taken back at once: the programs the desktop starts for us (help,
// printing) keep the user's own. libX11 keeps no such table for root.
bool SdlBackend::start_video() {
  const char* home = getenv("HOME");
  struct stat st;
  std::string lent;
  if (!getenv("XCOMPOSECACHE") && home && home[0] == '/' &&
      stat((std::string(home) + "/.compose-cache").c_str(), &st) != 0) {
    const std::string folder = user_cache_folder();
    if (!folder.empty() && (mkdir((folder + "/compose").c_str(), 0700) == 0 || errno == EEXIST))
      lent = folder + "/compose";
  }
  if (!lent.empty()) setenv("XCOMPOSECACHE", lent.c_str(), 1);
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!lent.empty()) unsetenv("XCOMPOSECACHE");
  return started;
}

SdlBackend::SdlBackend(Presenter presenter) {
  started_ms_ = clock().local_ms();
  // The input method stays closed until a field asks for it; long compositions arrive whole.
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The window surface is the window system's own image (shared memory on X11), never a texture
  // of SDL's renderer, which would load OpenGL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Without a display (over ssh, at the console) SDL would try the console's own drivers and the
  // program would wait where nobody sees it: it ends at once, saying why. A driver named by
  // SDL_VIDEODRIVER is taken as it is.
  const auto is_set = [](const char* name) {
    const char* v = getenv(name);
    return v != nullptr && v[0] != '\0';
  };
  if (!is_set("SDL_VIDEODRIVER") && !is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY"))
    throw std::runtime_error(
        "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set): start it on the desktop");
  if (!start_video()) throw std::runtime_error(std::string("no window system: ") + SDL_GetError());
  const char* driver = SDL_GetCurrentVideoDriver();
  device_wait_ = driver && std::strcmp(driver, "wayland") == 0;
  mark_phase("SDL video: X connection, input method");

  view_width_ = 640;
  view_height_ = 480;
  window_ = SDL_CreateWindow(kCaption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, view_width_,
                             view_height_, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!window_) {
    const std::string err = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot open the window: " + err);
  }
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (SDL_GetWindowWMInfo(window_, &wm) && wm.subsystem == SDL_SYSWM_X11)
    x11_display_ = wm.info.x11.display;
  // Text input is on from SDL's start: the input method starts closed.
  SDL_StopTextInput();
  mark_phase("window");
  if (SDL_Surface* icon = make_icon()) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
  mark_phase("icon: the picture sheets");
  if (presenter == Presenter::Renderer) {
    open_renderer();
  } else if (!SDL_GetWindowSurface(window_)) {
    std::fprintf(stderr,
                 "pomorika: the window has no surface to draw on (%s); using SDL's renderer\n",
                 SDL_GetError());
    open_renderer();
  }
  layout_ = current_key_layout();
  fit_window(view_width_, view_height_);
  set_print_notice(show_print_notice_box);
  mark_phase("window surface, key layout");
}

void SdlBackend::open_renderer() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Where OpenGL is Mesa's software rasterizer (no graphics driver, Xvfb), one thread draws our
  // one small picture with a fraction of the processor time that a thread per core takes.
  setenv("LP_NUM_THREADS", "1", 0);
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    const std::string err = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot draw in the window: " + err);
  }
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kCanvasWidth, kCanvasHeight);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
}

SdlBackend::~SdlBackend() {
  set_print_notice(nullptr);
  if (audio_) SDL_CloseAudioDevice(audio_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | (audio_ok_ ? SDL_INIT_AUDIO : 0));
}

bool SdlBackend::has_audio() {
  // The audio starts at the first sound, which comes after the first frame: reaching the sound
  // server is no part of showing the window.
  if (!audio_tried_) {
    audio_tried_ = true;
    audio_ok_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    mark_phase("SDL audio");
  }
  return audio_ok_;
}

// The window at the largest whole multiple of the visible size that the screen holds, leaving
// room for the frame and the panels.
void SdlBackend::fit_window(int width, int height) {
  SDL_Rect usable{0, 0, width, height};
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = {0, 0, width, height};
  const int scale = integer_scale(width, height, usable.w - 16, usable.h - 64);
  // The minimum first: SDL clamps a new size to the minimum in force, so a window shrinking from
  // the teacher's 800 x 600 to 640 x 480 would stay 800 x 600.
  SDL_SetWindowMinimumSize(window_, width, height);
  SDL_SetWindowSize(window_, width * scale, height * scale);
  if (renderer_) SDL_RenderSetLogicalSize(renderer_, width, height);
  // The new size comes with the window's size event.
  SDL_PumpEvents();
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                        SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

Placement SdlBackend::placement() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return place_picture(view_width_, view_height_, w, h);
}

// The renderer maps the pointer to canvas pixels itself, before the events reach us.
std::pair<int, int> SdlBackend::to_canvas(int x, int y) const {
  if (renderer_) return {x, y};
  const Placement p = placement();
  return {(x - p.x) / p.scale, (y - p.y) / p.scale};
}

std::pair<int, int> SdlBackend::to_window(int x, int y) const {
  if (renderer_) {
    int wx = x, wy = y;
    SDL_RenderLogicalToWindow(renderer_, static_cast<float>(x), static_cast<float>(y), &wx, &wy);
    return {wx, wy};
  }
  const Placement p = placement();
  return {p.x + x * p.scale, p.y + y * p.scale};
}

void SdlBackend::present(const Canvas& canvas, const std::array<Rgb, 16>& palette, int width,
                         int height) {
  width = std::clamp(width, 1, std::min(canvas.width, kCanvasWidth));
  height = std::clamp(height, 1, std::min(canvas.height, kCanvasHeight));
  bool whole =
      !shown_ || width != frame_width_ || frame_.size() != static_cast<size_t>(width) * height;
  for (size_t i = 0; i < palette.size() && !whole; ++i)
    whole = palette[i].r != palette_[i].r || palette[i].g != palette_[i].g ||
            palette[i].b != palette_[i].b;
  if (width != view_width_ || height != view_height_) {
    view_width_ = width;
    view_height_ = height;
    fit_window(width, height);
  }
  frame_width_ = width;
  frame_.resize(static_cast<size_t>(width) * height);
  palette_ = palette;
  // Only the bands of rows that changed go through the palette and to the window again.
  std::vector<std::pair<int, int>> bands;
  for (int y = 0; y < height; ++y) {
    uint8_t* row = &frame_[static_cast<size_t>(y) * width];
    const uint8_t* src = &canvas.px[static_cast<size_t>(y) * canvas.width];
    if (!whole && std::memcmp(row, src, static_cast<size_t>(width)) == 0) continue;
    std::memcpy(row, src, static_cast<size_t>(width));
    if (!bands.empty() && bands.back().second == y)
      bands.back().second = y + 1;
    else
      bands.emplace_back(y, y + 1);
  }
  if (bands.empty()) return;  // the same picture again
  idle_stretch_ms_ = 0;
  if (!shown_) {
    mark_phase("drawing the first screen");
    // Shown first, so that what is drawn next lands in a window that is there.
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    shown_ = true;
    draw_frame({});
    first_frame_ms_ = std::max<int64_t>(1, clock().local_ms() - started_ms_);
    mark_phase("first present");
    return;
  }
  draw_frame(bands);
}

void SdlBackend::draw_frame(const std::vector<std::pair<int, int>>& bands) {
  if (frame_.empty()) return;
  if (renderer_)
    draw_with_renderer(bands);
  else
    draw_to_surface(bands);
}

void SdlBackend::draw_to_surface(const std::vector<std::pair<int, int>>& bands) {
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (!s) return;
  const int w = frame_width_, h = static_cast<int>(frame_.size()) / frame_width_;
  // A new surface (the window's size changed) is drawn whole, bars and all.
  const bool whole =
      bands.empty() || s != surface_ || s->w != surface_width_ || s->h != surface_height_;
  surface_ = s;
  surface_width_ = s->w;
  surface_height_ = s->h;
  const Placement p = place_picture(w, h, s->w, s->h);
  const int bpp = s->format->BytesPerPixel;
  std::array<uint32_t, 16> colour{};
  for (size_t i = 0; i < 16; ++i)
    colour[i] = SDL_MapRGB(s->format, palette_[i].r, palette_[i].g, palette_[i].b);
  // The columns of the window the picture covers, and the picture's column at the first.
  const int x0 = std::max(0, p.x), x1 = std::min(s->w, p.x + w * p.scale);
  if (x1 <= x0) return;
  line_.resize(static_cast<size_t>(w) * p.scale * bpp);
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  if (whole) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
  std::vector<SDL_Rect> rects;
  const std::vector<std::pair<int, int>> all = {{0, h}};
  for (const auto& [first, end] : whole ? all : bands) {
    for (int y = first; y < end; ++y) {
      // One row through the palette, each pixel scale times ...
      const uint8_t* src = &frame_[static_cast<size_t>(y) * w];
      uint8_t* out = line_.data();
      if (bpp == 4) {
        auto* out32 = reinterpret_cast<uint32_t*>(out);
        for (int x = 0; x < w; ++x)
          for (int k = 0; k < p.scale; ++k) *out32++ = colour[src[x] & 15];
      } else {
        for (int x = 0; x < w; ++x) {
          const uint32_t c = colour[src[x] & 15];
          for (int k = 0; k < p.scale; ++k, out += bpp)
            for (int byte = 0; byte < bpp; ++byte)
              out[byte] = static_cast<uint8_t>(
                  c >> (SDL_BYTEORDER == SDL_LIL_ENDIAN ? 8 * byte : 8 * (bpp - 1 - byte)));
        }
      }
      // ... and then scale times down the window, where the window has the room.
      for (int k = 0; k < p.scale; ++k) {
        const int wy = p.y + y * p.scale + k;
        if (wy < 0 || wy >= s->h) continue;
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(wy) * s->pitch +
                        static_cast<size_t>(x0) * bpp,
                    line_.data() + static_cast<size_t>(x0 - p.x) * bpp,
                    static_cast<size_t>(x1 - x0) * bpp);
      }
    }
    const int y0 = std::max(0, p.y + first * p.scale), y1 = std::min(s->h, p.y + end * p.scale);
    if (y1 > y0) rects.push_back(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  if (whole)
    SDL_UpdateWindowSurface(window_);
  else if (!rects.empty())
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

void SdlBackend::draw_with_renderer(const std::vector<std::pair<int, int>>& bands) {
  const int w = frame_width_, h = static_cast<int>(frame_.size()) / frame_width_;
  std::array<uint32_t, 16> argb{};
  for (size_t i = 0; i < 16; ++i)
    argb[i] = 0xFF000000u | (uint32_t{palette_[i].r} << 16) | (uint32_t{palette_[i].g} << 8) |
              palette_[i].b;
  pixels_.resize(frame_.size());
  const std::vector<std::pair<int, int>> all = {{0, h}};
  for (const auto& [first, end] : bands.empty() ? all : bands) {
    const size_t from = static_cast<size_t>(first) * w, to = static_cast<size_t>(end) * w;
    for (size_t i = from; i < to; ++i) pixels_[i] = argb[frame_[i] & 15];
    const SDL_Rect band{0, first, w, end - first};
    SDL_UpdateTexture(texture_, &band, pixels_.data() + from, w * 4);
  }
  const SDL_Rect area{0, 0, w, h};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, &area, nullptr);
  SDL_RenderPresent(renderer_);
}

// One switch over the kinds of SDL event, each case the event the program takes from it.
void SdlBackend::translate_event(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_KEYDOWN: {
      if (e.key.keysym.sym == SDLK_F1) {
        if (!e.key.repeat) out.push_back({EventKind::HelpKey, "", 0, 0});
        return;
      }
      std::string k = translate_key(e.key.keysym, layout_);
      if (k.empty()) return;
      // With text input on, characters come as text (from the input method or the keymap).
      if (text_input_ && static_cast<unsigned char>(k[0]) >= 0x20) return;
      out.push_back({EventKind::Key, std::move(k), 0, 0});
      return;
    }
    case SDL_TEXTINPUT:
      composition_.clear();
      out.push_back({EventKind::Text, e.text.text, 0, 0});
      return;
    case SDL_TEXTEDITING:
    case SDL_TEXTEDITING_EXT: {
      std::string text;
      int start = 0;
      if (e.type == SDL_TEXTEDITING) {
        text = e.edit.text;
        start = e.edit.start;
      } else {
        if (e.editExt.text) text = e.editExt.text;
        start = e.editExt.start;
      }
      // The field that takes the text draws the composition (the input dialog does).
      if (text == composition_ && start == composition_cursor_) return;
      composition_ = text;
      composition_cursor_ = start;
      out.push_back({EventKind::Composition, std::move(text), 0, 0});
      return;
    }
    case SDL_MOUSEMOTION: {
      const auto [x, y] = to_canvas(e.motion.x, e.motion.y);
      out.push_back({EventKind::MouseMove, "", x, y});
      return;
    }
    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.button != SDL_BUTTON_LEFT) return;
      // The second press of a double click is the double click alone, so that it counts as
      // one click where both events run the same handler.
      const auto [x, y] = to_canvas(e.button.x, e.button.y);
      out.push_back({e.button.clicks % 2 == 0 ? EventKind::MouseDoubleClick : EventKind::MouseDown,
                     "", x, y});
      return;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        draw_frame({});
      // The field moved with the picture: so does the candidate window.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && text_input_)
        start_text_input(input_rect_.x, input_rect_.y, input_rect_.w, input_rect_.h);
      return;
    case SDL_KEYMAPCHANGED:
      layout_ = current_key_layout();
      return;
    case SDL_QUIT:
      out.push_back({EventKind::Close, "", 0, 0});
      return;
    default:
      return;
  }
}

void SdlBackend::poll_events(std::vector<InputEvent>& out) {
  reap_children();
  const size_t before = out.size();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    translate_event(e, out);
    if (e.type == SDL_TEXTEDITING_EXT && e.editExt.text) SDL_free(e.editExt.text);
  }
  if (out.size() != before) idle_stretch_ms_ = 0;
}

void SdlBackend::wait_events(int ms, Waiting why) {
  if (why == Waiting::ForInput) {
    // Nothing has happened since the last wait for input (no event, no new frame): the program
    // is only waiting for a key, so sleep longer each time, up to a limit. An event still ends
    // the wait at once. Once at the limit, nothing on the screen can change before an event or
    // the clock's next whole second (the program's time is whole seconds: the countdown, the
    // time limits), so the wait runs to that second and the countdown comes on time.
    const bool at_limit = idle_stretch_ms_ >= kIdleStretchLimitMs;
    ms = std::max(ms, idle_stretch_ms_);
    idle_stretch_ms_ = std::min(kIdleStretchLimitMs, std::max(ms, idle_stretch_ms_ * 2));
    const int to_next_second = 1000 - static_cast<int>(clock().local_ms() % 1000) + 1;
    ms = at_limit ? to_next_second : std::min(ms, to_next_second);
  }
  if (ms <= 0) return;
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1) > 0) return;
  if (x11_display_) {
    // Sleeps on the X connection itself: SDL's own wait looks for events three times over on
    // every wake-up, which is most of what an idle drill costs. What Xlib has read already, or
    // still holds to send, is taken care of first; the events are read at the next poll.
    XFlush(x11_display_);
    if (XEventsQueued(x11_display_, QueuedAlready) > 0) return;
    pollfd fd{ConnectionNumber(x11_display_), POLLIN, 0};
    poll(&fd, 1, ms);
    return;
  }
  if (device_wait_) {
    // Sleeps in the window system's connection until an event or the time is up.
    SDL_WaitEventTimeout(nullptr, ms);
    return;
  }
  // Drivers without a connection to wait on (offscreen, dummy): look for events now and then.
  const int64_t end = now_ms() + ms;
  for (;;) {
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
    const int64_t left = end - now_ms();
    if (left <= 0) return;
    SDL_Delay(static_cast<Uint32>(std::min<int64_t>(left, kIdleStretchLimitMs / 2)));
  }
}

void SdlBackend::start_text_input(int x, int y, int width, int height) {
  input_rect_ = {x, y, std::max(1, width), std::max(1, height)};
  // The candidate window goes under the field: its place in window pixels.
  const auto [wx, wy] = to_window(x, y);
  const auto [wx2, wy2] = to_window(x + width, y + height);
  SDL_Rect r{wx, wy, std::max(1, wx2 - wx), std::max(1, wy2 - wy)};
  SDL_SetTextInputRect(&r);
  if (!text_input_) SDL_StartTextInput();
  text_input_ = true;
}

void SdlBackend::stop_text_input() {
  if (text_input_) SDL_StopTextInput();
  text_input_ = false;
  composition_.clear();
}

void SdlBackend::show_help(const std::string& file, int command, const std::string& keyword) {
  // F1 changes nothing on the screen when it fails: the session's log says why.
  const HelpOpening opened = open_help(file, command, keyword);
  if (opened != HelpOpening::kOpened) note_to_log(help_not_opened_note(opened, file));
}

bool SdlBackend::submit_print_job(const std::string& pdf_path, const std::string& title) {
  return submit_to_print_queue(pdf_path, title);
}

bool SdlBackend::open_audio(int rate, int channels, int bits) {
  if (!has_audio()) return false;
  if (audio_ && rate == audio_rate_ && channels == audio_channels_ && bits == audio_bits_)
    return true;
  if (audio_) SDL_CloseAudioDevice(audio_);
  audio_ = 0;
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  want.channels = static_cast<Uint8>(channels);
  want.samples = kAudioBufferFrames;
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &audio_spec_, 0);
  if (!audio_) return false;
  audio_rate_ = rate;
  audio_channels_ = channels;
  audio_bits_ = bits;
  SDL_PauseAudioDevice(audio_, 0);
  return true;
}

void SdlBackend::queue_audio(const uint8_t* data, size_t bytes) {
  if (bytes > 0) SDL_QueueAudio(audio_, data, static_cast<Uint32>(bytes));
}

// Returns when the queue has played out and the device's own buffer after it; a device that stops
// taking samples is given up after the budget.
void SdlBackend::wait_audio_drained(int64_t budget_ms) {
  const int64_t end = now_ms() + budget_ms;
  while (SDL_GetQueuedAudioSize(audio_) > 0 && now_ms() < end) SDL_Delay(5);
  if (SDL_GetQueuedAudioSize(audio_) > 0) {
    SDL_ClearQueuedAudio(audio_);
    return;
  }
  if (audio_spec_.freq > 0)
    SDL_Delay(static_cast<Uint32>(audio_spec_.samples * 1000 / audio_spec_.freq));
}

void SdlBackend::play_wave(const WaveData& wave, int64_t from_ms, int64_t to_ms) {
  if (wave.sample_rate <= 0 || wave.frame_bytes() <= 0) return;
  const int64_t frames = wave.frames();
  const int64_t first = std::clamp<int64_t>(from_ms * wave.sample_rate / 1000, 0, frames);
  const int64_t last = std::clamp<int64_t>(to_ms * wave.sample_rate / 1000, first, frames);
  const int64_t ms = std::clamp<int64_t>(to_ms, 0, wave.duration_ms()) -
                     std::clamp<int64_t>(from_ms, 0, wave.duration_ms());
  if (ms <= 0 || last == first) return;
  if ((wave.bits != 8 && wave.bits != 16) ||
      !open_audio(wave.sample_rate, wave.channels, wave.bits)) {
    clock().sleep_ms(ms);
    return;
  }
  SDL_ClearQueuedAudio(audio_);
  queue_audio(wave.samples.data() + first * wave.frame_bytes(),
              static_cast<size_t>((last - first) * wave.frame_bytes()));
  wait_audio_drained(ms + 1000);
}

void SdlBackend::beep() {
  if (!audio_ && !open_audio(22050, 1, 16)) return;
  // A short tone in the device's format; the program goes on while it sounds.
  const int rate = audio_rate_, ch = audio_channels_, bytes = audio_bits_ / 8;
  const int n = rate * 120 / 1000;
  std::vector<uint8_t> data(static_cast<size_t>(n) * ch * bytes);
  size_t k = 0;
  for (int i = 0; i < n; ++i) {
    const double fade = std::min(1.0, std::min(i, n - i) / (rate * 0.005));
    const double v = std::sin(2 * M_PI * 880.0 * i / rate) * 0.4 * fade;
    for (int c = 0; c < ch; ++c) {
      if (bytes == 1) {
        data[k++] = static_cast<uint8_t>(128 + std::lround(v * 127));
      } else {
        const int16_t s = static_cast<int16_t>(std::lround(v * 32767));
        data[k++] = static_cast<uint8_t>(s & 0xFF);
        data[k++] = static_cast<uint8_t>((s >> 8) & 0xFF);
      }
    }
  }
  queue_audio(data.data(), data.size());
}

}  // namespace pk

// Key translation from SDL events, and the SDL backend's event, window, input-method and sound
// paths on the offscreen video driver.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/sdl_backend.h"
#include "platform/text.h"

// The drivers SDL loads and unloads (video, audio, D-Bus) keep allocations of their own that the
// leak checker cannot trace back once they are unloaded; our own code is leak-checked by the
// headless tests.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace pk {

// Test names show the way the picture is shown.
void PrintTo(Presenter p, std::ostream* os);

namespace {

SDL_Keysym keysym(SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym k{};
  k.scancode = sc;
  k.sym = sym;
  k.mod = mod;
  return k;
}

struct KeyCase {
  SDL_Scancode sc;
  SDL_Keycode sym;  // what the keymap gives unshifted
  Uint16 mod;
  KeyLayout layout;
  std::string expected;
};

TEST(SdlKeys, TranslatesKeysAsReadKeyGivesThem) {
  const KeyLayout us = KeyLayout::Us, jis = KeyLayout::Jis;
  const KeyCase cases[] = {
      // control keys, whatever the modifiers
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, us, "\x08"},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LSHIFT, us, "\x0d"},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, jis, "\x0d"},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, us, "\x1b"},
      {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, us, "\x1c"},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, us, "\x1d"},
      {SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, us, "\x1e"},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, us, "\x1f"},
      // letters by Shift and Caps Lock
      {SDL_SCANCODE_A, SDLK_a, KMOD_NONE, us, "a"},
      {SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, us, "A"},
      {SDL_SCANCODE_Z, SDLK_z, KMOD_CAPS, jis, "Z"},
      {SDL_SCANCODE_Z, SDLK_z, KMOD_CAPS | KMOD_RSHIFT, jis, "z"},
      // digits and the signs of the answer fields
      {SDL_SCANCODE_7, SDLK_7, KMOD_NONE, us, "7"},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_LSHIFT, us, " "},
      {SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_NONE, us, "-"},
      {SDL_SCANCODE_PERIOD, SDLK_PERIOD, KMOD_NONE, jis, "."},
      {SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_NONE, us, "/"},
      {SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LSHIFT, us, "+"},
      {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, KMOD_LSHIFT, jis, "+"},
      {SDL_SCANCODE_8, SDLK_8, KMOD_LSHIFT, us, "*"},
      {SDL_SCANCODE_APOSTROPHE, SDLK_COLON, KMOD_LSHIFT, jis, "*"},
      {SDL_SCANCODE_2, SDLK_2, KMOD_LSHIFT, us, "@"},
      {SDL_SCANCODE_2, SDLK_2, KMOD_LSHIFT, jis, "\""},
      {SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_LSHIFT, jis, "="},
      {SDL_SCANCODE_0, SDLK_0, KMOD_LSHIFT, jis, ""},
      {SDL_SCANCODE_9, SDLK_9, KMOD_LSHIFT, jis, ")"},
      {SDL_SCANCODE_9, SDLK_9, KMOD_LSHIFT, us, "("},
      {SDL_SCANCODE_EQUALS, SDLK_CARET, KMOD_NONE, jis, "^"},
      {SDL_SCANCODE_LEFTBRACKET, SDLK_AT, KMOD_NONE, jis, "@"},
      // the ¥ and ろ keys give the same sign unshifted, their own shifted
      {SDL_SCANCODE_INTERNATIONAL3, SDLK_BACKSLASH, KMOD_NONE, jis, "\\"},
      {SDL_SCANCODE_INTERNATIONAL3, SDLK_BACKSLASH, KMOD_LSHIFT, jis, "|"},
      {SDL_SCANCODE_INTERNATIONAL1, SDLK_BACKSLASH, KMOD_LSHIFT, jis, "_"},
      {SDL_SCANCODE_INTERNATIONAL3, 0xA5, KMOD_NONE, jis, "\\"},
      // the pad: digits with Num Lock, arrows without
      {SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM, us, "5"},
      {SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM, us, "0"},
      {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM, us, "."},
      {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, KMOD_NONE, us, "-"},
      {SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NONE, us, "\x1d"},
      {SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, us, ""},
      // keys that give nothing
      {SDL_SCANCODE_F2, SDLK_F2, KMOD_NONE, us, ""},
      {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, us, ""},
      {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, us, ""},
      {SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, us, ""},
      {SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, us, ""},
      {SDL_SCANCODE_X, SDLK_x, KMOD_LALT, us, ""},
      {SDL_SCANCODE_A, 0x3042, KMOD_NONE, jis, ""},  // a keymap giving a kana
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(translate_key(keysym(c.sc, c.sym, c.mod), c.layout), c.expected)
        << "scancode " << c.sc << " sym " << c.sym << " mod " << c.mod;
  }
}

// The thirty keys of the typing units' keyboard stand at the same places on US and JIS keyboards
// and give the same characters there, plain and with Caps Lock; only the shifted signs differ.
TEST(SdlKeys, TheTypingKeysGiveTheirCharactersOnBothLayouts) {
  const std::string keys = "qwertyuiopasdfghjkl;zxcvbnm,./";
  const std::string us_shifted = "QWERTYUIOPASDFGHJKL:ZXCVBNM<>?";
  const std::string jis_shifted = "QWERTYUIOPASDFGHJKL+ZXCVBNM<>?";
  for (size_t i = 0; i < keys.size(); ++i) {
    const char k = keys[i];
    SDL_Scancode sc = SDL_SCANCODE_UNKNOWN;
    if (k >= 'a' && k <= 'z') {
      sc = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (k - 'a'));
    } else {
      sc = k == ';'   ? SDL_SCANCODE_SEMICOLON
           : k == ',' ? SDL_SCANCODE_COMMA
           : k == '.' ? SDL_SCANCODE_PERIOD
                      : SDL_SCANCODE_SLASH;
    }
    const std::string plain(1, k);
    const std::string capital(1, static_cast<char>(std::toupper(static_cast<unsigned char>(k))));
    for (KeyLayout layout : {KeyLayout::Us, KeyLayout::Jis}) {
      SCOPED_TRACE(std::string("key ") + k + (layout == KeyLayout::Us ? " US" : " JIS"));
      EXPECT_EQ(translate_key(keysym(sc, k), layout), plain);
      EXPECT_EQ(translate_key(keysym(sc, k, KMOD_CAPS), layout), capital);
      const std::string& shifted = layout == KeyLayout::Us ? us_shifted : jis_shifted;
      EXPECT_EQ(translate_key(keysym(sc, k, KMOD_LSHIFT), layout), std::string(1, shifted[i]));
    }
  }
}

TEST(SdlKeys, IntegerScaleFitsTheScreen) {
  EXPECT_EQ(integer_scale(640, 480, 1920 - 16, 1080 - 64), 2);
  EXPECT_EQ(integer_scale(640, 480, 3840, 2100), 4);
  EXPECT_EQ(integer_scale(800, 600, 1904, 1016), 1);
  EXPECT_EQ(integer_scale(640, 480, 600, 400), 1);  // never below 1
  // The picture stands in the middle of a larger window.
  const Placement bars = place_picture(640, 480, 1320, 970);
  EXPECT_EQ(bars.scale, 2);
  EXPECT_EQ(bars.x, 20);
  EXPECT_EQ(bars.y, 5);
  const Placement cut = place_picture(800, 600, 640, 480);
  EXPECT_EQ(cut.scale, 1);
  EXPECT_EQ(cut.x, -80);
  EXPECT_EQ(cut.y, -60);
}

// Every backend test runs on both ways of showing the picture: the window's surface and, where
// that cannot be had, SDL's renderer.
class SdlBackendTest : public ::testing::TestWithParam<Presenter> {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "pk-no-such-driver", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);  // what was presented can be read back
  }
  void SetUp() override {
    b = std::make_unique<SdlBackend>(GetParam());
    ASSERT_EQ(b->presenter(), GetParam());
  }
  void TearDown() override { b.reset(); }

  std::vector<InputEvent> translate(const SDL_Event& e) {
    std::vector<InputEvent> out;
    b->translate_event(e, out);
    return out;
  }
  static SDL_Event key_down(SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = KMOD_NONE,
                            bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym = keysym(sc, sym, mod);
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  static SDL_Event button(int x, int y, int clicks, Uint8 which = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = which;
    e.button.clicks = static_cast<Uint8>(clicks);
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // The colour shown at a window pixel.
  uint32_t shown(int x, int y) {
    uint32_t px = 0;
    if (SDL_Renderer* ren = SDL_GetRenderer(b->sdl_window())) {
      SDL_Rect r{x, y, 1, 1};
      SDL_RenderReadPixels(ren, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
      return px & 0xFFFFFF;
    }
    SDL_Surface* s = SDL_GetWindowSurface(b->sdl_window());
    if (!s || x >= s->w || y >= s->h) return 0xDEAD;
    std::memcpy(
        &px, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
        s->format->BytesPerPixel);
    Uint8 r = 0, g = 0, bl = 0;
    SDL_GetRGB(px, s->format, &r, &g, &bl);
    return uint32_t{r} << 16 | uint32_t{g} << 8 | bl;
  }

  std::unique_ptr<SdlBackend> b;
};

const char* presenter_name(Presenter p) {
  return p == Presenter::WindowSurface ? "WindowSurface" : "Renderer";
}

}  // namespace

void PrintTo(Presenter p, std::ostream* os) { *os << presenter_name(p); }

namespace {

INSTANTIATE_TEST_SUITE_P(Presenters, SdlBackendTest,
                         ::testing::Values(Presenter::WindowSurface, Presenter::Renderer),
                         [](const ::testing::TestParamInfo<Presenter>& p) {
                           return presenter_name(p.param);
                         });

TEST_P(SdlBackendTest, StartsWithTheInputMethodClosedAndNoAudio) {
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_FALSE(b->has_audio());
  int w = 0, h = 0;
  SDL_GetWindowSize(b->sdl_window(), &w, &h);
  EXPECT_EQ(w % 640, 0);
  EXPECT_EQ(w / 640, h / 480);
  EXPECT_STREQ(SDL_GetWindowTitle(b->sdl_window()), reinterpret_cast<const char*>(u8"ポモリカ"));
}

TEST_P(SdlBackendTest, TranslatesEventsIntoInputEvents) {
  auto k = translate(key_down(SDL_SCANCODE_3, SDLK_3));
  ASSERT_EQ(k.size(), 1u);
  EXPECT_EQ(k[0].kind, EventKind::Key);
  EXPECT_EQ(k[0].text, "3");

  auto f1 = translate(key_down(SDL_SCANCODE_F1, SDLK_F1));
  ASSERT_EQ(f1.size(), 1u);
  EXPECT_EQ(f1[0].kind, EventKind::HelpKey);
  EXPECT_TRUE(translate(key_down(SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, true)).empty());

  auto down = translate(button(10, 20, 1));
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].kind, EventKind::MouseDown);
  EXPECT_EQ(down[0].x, 10);
  EXPECT_EQ(down[0].y, 20);
  // The second press of a double click is the double click alone.
  auto dbl = translate(button(10, 20, 2));
  ASSERT_EQ(dbl.size(), 1u);
  EXPECT_EQ(dbl[0].kind, EventKind::MouseDoubleClick);
  EXPECT_TRUE(translate(button(10, 20, 1, SDL_BUTTON_RIGHT)).empty());

  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 300;
  move.motion.y = 200;
  auto mv = translate(move);
  ASSERT_EQ(mv.size(), 1u);
  EXPECT_EQ(mv[0].kind, EventKind::MouseMove);
  EXPECT_EQ(mv[0].x, 300);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  auto q = translate(quit);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].kind, EventKind::Close);
}

TEST_P(SdlBackendTest, PolledEventsArriveInOrder) {
  SDL_Event a = key_down(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT);
  SDL_Event enter = key_down(SDL_SCANCODE_RETURN, SDLK_RETURN);
  SDL_PushEvent(&a);
  SDL_PushEvent(&enter);
  std::vector<InputEvent> out;
  b->poll_events(out);
  std::string keys;
  for (const InputEvent& e : out)
    if (e.kind == EventKind::Key) keys += e.text;
  EXPECT_EQ(keys, "A\x0d");
}

TEST_P(SdlBackendTest, InputMethodTextAndCompositionWhileOpen) {
  b->start_text_input(160, 99, 32, 33);
  EXPECT_TRUE(SDL_IsTextInputActive());
  // Characters now come as text; control keys still as keys.
  EXPECT_TRUE(translate(key_down(SDL_SCANCODE_A, SDLK_a)).empty());
  auto bs = translate(key_down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE));
  ASSERT_EQ(bs.size(), 1u);
  EXPECT_EQ(bs[0].text, "\x08");

  SDL_Event edit{};
  edit.type = SDL_TEXTEDITING;
  std::strcpy(edit.edit.text, reinterpret_cast<const char*>(u8"かん"));
  edit.edit.start = 2;
  auto comp = translate(edit);
  ASSERT_EQ(comp.size(), 1u);
  EXPECT_EQ(comp[0].kind, EventKind::Composition);
  EXPECT_EQ(utf8_to_cp932(comp[0].text), "かん");
  EXPECT_TRUE(translate(edit).empty());  // the same composition again says nothing new

  SDL_Event commit{};
  commit.type = SDL_TEXTINPUT;
  std::strcpy(commit.text.text, reinterpret_cast<const char*>(u8"漢"));
  auto t = translate(commit);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].kind, EventKind::Text);
  EXPECT_EQ(utf8_to_cp932(t[0].text), "漢");
  EXPECT_TRUE(b->composition().empty());

  b->stop_text_input();
  EXPECT_FALSE(SDL_IsTextInputActive());
  auto a = translate(key_down(SDL_SCANCODE_A, SDLK_a));
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].text, "a");
}

TEST_P(SdlBackendTest, PresentsThePaletteAndTheTeachersSize) {
  Canvas canvas(800, 600, 0);
  canvas.put(5, 5, 12);     // olive
  canvas.put(700, 550, 5);  // red, outside the pupils' part
  b->present(canvas, kDefaultPalette, 640, 480);
  EXPECT_GT(b->first_frame_ms(), 0);
  EXPECT_EQ(shown(5, 5), 0x808000u);
  EXPECT_EQ(shown(6, 5), 0u);
  // A change of one row shows, and a redefined palette entry recolours what is there.
  canvas.put(6, 5, 12);
  b->present(canvas, kDefaultPalette, 640, 480);
  EXPECT_EQ(shown(6, 5), 0x808000u);
  std::array<Rgb, 16> palette = kDefaultPalette;
  palette[12] = {1, 2, 3};
  b->present(canvas, palette, 640, 480);
  EXPECT_EQ(shown(5, 5), 0x010203u);
  b->present(canvas, kDefaultPalette, 800, 600);
  int w = 0, h = 0;
  SDL_GetWindowSize(b->sdl_window(), &w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_EQ(shown(700, 550), 0xFF0000u);
}

TEST_P(SdlBackendTest, MousePlacesInAScaledWindowAreCanvasPixels) {
  Canvas canvas(800, 600, 0);
  b->present(canvas, kDefaultPalette, 640, 480);
  SDL_SetWindowSize(b->sdl_window(), 1280 + 40, 960);  // twice the size, bars at the sides
  SDL_PumpEvents();
  std::vector<InputEvent> drained;
  b->poll_events(drained);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = SDL_GetWindowID(b->sdl_window());
  press.button.button = SDL_BUTTON_LEFT;
  press.button.clicks = 1;
  press.button.x = 20 + 2 * 300;
  press.button.y = 2 * 200 + 1;
  SDL_PushEvent(&press);
  std::vector<InputEvent> out;
  b->poll_events(out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, EventKind::MouseDown);
  EXPECT_EQ(out[0].x, 300);
  EXPECT_EQ(out[0].y, 200);
}

TEST_P(SdlBackendTest, AScaledWindowShowsEachPixelScaleTimesBetweenBars) {
  Canvas canvas(800, 600, 0);
  canvas.put(300, 200, 13);  // yellow
  canvas.put(639, 479, 3);   // blue, the last pixel
  b->present(canvas, kDefaultPalette, 640, 480);
  SDL_SetWindowSize(b->sdl_window(), 1280 + 40, 960);
  SDL_PumpEvents();
  std::vector<InputEvent> drained;
  b->poll_events(drained);
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) {
      EXPECT_EQ(shown(20 + 600 + dx, 400 + dy), 0xFFFF00u) << dx << "," << dy;
      EXPECT_EQ(shown(20 + 1278 + dx, 958 + dy), 0x0000FFu) << dx << "," << dy;
    }
  EXPECT_EQ(shown(20 + 602, 400), 0u);
  EXPECT_EQ(shown(10, 400), 0u);  // the bar
}

TEST_P(SdlBackendTest, WithoutAnAudioDeviceSoundsTakeTheirTimeSilently) {
  VirtualClock vc = VirtualClock::at_time_of_day(9, 0, 0);
  set_clock(&vc);
  WaveData wave;
  wave.sample_rate = 22050;
  wave.channels = 1;
  wave.bits = 16;
  wave.samples.assign(22050 * 2, 0);  // one second
  const int64_t t0 = vc.local_ms();
  b->play_wave(wave, 0, 10);
  EXPECT_EQ(vc.local_ms() - t0, 10);
  b->play_wave(wave, 900, 5000);  // the segment ends with the file
  EXPECT_EQ(vc.local_ms() - t0, 110);
  b->beep();
  set_clock(nullptr);
}

TEST_P(SdlBackendTest, WaitingForInputReturnsAtAnEvent) {
  SDL_Event a = key_down(SDL_SCANCODE_A, SDLK_a);
  SDL_PushEvent(&a);
  const Uint64 t0 = SDL_GetTicks64();
  b->wait_events(2000, Backend::Waiting::ForInput);
  EXPECT_LT(SDL_GetTicks64() - t0, 1000u);
  std::vector<InputEvent> out;
  b->poll_events(out);
  EXPECT_FALSE(out.empty());
  // A second of the clock just begun: the wait lasts what it was asked.
  VirtualClock vc = VirtualClock::at_time_of_day(9, 0, 0);
  set_clock(&vc);
  const Uint64 t1 = SDL_GetTicks64();
  b->wait_events(60, Backend::Waiting::ForInput);
  EXPECT_GE(SDL_GetTicks64() - t1, 55u);
  set_clock(nullptr);
}

// The program's time is whole seconds (the countdown, the time limits): once the waits for input
// have stretched to their limit with nothing happening, one lasts until the clock's next second,
// and no wait lasts beyond it.
TEST_P(SdlBackendTest, AnIdleWaitForInputRunsToTheClocksNextSecond) {
  VirtualClock vc = VirtualClock::at_time_of_day(9, 0, 0);
  set_clock(&vc);
  for (int i = 0; i < 8; ++i) b->wait_events(5, Backend::Waiting::ForInput);  // 5 ms to 100 ms
  vc.set_local_ms(vc.local_ms() + 700);  // 300 ms before the next second
  Uint64 t0 = SDL_GetTicks64();
  b->wait_events(5, Backend::Waiting::ForInput);
  EXPECT_GE(SDL_GetTicks64() - t0, 290u);
  EXPECT_LT(SDL_GetTicks64() - t0, 600u);
  vc.set_local_ms(vc.local_ms() + 290);  // 10 ms before it
  t0 = SDL_GetTicks64();
  b->wait_events(5, Backend::Waiting::ForInput);
  EXPECT_LT(SDL_GetTicks64() - t0, 80u);
  set_clock(nullptr);
}

}  // namespace
}  // namespace pk

namespace pk {
namespace {

// The disk driver writes what the device plays into a file, in real time.
TEST(SdlAudio, PlaysASegmentOnTheDeviceAndWaitsForIt) {
  const std::string out = ::testing::TempDir() + "pk-audio.raw";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  {
    SdlBackend b;
    ASSERT_TRUE(b.has_audio());
    WaveData wave;
    wave.sample_rate = 22050;
    wave.channels = 1;
    wave.bits = 16;
    for (int i = 0; i < 22050; ++i) {  // one second of the sample 1000
      wave.samples.push_back(0xE8);
      wave.samples.push_back(0x03);
    }
    const Uint64 t0 = SDL_GetTicks64();
    b.play_wave(wave, 100, 300);
    EXPECT_GE(SDL_GetTicks64() - t0, 200u);
    EXPECT_LT(SDL_GetTicks64() - t0, 5000u);
  }
  setenv("SDL_AUDIODRIVER", "pk-no-such-driver", 1);
  FILE* f = std::fopen(out.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::vector<unsigned char> bytes(1 << 20);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  std::remove(out.c_str());
  size_t ours = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    if (bytes[i] == 0xE8 && bytes[i + 1] == 0x03) ++ours;
  EXPECT_GE(ours, 22050u / 5 - 50);  // the 200 ms segment
  EXPECT_LE(ours, 22050u / 5 + 50);
}

// The audio starts at the program's first sound, whatever it is: here a beep, with no question
// about the audio before it, and then a segment on the device the beep opened.
TEST(SdlAudio, TheFirstSoundStartsTheAudio) {
  const std::string out = ::testing::TempDir() + "pk-audio-first.raw";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  {
    SdlBackend b;
    b.beep();
    SDL_Delay(300);  // the beep plays out while the program goes on
    WaveData wave;
    wave.sample_rate = 22050;
    wave.channels = 1;
    wave.bits = 16;
    for (int i = 0; i < 22050 / 10; ++i) {  // 100 ms of the sample 1000
      wave.samples.push_back(0xE8);
      wave.samples.push_back(0x03);
    }
    b.play_wave(wave, 0, 100);
  }
  setenv("SDL_AUDIODRIVER", "pk-no-such-driver", 1);
  std::ifstream in(out, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(out.c_str());
  size_t ours = 0, tone = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const int16_t sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                                static_cast<uint8_t>(bytes[i + 1]) << 8);
    if (sample == 1000)
      ++ours;
    else if (sample > 3000 || sample < -3000)
      ++tone;
  }
  EXPECT_GT(tone, 22050u / 100) << "the beep";
  EXPECT_GE(ours, 22050u / 10 - 50) << "the segment";
  EXPECT_LE(ours, 22050u / 10 + 50) << "the segment";
}

}  // namespace
}  // namespace pk

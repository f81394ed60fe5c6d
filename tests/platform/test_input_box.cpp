#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/events.h"
#include "platform/headless.h"
#include "platform/input_box.h"
#include "platform/screen.h"

namespace pk {
namespace {

// Text from outside the program (the input method) is UTF-8; literals here are cp932.
std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

const std::string kEsc(1, '\x1b');

class InputBoxTest : public ::testing::Test {
 protected:
  HeadlessSession session;
  HeadlessBackend& b = session.backend;

  // Each event arrives when the dialog next waits.
  void queue(std::vector<InputEvent> events) {
    for (InputEvent& e : events) b.queue_on_wait(std::move(e));
  }
  std::string ask(const std::string& default_text = "") {
    return input_box("なまえ", "なまえを いれて", default_text);
  }
};

TEST_F(InputBoxTest, EnterReturnsTheFieldAsEdited) {
  struct Case {
    const char* name;
    std::string default_text;
    std::vector<InputEvent> input;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"default as it stands", "c:\\pk", {key_event("\r")}, "c:\\pk"},
      {"typed after the default", "ab", {key_event("c"), key_event("D"), key_event("\r")}, "abcD"},
      {"backspace takes a whole double-byte character",
       "たろう",
       {key_event("\b"), key_event("\r")},
       "たろ"},
      {"backspace on an empty field", "", {key_event("\b"), key_event("x"), key_event("\r")}, "x"},
      {"input-method text arrives as cp932",
       "",
       {text_event(utf8(u8"はなこ")), key_event("\r")},
       "はなこ"},
      // An input method may send WAVE DASH or FULLWIDTH TILDE for ～: both are cp932's one ～.
      {"long vowel mark and wave dash as the tables write them",
       "",
       {text_event(utf8(u8"ー\u301c\uff5e")), key_event("\r")},
       "ー～～"},
      {"a lone lead byte at the default's end goes: no key joins it",
       "たろ\x82",
       {key_event("a"), key_event("\r")},
       "たろa"},
      {"arrows and other control keys are not taken",
       "",
       {key_event("\x1c"), key_event("\t"), key_event("\r")},
       ""},
  };
  for (const Case& c : cases) {
    queue(c.input);
    EXPECT_EQ(ask(c.default_text), c.want) << c.name;
  }
}

TEST_F(InputBoxTest, TheFieldTakesAtMost64Bytes) {
  queue({key_event("\r")});
  EXPECT_EQ(ask(std::string(63, 'a')).size(), 63u);
  // One byte left: a double-byte character does not fit, a single one does.
  queue({text_event(utf8(u8"あ")), key_event("b"), key_event("c"), key_event("\r")});
  EXPECT_EQ(ask(std::string(63, 'a')), std::string(63, 'a') + "b");
  queue({text_event(std::string(70 * 3, 'z')), key_event("\r")});  // many keys at once
  EXPECT_EQ(ask().size(), 64u);
  // A caller that shows fewer bytes takes no more: 28, a double-byte character not split.
  queue({text_event(utf8(u8"あいうえおかきくけこさしすせそ")), key_event("\r")});
  EXPECT_EQ(input_box("t", "m", "", 28), "あいうえおかきくけこさしすせ");
  queue({key_event("1"), text_event(utf8(u8"あいうえおかきくけこさしすせ")), key_event("\r")});
  EXPECT_EQ(input_box("t", "m", "", 28).size(), 27u);
}

TEST_F(InputBoxTest, EscCancelAndTheCloseBoxesGiveTheEscapeCharacter) {
  queue({key_event("q"), key_event("\x1b")});
  EXPECT_EQ(ask("x"), kEsc);

  // Clicks: the dialog's own close box and Cancel give Esc and the program goes on; OK returns
  // the field. Positions are those of the drawn dialog: 560 x 136, centred in 640 x 480, buttons
  // 80 x 26 at y 96 either side of the middle, the close box at the caption's right end.
  const int x0 = (640 - 560) / 2;
  const int y0 = (480 - 136) / 2;
  struct Click {
    const char* name;
    int x, y;
    std::string want;
  };
  for (const Click& c :
       {Click{"Cancel", 280 + 16 + 40, 96 + 13, kEsc}, Click{"OK", 280 - 96 + 40, 96 + 13, "f"},
        Click{"close box", 560 - 14, 13, kEsc}}) {
    queue({key_event("f"),
           mouse_event(EventKind::MouseDown, x0 + 1, y0 + 1),  // on the frame: nothing
           mouse_event(EventKind::MouseDown, x0 + c.x, y0 + c.y)});
    EXPECT_EQ(ask(), c.want) << c.name;
    EXPECT_EQ(read_key(), "") << c.name;
  }
}

TEST_F(InputBoxTest, EscDuringACompositionOnlyEndsTheComposition) {
  queue({InputEvent{EventKind::Composition, utf8(u8"なか"), 0, 0}, key_event("\x1b"),
         text_event(utf8(u8"おと")), key_event("\r")});
  EXPECT_EQ(ask(), "おと");
  // Once the composition has ended, Esc cancels the box as ever.
  queue({InputEvent{EventKind::Composition, utf8(u8"な"), 0, 0},
         InputEvent{EventKind::Composition, "", 0, 0}, key_event("\x1b")});
  EXPECT_EQ(ask(), kEsc);
}

TEST_F(InputBoxTest, ClosingTheWindowGivesEscAndEndsTheProgramAtTheNextStep) {
  queue({key_event("a"), InputEvent{EventKind::Close, "", 0, 0}});
  EXPECT_EQ(ask(), kEsc);
  EXPECT_THROW(read_key(), WindowClosed);
}

TEST_F(InputBoxTest, AnOverLongTextStopsTheProgram) {
  const std::string ok(64, 'x'), over(65, 'x');
  queue({key_event("\r")});
  EXPECT_EQ(input_box(ok, ok, ok), ok);
  for (int which = 0; which < 3; ++which) {
    try {
      input_box(which == 0 ? over : "", which == 1 ? over : "", which == 2 ? over : "");
      ADD_FAILURE() << which;
    } catch (const PkError& e) {
      EXPECT_EQ(e.number(), kErrIllegalCall);
    }
  }
}

TEST_F(InputBoxTest, ThePictureUnderTheDialogComesBack) {
  set_colour(7, 2);
  clear_screen();
  print_text("まえの がめん");
  fill_box(at(100, 150), at(500, 300), 13);
  const std::vector<uint8_t> before = window().canvas.px;
  bool drawn = false;
  b.on_idle = [&] {
    drawn = window().canvas.px != before;
    b.queue(key_event("\r"));
  };
  ask("x");
  EXPECT_TRUE(drawn);
  EXPECT_EQ(window().canvas.px, before);
  EXPECT_EQ(window_text_row(0), "まえの がめん");
}

TEST_F(InputBoxTest, KeysTypedBeforeTheDialogStayTheProgramsAndTheInputMethodKeepsItsMode) {
  b.queue(key_event("1"));
  b.queue(key_event("2"));
  pump_events(Handlers::Held);  // typed ahead, into the program's key buffer
  set_ime_mode(4);
  queue({key_event("z"), key_event("\r")});
  EXPECT_EQ(ask(), "z");
  EXPECT_EQ(read_key(), "1");
  EXPECT_EQ(read_key(), "2");
  EXPECT_EQ(ime_mode(), 4);
  EXPECT_TRUE(b.text_input_active);
}

}  // namespace
}  // namespace pk

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/events.h"
#include "platform/headless.h"
#include "platform/program_end.h"
#include "platform/screen.h"

namespace pk {
namespace {

// Text from outside the program (the input method) is UTF-8; literals here are cp932.
std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

class EventsTest : public ::testing::Test {
 protected:
  HeadlessSession session;
  HeadlessBackend& b = session.backend;
  int64_t now() { return session.clock.local_ms(); }
};

TEST_F(EventsTest, ReadKeyGivesOneKeyOrNothing) {
  // Special keys as one control character, letters as typed, an input-method text one
  // double-byte character at a time; F1 never enters the buffer.
  for (const char* k : {"\b", "\r", "\x1b", "\x1c", "\x1d", "\x1e", "\x1f", "a", "A"})
    b.queue(key_event(k));
  b.queue(InputEvent{EventKind::HelpKey, "", 0, 0});
  b.queue(text_event(utf8(u8"あい")));
  for (const char* want :
       {"\b", "\r", "\x1b", "\x1c", "\x1d", "\x1e", "\x1f", "a", "A", "あ", "い"})
    EXPECT_EQ(read_key(), want);
  EXPECT_EQ(std::string("あ").size(), 2u);
  const int64_t before = now();
  EXPECT_EQ(read_key(), "");
  EXPECT_EQ(now() - before, kEmptyPollMs);  // an empty poll yields a few virtual milliseconds
}

TEST_F(EventsTest, WaitKeyWaitsForATimedKey) {
  b.queue_at(now() + 1000, key_event("x"));
  const int64_t start = now();
  EXPECT_EQ(wait_key(), "x");
  EXPECT_EQ(now() - start, 1000);
}

TEST_F(EventsTest, APauseRunsNoHandlerAndTheEventRunsAfterIt) {
  std::vector<int> xs;
  on_mouse_trap(2, [&] { xs.push_back(mouse_position(0)); });
  mouse_trap_switch(2, 1);
  on_key_trap(1, [&] { xs.push_back(-1); });
  key_trap_switch(1, 1);
  const int64_t start = now();
  b.queue_at(start + 200, mouse_event(EventKind::MouseMove, 120, 40));
  b.queue_at(start + 300, mouse_event(EventKind::MouseDown, 120, 40));
  b.queue_at(start + 400, InputEvent{EventKind::HelpKey, "", 0, 0});
  b.queue_at(start + 500, key_event("k"));
  wait_ticks(100);
  EXPECT_EQ(now() - start, 1000);
  EXPECT_TRUE(xs.empty());
  EXPECT_EQ(read_key(), "k");  // the key typed during the pause is kept
  EXPECT_EQ(xs, (std::vector<int>{120, -1}));
  EXPECT_EQ(mouse_position(1), 40);
}

TEST_F(EventsTest, AHandlersOwnEventWaitsWhileItRuns) {
  int depth = 0, max_depth = 0, downs = 0, moves = 0;
  on_mouse_trap(2, [&] {
    ++downs;
    max_depth = std::max(max_depth, ++depth);
    for (int i = 0; i < 3; ++i) read_key();  // pumps; the second press must not re-enter
    --depth;
  });
  on_mouse_trap(1, [&] { ++moves; });
  mouse_trap_switch(1, 1);
  mouse_trap_switch(2, 1);
  b.queue(mouse_event(EventKind::MouseDown, 1, 1));
  b.queue(mouse_event(EventKind::MouseDown, 2, 2));
  b.queue(mouse_event(EventKind::MouseMove, 3, 3));
  read_key();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(moves, 1);  // another event's handler may run inside it
  read_key();           // the second press has its own poll
  EXPECT_EQ(max_depth, 1);
  EXPECT_EQ(downs, 2);
}

TEST_F(EventsTest, TrapsOffMoveThePointerButRunNothing) {
  int calls = 0;
  on_mouse_trap(1, [&] { ++calls; });
  on_mouse_trap(8, [&] { ++calls; });
  b.queue(mouse_event(EventKind::MouseMove, 500, 110));
  b.queue(mouse_event(EventKind::MouseDoubleClick, 500, 110));
  read_key();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(mouse_position(0), 500);
  mouse_trap_switch(8, 1);
  b.queue(mouse_event(EventKind::MouseDoubleClick, 5, 5));
  read_key();
  EXPECT_EQ(calls, 1);
}

TEST_F(EventsTest, AHandlerAtThePollHandsItsKeyToTheSamePoll) {
  // The code entry's way: a click sets a pending key that the loop takes instead of the key read.
  std::string pending;
  on_mouse_trap(2, [&] { pending = "\r"; });
  mouse_trap_switch(2, 1);
  b.queue(mouse_event(EventKind::MouseDown, 10, 10));
  const std::string k = read_key();
  EXPECT_EQ(k, "");
  EXPECT_EQ(pending, "\r");
}

// Two presses that arrived together (a double click) are handled one poll each; what comes
// between and after them runs in its order.
TEST_F(EventsTest, EachPressIsHandledInAPollOfItsOwn) {
  std::vector<std::string> seen;
  on_mouse_trap(1, [&] { seen.push_back("move"); });
  on_mouse_trap(2, [&] { seen.push_back("down"); });
  on_mouse_trap(8, [&] { seen.push_back("double"); });
  for (int e : {1, 2, 8}) mouse_trap_switch(e, 1);
  b.queue(mouse_event(EventKind::MouseMove, 10, 10));
  b.queue(mouse_event(EventKind::MouseDown, 10, 10));
  b.queue(mouse_event(EventKind::MouseDoubleClick, 10, 10));
  b.queue(mouse_event(EventKind::MouseMove, 20, 10));
  read_key();
  EXPECT_EQ(seen, (std::vector<std::string>{"move", "down"}));
  read_key();
  EXPECT_EQ(seen, (std::vector<std::string>{"move", "down", "double", "move"}));
}

TEST_F(EventsTest, ClosingTheWindowEndsAtTheNextStep) {
  b.queue_at(now() + 50, InputEvent{EventKind::Close, "", 0, 0});
  const int64_t start = now();
  EXPECT_THROW(wait_ticks(1000), WindowClosed);  // the pause is cut short
  EXPECT_LT(now() - start, 1000);
  EXPECT_THROW(read_key(), WindowClosed);
  EXPECT_EQ(run_program([] { return read_key().empty() ? 5 : 6; }), 0);
}

TEST_F(EventsTest, ProgramEndAndUncaughtErrors) {
  EXPECT_EQ(run_program([]() -> int { end_program(); }), 0);
  EXPECT_EQ(run_program([] { return 3; }), 3);
  // An uncaught error shows the platform's message and waits for a key.
  b.queue_on_wait(key_event(" "));
  EXPECT_EQ(run_program([]() -> int { raise_error(kErrPathNotFound, "c:\\pk"); }), 1);
  EXPECT_FALSE(b.has_scripted_input());
  // So does any other exception: memory that ran out (a file read whole that was too large), or
  // whatever else; the window never just vanishes.
  for (const ProgramEntry entry : {+[]() -> int { throw std::bad_alloc(); },
                                   +[]() -> int { throw std::runtime_error("vector::reserve"); }}) {
    const uint64_t gen = window().canvas.generation;
    bool shown = false;
    b.on_idle = [&] {
      shown = window().canvas.generation != gen;
      if (const char* dir = std::getenv("PK_TEST_PNG_DIR"))
        write_window_png(std::string(dir) + "/events-uncaught-exception.png");
      b.queue(key_event("\r"));
    };
    EXPECT_EQ(run_program(entry), 1);
    EXPECT_TRUE(shown);
  }
  b.on_idle = nullptr;
}

TEST_F(EventsTest, StopProgramShowsAMessageAndWaitsForAKey) {
  const uint64_t gen = window().canvas.generation;
  bool shown = false;
  b.on_idle = [&] {
    shown = window().canvas.generation != gen;
    b.queue(key_event("\r"));
  };
  EXPECT_THROW(stop_program(), ProgramEnd);
  EXPECT_TRUE(shown);
}

TEST_F(EventsTest, InputMethodModeIsRecordedAndDrivesTextInput) {
  EXPECT_EQ(ime_mode(), 2);
  locate_cursor(3, 2);
  set_ime_mode(4);
  EXPECT_EQ(ime_mode(), 4);
  EXPECT_TRUE(b.text_input_active);
  EXPECT_EQ(b.text_input_rect[0], 48);
  EXPECT_EQ(b.text_input_rect[1], 66);
  set_ime_mode(2);
  EXPECT_EQ(ime_mode(), 2);
  EXPECT_FALSE(b.text_input_active);
}

TEST_F(EventsTest, OnlyAChangedFrameIsPresented) {
  read_key();
  read_key();
  EXPECT_EQ(b.presents, 1);
  fill_box(at(0, 0), at(3, 3), 5);
  read_key();
  EXPECT_EQ(b.presents, 2);
  set_window_size(800, 600);
  read_key();
  EXPECT_EQ(b.presents, 3);
  EXPECT_EQ(b.presented_width, 800);
}

TEST_F(EventsTest, WaitingForInputThatNothingScriptedFailsTheTest) {
  b.idle_limit_ms = 1000;
  EXPECT_THROW(wait_key(), std::runtime_error);
}

TEST_F(EventsTest, EventsOnWaitArriveOnlyWhenTheProgramWaitsForInput) {
  b.queue_on_wait(key_event("w"));
  wait_ticks(10);
  EXPECT_TRUE(b.has_scripted_input());
  EXPECT_EQ(read_key(), "");  // this poll waited: the key is now there
  EXPECT_EQ(read_key(), "w");
}

}  // namespace
}  // namespace pk

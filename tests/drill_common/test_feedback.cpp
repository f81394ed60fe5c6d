// Feedback, sounds and pauses; the time limit and the timer display of the timed modes.
#include "platform/clock.h"
#include "platform/events.h"
#include "tests/drill_common/drill_fixture.h"

namespace pk {
namespace {

using Feedback = DrillTest;

std::vector<std::string> sound_commands(const char* file, const char* play) {
  return {std::string("open c:\\pomorika") + file + " alias wave0", play, "close wave0"};
}

TEST_F(Feedback, EachSoundOpensPlaysAndClosesItsFile) {
  int64_t before = session.clock.local_ms();
  PIPO0();
  EXPECT_EQ(sounds(), sound_commands("\\BOX\\pinpon.wav", "play wave0 from 0 to 400 notify wait"));
  EXPECT_EQ(session.clock.local_ms() - before, 400);  // it returns when the chime has played
  reset_sound_log();
  PI0();
  EXPECT_EQ(sounds(), sound_commands("\\box\\pi.wav", "play wave0 from 0 to 10 notify wait"));
  reset_sound_log();
  before = session.clock.local_ms();
  BU0();
  EXPECT_EQ(sounds(), sound_commands("\\box\\bu.wav", "play wave0 notify wait"));
  ASSERT_EQ(session.backend.played.size(), 3u);
  EXPECT_EQ(session.backend.played[1].to_ms, 10);
  EXPECT_EQ(session.backend.played[2].from_ms, 0);
  EXPECT_GT(session.backend.played[2].to_ms, 10);  // the whole buzzer
  EXPECT_EQ(session.clock.local_ms() - before, session.backend.played[2].to_ms);
}

TEST_F(Feedback, OK0ClearsTheMessageAreaAndChimes) {
  locate_cursor(30, 0);
  print_text("もういちど");
  OK0();
  EXPECT_TEXT(seen(0), "");
  EXPECT_TRUE(all_colour(479, 0, 161, 34, 0));  // blanks alone would leave the hint's pixels
  EXPECT_EQ(sounds().front(), "open c:\\pomorika\\BOX\\pinpon.wav alias wave0");
}

TEST_F(Feedback, NG0HintByRetryPrompt) {
  struct Case {
    float retry_prompt;
    double given, right;
    const char* hint;
  };
  const Case cases[] = {
      {0, 7, 5, "大きい"},     {0, 3, 5, "小さい"},
      {0, 5, 5, "小さい"},  // equal values say "small"
      {1, 7, 5, "もういちど"}, {2, 7, 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    window().reset();
    locate_cursor(30, 0);
    print_text("XXXXXXXXXX");
    shared.RetryPrompt = c.retry_prompt;
    shared.MissCount = 0;
    NG0(c.given, c.right);
    EXPECT_TEXT(seen(0, 30), c.hint);
    EXPECT_EQ(shared.MissCount, 1);
  }
}

TEST_F(Feedback, NG0YellowFirstThenRedAndTheBuzzer) {
  NG0(1, 2);
  EXPECT_EQ(colour_at(30, 0), 6);
  NG0(1, 2);
  EXPECT_EQ(colour_at(30, 0), 2);
  EXPECT_EQ(shared.MissCount, 2);
  EXPECT_EQ(window().text_colour, 2);  // the colour stays set for X0LMT
  EXPECT_EQ(sounds().back(), "close wave0");
  EXPECT_EQ(sounds()[sounds().size() - 3], "open c:\\pomorika\\box\\bu.wav alias wave0");
}

TEST_F(Feedback, NG0StillCountsAndHintsWithoutTheWaveFile) {
  shared.ProgramFolder = "c:\\nowhere";
  NG0(9, 2);
  EXPECT_EQ(shared.MissCount, 1);
  EXPECT_TEXT(seen(0, 30), "大きい");
  EXPECT_TRUE(session.backend.played.empty());
}

TEST_F(Feedback, CLE0ColoursByMissCount) {
  const float expected[] = {5, 6, 3, 2};
  for (int m = 0; m < 4; ++m) {
    shared.MissCount = static_cast<float>(m);
    CLE0();
    EXPECT_EQ(shared.AnswerColour, expected[m]) << m;
  }
  shared.MissCount = 4;
  CLE0();
  EXPECT_EQ(shared.AnswerColour, 2);  // unchanged
}

TEST_F(Feedback, X0LMTShowsTheAnswerOrAMiss) {
  struct Case {
    float retry_prompt;
    const char* answer;
    int column;
    const char* shows;
  };
  const Case cases[] = {
      {0, "", 30, " まちがい"},
      {1, "12", 30, " まちがい"},
      {0, "123456", 30, "答は123456"},    // the last cell of the window
      {0, " 1000ｍ", 24, "答は 1000ｍ"},  // seven bytes do not fit from 30
      {0, "12345678", 24, "答は12345678"},
      {0, " 2183074650000000", 19, "答は 2183074650000000"},  // SU4's sixteen digits from 19
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    window().reset();
    locate_cursor(20, 0);
    print_text("abcdefghijklmnopqrst", kSemi);  // what stood in columns 20 to 39 before
    shared.RunResult = "合";
    shared.RetryPrompt = c.retry_prompt;
    const int64_t before = session.clock.local_ms();
    X0LMT(c.answer);
    EXPECT_TRUE(reads_only(c.column, 0, c.shows));
    EXPECT_LE(c.column + text_length(c.shows), 40);
    EXPECT_EQ(shared.RunResult, "不");
    EXPECT_EQ(session.clock.local_ms() - before, 400);
  }
}

TEST_F(Feedback, TIMER0PausesOrEndsAtAKey) {
  int64_t before = session.clock.local_ms();
  TIMER0(10);
  EXPECT_NEAR(session.clock.local_ms() - before, 1000, 60);
  before = session.clock.local_ms();
  TIMER0(0);
  EXPECT_EQ(session.clock.local_ms(), before);
  type("a");
  before = session.clock.local_ms();
  TIMER0(10);
  EXPECT_LE(session.clock.local_ms() - before, 110);
  EXPECT_EQ(read_key(), "");  // the key was used up
}

class Timing : public DrillTest {
 protected:
  void SetUp() override {
    DrillTest::SetUp();
    shared.RunStart = static_cast<float>(timer_seconds());
  }
  void after_seconds(int s) { session.clock.sleep_ms(s * 1000LL); }
  // One SEC0 call a second for `seconds` seconds.
  void tick(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      after_seconds(1);
      SEC0();
    }
  }
};

TEST_F(Timing, T0LMTAtTheLimitFailsTheRun) {
  shared.RunTimeLimit = 120;
  shared.RunResult = "合";
  after_seconds(119);
  T0LMT();
  EXPECT_EQ(shared.RunResult, "合");
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_TEXT(seen(0), "");
  X0LMT("12");  // what the last question left in the message area
  shared.RunResult = "合";
  after_seconds(1);
  T0LMT();
  EXPECT_EQ(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "END9");
  EXPECT_TRUE(reads_only(30, 0, "時間です"));
  EXPECT_EQ(colour_at(30, 0), 2);
}

TEST_F(Timing, T0LMTNeverTimesOutAcrossMidnight) {
  session.clock.set_local_ms(VirtualClock::at_time_of_day(23, 59, 50).local_ms());
  shared.RunStart = static_cast<float>(timer_seconds());
  shared.RunTimeLimit = 5;
  shared.RunResult = "合";
  after_seconds(30);  // 00:00:20
  T0LMT();
  EXPECT_EQ(shared.RunResult, "合");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Timing, SEC0Bars) {
  struct Case {
    const char* mode;
    int x, y, height, rate, end;
    const char* result;
  };
  const Case cases[] = {
      {"CAR", 80, 406, 4, 4, 120, "不"},
      {"CAR1m", 60, 181, 2, 8, 60, "不"},
      {"M_4d", 80, 406, 4, 2, 240, "合"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    window().reset();
    reset_SEC0();
    shared.SessionMode = c.mode;
    shared.RunResult = "x";
    shared.RunStart = static_cast<float>(timer_seconds());
    tick(1);
    EXPECT_TRUE(all_colour(c.x, c.y, c.rate, c.height, 11));
    EXPECT_TRUE(all_colour(c.x + c.rate, c.y, 1, c.height, 0));
    tick(c.end - 1);
    // At the end condition the bar is 480 pixels long, and no longer.
    EXPECT_TRUE(all_colour(c.x, c.y, 480, c.height, 11));
    EXPECT_TRUE(all_colour(c.x + 480, c.y, 1, c.height, 0));
    EXPECT_TRUE(all_colour(c.x, c.y + c.height, 480, 1, 0));
    EXPECT_EQ(shared.SessionMode, c.mode);
    tick(1);
    EXPECT_TEXT(shared.SessionMode, "終");
    EXPECT_TEXT(shared.RunResult, c.result);
    EXPECT_TRUE(all_colour(c.x + 480, c.y, 8, c.height, 0));
  }
}

TEST_F(Timing, SEC0CountdownOfTheChallenge) {
  shared.SessionMode = "AT33";
  shared.RunTimeLimit = 60;
  SEC0();  // elapsed 0: no countdown
  EXPECT_TEXT(seen(1, 34), "");
  tick(1);
  EXPECT_TEXT(seen(1, 34), "59秒");
  EXPECT_EQ(colour_at(34, 1), 6);
  tick(59);
  EXPECT_TEXT(seen(1, 34), "0秒");
  EXPECT_EQ(shared.SessionMode, "AT33");
  tick(1);
  EXPECT_TEXT(shared.SessionMode, "終");
  EXPECT_TEXT(seen(1, 34), "0秒");
}

TEST_F(Timing, SEC0ActsOncePerSecondAndKeepsTheFieldsColour) {
  shared.SessionMode = "other";
  shared.RunTimeLimit = 10;
  set_colour(5);
  locate_cursor(3, 4);
  session.clock.sleep_ms(1000);
  SEC0();
  EXPECT_TEXT(seen(1, 34), "9秒");
  EXPECT_EQ(window().text_colour, 5);
  EXPECT_EQ(cursor_pixel_position(0), 48);
  locate_cursor(34, 1);
  print_text("xx");
  session.clock.sleep_ms(900);
  SEC0();  // the same second: nothing drawn
  EXPECT_TEXT(seen(1, 34, 2), "xx");
}

TEST_F(Timing, SEC0NothingWhenEmptyOrEnded) {
  shared.RunTimeLimit = 60;
  for (const char* mode : {"", "終"}) {
    shared.SessionMode = mode;
    tick(3);
    EXPECT_TEXT(seen(1), "");
  }
}

TEST_F(Timing, CountdownRunsInsideIN0ButNotInsideIN0SOrIN0Z) {
  shared.SessionMode = "AT33";
  shared.RunTimeLimit = 60;
  type_at_second(3, "5<Enter>");
  IN0(5, 4, 2, "");
  EXPECT_TEXT(seen(1, 34), "57秒");
  window().reset();
  type_at_second(3, "5<Enter>");
  IN0Z(5, 4, 2, "");
  type_at_second(3, "5");
  IN0S(5, 4, "");
  EXPECT_TEXT(seen(1, 34), "");
}

}  // namespace
}  // namespace pk

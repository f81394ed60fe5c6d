// ABC51 and ABC52 run through the dispatch as the learning loop runs them, with a pupil who reads
// the key to type off the screen: the letter above the hint's arrow.
#include <map>

#include "platform/events.h"
#include "tests/units/typing/typing_fixture.h"

namespace pk {
namespace {

class Alphabet : public TypingTest {
 protected:
  // The key the arrow points at, as row 2 shows it (in the letter case).
  static std::string expected() { return to_half_width(seen(2, arrow_column(), 2)); }
};

TEST_F(Alphabet, Abc51PreparesItsStartScreen) {
  prepare("ABC51");
  EXPECT_TEXT(shared.UnitTitle, "    ＡＢＣ練習(1)");
  EXPECT_TEXT(shared.MenuLines[2], "[2] 人さし指「FRFVF」--");
  EXPECT_TEXT(shared.MenuLines[8], "[8] 人さし指「FGFTFBF」");
  EXPECT_EQ(shared.ChallengeMark, "");
  EXPECT_TEXT(shared.HelpKey, "ＡＢＣ練習(1)");
}

TEST_F(Alphabet, Abc51TakesEachKeyInEitherCase) {
  int keys = 0;
  std::string first_key, echo;
  bool f_marked = false;
  play("ABC51", 1, [&] {
    if (keys == 0) {
      first_key =
          seen(0, 1) + "|" + seen(1, 4) + "|" + seen(2, 4) + "|" + seen(3) + "|" + seen(12, 2);
      f_marked = key_marked("F") && seen(8, 14, 2) == "ｆ" && seen(9, 14, 2) == "人";
    }
    if (keys == 1) echo = seen(4, 4, 2);
    const std::string k = expected();
    return keys++ % 2 ? k : upper_case(k);  // a capital on every other key
  });
  EXPECT_TEXT(first_key,
              "[1]1/3  ==ホームポジション==|ＦＤＳＡ|ｆｄｓａ|    ↓ (fエフ)人さし指|"
              "「ホームポジションに!」(↑小文字↓)");
  EXPECT_TRUE(f_marked);
  EXPECT_TEXT(echo, "ｆ");  // typed "F", shown in the letter case
  EXPECT_EQ(keys, 12);
  // The click opened at the start, played for every right key, closed at the end.
  std::vector<std::string> clicks;
  for (const std::string& line : sounds())
    if (line.find("wave1") != std::string::npos) clicks.push_back(line);
  ASSERT_EQ(clicks.size(), 14u);
  EXPECT_EQ(clicks.front(), "open c:\\pomorika\\box\\pi.wav alias wave1");
  EXPECT_EQ(clicks[1], "play wave1 from 0 to 10 notify wait");
  EXPECT_EQ(clicks.back(), "close wave1");
  EXPECT_TEXT(shared.LetterCase, "小");
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_EQ(shared.MissCount, 0);
}

TEST_F(Alphabet, Abc51FramesWrongKeysInTheColourOfTheMissesBeforeThem) {
  // Framed before NG0 counts the miss: cyan, yellow, magenta, red. A key off the picture (a
  // digit) is framed at (17, 201).
  const std::vector<std::string> misses = {"q", "w", "e", "1"};
  size_t n = 0;
  play("ABC51", 1, [&]() -> std::string {
    if (n < misses.size()) return misses[n++];
    EXPECT_TRUE(reads_only(4, 4, "＿")) << "the input mark alone over the last wrong key";
    return "<Esc>";
  });
  EXPECT_EQ(pixel(65, 201), 11);
  EXPECT_EQ(pixel(113, 201), 13);
  EXPECT_EQ(pixel(161, 201), 7);
  EXPECT_EQ(pixel(17, 201), 5);
  EXPECT_EQ(shared.MissCount, 4);
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(seen(0, 30), "もういちど");
}

TEST_F(Alphabet, Abc51BackspaceTakesBackOneMissAndArrowsCountAfterTheFirstKey) {
  std::vector<float> counts;
  int up_frame = -1;
  const std::vector<std::string> plan = {"<BS>", "x", "x", "<BS>", "f", "<Up>"};
  size_t n = 0;
  play("ABC51", 1, [&]() -> std::string {
    counts.push_back(shared.MissCount);
    if (n == plan.size()) up_frame = pixel(17, 201);
    if (n < plan.size()) return plan[n++];
    return "<Esc>";
  });
  // Backspace at 0 leaves 0; after two misses it leaves 1; Up at the second key is a miss framed
  // left of the picture (yellow: one miss before it).
  EXPECT_EQ(counts, (std::vector<float>{0, 0, 1, 2, 1, 1, 2}));
  EXPECT_EQ(up_frame, 13);
  EXPECT_TEXT(shared.LetterCase, "小");
}

TEST_F(Alphabet, Abc51UpOrDownAtTheFirstKeySwitchesTheCase) {
  std::vector<std::string> screens;
  const std::vector<std::string> plan = {"x", "<Up>", "<Down>", "<Esc>"};
  size_t n = 0;
  play("ABC51", 2, [&]() -> std::string {
    screens.push_back(seen(0, 1, 6) + "|" + seen(1, 4) + "|" + seen(2, 4) + "|" + seen(12, 24));
    return plan[n++];
  });
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_TEXT(screens[0], "[2]1/3|ＪＫＬ；|ｊｋｌ；|(↑小文字↓)");
  // After the miss, Up starts string 1 again in capitals; Down goes back to small letters.
  EXPECT_TEXT(screens[2], "[2]1/3|ｊｋｌ；|ＪＫＬ；|(↑大文字↓)");
  EXPECT_TEXT(screens[3], "[2]1/3|ＪＫＬ；|ｊｋｌ；|(↑小文字↓)");
  EXPECT_EQ(shared.MissCount, 0);  // the string began again
}

TEST_F(Alphabet, TheWindowsCloseBoxClosesTheClick) {
  // The close box ends the program at the next key poll; the click is closed on the way out.
  EXPECT_THROW(play("ABC52", 1,
                    [&]() -> std::string {
                      session.backend.queue({EventKind::Close, "", 0, 0});
                      return "";
                    }),
               WindowClosed);
  EXPECT_EQ(sounds().back(), "close wave1");
}

TEST_F(Alphabet, Abc51FailsAtTheSixthMissOnAString) {
  for (int misses : {5, 6}) {
    SCOPED_TRACE(misses);
    shared.LetterCase.clear();
    int made = 0;
    play("ABC51", 5, [&]() -> std::string {
      if (made < misses && arrow_column() == 4) {
        ++made;
        return "z";
      }
      return expected();
    });
    EXPECT_TEXT(shared.RunResult, misses == 5 ? kPassed : kFailed);
    EXPECT_EQ(shared.EndStatus, "");
  }
}

TEST_F(Alphabet, Abc52Set1AsksSixteenKeysTheFirstElevenOnTheirCaps) {
  std::map<std::string, int> asked;
  std::vector<int> marked;
  int last_q = 0;
  play("ABC52", 1, [&] {
    const int q = header_question();
    const std::string k = upper_case(expected());
    if (q != last_q) {
      ++asked[k];
      if (key_marked(k)) marked.push_back(q);
      last_q = q;
    }
    return k;
  });
  EXPECT_EQ(asked, (std::map<std::string, int>{{"A", 3}, {"D", 3}, {"F", 4}, {"G", 3}, {"S", 3}}));
  EXPECT_EQ(marked, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_TEXT(shared.RunResult, kPassed);
}

TEST_F(Alphabet, Abc52ShowsSixteenKeysALine) {
  std::string at17;
  play("ABC52", 4, [&]() -> std::string {
    if (header_question() == 17) {
      at17 = std::to_string(arrow_column()) + "|" + seen(2, 4);
      return "<Esc>";
    }
    return expected();
  });
  EXPECT_EQ(text_length(at17), 2 + 16);  // "4|" and the keys of questions 17 to 24
  EXPECT_EQ(at17.substr(0, 2), "4|");
}

TEST_F(Alphabet, Abc52MissesAddUpOverTheSet) {
  // A miss in question 2 and two in question 5: framed cyan, then yellow and magenta, and the
  // third gives the key up, which fails the set.
  int n = 0;
  int first_frame = -1;
  play("ABC52", 1, [&]() -> std::string {
    const int q = header_question();
    if (n == 1 && first_frame < 0) first_frame = pixel(65, 201);
    if ((q == 2 && n == 0) || (q == 5 && (n == 1 || n == 2)))
      return ++n == 1 ? "q" : n == 2 ? "w" : "e";
    return expected();
  });
  EXPECT_EQ(first_frame, 11);
  EXPECT_EQ(pixel(113, 201), 13);
  EXPECT_EQ(pixel(161, 201), 7);
  EXPECT_EQ(header_question(), 5);
  EXPECT_TEXT(shared.RunResult, kFailed);
}

// The challenge: the pupil types every key right, for `keys` keys at once and then one more
// after the minute (0: all of them at once).
struct ChallengeCase {
  int learner;
  int best_before;
  int keys;
  int best_after;
  const char* end_status;
};

TEST_F(Alphabet, Abc52ChallengeEndsAtTheMinuteOrAfterItsKeys) {
  const ChallengeCase kCases[] = {
      {5, 3, 5, 6, "RF0S"},      // a new best
      {5, 30, 5, 30, "RF0S"},    // below the best: kept, still saved
      {77, 3, 5, 3, ""},         // everyone together: neither
      {5, 150, 0, 200, "RF0S"},  // all 200 keys before the minute: the score is kept
  };
  for (const ChallengeCase& c : kCases) {
    SCOPED_TRACE(c.keys);
    shared.BestScore = static_cast<int16_t>(c.best_before);
    int typed = 0;
    int colour_above = -1;
    std::string record;
    const int64_t start = session.clock.local_ms();
    play(
        "ABC52", 33,
        [&]() -> std::string {
          if (typed == 4) {
            record = seen(1, 4);
            colour_above = colour_at(28, 1);
          }
          if (c.keys == 0 || typed < c.keys || session.clock.local_ms() - start > 61000) {
            ++typed;
            return expected();
          }
          return "";
        },
        60, c.learner);
    expect_challenge_result(c.best_after, c.end_status);
    EXPECT_EQ(shared.RunTimeLimit, 60);
    EXPECT_TEXT(seen(0, 26, 12), "［時間です］");
    EXPECT_TEXT(seen(0, 1, 9), "[33]" + std::to_string(c.keys == 0 ? 200 : c.keys + 1) + "/0");
    EXPECT_EQ(colour_above, c.best_before < 4 ? 3 : 7);
    // The record line with BestScore in three places, the score (4 here) over it at column 28.
    const std::string best = std::to_string(c.best_before);
    EXPECT_TEXT(record,
                "［あなたのきろくは" + std::string(3 - best.size(), ' ') + best + " → 4  ］");
  }
}

}  // namespace
}  // namespace pk

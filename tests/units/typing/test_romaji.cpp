// ROME61, ROME62 and ROME63 run through the dispatch as the learning loop runs them. The pupil of
// the practice units reads the letter to type off the hint ("(kケー)中指": the small letter after
// "("); the test's pupil reads the item drawn large and types its romaji.
#include <map>

#include "tests/units/typing/typing_fixture.h"
#include "units/typing/romaji.h"
#include "units/typing/word_lists.h"

namespace pk {
namespace {

class Romaji : public TypingTest {
 protected:
  // The letter the hint names, as a capital.
  static std::string hinted() {
    const std::string row = seen(3);
    const size_t p = row.find('(');
    return p == std::string::npos ? "" : upper_case(row.substr(p + 1, 1));
  }
  // Whether the hint's arrow and input mark are up (and not the home-key wait).
  static bool typing_step() { return arrow_column() >= 0 && column_of(4, "_") >= 0; }
};

TEST_F(Romaji, Rome61Set1ShowsTheKeyOnItsCapForItsFirstTenQuestions) {
  std::string first;
  std::vector<int> marked;
  play("ROME61", 1, [&] {
    const int q = header_question();
    if (q == 1) first = seen(1) + "|" + seen(2) + "|" + seen(12);
    const std::string k = hinted();
    if (key_marked(k) && (marked.empty() || marked.back() != q)) marked.push_back(q);
    return k;
  });
  EXPECT_TEXT(first,
              "      === 「あ行」の練習 ===|     あ い う え お あ い う え お|"
              "       「あ行」⇒「一文字で」");
  EXPECT_EQ(marked, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_EQ(header_question(), 15);
}

TEST_F(Romaji, HintLimits) {
  // The key stands on its cap for the questions below the set's limit: 1 to 10 of set 1 and 1
  // to 19 of set 3 in ROME61, words 1 to 9 of ROME62's set 25.
  const struct {
    const char* unit;
    int set;
    int last_marked;
  } kCases[] = {{"ROME61", 1, 10}, {"ROME61", 3, 19}, {"ROME62", 25, 9}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.set));
    int last = 0;
    play(c.unit, c.set, [&]() -> std::string {
      const int q = header_question();
      if (!typing_step()) return "";
      if (key_marked(hinted())) last = q;
      return q > c.last_marked + 1 ? "<Esc>" : hinted();
    });
    EXPECT_EQ(last, c.last_marked);
  }
}

TEST_F(Romaji, Rome61ChallengeShowsTheKeyForItsFirstNineteenKana) {
  // The challenge has no header: the pupil counts the kana by their places in the row of ten
  // (first letters stand at columns 5, 8, 11 ...; second letters one further).
  int group = 0, previous = 0, last_marked = 0;
  play(
      "ROME61", 33,
      [&]() -> std::string {
        const int c = column_of(4, "_");
        if (c < 0 || !typing_step()) return "";
        const int k = (c - 5) % 3 == 0 ? (c - 5) / 3 + 1 : (c - 6) / 3 + 1;
        if (k < previous) ++group;
        previous = k;
        const int q = 10 * group + k;
        if (key_marked(hinted())) last_marked = q;
        return q > 22 ? "<Esc>" : hinted();
      },
      60);
  EXPECT_EQ(last_marked, 19);
  EXPECT_EQ(shared.EndStatus, kEscText);
}

TEST_F(Romaji, Rome61FramesWrongKeysAfterNG0CountsThem) {
  // Yellow, magenta, red; the third miss not taken back gives the kana up and fails the set.
  const std::vector<std::string> plan = {"q", "w", "e"};
  size_t n = 0;
  play("ROME61", 1, [&]() -> std::string { return n < plan.size() ? plan[n++] : hinted(); });
  EXPECT_EQ(pixel(65, 201), 13);
  EXPECT_EQ(pixel(113, 201), 7);
  EXPECT_EQ(pixel(161, 201), 5);
  EXPECT_TEXT(shared.RunResult, kFailed);
  EXPECT_EQ(header_question(), 1);
}

TEST_F(Romaji, Rome61WaitsForTheHomeKeyInItsFirstFiveQuestions) {
  // Row 2 (か行): before the K of questions 1 to 5 "J←おして!" waits for J, dropping other keys.
  std::vector<int> waited;
  play("ROME61", 5, [&]() -> std::string {
    const int j = column_of(3, "J←おして!");
    if (j >= 0) {
      const int q = header_question();
      if (waited.empty() || waited.back() != q) {
        waited.push_back(q);
        return "x";  // dropped, no miss
      }
      return "j";
    }
    return hinted();
  });
  EXPECT_EQ(waited, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(shared.MissCount, 0);
  EXPECT_TEXT(shared.RunResult, kPassed);
}

TEST_F(Romaji, Rome61HomeKeyWaitEndsAtTheTimeLimitAsEsc) {
  play(
      "ROME61", 5, [] { return std::string(); }, 30);
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(seen(0, 30), "時間です");
}

// The romaji of the words asked, typed from the pupil's own list: every key right.
TEST_F(Romaji, Rome62TakesNihonShikiOnly) {
  const std::map<std::string, std::string> kRomaji = {
      {"じゃま", "ZYAMA"},
      {"ぢ", "DI"},
      {"づ", "DU"},
      {"を", "WO"},
      {"ん", "N"},
      {"しゃつ", "SYATU"},
      {"ちゃんこ", "TYANKO"},
      {"きゃく", "KYAKU"},
      {"きゅう", "KYUU"},
      {"きょか", "KYOKA"},
      {"しゅろ", "SYURO"},
      {"しょち", "SYOTI"},
      {"ちゅうい", "TYUUI"},
      {"ちょう", "TYOU"},
      {"だ", "DA"},
      {"で", "DE"},
      {"ど", "DO"},
      {"や", "YA"},
      {"ゆ", "YU"},
      {"よ", "YO"},
      {"わ", "WA"},
      {"りゃく", "RYAKU"},
      {"りゅっく", "RYUKKU"},
      {"りょこう", "RYOKOU"},
      {"ぎゃく", "GYAKU"},
      {"ぎゅう", "GYUU"},
      {"ぎょぎょう", "GYOGYOU"},
      {"じゅし", "ZYUSI"},
      {"じょうろ", "ZYOURO"},
  };
  for (int set : {13, 21, 29, 31}) {
    SCOPED_TRACE(set);
    std::string word, keys;
    bool c_first = false;
    play("ROME62", set, [&]() -> std::string {
      const int home = column_of(3, "←おして!");
      if (home > 0) return seen(3, home - 1, 1);  // the home key first
      if (!typing_step()) return "";
      const int q = header_question();
      // The word alone at (8, 2) in rows 7 and 8, else the kana's place in the row of ten.
      const std::string shown = set > 24 ? seen(2, 8) : seen(2, 3 * ((q - 1) % 10 + 1) + 2, 2);
      if (shown != word) {
        word = shown;
        const auto it = kRomaji.find(word);
        keys = it == kRomaji.end() ? "?" : it->second;
        if (word == "ちゃんこ" && !c_first) {
          c_first = true;
          return "c";  // the Hepburn CHA fails at its first letter
        }
      }
      const std::string k = keys.substr(0, 1);
      keys.erase(0, 1);
      return k;
    });
    EXPECT_TEXT(shared.RunResult, kPassed);
    EXPECT_EQ(shared.MissCount, set == 29 ? 1 : 0);
  }
}

TEST_F(Romaji, Rome62DoubledConsonantIsTwoKeys) {
  // とっか: after T O a single K is the third letter; the second K is still expected.
  std::vector<std::string> hints;
  const std::string plan = "TOKKA";
  size_t n = 0;
  play("ROME62", 25, [&]() -> std::string {
    if (n < plan.size()) {
      hints.push_back(hinted());
      return plan.substr(n++, 1);
    }
    return "<Esc>";
  });
  EXPECT_EQ(hints, (std::vector<std::string>{"T", "O", "K", "K", "A"}));
  EXPECT_EQ(shared.MissCount, 0);
}

struct RomajiChallenge {
  const char* unit;
  int learner;
  bool all;  // every kana at once; else four, and one more after the minute
  int best_after;
  const char* end_status;
};

TEST_F(Romaji, ChallengesEndAtTheMinuteOrWhenTheirListRunsOut) {
  const RomajiChallenge kCases[] = {
      {"ROME61", 5, false, 5, "RF0S"},
      {"ROME61", 77, false, 2, ""},
      {"ROME61", 5, true, 160, "RF0S"},
      {"ROME62", 5, true, 124, "RF0S"},
  };
  for (const RomajiChallenge& c : kCases) {
    SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.learner));
    shared.BestScore = 2;
    const int64_t start = session.clock.local_ms();
    int letters = 0;
    std::string record;
    play(
        c.unit, 33,
        [&]() -> std::string {
          if (letters == 1) record = seen(1, 4, 18);
          if (c.all || letters < 8 || session.clock.local_ms() - start > 61000) {
            ++letters;
            return hinted();
          }
          return "";
        },
        60, c.learner);
    expect_challenge_result(c.best_after, c.end_status);
    EXPECT_TEXT(seen(0, 26, 12), "［時間です］");
    EXPECT_TEXT(record, "［あなたのきろくは");
  }
}

// ROME63: the item drawn large is one of the set's block; its romaji letter by letter.
class RomajiTest : public Romaji {
 protected:
  void SetUp() override {
    Romaji::SetUp();
    for (int e = 0; e < 71; ++e) singles.push_back(typing::romaji_kana()[e]);
  }
  // The letter expected now: the item read off the screen, and the letter's place from the input
  // mark on row 3 (column p + 13 - the item's bytes).
  std::string expected_letter() const {
    const std::string item = large_kana(singles);
    const int c = column_of(3, "_");
    if (item.empty() || c < 0) return "";
    const int p = c - 13 + text_length(item);
    return typing::nihon_shiki(item).substr(p - 1, 1);
  }
  std::vector<std::string> singles;
};

TEST_F(RomajiTest, Set1PassesWithTheCarMovingToTheFlag) {
  std::vector<int> car;
  std::string first;
  play("ROME63", 1, [&]() -> std::string {
    if (on_chart()) return "0";
    if (first.empty()) first = seen(0, 1, 6);
    car.push_back(car_x());
    return expected_letter();
  });
  EXPECT_TEXT(first, "[1]1/4");
  ASSERT_GE(car.size(), 4u);
  EXPECT_EQ(car.front(), 62);  // copied to x = 60; the car's picture starts two pixels in
  for (size_t i = 1; i < car.size(); ++i) EXPECT_GT(car[i], car[i - 1]);
  EXPECT_GE(car.back(), 62 + 440 * 3 / 4);  // before the last item's last letter
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_EQ(shared.SessionMode, "");
}

TEST_F(RomajiTest, MissesRevealOneHintEachAndTheFifthSkipsTheItem) {
  // On the first item: misses 1 to 3, Backspace, miss 3 again, misses 4 and 5. No sound and no
  // message: a hint more with each miss, and the fifth skips the item.
  std::vector<std::string> stages;
  std::vector<bool> key_shown;
  std::string expected, wrong;
  int step = 0, header_after = 0, car_before = 0, car_after = 0, first_frame = 0;
  play("ROME63", 1, [&]() -> std::string {
    if (on_chart()) return "0";
    if (step == 0) {
      expected = expected_letter();
      if (expected.empty()) return "";
      wrong = expected == "Q" ? "P" : "Q";
      car_before = car_x();
    } else {
      stages.push_back(seen(1, 23) + "|" + seen(2, 25) + "|" + seen(3, 25));
      key_shown.push_back(key_marked(expected));
    }
    if (step == 1) first_frame = pixel(wrong == "Q" ? 65 : 497, 201);
    if (step == 7) {
      header_after = header_question();
      car_after = car_x();
    }
    const int s = step++;
    return s == 3 ? "<BS>" : s < 7 ? wrong : "<Esc>";
  });
  ASSERT_EQ(stages.size(), 7u);
  const typing::KeyFinger* k = nullptr;
  for (const typing::KeyFinger& f : typing::KeyFingerTable)
    if (expected == f.key) k = &f;
  ASSERT_NE(k, nullptr);
  const std::string hands = "<<左手 右手>>|";
  const std::string finger = hands + k->finger_word + "|";
  const std::string name = finger + "(" + k->small_letter + k->spoken_name + ")";
  EXPECT_EQ(stages, (std::vector<std::string>{hands + "|", finger, name, name, name, name, "||"}));
  EXPECT_EQ(first_frame, 13);  // the miss is counted before its frame: yellow
  EXPECT_EQ(key_shown, (std::vector<bool>{false, false, false, false, false, true, false}));
  EXPECT_EQ(header_after, 1);
  EXPECT_EQ(car_after, car_before);
  for (const std::string& line : sounds()) EXPECT_EQ(line.find("bu.wav"), std::string::npos);
}

TEST_F(RomajiTest, TheChartBarsCountEachRowKeyPressedWrongly) {
  // "A" pressed wrongly twelve times and "K" three (each taken back, so no item is skipped).
  int a = 0, k = 0;
  bool a_bar = false, a_capped = false, k_bar = false;
  std::string a_count, k_count;
  play("ROME63", 3, [&]() -> std::string {
    if (on_chart()) {
      a_bar = pixel(81, 34) == 7 && pixel(270, 61) == 7;  // 190 pixels: 19 a count, at most 10
      a_capped = pixel(271, 34) != 7;
      k_bar = pixel(81 + 56, 33 * 6 + 1) == 7 && pixel(81 + 57, 33 * 6 + 1) != 7;
      a_count = seen(1, 10, 3);
      k_count = seen(6, 10, 3);
      return "0";
    }
    const std::string e = expected_letter();
    if (e.empty()) return "";
    if (a < 12 && e != "A") return ++a, "a<BS>";
    if (k < 3 && e != "K") return ++k, "k<BS>";
    return e;
  });
  EXPECT_TRUE(a_bar);
  EXPECT_TRUE(a_capped);
  EXPECT_TRUE(k_bar);
  EXPECT_TEXT(a_count, " 12");
  EXPECT_TEXT(k_count, " 3");
  EXPECT_TEXT(shared.RunResult, kPassed);
}

TEST_F(RomajiTest, ChallengeEndsWhenItsItemsAreUsedUp) {
  // The single kana twice over, 142 items, typed before the minute: ended as at the minute.
  singles.insert(singles.end(), singles.begin(), singles.end());
  shared.BestScore = 7;
  std::string record;
  play(
      "ROME63", 33,
      [&]() -> std::string {
        if (on_chart()) return "0";
        if (record.empty()) record = seen(0, 4, 18);
        return expected_letter();
      },
      60);
  EXPECT_TEXT(record, "［あなたのきろくは");
  expect_challenge_result(142, "RF0S");
}

TEST_F(RomajiTest, EscShowsTheChartBeforeTheRunEnds) {
  std::string chart;
  play("ROME63", 1, [&]() -> std::string {
    if (on_chart()) {
      chart = seen(1) + "|" + seen(9, 19) + "|" + seen(10) + "|" + seen(11);
      return "0";
    }
    return "<Esc>";
  });
  EXPECT_TEXT(chart, " Aあ               Mま|Pぱ| Hは|            (０：もどる)");
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_EQ(sounds().back(), "close wave1");
}

}  // namespace
}  // namespace pk

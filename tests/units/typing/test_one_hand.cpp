// The one-handed kana units: the two-row keyboard's hint and hand pictures, and SHIP31, SHIP32,
// SHIP41 and SHIP42 run through the dispatch with a pupil who reads the item off the screen and
// types its keys with the hand TypingHand names.
#include <map>
#include <set>

#include "tests/units/typing/typing_fixture.h"
#include "units/typing/kana_keys.h"
#include "units/typing/one_hand_keyboard.h"
#include "units/typing/romaji.h"
#include "units/typing/word_lists.h"

namespace pk {
namespace {

using typing::Hand;
using typing::kana_key_table;
using typing::key_text;

class OneHand : public TypingTest {
 protected:
  void SetUp() override {
    TypingTest::SetUp();
    shared.TypingHand = "左";
  }
  static Hand hand() { return typing::typing_hand(); }
  // The last input mark "_" of a row.
  static int mark_on(int row) {
    const size_t p = seen(row).rfind('_');
    return p == std::string::npos ? -1 : static_cast<int>(p);
  }
  // The keys of an item as the pupil's hand types it: a kana text, or a finger position's text.
  static std::string keys_of(const std::string& item) {
    for (int e = 80; e < 90; ++e)
      if (item == kana_key_table(hand())[e].text) return kana_key_table(hand())[e].keys;
    return key_text(item, hand());
  }
  // SHIP31 and SHIP32: the item of the header's question in the line of ten on row 2 (or the
  // finger position at (8, 2)), and the key the input mark on row 4 stands for.
  static std::string ten_item() {
    const int q = header_question();
    const std::string at8 = seen(2, 8);
    if (at8.find("だん") != std::string::npos) return at8;
    return seen(2, 2 + 3 * ((q - 1) % 10 + 1), 2);
  }
  static std::string ten_key() {
    const std::string item = ten_item();
    const int mark = mark_on(4);
    if (mark < 0 || item.empty()) return "";
    const bool finger = item.find("だん") != std::string::npos;
    const int i = finger ? mark - 7 : mark - 4 - (header_question() - 1) % 10 * 3;
    const std::string keys = keys_of(item);
    return i >= 1 && i <= static_cast<int>(keys.size()) ? keys.substr(i - 1, 1) : "";
  }
  // The hand the side panel names at (34, 12), in the dim silver it is printed in ("" unless it
  // shows in that colour).
  static std::string hand_label() {
    const std::string label = window_text_cell(34, 12).text + window_text_cell(36, 12).text;
    return has_colour(16 * 34, 33 * 12, 64, 33, 14) ? label : "";
  }
  // SHIP41: the item alone at (8, 2); key i has its mark at column i + 7 of row 4.
  static std::string whole_key() {
    const std::string keys = keys_of(seen(2, 8));
    const int i = mark_on(4) - 7;
    return i >= 1 && i <= static_cast<int>(keys.size()) ? keys.substr(i - 1, 1) : "";
  }
  // Plays a set of SHIP31 or SHIP32 typing every key right: the items in the order asked.
  std::vector<std::string> items_asked(const char* unit, int set) {
    std::vector<std::string> items;
    int last_q = 0;
    play(unit, set, [&] {
      const int q = header_question();
      if (q != last_q) {
        items.push_back(ten_item());
        last_q = q;
      }
      return ten_key();
    });
    return items;
  }
};

TEST_F(OneHand, KeyHintFollowsTheArrowUpTo18AndEndsAtItsPositionBeyond) {
  typing::RunHolder run;
  typing::OneHandKeyboard kb(run);
  kb.show_key_hint('F', 20, 17, typing::OneHandKeyboard::KeyName::kShown);
  EXPECT_TEXT(seen(3, 20), "↓ (人さし指)Ｆfエフ");  // to column 39
  // At 18 it would run past the window after the arrow: it ends at its position.
  kb.show_key_hint('F', 21, 18, typing::OneHandKeyboard::KeyName::kShown);
  EXPECT_TEXT(seen(3, 0, 40), "  Ｆfエフ(人さし指)  ↓");
  kb.show_key_hint('F', 22, 19, typing::OneHandKeyboard::KeyName::kShown);
  EXPECT_TEXT(seen(3, 3, 20), "Ｆfエフ(人さし指)  ↓");  // ends at column 19
  kb.show_key_hint('K', 5, 2, typing::OneHandKeyboard::KeyName::kBlank);
  EXPECT_TEXT(seen(3, 0, 30), "     ↓ (中指)");
  // A hint too long for either side inside the window: the finger left of the arrow, the key's
  // name after it; nothing past column 39.
  kb.show_key_hint('G', 17, 14, typing::OneHandKeyboard::KeyName::kShown);
  EXPECT_TEXT(seen(3, 17), "↓ (人さし指/右)Ｇgジー");  // to column 39
  for (const int position : {15, 18}) {
    kb.show_key_hint('G', position + 3, position, typing::OneHandKeyboard::KeyName::kShown);
    EXPECT_TEXT(seen(3, 0, 40), std::string(position - 12, ' ') + "(人さし指/右)  ↓ Ｇgジー");
    EXPECT_EQ(seen(3, 40, 10), "");
    if (position == 18) shot("ship_key_hint_split");
  }
}

TEST_F(OneHand, HandPictures) {
  // The white pixels of the hand picture for a key, drawn on a cleared window.
  const auto drawn = [](char key) {
    clear_screen();
    typing::hand_picture(key);
    std::set<std::pair<int, int>> white;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        if (window().canvas.get(x, y) == 15) white.insert({x, y});
    return white;
  };
  const auto shifted = [](std::set<std::pair<int, int>> s, int dx) {
    std::set<std::pair<int, int>> out;
    for (const auto& [x, y] : s) out.insert({x + dx, y});
    return out;
  };
  // T is drawn where Q, W, E and R are; G 48 pixels right of A, S, D and F; Y and H 48 pixels
  // left of the other right-hand keys of their rows.
  const auto q = drawn('Q');
  EXPECT_FALSE(q.empty());
  for (char k : {'W', 'E', 'R', 'T'}) EXPECT_EQ(drawn(k), q) << k;
  const auto a = drawn('A');
  for (char k : {'S', 'D', 'F'}) EXPECT_EQ(drawn(k), a) << k;
  EXPECT_EQ(drawn('G'), shifted(a, 48));
  const auto u = drawn('U');
  EXPECT_EQ(drawn('P'), u);
  EXPECT_EQ(drawn('Y'), shifted(u, -48));
  const auto j = drawn('J');
  EXPECT_EQ(drawn(';'), j);
  EXPECT_EQ(drawn('H'), shifted(j, -48));
  EXPECT_NE(u, q);
}

TEST_F(OneHand, Ship31SetsAskTheirItemsInOrder) {
  const auto& left = kana_key_table(Hand::kLeft);
  // Set 3: the home index key between every other finger position.
  std::vector<std::string> expected;
  for (int e = 81; e <= 89; ++e) {
    expected.push_back(left[80].text);
    expected.push_back(left[e].text);
  }
  expected.push_back(left[80].text);
  EXPECT_EQ(items_asked("SHIP31", 3), expected);
  EXPECT_TEXT(shared.RunResult, kPassed);
  // Set 7 (あ行, level 3): the pairs beginning with う, え and お, in order.
  expected.clear();
  for (const char* d = "202122232430313233344041424344"; *d; ++d)
    expected.push_back(left[*d - '0'].text);
  EXPECT_EQ(items_asked("SHIP31", 7), expected);
  // Set 16 (が行, level 4): が to ご twice and か to こ once, in a random order.
  std::map<std::string, int> counts;
  for (const std::string& k : items_asked("SHIP31", 16)) ++counts[k];
  std::map<std::string, int> ten;
  for (int e = 10; e < 20; ++e) ten[left[e].text] = e < 15 ? 1 : 2;
  EXPECT_EQ(counts, ten);
}

TEST_F(OneHand, Ship31Set1ShowsTheFirstFingerPosition) {
  std::string first;
  bool marked = false;
  play("SHIP31", 1, [&]() -> std::string {
    if (first.empty()) {
      first = seen(1) + "|" + seen(2) + "|" + seen(3) + "|" + seen(12, 0, 30) + "|" + hand_label();
      marked = seen(10, 13, 2) == "Ｆ" && seen(11, 13, 2) == "人";
    }
    return ten_key();
  });
  EXPECT_TEXT(first,
              "      === ホームポジション ===|        中だん 人さし指|"
              "       ↓ (人さし指)Ｆfエフ|             「どの指？」|左手");
  EXPECT_TRUE(marked);
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_TEXT(shared.TypingHand, "左");
}

TEST_F(OneHand, Ship31MissesAddUpOverTheSet) {
  // The misses of a set: the third not taken back with Backspace fails it.
  const struct {
    std::vector<int> miss_in;  // the items of the misses, in order
    bool backspace;
    const char* result;
    int last_item;
  } kCases[] = {
      {{1, 1, 1}, false, "不", 1},
      {{1, 1, 5}, false, "不", 5},
      {{1, 1, 5}, true, "合", 15},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.last_item);
    size_t next = 0;
    bool take_back = false;
    play("SHIP31", 5, [&]() -> std::string {
      if (take_back) {
        take_back = false;
        return "<BS>";
      }
      if (next < c.miss_in.size() && header_question() == c.miss_in[next]) {
        ++next;
        take_back = c.backspace;
        return "z";
      }
      return ten_key();
    });
    EXPECT_TEXT(shared.RunResult, c.result);
    EXPECT_EQ(header_question(), c.last_item);
  }
}

TEST_F(OneHand, Ship31SwitchingHandsBetweenTheTwoKeysOfAKana) {
  // After the left hand's row key G, Right: the side panel says 右手, the vowel key is still the
  // left hand's G, and the next kana is typed with the right hand.
  std::vector<std::string> plan = {"g", "<Right>", "g", "h", "j"};
  std::string label;
  size_t n = 0;
  play("SHIP31", 5, [&]() -> std::string {
    if (n == 2) label = hand_label();
    if (n < plan.size()) return plan[n++];
    return "<Esc>";
  });
  EXPECT_TEXT(label, "右手");
  EXPECT_EQ(shared.MissCount, 0);
  EXPECT_EQ(header_question(), 3);  // あ and い typed
  EXPECT_TEXT(shared.TypingHand, "右");
}

TEST_F(OneHand, Ship31TimeLimitInAKeyWaitFailsTheSet) {
  play(
      "SHIP31", 5, [] { return std::string(); }, 40);
  expect_time_up();
}

TEST_F(OneHand, Ship32Set29AsksWaWoNTsuFourTimes) {
  std::string typed;
  play("SHIP32", 29, [&] {
    const std::string k = ten_key();
    typed += k;
    return k;
  });
  EXPECT_EQ(typed, "QGQQAEWEQGQQAEWEQGQQAEWEQGQQAEWE");
  EXPECT_TEXT(shared.RunResult, kPassed);
}

struct HandChallenge {
  const char* unit;
  int learner;
  int items;  // typed at once; -1 all of them
  int best_after;
  const char* end_status;
};

TEST_F(OneHand, ChallengesScoreTheItemsTypedThrough) {
  const HandChallenge kCases[] = {
      {"SHIP31", 5, 3, 3, "RF0S"},     // item 2 failed: 3 of 4 typed through before the minute
      {"SHIP31", 77, 3, 1, ""},        // everyone together finishes the item in hand
      {"SHIP31", 5, -1, 200, "RF0S"},  // item 200 ends it as at the minute
      {"SHIP41", 5, -1, 75, "RF0S"},   // after its 75 words, as at the minute
  };
  for (const HandChallenge& c : kCases) {
    SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.learner));
    shared.BestScore = 1;
    const int64_t start = session.clock.local_ms();
    int misses = 0;
    std::string record, time_up;
    const bool ten = std::string(c.unit) != "SHIP41";
    play(
        c.unit, 33,
        [&]() -> std::string {
          const int q = header_question();
          if (record.empty()) record = seen(1, 4, 18);
          if (c.items >= 0 && q == 2 && misses < 3) return ++misses, "z";
          const bool late = session.clock.local_ms() - start > 61000;
          if (late && time_up.empty()) time_up = seen(0, 26, 12);
          if (c.items >= 0 && q > c.items + 1 && !late) return "";
          // Everyone together: past the minute the item in hand is typed to its end.
          return ten ? ten_key() : whole_key();
        },
        60, c.learner);
    expect_challenge_result(c.best_after, c.end_status);
    EXPECT_TEXT(c.learner == 77 ? time_up : seen(0, 26, 12), "［時間です］");
    EXPECT_TEXT(record, "［あなたのきろくは");
  }
}

TEST_F(OneHand, Ship41TypesWordsAndSentencesKanaByKana) {
  std::vector<std::string> items;
  std::string typed;
  int last_q = 0;
  play("SHIP41", 21, [&] {
    const int q = header_question();
    if (q != last_q) items.push_back(seen(2, 8));
    last_q = q;
    const std::string k = whole_key();
    if (q == 1) typed += k;
    return k;
  });
  EXPECT_EQ(items, (std::vector<std::string>{"いろはにほへと", "ちりぬるを", "わかよ"}));
  EXPECT_EQ(typed, "GFWATGAFTATSSA");
  EXPECT_TEXT(shared.RunResult, kPassed);
}

TEST_F(OneHand, Ship41LevelFourShowsOnlyTheFingerName) {
  for (int set : {7, 8}) {
    std::string hint;
    play("SHIP41", set, [&]() -> std::string {
      hint = seen(3, 8);
      return "<Esc>";
    });
    const std::string key = keys_of(seen(2, 8)).substr(0, 1);
    const typing::KeyHint& h = typing::key_hint(key[0]);
    EXPECT_TEXT(hint, "↓ (" + std::string(h.finger) + ")" + (set == 7 ? h.key_name : "")) << set;
  }
}

class OneHandTest : public OneHand {
 protected:
  // The item drawn large, among the set's list (in hiragana), and the key the input mark on row
  // 3 stands for (column j + 13 - the item's bytes).
  static std::vector<std::string> list_of(int set) {
    std::vector<std::string> list;
    const auto add = [&](const std::vector<const char*>& l) {
      for (const char* i : l) list.push_back(typing::in_hiragana(i));
    };
    if (set <= 16 || set == 33) {
      add(std::vector<const char*>(typing::romaji_kana().begin(),
                                   typing::romaji_kana().begin() + 71));
    } else if (set <= 24) {
      add(typing::kTestTwoKana);
    } else {
      add(set <= 28 ? typing::kTestThreeKana : typing::kTestFourKana);
    }
    return list;
  }
  std::string item() const { return large_kana(list); }
  std::string key() const {
    const std::string it = item();
    const int c = column_of(3, "_");
    if (it.empty() || c < 0) return "";
    const int j = c - 13 + text_length(it);
    return key_text(it, hand()).substr(j - 1, 1);
  }
  std::vector<std::string> list;
};

TEST_F(OneHandTest, Ship42PassesASetAndShowsTheHandsRowKeysOnItsChart) {
  list = list_of(1);
  std::string chart;
  play("SHIP42", 1, [&]() -> std::string {
    if (on_chart()) {
      chart = seen(1, 0, 4) + seen(10, 0, 4);
      return "0";
    }
    return key();
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_TEXT(chart, " Gあ Qわ");
  EXPECT_EQ(shared.SessionMode, "終");
}

TEST_F(OneHandTest, Ship42MissesRevealOneHintEachAndTheFifthAbandonsTheItem) {
  // With the right hand, at the first P asked: five misses.
  shared.TypingHand = "右";
  list = list_of(16);
  std::vector<std::string> stages;
  std::vector<bool> shown;
  int misses = 0, q_at_p = 0, q_after = 0;
  play("SHIP42", 16, [&]() -> std::string {
    if (on_chart()) return "0";
    const std::string k = key();
    if (misses == 0 && k != "P") return k;
    if (misses > 0) {
      stages.push_back(seen(1, 23) + "|" + seen(2, 25) + "|" + seen(3, 25));
      shown.push_back(pixel(16 * 30 + 1, 33 * 8 + 1) == 9);  // P reversed in lime on its cap
    }
    if (misses == 0) q_at_p = header_question();
    if (misses == 5) {
      q_after = header_question();
      return "<Esc>";
    }
    ++misses;
    return "q";
  });
  ASSERT_EQ(stages.size(), 5u);
  EXPECT_EQ(stages[0], "<<左手 右手>>||");
  EXPECT_EQ(stages[1], "<<左手 右手>>|小指|");
  EXPECT_EQ(stages[2], "<<左手 右手>>|小指|(pＰpピー)");
  EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, false}));
  EXPECT_EQ(q_after, q_at_p);  // the item abandoned does not count
}

TEST_F(OneHandTest, Ship42EightKeysInASixKeySetMoveTheCarFurther) {
  // A start time at which the set's first item is ちゃんこ: found by trying (the order comes from
  // the clock and the generator).
  list = list_of(25);
  const int64_t base = session.clock.local_ms();
  bool found = false;
  for (int t = 0; t < 400 && !found; ++t) {
    session.clock.set_local_ms(base + t * 1000LL);
    reset_random();
    std::string first;
    play("SHIP42", 25, [&]() -> std::string {
      if (on_chart()) return "0";
      first = item();
      return "<Esc>";
    });
    if (first == "ちゃんこ") {
      session.clock.set_local_ms(base + t * 1000LL);
      found = true;
    }
  }
  ASSERT_TRUE(found);
  reset_random();
  int start = -1, after = -1, keys = 0;
  play("SHIP42", 25, [&]() -> std::string {
    if (on_chart()) return "0";
    if (start < 0) start = car_x();
    if (keys == 8) {
      after = car_x();
      return "<Esc>";
    }
    ++keys;
    return key();
  });
  // Nine items of a nominal six keys: 440 x 8 / 54 pixels for ちゃんこ's eight.
  EXPECT_EQ(after - start, 65);
}

TEST_F(OneHandTest, Ship42ChallengeEndsWhenItsItemsAreUsedUp) {
  list = list_of(33);
  shared.BestScore = 10;
  play(
      "SHIP42", 33,
      [&]() -> std::string {
        if (on_chart()) return "0";
        return key();
      },
      60);
  expect_challenge_result(142, "RF0S");
}

}  // namespace
}  // namespace pk

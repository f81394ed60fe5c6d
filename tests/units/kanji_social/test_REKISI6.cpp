// REKISI6, the history quiz, run through the dispatch as the learning loop runs it: a pupil who
// reads the topic, the items and the events off the screen and answers from the quiz's tables
// passes every set; the rows a set asks, the hints, the screen order of the items, the misses,
// Esc and the time limit.
#include <algorithm>
#include <set>

#include "tests/units/unit_test.h"
#include "units/kanji_social/history_tables.h"

namespace pk {
namespace {

// The first table row of each set, menu rows 1 to 6 in the wrong-item table, 7 and 8 in the
// chronology.
constexpr int kStartRows[8][4] = {{1, 4, 8, 11},    {14, 17, 20, 23}, {26, 29, 32, 35},
                                  {38, 41, 44, 47}, {50, 53, 56, 59}, {62, 65, 68, 71},
                                  {1, 8, 13, 19},   {26, 32, 38, 50}};
int start_of(int sel) { return kStartRows[(sel - 1) / 4][(sel - 1) % 4]; }
bool chronology(int sel) { return sel >= 25; }

const std::vector<MistakeQuizRow>& quiz() {
  static const std::vector<MistakeQuizRow> rows = mistake_quiz_rows();
  return rows;
}
const std::vector<ChronologyPair>& years() {
  static const std::vector<ChronologyPair> rows = chronology_rows();
  return rows;
}

// The wrong-item question on the screen: its table row (from 1) and the screen position of each
// of its items.
struct MistakeShown {
  int row = 0;
  int item1_at = 0;  // screen position 1 to 3 of item 1
};
MistakeShown mistake_shown(int sel) {
  MistakeShown m;
  const std::string topic = trim_text(seen(3, 9, 22));
  for (int r = start_of(sel); r < start_of(sel) + 11; ++r) {
    if (quiz()[r - 1].topic == topic) m.row = r;
  }
  EXPECT_GT(m.row, 0) << "topic " << cp932_to_utf8(topic);
  if (m.row == 0) return m;
  for (int p = 1; p <= 3; ++p) {
    if (trim_text(seen(4 + 2 * p, 9, 24)) == quiz()[m.row - 1].item1) m.item1_at = p;
  }
  EXPECT_GT(m.item1_at, 0);
  return m;
}
int mistake_answer(int sel) {
  const MistakeShown m = mistake_shown(sel);
  return m.row > 0 && quiz()[m.row - 1].flag == "0" ? 0 : m.item1_at;
}

// The table row (from 1) of the event at row 2q - 1 of the chronology screen.
int event_row(int q) {
  const std::string event = trim_text(seen(2 * q - 1, 13, 26));
  for (size_t r = 0; r < years().size(); ++r) {
    if (years()[r].event == event) return static_cast<int>(r) + 1;
  }
  ADD_FAILURE() << "event " << cp932_to_utf8(event);
  return 1;
}
std::string year_of(int q) { return years()[event_row(q) - 1].year; }
// The chronology's question: its header stays at question 1, the field's row 2q - 1 tells it.
int question_at(int row) { return (row + 1) / 2; }
// The wrong-item question: "[ q ]" at (3, 3).
int topic_question() { return static_cast<int>(number_at(3, 4, 3)); }

// The years of a hint line "(ﾋﾝﾄ)604,607,..." or "(ﾋﾝﾄ 2) 604,  607,  645,   ".
std::vector<std::string> hint_years() {
  const std::string line = seen(11, 1, 48);
  std::vector<std::string> out;
  std::string digits;
  for (size_t i = line.find(')') + 1; i <= line.size(); ++i) {
    const char ch = i < line.size() ? line[i] : ',';
    if (ch >= '0' && ch <= '9') {
      digits += ch;
    } else if (ch == ',') {
      if (!digits.empty()) out.push_back(digits);
      digits.clear();
    }
  }
  return out;
}

class Rekisi6 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("REKISI6");
  }
  // The pupil who reads the question and answers it right at the first try.
  static Pupil reader(int sel) {
    return [sel](int, int row) {
      return chronology(sel) ? year_of(question_at(row)) + "<Enter>"
                             : keys_for(mistake_answer(sel));
    };
  }
};

TEST_F(Rekisi6, PreparesTheTitleMenuAndHelp) {
  EXPECT_TEXT(shared.UnitTitle, "   歴 史 ク イ ズ");
  EXPECT_TEXT(shared.MenuLines[1], "[1] まちがいさがし ---");
  EXPECT_TEXT(shared.MenuLines[3], "[3]  〃 (武士の 世へ )");
  EXPECT_TEXT(shared.MenuLines[8], "[8]  年    表  (2) ---");
  EXPECT_EQ(shared.ChallengeMark, "");
  EXPECT_TEXT(shared.HelpKey, "歴史クイズ");
}

TEST_F(Rekisi6, EverySetPassesAndAsksFiveRowsOfItsStart) {
  // Sets 24 and 32 read their tables to the last row.
  for (int sel = 1; sel <= 32; ++sel) {
    SCOPED_TRACE("set " + std::to_string(sel));
    std::set<int> rows;
    const Pupil read = reader(sel);
    expect_pass({.selection = sel, .fields = 5}, [&](int column, int row) {
      const std::string keys = read(column, row);
      rows.insert(chronology(sel) ? event_row(question_at(row)) : mistake_shown(sel).row);
      return keys;
    });
    EXPECT_EQ(rows.size(), 5u) << "five different rows";
    if (!chronology(sel)) {
      // Work rows 0 to 8: table rows start to start + 8.
      EXPECT_GE(*rows.begin(), start_of(sel));
      EXPECT_LE(*rows.rbegin(), start_of(sel) + 8);
    }
  }
}

TEST_F(Rekisi6, TheWrongItemScreen) {
  run_set(1, [&](int column, int row) {
    EXPECT_EQ(column, 32);
    EXPECT_EQ(row, 3);
    EXPECT_TEXT(seen(0, 2, 27), "まちがいは 何番 ？ (0:なし)");
    EXPECT_TEXT(seen(3, 3, 5), "[ " + std::to_string(topic_question()) + " ]");
    // The rules of rows 2 and 4 in the dim white, the rest bright again.
    for (int rule : {2, 4}) {
      EXPECT_EQ(window_text_row(rule), "    " + std::string(30, '='));
      EXPECT_FALSE(has_colour(64, 33 * rule, 480, 33, 15));
      EXPECT_TRUE(has_colour(64, 33 * rule, 480, 33, text_graphics_colour(7, 0)));
    }
    EXPECT_EQ(window().palette_mode, 4);
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(colour_at(5, 4 + 2 * p), 5);
    return keys_for(mistake_answer(1));
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
}

TEST_F(Rekisi6, AnAllBelongingRowTakesZeroAndNotItemOnesPlace) {
  // In the first sets most rows hold one odd item; rows 3, 7, 8, 9 and 10 hold none. Typing the
  // place of item 1 there is a miss; "*" (no number) then counts as 0, the right answer.
  int met = 0;
  for (int run = 0; run < 6 && met == 0; ++run) {
    run_set(1, [&](int, int) {
      const MistakeShown m = mistake_shown(1);
      if (quiz()[m.row - 1].flag == "1") return keys_for(m.item1_at);
      if (shared.MissCount == 0) return keys_for(m.item1_at);
      EXPECT_TEXT(seen(0, 30, 10), "もういちど");
      ++met;
      return std::string("*<Enter>");
    });
    EXPECT_TEXT(shared.RunResult, kPassed);
  }
  EXPECT_GT(met, 0);
}

TEST_F(Rekisi6, TheOddItemStandsAtEveryPlaceAndNeverTwiceInARowAtOne) {
  // The first place is drawn anew for every question, never the same as the question before's;
  // over 30 runs the odd item of question 1 has stood at each of the three places.
  std::set<int> first_places;
  for (int run = 0; run < 30; ++run) {
    int previous = 0;
    run_set(5 + run % 20, [&](int, int) {
      const int sel = shared.Selection;
      const MistakeShown m = mistake_shown(sel);
      if (topic_question() == 1) first_places.insert(m.item1_at);
      EXPECT_NE(m.item1_at, previous);
      previous = m.item1_at;
      return keys_for(mistake_answer(sel));
    });
  }
  EXPECT_EQ(first_places, (std::set<int>{1, 2, 3}));
}

TEST_F(Rekisi6, TheChronologyTakesFiveRisingRowsFromItsStaleOffset) {
  // Element 9 of Shuffle1 is whatever an earlier unit left: any value gives an offset 0 to 3; the
  // five rows then rise by 1, 2, 2, 3 and 3 in some order to the offset + 11.
  for (int stale : {0, 1, 2, 3, 4, 7, -1, -6, 32767, -32768}) {
    for (int sel : {25, 32}) {
      SCOPED_TRACE("element 9 " + std::to_string(stale) + ", set " + std::to_string(sel));
      shared.Shuffle1[9] = static_cast<int16_t>(stale);
      std::vector<int> chosen;
      run_set(sel, [&](int column, int row) {
        if (chosen.empty()) {
          for (int q = 1; q <= 5; ++q) chosen.push_back(event_row(q) - start_of(sel));
        }
        return reader(sel)(column, row);
      });
      ASSERT_EQ(chosen.size(), 5u);
      const int offset = (stale % 4 + 4) % 4;
      EXPECT_EQ(chosen[4], offset + 11);
      std::vector<int> steps;
      for (int k = 0; k < 5; ++k) steps.push_back(chosen[k] - (k == 0 ? offset : chosen[k - 1]));
      std::sort(steps.begin(), steps.end());
      EXPECT_EQ(steps, (std::vector<int>{1, 2, 2, 3, 3}));
      EXPECT_TEXT(shared.RunResult, kPassed);
    }
  }
}

TEST_F(Rekisi6, TheChronologyScreen) {
  run_set(25, [&](int column, int row) {
    EXPECT_EQ(column, 7);
    EXPECT_EQ(row % 2, 1);
    EXPECT_TEXT(seen(0, 1, 8), "[25]1/5");  // the header stays at question 1
    const std::string prompt = "▼何年でしょう？▲";
    for (int k = 1; k <= 9; ++k) EXPECT_TEXT(seen(k, 2, 2), substring_chars(prompt, k, 1));
    for (int q = 1; q <= 5; ++q) EXPECT_TEXT(seen(2 * q - 1, 6, 1), "[");
    EXPECT_TEXT(seen(11, 1, 5), "(ﾋﾝﾄ)");
    EXPECT_EQ(colour_at(1, 11), 3);
    return year_of(question_at(row)) + "<Enter>";
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
  // The years typed stay in their brackets; "604" and the like fill three of the four places.
  for (int q = 1; q <= 5; ++q) EXPECT_TEXT(trim_text(seen(2 * q - 1, 7, 4)), year_of(q));
}

TEST_F(Rekisi6, HintOneOffersFiveYearsWithTheAskedOneAtItsPlace) {
  for (int sel : {26, 30, 32}) {
    SCOPED_TRACE("set " + std::to_string(sel));
    run_set(sel, [&](int column, int row) {
      const int q = question_at(row);
      const std::vector<std::string> hints = hint_years();
      EXPECT_EQ(hints.size(), 5u);
      const int p = shared.Shuffle2[q] % 5 + 1;
      EXPECT_EQ(hints.at(p - 1), year_of(q));
      // The others are years of the nine rows from row q on, or of the last work row.
      for (int k = 1; k <= 5; ++k) {
        const int h = shared.Shuffle2[k] + q - 1;
        if (k != p && h != event_row(q) - start_of(sel)) {
          EXPECT_EQ(hints.at(k - 1), years()[start_of(sel) + h - 1].year) << "candidate " << k;
        }
      }
      return reader(sel)(column, row);
    });
  }
}

TEST_F(Rekisi6, HintTwoOffersThreeYearsInTheSixOrders) {
  // A miss at every question: hint 2 shows the right year g1 and the candidates three (g2) and
  // two (g3) places after it in the order "123213213123123" gives for Shuffle3(q) MOD 6.
  const char* const kOrders[] = {"123", "321", "132", "213", "312", "231"};
  std::set<int> orders_met;
  for (int run = 0; run < 12 && orders_met.size() < 6; ++run) {
    const int sel = 25 + run % 8;
    std::vector<std::string> first;
    run_set(sel, [&](int column, int row) {
      const int q = question_at(row);
      if (shared.MissCount == 0) {
        first = hint_years();
        return std::string("1<Enter>");
      }
      const int p = shared.Shuffle2[q] % 5 + 1;
      const std::string g[4] = {"", first[p - 1], first[(p + 2) % 5], first[(p + 6) % 5]};
      const int m = shared.Shuffle3[q] % 6;
      orders_met.insert(m);
      EXPECT_TEXT(seen(11, 1, 8), "(ﾋﾝﾄ 2)");
      const std::vector<std::string> shown = hint_years();
      EXPECT_EQ(shown.size(), 3u);
      for (int k = 0; k < 3 && k < static_cast<int>(shown.size()); ++k) {
        EXPECT_EQ(shown[k], g[kOrders[m][k] - '0']) << "order " << m;
      }
      return reader(sel)(column, row);
    });
    EXPECT_TEXT(shared.RunResult, kPassed);
  }
  EXPECT_EQ(orders_met.size(), 6u);
}

TEST_F(Rekisi6, TwoEventsOfOneYearTheYearIsRightForEither) {
  // Set 29 holds 1872 three times, 1873 and 1894 twice: a hint line may show a year twice, and
  // that year is right for the event asked.
  int doubles = 0;
  for (int run = 0; run < 20 && doubles == 0; ++run) {
    run_set(29, [&](int column, int row) {
      const std::vector<std::string> hints = hint_years();
      if (std::count(hints.begin(), hints.end(), year_of(question_at(row))) > 1) {
        ++doubles;
      }
      return reader(29)(column, row);
    });
    EXPECT_TEXT(shared.RunResult, kPassed);
  }
  EXPECT_GT(doubles, 0);
}

TEST_F(Rekisi6, AYearWithASignOrAPointIsAMissAndTheAnswerIsShownAfterTheSecond) {
  std::vector<int> asked;
  run_set(25, [&](int column, int row) {
    if (question_at(row) == 1) {
      asked.push_back(shared.MissCount);
      if (shared.MissCount == 0) return "+" + year_of(1) + "<Enter>";
      EXPECT_TEXT(seen(0, 30, 10), "もういちど");
      return year_of(1) + ".<Enter>";
    }
    return reader(25)(column, row);
  });
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(fields, 6);
  EXPECT_TEXT(shared.RunResult, kFailed);
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Rekisi6, TheAnswerIsShownAfterTheSecondMissAndTheRunGoesOn) {
  // Question 1 missed twice: "答は" and the answer at (30, 0) in red, the set failed, and the
  // four other questions still asked. The pupil watches row 0 while the unit pauses.
  preset_run(3, 900);
  std::string shown;
  int right = -1, answered = 0;
  session.backend.on_idle = [&] {
    if (session.backend.has_scripted_input()) return;
    if (seen(0, 30, 2) == "答") {
      shown = seen(0, 30, 10);
      EXPECT_EQ(colour_at(30, 0), 2);
    }
    int column = 0, row = 0;
    if (!open_field(column, row)) return;
    ++answered;
    const int answer = mistake_answer(3);
    if (topic_question() == 1 && shared.MissCount < 2) {
      right = answer;
      type(keys_for(answer == 3 ? 1 : answer + 1));
    } else {
      type(keys_for(answer));
    }
  };
  RunUnit();
  EXPECT_TEXT(shown, "答は " + std::to_string(right));
  EXPECT_EQ(answered, 6);
  EXPECT_TEXT(shared.RunResult, kFailed);
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Rekisi6, EscOnEitherTryEndsTheRunAndKeepsAnEarlierFailure) {
  // Question 1 given up (its answer shown), then Esc at question 2's first try.
  run_set(2, [&](int, int) {
    if (topic_question() == 1) {
      const int right = mistake_answer(2);
      return keys_for(right == 3 ? 1 : right + 1);
    }
    return std::string("<Esc>");
  });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, kFailed);
  EXPECT_EQ(window().text_colour, 7);
  // Esc at the second try of a chronology question, hint 2 on the screen.
  run_set(27, [&](int, int) {
    if (shared.MissCount == 0) return std::string("1<Enter>");
    EXPECT_TEXT(seen(11, 1, 8), "(ﾋﾝﾄ 2)");
    return std::string("<Esc>");
  });
  EXPECT_EQ(fields, 2);
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, kPassed);
}

TEST_F(Rekisi6, TheTimeLimitEndsTheRunAtTheNextQuestionsStart) {
  run_set(9, [&](int, int) { return after(20, keys_for(mistake_answer(9))); }, {.time_limit = 10});
  EXPECT_EQ(fields, 1);
  expect_time_up();
}

}  // namespace
}  // namespace pk

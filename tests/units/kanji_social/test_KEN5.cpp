// KEN5, the prefecture quiz, run through the dispatch as the learning loop runs it: every set
// passed by a pupil who answers from the orders, the answers held against what the screen shows,
// the lists turning blue, the misses of the two steps, the time limit at a question's start, and
// the ends by Esc and by the window's close box.
#include <algorithm>
#include <set>

#include "platform/events.h"
#include "tests/units/unit_test.h"
#include "units/kanji_social/prefecture_rows.h"

namespace pk {
namespace {

constexpr int kCounts[] = {9, 7, 7, 9, 7, 5, 4, 8};  // questions of sets 1 to 8, and so on

int count_of(int sel) { return kCounts[(sel - 1) % 8]; }
int row_of(int sel) { return (sel - 1) / 4 + 1; }
int area_of(int sel) { return (sel - 1) % 4 + 1 + (row_of(sel) % 2 == 0 ? 4 : 0); }
// The list column of the star, two-step and capital-list exercises.
int list_of(int sel) {
  if ((sel >= 14 && sel <= 16) || (sel >= 22 && sel <= 24)) return 22;
  return sel >= 30 ? 20 : 0;
}

// The position of a value in elements 1 to n of an order.
int find_in(const std::array<int16_t, 11>& order, int value, int n) {
  for (int k = 1; k <= n; ++k) {
    if (order[k] == value) return k;
  }
  return 0;
}

// The right digit of the field open at `row`, from the orders the run made: on the map the j
// with Shuffle1(j) = q; the star's name line Shuffle3(k); the capital's line Shuffle1(k), for
// the row k asked as question q = Shuffle2(k).
int answer_by_orders(int sel, int row) {
  const int q = header_question(), n = count_of(sel);
  const int k = find_in(shared.Shuffle2, q, n);
  const int exercise = row_of(sel);
  if (exercise <= 2) return find_in(shared.Shuffle1, q, n);
  if (exercise <= 4 || (exercise >= 7 && row == 1)) return shared.Shuffle3[k];
  return shared.Shuffle1[k];
}

std::string trimmed(const std::string& s) { return trim_text(s); }

class Ken5 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("KEN5");
  }
  Pupil by_orders(int sel) {
    return [sel](int, int row) { return keys_for(answer_by_orders(sel, row)); };
  }
};

TEST_F(Ken5, PreparesTheTitleMenuAndHelp) {
  EXPECT_TEXT(shared.UnitTitle, "      県    名");
  EXPECT_TEXT(shared.MenuLines[1], "[1] 県名(東日本)1 -----");
  EXPECT_TEXT(shared.MenuLines[6], "[6] 県庁所在地(西)1 ---");
  EXPECT_TEXT(shared.MenuLines[8], "[8] 県庁所在地(西)2 ---");
  EXPECT_EQ(shared.ChallengeMark, "");
  EXPECT_TEXT(shared.HelpKey, "県    名");
}

TEST_F(Ken5, EverySetPassesWithTheAnswersOfTheOrders) {
  for (int sel = 1; sel <= 32; ++sel) {
    SCOPED_TRACE("set " + std::to_string(sel));
    const int steps = sel >= 25 ? 2 : 1;
    const Pupil answer = by_orders(sel);
    bool first = true;
    expect_pass({.selection = sel, .fields = count_of(sel) * steps}, [&](int column, int row) {
      if (first) shot("ken5_set" + std::to_string(sel));  // the first question, to look at
      first = false;
      return answer(column, row);
    });
  }
}

// The row of the block whose mark the map shows: the one whose 32 x 33 cell holds the most
// magenta (the star and the double circle are drawn in it over the navy and green map; the cells
// of neighbouring rows may overlap the mark).
int marked_row(const std::vector<PrefectureRow>& rows) {
  int found = 0, most = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    int count = 0;
    for (int y = rows[i].mark_y; y < rows[i].mark_y + 33; ++y) {
      for (int x = rows[i].mark_x; x < rows[i].mark_x + 32; ++x) count += pixel(x, y) == 7;
    }
    if (count > most) most = count, found = static_cast<int>(i) + 1;
  }
  return found;
}
// The list line (1 to n) whose text at the column is `text`.
int line_showing(int column, int n, const std::string& text) {
  int found = 0;
  for (int m = 1; m <= n; ++m) {
    if (trimmed(seen(2 + m, column, text_length(text))) != trimmed(text)) continue;
    EXPECT_EQ(found, 0) << "two lines show " << cp932_to_utf8(text);
    found = m;
  }
  return found;
}

// What the screen says the answer is: the digit on the named prefecture's label cell, the name
// list's line of the starred prefecture, the capital list's line of the marked capital.
int answer_on_screen(int sel, int row) {
  const int exercise = row_of(sel), n = count_of(sel), list = list_of(sel);
  const PrefectureForm form =
      exercise == 5 || exercise == 6 ? PrefectureForm::Capital : PrefectureForm::Area;
  const std::vector<PrefectureRow> rows = prefecture_block(area_of(sel), form);
  if (exercise <= 2) {
    // " 1:青森県は" at column 0 (22 in sets 6 to 8) of row q.
    const std::string line = seen(header_question(), sel <= 5 ? 0 : 22, 20);
    const size_t colon = line.find(':');
    const std::string name = line.substr(colon + 1, line.rfind("は") - colon - 1);
    for (const PrefectureRow& r : rows) {
      if (r.name == name) return static_cast<int>(number_at(r.label_row, r.label_column, 2));
    }
    ADD_FAILURE() << "no row named " << cp932_to_utf8(name);
    return -1;
  }
  const int k = marked_row(rows);
  EXPECT_GT(k, 0) << "no mark on the map";
  if (k == 0) return -1;
  if (form == PrefectureForm::Capital) return line_showing(list + 3, n, rows[k - 1].capital);
  if (row == 1) return line_showing(list, n, rows[k - 1].name);
  return line_showing(list + 10, n, rows[k - 1].capital);
}

TEST_F(Ken5, TheRightDigitIsTheOneTheScreenShows) {
  // One set of each exercise and area kind: on the map, the star, the capital list, both steps.
  for (int sel : {1, 3, 5, 8, 9, 11, 13, 16, 17, 19, 21, 24, 25, 27, 29, 32}) {
    SCOPED_TRACE("set " + std::to_string(sel));
    int checked = 0;
    run_set(sel, [&](int, int row) {
      const int shown = answer_on_screen(sel, row);
      EXPECT_EQ(shown, answer_by_orders(sel, row)) << "question " << header_question();
      ++checked;
      return keys_for(shown);
    });
    EXPECT_TEXT(shared.RunResult, kPassed);
    EXPECT_EQ(checked, count_of(sel) * (sel >= 25 ? 2 : 1));
  }
}

TEST_F(Ken5, EachRowOfTheAreaIsAskedOnce) {
  for (int sel : {4, 7, 8, 1}) {
    SCOPED_TRACE("set " + std::to_string(sel));
    std::set<std::string> asked;
    run_set(sel, [&](int, int row) {
      const std::string line = seen(row, sel <= 5 ? 0 : 22, 20);
      asked.insert(line.substr(line.find(':') + 1, line.rfind("は") - line.find(':') - 1));
      return keys_for(answer_by_orders(sel, row));
    });
    std::set<std::string> names;
    for (const PrefectureRow& r : prefecture_block(area_of(sel), PrefectureForm::Area))
      names.insert(r.name);
    EXPECT_EQ(asked, names);
    EXPECT_EQ(static_cast<int>(questions.size()), count_of(sel));
  }
}

TEST_F(Ken5, TheLastQuestionsEntryTurnsBlueAtTheNextQuestionTheLastOneNever) {
  // Sets 9 (names at column 0), 17 (capitals) and 30 (names at column 20 and capitals at 30).
  for (int sel : {9, 17, 30}) {
    SCOPED_TRACE("set " + std::to_string(sel));
    const int n = count_of(sel), list = list_of(sel);
    const bool capitals = sel >= 17 && sel <= 24;
    const int column = capitals ? list + 3 : list;
    int previous_line = 0;
    run_set(sel, [&](int, int row) {
      const int q = header_question();
      const int k = find_in(shared.Shuffle2, q, n);
      const int line = capitals ? shared.Shuffle1[k] : shared.Shuffle3[k];
      if (row == 1 || capitals) {
        if (previous_line != 0) {
          EXPECT_EQ(colour_at(column, 2 + previous_line), 1) << "question " << q;
        }
        EXPECT_EQ(colour_at(column, 2 + line), 7) << "question " << q;
      } else {
        // The second step: the name is blue at once, "県庁所在地は" in red on row 2.
        EXPECT_EQ(colour_at(list, 2 + line), 1);
        EXPECT_TEXT(seen(2, list, 12), "県庁所在地は");
        EXPECT_EQ(colour_at(list, 2), 2);
      }
      if (row == 1 || capitals) previous_line = line;
      return keys_for(answer_by_orders(sel, row));
    });
    EXPECT_TEXT(shared.RunResult, kPassed);
    EXPECT_EQ(colour_at(column, 2 + previous_line), sel >= 25 ? 1 : 7)
        << "the last question's entry (in set 30 its name turned blue at its second step)";
  }
}

TEST_F(Ken5, SetTwentyFiveAsksTheRegionThenItsCity) {
  run_set(25, [&](int column, int row) {
    if (row == 1) {
      EXPECT_TEXT(seen(1, 0, 10), "★は何地方");
      EXPECT_EQ(column, 14);
    } else {
      EXPECT_TEXT(seen(2, 0, 6), "都市は");
      EXPECT_EQ(column, 14);
    }
    return keys_for(answer_by_orders(25, row));
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(fields, 18);
}

TEST_F(Ken5, MissesOfBothStepsAddUpToTheThird) {
  // One miss in the first step, two in the second: the third ends the run with " まちがい ".
  int misses = 0;
  run_set(26, [&](int, int row) {
    const int right = answer_by_orders(26, row);
    const int wrong = right % 7 + 1;  // another of 1 to 7
    if ((row == 1 && misses == 0) || (row == 2 && misses < 3)) {
      ++misses;
      return keys_for(wrong);
    }
    return keys_for(right);
  });
  EXPECT_EQ(misses, 3);
  EXPECT_EQ(questions, std::vector<int>{1});
  EXPECT_TEXT(seen(0, 30, 10), " まちがい");
  EXPECT_TEXT(shared.RunResult, kFailed);
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Ken5, ZeroALetterAndNoDigitAreMissesOrDropped) {
  // "0" is a miss; a letter is dropped by the field, so "a" then the digit is the digit; a second
  // key past the field's one character starts it afresh.
  int tries = 0;
  run_set(2, [&](int, int row) {
    ++tries;
    const int right = answer_by_orders(2, row);
    if (header_question() == 1 && tries == 1) return std::string("0<Enter>");
    if (header_question() == 1 && tries == 2) {
      EXPECT_TEXT(seen(0, 30, 10), "もういちど");
      return "a" + keys_for(right);
    }
    return keys_for(right);
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(fields, 8);  // seven questions and one miss
}

TEST_F(Ken5, TheTimeLimitIsTestedOnlyAtAQuestionsStart) {
  // The limit passes while question 1's first step waits: both steps are still answered, and the
  // run ends at the head of question 2.
  run_set(28,
          [&](int, int row) {
            if (row == 1) {
              return after(20, keys_for(answer_by_orders(28, row)));
            }
            return keys_for(answer_by_orders(28, row));
          },
          {.time_limit = 10});
  EXPECT_EQ(questions, std::vector<int>{1});
  EXPECT_EQ(fields, 2);
  expect_time_up();
}

TEST_F(Ken5, EscEndsTheRunAtOnceAndTheColoursGoBack) {
  run_set(21, [&](int, int) {
    if (header_question() == 3) return std::string("<Esc>");
    return keys_for(answer_by_orders(21, 2));
  });
  EXPECT_EQ(questions, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(window().text_colour, 7);
  EXPECT_EQ(window().background_colour, 0);
}

TEST_F(Ken5, TheWindowClosingMidQuestionLeavesThroughTheMapsRelease) {
  set_colour(3, 1);
  EXPECT_THROW(run_set(5,
                       [&](int, int) {
                         session.backend.queue(InputEvent{EventKind::Close, "", 0, 0});
                         return std::string();
                       }),
               WindowClosed);
  EXPECT_EQ(window().text_colour, 7);
  EXPECT_EQ(window().background_colour, 0);
}

}  // namespace
}  // namespace pk

// SYOSU52 played through the dispatch: every set by a pupil who reads the question off row 2 and
// answers each step (the product without the points and its places; a quotient worked on the
// division board, the places the divisor's point moves first; the answer, the remainder); none
// twice in a set, from pools wide enough; the point's place in a product, a quotient and a
// remainder judged exactly, the check of a remainder, and the ways a set ends.
#include <algorithm>

#include "tests/units/decimals/written/written_pupils.h"
#include "units/decimals/written/syosu52_pools.h"

namespace pk {

namespace {

const std::string kCounts = " 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 3 4 3 2 4 4 4 4 3 3 2 2 4 3 3 2";

class Syosu52 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("SYOSU52");
  }
};

// The steps of a product: by a one-digit multiplier (a whole number or 0.x) three, by a
// two-digit one (1-4.x) five, with its two partial products.
int fields_per_product(const SetPlace& p) {
  if (p.row == 1) return 3;
  const bool two_digits = p.row == 2   ? p.level % 2 == 0
                          : p.row == 3 ? p.level >= 3
                                       : p.level == 2 || p.level == 3;
  return two_digits ? 5 : 3;
}

TEST_F(Syosu52, PrepareDescribesTheUnit) {
  expect_prepared(" 小数のかけ算わり算",
                  {"[1] 2.3×4 -------------", "[2] 6×0.4 -------------", "[3] 2.3×1.6 -----------",
                   "[4] 1.5×0.4＝0.6 ------", "[5] 7.2÷3 -------------", "[6] 7.5÷2.5 -----------",
                   "[7] 2.6÷0.4＝6.5 ------", "[8] 7.4÷0.3 あまり ----"},
                  "小数のかけ算わり算");
}

// Every set passes with every step met, no question twice; no divisor is 0, a remainder is above
// 0 and below the divisor, and each row asks what its menu line says.
TEST_F(Syosu52, EverySetPassesAndEachRowAsksWhatItSays) {
  for (int sel = 1; sel <= 32; ++sel) {
    const SetPlace place = set_place(sel);
    std::vector<std::pair<std::string, std::string>> asked;
    run_set(sel, [&](int column, int row) {
      SeenQuestion q;
      if (question_seen(q) && asked.size() < static_cast<size_t>(header_question())) {
        const std::pair<std::string, std::string> numbers{text_with_places(q.a),
                                                          text_with_places(q.b)};
        EXPECT_EQ(std::count(asked.begin(), asked.end(), numbers), 0)
            << sel << ": " << numbers.first << " and " << numbers.second << " twice";
        asked.push_back(numbers);
      }
      if (row == 2 && question_seen(q) && column != q.remainder_column + 10) {
        EXPECT_EQ(q.sign, place.row <= 4 ? "×" : "÷") << sel;
        EXPECT_GT(q.b.units, 0) << sel;
        EXPECT_EQ(q.remainder, place.row == 8) << sel;
        if (place.row == 1) {
          EXPECT_EQ(q.b.places, 0) << sel;
        }
        if (place.row == 2) {
          EXPECT_EQ(q.a.places, 0) << sel;
        }
        if (place.row == 3) {
          EXPECT_TRUE(q.a.places > 0 && q.b.places > 0) << sel;
        }
        if (place.row == 4) {
          const Decimal p = q.a * q.b;
          EXPECT_LT(shortest(p).places, p.places) << sel;
        }
        if (place.row == 5) {
          EXPECT_TRUE(q.a.places > 0 && q.b.places == 0) << sel;
        }
        if (place.row == 6) {
          EXPECT_EQ(quotient_of(q.a, q.b).places, 0) << sel;
        }
        if (place.row == 7) {
          EXPECT_GT(quotient_of(q.a, q.b).places, 0) << sel;
        }
        if (place.row == 8) {
          const Decimal r = syosu52_answer(q, q.remainder_column + 10, 2);
          EXPECT_GT(r.units, 0) << sel;
          EXPECT_TRUE(r < q.b) << sel;
        }
      }
      return syosu52_keys(column, row);
    });
    EXPECT_TEXT(shared.RunResult, kPassed) << sel;
    EXPECT_EQ(shared.EndStatus, "") << sel;
    EXPECT_EQ(static_cast<int>(asked.size()), table_cell(kCounts, sel)) << sel;
    if (place.row <= 4) {
      EXPECT_EQ(fields, table_cell(kCounts, sel) * fields_per_product(place)) << sel;
    }
    if (place.level == 1) shot("syosu52_row" + std::to_string(place.row));
  }
}

// Every set draws from a pool of distinct questions at least as large as its count, and a pupil
// who takes four seconds a field has begun a division set's last question within the shortest
// time limit (120 seconds), the questions before it of the pool's mean length.
TEST(Syosu52Sets, EveryPoolIsWideEnoughAndEverySetFitsTheTime) {
  for (int sel = 1; sel <= 32; ++sel) {
    SCOPED_TRACE("set " + std::to_string(sel));
    const SetPlace p = set_place(sel);
    const int n = table_cell(kCounts, sel);
    const std::vector<written::Problem> pool = written::syosu52_pool(p.row, p.level);
    std::vector<std::pair<std::string, std::string>> keys;
    for (const written::Problem& q : pool)
      keys.emplace_back(text_with_places(q.a), text_with_places(q.b));
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    EXPECT_GE(static_cast<int>(pool.size()), n);
    if (p.row <= 4) continue;
    // A division's fields: the places moved, the board's digits, the answer (and remainder).
    double mean = 0;
    int sampled = 0;
    for (size_t i = 0; i < pool.size(); i += pool.size() / 300 + 1, ++sampled) {
      const LongDivision d = written::board_of(pool[i]);
      int k = (d.divisor_places > 0 ? 1 : 0) + (p.row == 8 ? 2 : 1);
      for (const ColumnStep& s : column_steps(d)) k += s.work == Work::Point ? 0 : 1;
      mean += k;
    }
    mean /= sampled;
    const double seconds = (n - 1) * (4 * mean + 3);  // and the pauses between the steps
    EXPECT_LE(seconds, 120) << n << " questions of " << mean << " fields";
  }
}

// A remainder's check stands on row 12 under the board for three seconds and is gone when the
// next question opens.
TEST_F(Syosu52, TheCheckOfARemainderStandsOnRow12) {
  std::string check;
  int64_t shown = -1, gone = -1;
  SeenQuestion first;
  run_set(29,
          [&](int column, int row) {
            for (int r = 0; r <= 14 && check.empty(); ++r) {
              if (half_seen(r, 3, 8) != "たしかめ") continue;
              EXPECT_EQ(r, 12);
              check = trim_text(seen(r, 3, 37));
              shown = session.clock.local_ms();
              shot("syosu52_check");
            }
            if (header_question() == 1) question_seen(first);
            if (shown >= 0 && gone < 0 && header_question() == 2) {
              gone = session.clock.local_ms();
              EXPECT_EQ(trim_text(seen(12, 0, 40)), "");
            }
            return column < 0 ? std::string() : syosu52_keys(column, row);
          },
          {.every_wait = true});
  EXPECT_TEXT(shared.RunResult, kPassed);
  const Decimal q = quotient_of(first.a, first.b, true);
  EXPECT_TEXT(check, "たしかめ  " + text_with_places(first.b) + " × " + text_with_places(q) +
                         " ＋ " + text_with_places(first.a - first.b * q) + " ＝ " +
                         text_with_places(first.a));
  EXPECT_GE(gone - shown, 2500);
}

// The quotient's point stands over the dividend's point (by a decimal, over the moved one) as a
// dot as solid as the dividend's as soon as it is placed: while the field of the first place
// after it waits (its box starts right of the dot), and after that digit is typed, a wrong one
// first, of which nothing stays. Sets of 7.2 ÷ 3 and of 2.6 ÷ 0.4.
TEST_F(Syosu52, TheQuotientsPointIsWholeAsSoonAsItIsPlaced) {
  constexpr int kDot = 13;  // the quotient's and the moved points
  constexpr int kDividendDot = 9;
  const int foot = 24;  // the dot's top, below a row's top
  // The x of a whole dot (5 x 5 pixels) at the foot of row `row`, -1 where none is.
  const auto dot_on = [foot](int row, int colour) {
    for (int x = 0; x + 5 <= 640; ++x)
      if (all_colour(x, 33 * row + foot, 5, 5, colour)) return x;
    return -1;
  };
  for (const int sel : {17, 25}) {
    SCOPED_TRACE("set " + std::to_string(sel));
    int checked = 0, waiting = 0, q_now = 0, after_column = -1;
    bool placed = false;
    run_set(sel, [&](int column, int row) {
      SeenQuestion q;
      if (header_question() != q_now) {
        q_now = header_question();
        placed = false;
      }
      // The board says where the point goes as it places it.
      if (trim_text(seen(4, 18, 22)) == "商の 小数点は") placed = true;
      if (!placed || row < 4 || !question_seen(q)) return syosu52_keys(column, row);
      const int x = dot_on(4, kDot);
      EXPECT_GE(x, 0) << "no whole point at the field (" << column << "," << row << ")";
      if (x < 0) return syosu52_keys(column, row);
      // Under it the point it stands over, the same dot.
      EXPECT_TRUE(all_colour(x, 33 * 5 + foot, 5, 5, q.b.places > 0 ? kDot : kDividendDot)) << x;
      if (checked++ == 0) shot("syosu52_quotient_point_" + std::to_string(sel));
      if (row == 4 && column == (x + 2) / 16) {
        // The first place after the point: a wrong digit first, then the right one.
        ++waiting;
        after_column = column;
        const std::string right = syosu52_keys(column, row);
        if (shared.MissCount == 0) return std::to_string((std::atoi(right.c_str()) + 1) % 10);
      } else if (after_column >= 0) {
        // The wrong digit was typed in cyan, the right one after it in yellow.
        EXPECT_FALSE(has_colour(16 * after_column, 33 * 4, 32, 33, 11));
        after_column = -1;
      }
      return syosu52_keys(column, row);
    });
    EXPECT_TEXT(shared.RunResult, kPassed);
    EXPECT_GT(checked, 0);
    EXPECT_EQ(waiting, 2 * table_cell(kCounts, sel));  // each question: a wrong digit, the right
  }
}

// A product's digits are typed from the ones and wait for Enter: the Enter key's cue stands
// beside the field, "( きまったら [Enter] )", and goes with it (sets of 2.3 × 4 and of 2.3 × 1.6,
// whose partial products wait too).
TEST_F(Syosu52, AProductsFieldShowsTheEnterKeyCue) {
  for (const int sel : {1, 11}) {
    SCOPED_TRACE("set " + std::to_string(sel));
    int cues = 0;
    run_set(sel, [&](int column, int row) {
      const bool product = row > 4 && row <= 8 && column < 20;
      const std::string cue = seen(row, 20, 18);
      if (product) {
        ++cues;
        EXPECT_TEXT(cue, "( きまったら     )");
        EXPECT_TRUE(has_colour(16 * 33, 33 * row, 31, 31, 15));  // the Enter key's frame
        if (cues == 1) shot("syosu52_enter_cue");
      } else {
        for (int r = 5; r <= 8; ++r)
          EXPECT_EQ(seen(r).find("きまったら"), std::string::npos) << "row " << r;
      }
      return syosu52_keys(column, row);
    });
    EXPECT_TEXT(shared.RunResult, kPassed);
    EXPECT_GT(cues, 0);
  }
}

// The remainder's rule stays beside the board while the quotient and the remainder are typed.
TEST_F(Syosu52, TheRemaindersRuleStandsUntilTheRemainderIsTyped) {
  int answers = 0;
  run_set(29, [&](int column, int row) {
    if (row == 2) {
      ++answers;
      EXPECT_TEXT(trim_text(seen(4, 18, 22)), "あまりの 小数点は");
      EXPECT_TEXT(trim_text(seen(6, 18, 22)), "小数点に そろえる");
    }
    return syosu52_keys(column, row);
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(answers, 2 * table_cell(kCounts, 29));
}

// The answers with the point in the wrong place are misses, the right one passes: the product
// without its point (1.5 × 0.4 answered 60), the quotient of the numbers without the point (7.2 ÷
// 3 answered 24), and the remainder of the whole numbers (7.4 ÷ 0.3, remainder 2 instead of 0.2).
TEST_F(Syosu52, ThePointsPlaceIsJudged) {
  struct Case {
    int selection;
    std::function<Decimal(const SeenQuestion&)> wrong;
    bool at_remainder;
  };
  const Case cases[] = {
      {9,
       [](const SeenQuestion& q) {
         return Decimal{q.a.units * q.b.units, 0};
       },
       false},
      {17,
       [](const SeenQuestion& q) {
         return Decimal{q.a.units / q.b.units, 0};
       },
       false},
      {29,
       [](const SeenQuestion& q) {
         const long long scale = decimals::power_of_ten(q.b.places);
         const long long a = (q.a * Decimal{scale}).units, b = q.b.units;
         return Decimal{a % b, 0};
       },
       true},
  };
  for (const Case& c : cases) {
    std::vector<int> misses;
    run_set(c.selection, [&](int column, int row) {
      SeenQuestion q;
      const bool answer = row == 2 && question_seen(q) &&
                          (q.remainder && column > q.remainder_column) == c.at_remainder;
      if (!answer) return syosu52_keys(column, row);
      misses.push_back(shared.MissCount);
      if (shared.MissCount == 0) {
        const Decimal w = c.wrong(q);
        EXPECT_FALSE(w == syosu52_answer(q, column, row)) << c.selection;
        return typed_keys(text_with_places(w));
      }
      return syosu52_keys(column, row);
    });
    EXPECT_TEXT(shared.RunResult, kPassed) << c.selection;
    const int n = table_cell(kCounts, c.selection);
    EXPECT_EQ(misses.size(), static_cast<size_t>(2 * n)) << c.selection;
    if (misses.size() >= 2) {
      EXPECT_EQ(misses[1], 1) << c.selection;  // the second try after one miss
    }
  }
}

// A miss's hint goes when the right answer is taken: after a wrong answer of each quotient
// (2.6 ÷ 0.4), no "大きい" or "小さい" beside the right one for the two seconds the finished
// board stands.
TEST_F(Syosu52, TheHintGoesWhenTheRightAnswerIsTaken) {
  int finished = 0, hinted = 0;
  bool answered = false;
  run_set(25,
          [&](int column, int row) {
            SeenQuestion q;
            if (column < 0) {
              if (answered) {
                ++finished;
                EXPECT_EQ(seen(0, 30, 10), "") << cp932_to_utf8(seen(0, 30, 10));
              }
              return std::string();
            }
            answered = false;
            if (row != 2 || !question_seen(q)) return syosu52_keys(column, row);
            if (shared.MissCount == 0) {
              const Decimal right = syosu52_answer(q, column, row);
              return typed_keys(text_with_places(right + Decimal{1, 0}));
            }
            if (seen(0, 30, 10) != "") ++hinted;
            answered = true;
            return syosu52_keys(column, row);
          },
          {.every_wait = true});
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_GT(hinted, 0);
  EXPECT_GT(finished, 0);
}

// What ends a set: three misses of the remainder, Esc, the time limit.
TEST_F(Syosu52, SetEnds) {
  int remainders = 0;
  run_set(29, [&](int column, int row) {
    SeenQuestion q;
    if (row == 2 && question_seen(q) && q.remainder && column > q.remainder_column) {
      ++remainders;
      return typed_keys("9");
    }
    return syosu52_keys(column, row);
  });
  EXPECT_EQ(remainders, 3);
  EXPECT_TEXT(shared.RunResult, kFailed);
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_EQ(questions, std::vector<int>{1});

  run_set(5, [](int, int) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_EQ(fields, 1);

  run_set(21, [this](int column, int row) { return after(2, syosu52_keys(column, row)); },
          {.time_limit = 1});
  expect_time_up();
}

}  // namespace

}  // namespace pk

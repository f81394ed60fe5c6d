// SYOSU52 played through the dispatch: every set by a pupil who reads the question off row 2 and
// answers each step (the product without the points, its places, the divisor made whole, the
// dividend times the same, the quotient and the remainder); the point's place in a product, a
// quotient and a remainder judged exactly, and the ways a set ends.
#include "tests/units/decimals/written/written_pupils.h"

namespace pk {

namespace {

const std::string kCounts = " 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4";

class Syosu52 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("SYOSU52");
  }
};

// The steps of a question in each set: a product by a one-digit multiplier (a whole number or
// 0.x) three, by a two-digit one (1-4.x) five, with its two partial products.
int fields_per_question(const SetPlace& p) {
  if (p.row == 1) return 3;
  if (p.row <= 4) {
    const bool two_digits = p.row == 2   ? p.level % 2 == 0
                            : p.row == 3 ? p.level >= 3
                                         : p.level == 2 || p.level == 3;
    return two_digits ? 5 : 3;
  }
  if (p.row == 5) return 2;
  return p.row == 8 ? 4 : 3;
}

TEST_F(Syosu52, PrepareDescribesTheUnit) {
  expect_prepared(" 小数のかけ算わり算",
                  {"[1] 2.3×4 -------------", "[2] 6×0.4 -------------", "[3] 2.3×1.6 -----------",
                   "[4] 1.5×0.4＝0.6 ------", "[5] 7.2÷3 -------------", "[6] 7.5÷2.5 -----------",
                   "[7] 2.6÷0.4＝6.5 ------", "[8] 7.4÷0.3 あまり ----"},
                  "小数のかけ算わり算");
}

// Every set passes with every step met; no divisor is 0, a remainder is above 0 and below the
// divisor, and each row asks what its menu line says.
TEST_F(Syosu52, EverySetPassesAndEachRowAsksWhatItSays) {
  for (int sel = 1; sel <= 32; ++sel) {
    const SetPlace place = set_place(sel);
    run_set(sel, [&](int column, int row) {
      SeenQuestion q;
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
    EXPECT_EQ(fields, table_cell(kCounts, sel) * fields_per_question(place)) << sel;
    if (place.level == 1) shot("syosu52_row" + std::to_string(place.row));
  }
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

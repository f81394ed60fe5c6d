// What the grid units put into the run: their generators over many seeds and any stale shuffle,
// the row numbers lowered for one cell, the answers and hints at the edges of the arithmetic grids,
// and the questions, chart and marks of the counting grids.
#include <algorithm>
#include <map>
#include <set>

#include "drill_common/shapes.h"
#include "platform/random.h"
#include "tests/units/addsub/grid/grid_test.h"
#include "units/addsub/grid/counting_grid.h"

namespace pk {
namespace {

class GridCells : public GridTest {};

// The ranges of an arithmetic grid: column numbers and answers.
struct Ranges {
  const char* code;
  int low, high;  // column numbers
  int answer_low, answer_high;
  bool row_numbers;
};
const Ranges kArithmetic[] = {
    {"M_NARU5", 0, 5, 0, 5, false}, {"M_NARU10", 1, 10, 0, 9, false},
    {"M_KA1", 0, 9, 1, 9, true},    {"M_GEN1", 2, 10, 0, 9, true},
    {"M_KA2", 0, 9, 1, 18, true},   {"M_GEN2", 11, 19, 2, 18, true},
    {"M_JYOU1", 0, 9, 0, 81, true}, {"M_JYO1", 0, 9, 0, 9, true},
};

TEST_F(GridCells, ArithmeticGeneratorsKeepTheirRulesFromAnyStaleShuffle) {
  for (const Ranges& r : kArithmetic) {
    SCOPED_TRACE(r.code);
    const addsub::GridUnit& u = *grid_case(r.code).unit;
    // The shuffles of nine (M_GEN1, M_GEN2) never fill element 10: every value another unit may
    // have left there is tried with every seed; for the others it plays no part.
    const bool nine = r.code == std::string("M_GEN1") || r.code == std::string("M_GEN2");
    bool repeats_in_a_row = false;
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
      const int cycled = static_cast<int>(seed % 11);
      for (int stale = nine ? 0 : cycled; stale <= (nine ? 10 : cycled); ++stale) {
        reset_random(seed * 2654435761u);
        shared.Shuffle1.fill(static_cast<int16_t>(stale));
        shared.Shuffle3.fill(static_cast<int16_t>(stale));
        addsub::GridValues v;
        u.generate(v);  // ends
        ASSERT_NE(v.cells[1], 0) << seed;
        for (int n = 1; n <= 40; ++n) {
          ASSERT_GE(v.cells[n], r.low) << seed << " cell " << n;
          ASSERT_LE(v.cells[n], r.high) << seed << " cell " << n;
          if (n < 40) {
            ASSERT_NE(v.cells[n], v.cells[n + 1]) << seed << " cells " << n;
          }
        }
        for (int g = 1; g <= 4; ++g) {
          std::set<int> row(v.cells.begin() + 10 * g - 9, v.cells.begin() + 10 * g + 1);
          if (r.code == std::string("M_NARU10")) {
            ASSERT_EQ(row, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << seed;
          }
          repeats_in_a_row |= row.size() < 10;
        }
        if (r.row_numbers) {
          const std::set<int> rows(v.rows.begin() + 1, v.rows.end());
          ASSERT_EQ(rows.size(), 4u) << seed;
          ASSERT_GE(*rows.begin(), 1);
          ASSERT_LE(*rows.rbegin(), 9);
        } else {
          ASSERT_EQ(v.rows, (std::array<int, 5>{}));
        }
      }
    }
    // Where a value is 0 the cells after it take a fresh shuffle, so a row may repeat a value.
    if (r.low == 0) {
      EXPECT_TRUE(repeats_in_a_row);
    }
  }
}

TEST_F(GridCells, ArithmeticAnswersFitTheirFields) {
  // The answers as the unit asks them, row numbers lowered where the unit lowers them.
  for (const Ranges& r : kArithmetic) {
    SCOPED_TRACE(r.code);
    const addsub::GridUnit& u = *grid_case(r.code).unit;
    std::set<int> answers;
    for (uint32_t seed = 1; seed <= 100; ++seed) {
      reset_random(seed * 2654435761u);
      addsub::GridValues v;
      u.generate(v);
      for (int n = 1; n <= 40; ++n) {
        addsub::GridCell c{.n = n,
                           .g = (n - 1) / 10 + 1,
                           .k = (n - 1) % 10,
                           .r0 = u.r0,
                           .value = v.cells[n],
                           .row_number = v.rows[(n - 1) / 10 + 1]};
        if (u.status) u.status(c);
        answers.insert(u.expected(c));
      }
    }
    EXPECT_EQ(*answers.begin(), r.answer_low);
    EXPECT_EQ(*answers.rbegin(), r.answer_high);
  }
}

TEST_F(GridCells, RowNumbersAreLoweredForOneCell) {
  struct Case {
    const char* code;
    int row_number, column_number;
    int highest;  // the lowered row number runs from 0 to this
    int other;    // the column number of the even cells, which keeps the row number
  };
  const Case cases[] = {{"M_KA1", 7, 5, 4, 1}, {"M_GEN1", 8, 3, 3, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    next_case();
    addsub::GridValues v;
    for (int n = 1; n <= 40; ++n) v.cells[n] = n % 2 == 1 ? c.column_number : c.other;
    v.rows = {0, c.row_number, 1, 2, 3};
    run_on_cells(*grid_case(c.code).unit, v);
    std::vector<int> shown;
    play([&](int column, int row) {
      const int n = open_cell(grid_under_test, column, row);
      shown.push_back(static_cast<int>(number_at(row, 1, 2)));
      if (n == 3) return std::string("<Esc>");
      return grid_keys(grid_under_test, answer_seen(grid_under_test));
    });
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_GE(shown[0], 0);
    EXPECT_LE(shown[0], c.highest);
    EXPECT_EQ(shown[1], c.row_number);      // the next cell starts again from the row's number
    EXPECT_EQ(shared.GridCorrectCount, 2);  // the problem line showed the lowered number
  }
}

TEST_F(GridCells, ArithmeticEdges) {
  // Cell 1 of a grid with the given numbers: a first answer, what its hint shows, then the right
  // answer, which counts.
  struct Case {
    const char* name;
    const char* code;
    int row_number, column_number;
    const char* first;
    const char* right;
    std::function<void()> check;  // at the second try, the first try's hint on the screen
  };
  auto blocks_of = [](int colour) {
    int n = 0;
    for (int c = 0; c <= 8; ++c)
      for (int r = 0; r <= 8; ++r) n += pixel(95 + 48 * c, 361 - 15 * r) == colour;
    return n;
  };
  const Case cases[] = {
      {"M_JYOU1 times 0: only the product's box, one pixel wide", "M_JYOU1", 3, 0, "5<Enter>",
       "0<Enter>",
       [&] {
         EXPECT_EQ(blocks_of(11), 0);
         EXPECT_TRUE(has_colour(72, 330, 2, 40, 9));
         EXPECT_FALSE(has_colour(80, 236, 440, 135, 9));
       }},
      {"M_JYOU1 3 x 4 answered 0: all 27 blocks", "M_JYOU1", 3, 4, "0<Enter>", "12<Enter>",
       [&] { EXPECT_EQ(blocks_of(11), 27); }},
      {"M_JYOU1 3 x 4 answered 5: five blocks, column by column", "M_JYOU1", 3, 4, "5<Enter>",
       "12<Enter>",
       [&] {
         EXPECT_EQ(blocks_of(11), 5);
         EXPECT_EQ(pixel(95 + 48, 361 - 15), 11);  // column 1, second block
         EXPECT_NE(pixel(95 + 48, 361 - 30), 11);  // its third is not drawn
       }},
      {"M_JYO1 divided into 0: the dividend 0, no blocks", "M_JYO1", 2, 0, "5", "0",
       [&] {
         EXPECT_TEXT(seen(1, 5, 2), " 0");  // the header's dividend of cell 1
         EXPECT_EQ(blocks_of(9), 0);
         EXPECT_TRUE(has_colour(72, 368, 300, 6, 11));  // the typed 5 columns framed
       }},
      {"M_JYO1 12 / 3: four columns of three", "M_JYO1", 2, 4, "5", "4",
       [&] { EXPECT_EQ(blocks_of(9), 12); }},
      {"M_NARU10 from 10: the answer 0, which a colon gives too", "M_NARU10", 0, 10, "3", ":",
       [&] {
         EXPECT_TEXT(seen(9), "     ● ● ● ● ● ● ● ● ● ●");
         EXPECT_TRUE(all_colour(72, 288, 480, 1, 14));  // all ten framed in silver
         EXPECT_TRUE(has_colour(553, 288, 87, 1, 11));  // the typed 3 after them, clipped
       }},
      {"M_KA2 9 + 9: 18 marks, the last at column 37", "M_KA2", 9, 9, "17<Enter>", "18<Enter>",
       [&] {
         const std::string marks = seen(9);
         EXPECT_TEXT(marks.substr(0, 3 + 2 * 9), "   ■■■■■■■■■");
         EXPECT_TEXT(seen(9, 37, 2), "●");
         EXPECT_EQ(marks.size(), 39u);
       }},
      {"M_KA2 answered 99: the box runs off the window", "M_KA2", 9, 9, "99<Enter>", "18<Enter>",
       [&] { EXPECT_TRUE(all_colour(48, 348, 592, 1, 11)); }},
      {"M_GEN2 19 - 9: nine squares under the first nine circles", "M_GEN2", 9, 19, "9<Enter>",
       "10<Enter>",
       [&] {
         EXPECT_TEXT(seen(9, 37, 2), "●");
         EXPECT_TEXT(seen(10, 0, 20), " ■■■■■■■■■");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    addsub::GridValues v;
    for (int n = 1; n <= 40; ++n) v.cells[n] = c.column_number;
    v.rows = {0, c.row_number, c.row_number, c.row_number, c.row_number};
    run_on_cells(*grid_case(c.code).unit, v);
    play([&](int column, int row) {
      if (open_cell(grid_under_test, column, row) == 2) return std::string("<Esc>");
      if (shared.MissCount == 0) return std::string(c.first);
      c.check();
      return std::string(c.right);
    });
    EXPECT_EQ(shared.GridCorrectCount, 1);
  }
}

TEST_F(GridCells, CountingGeneratorsCountOnAndBack) {
  for (const char* code : {"M_TOBI2", "M_TOBI5"}) {
    SCOPED_TRACE(code);
    const bool twos = code == std::string("M_TOBI2");
    std::set<int> starts2, starts4;
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
      reset_random(seed * 2654435761u);  // states spread over the generator's range
      addsub::GridValues v;
      grid_case(code).unit->generate(v);
      const int step = twos ? 2 : 5;
      for (int g = 1; g <= 4; ++g) {
        const bool back = !twos && g >= 3;
        for (int i = 2; i <= 10; ++i) {
          ASSERT_EQ(v.cells[10 * (g - 1) + i] - v.cells[10 * (g - 1) + i - 1], back ? -step : step);
        }
      }
      ASSERT_EQ(v.cells[1], step);
      ASSERT_EQ(v.cells[21], twos ? 3 : 45);
      starts2.insert(twos ? v.cells[11] - 2 : v.cells[11] - 5);
      starts4.insert(twos ? v.cells[31] - 2 : v.cells[31] + 5);
      ASSERT_LE(*std::max_element(v.cells.begin(), v.cells.end()), twos ? 98 : 95);
    }
    std::set<int> s, t;  // s 20 to 78 even, t 21 to 77 odd; u 5 to 45, w 55 to 100 by fives
    if (twos) {
      for (int x = 20; x <= 78; x += 2) s.insert(x);
      for (int x = 21; x <= 77; x += 2) t.insert(x);
    } else {
      for (int x = 5; x <= 45; x += 5) s.insert(x);
      for (int x = 55; x <= 100; x += 5) t.insert(x);
    }
    EXPECT_EQ(starts2, s);
    EXPECT_EQ(starts4, t);
  }
}

TEST_F(GridCells, CountingQuestionsAndTheChart) {
  struct Seen {
    CountingQuestion question;
    bool lit_to_n;    // the squares 1 to N lit
    bool dark_after;  // N + 1 dark
  };
  for (const char* code : {"M_TOBI2", "M_TOBI5"}) {
    SCOPED_TRACE(code);
    next_case();
    prepare(code);
    const addsub::GridUnit& u = *grid_case(code).unit;
    std::map<int, Seen> at;
    bool zero_marked = false;
    play([&](int column, int row) {
      const int n = open_cell(u, column, row);
      const CountingQuestion q = counting_question();
      bool lit = true;
      for (int m = 1; m <= q.shown; ++m) lit &= square_lit(m);
      at[n] = {q, lit, q.shown == 100 || !square_lit(q.shown + 1)};
      if (n == 31 && u.caption == std::string("５とび")) {
        zero_marked = area_has(grid_case(code).hint, 11);  // cell 30's typed 0, below square 1
      }
      return grid_keys(u, answer_seen(u));
    });
    EXPECT_EQ(shared.GridCorrectCount, 40);
    shot(std::string("grid_final_chart_") + code);
    for (const auto& [n, s] : at) {
      SCOPED_TRACE(n);
      EXPECT_TRUE(s.lit_to_n);
      EXPECT_TRUE(s.dark_after);
    }
    if (u.caption == std::string("２とび")) {
      EXPECT_EQ(at[1].question.shown, 0);  // after 0, nothing lit: the answer 2
      EXPECT_FALSE(at[1].question.before);
      EXPECT_EQ(at[21].question.shown, 1);  // after 1: 3
      // The final chart: lit up to the answer of cell 40, 2 x 10 + t.
      const int last = at[31].question.shown + 20;
      EXPECT_TRUE(square_lit(last));
      EXPECT_FALSE(square_lit(last + 1));
    } else {
      const int u_shown = at[11].question.shown;  // counting on from u: squares 1 to u lit
      EXPECT_TRUE(u_shown >= 5 && u_shown <= 45 && u_shown % 5 == 0) << u_shown;
      EXPECT_EQ(at[21].question.shown, 50);  // before 50: 45
      EXPECT_TRUE(at[21].question.before);
      EXPECT_EQ(at[30].question.shown, 5);  // before 5: 0, typed as one digit
      EXPECT_TRUE(zero_marked);
    }
  }
}

TEST_F(GridCells, EveryTypedNumberOutlinesItsSquare) {
  shared.AnswerColour = 6;
  for (int v = 0; v <= 99; ++v) {
    SCOPED_TRACE(v);
    addsub::draw_number_chart(0);
    blank_corners(80, 220, 120, 240);
    addsub::mark_typed_number({}, v);
    // The square of v, or for 0 the place just below the square of 1.
    const int column = v == 0 ? 0 : (v - 1) / 10;
    const int bottom = v == 0 ? 238 : 220 - 18 * ((v - 1) % 10);
    EXPECT_EQ(pixel(110 + 48 * column, bottom), 13);
    EXPECT_EQ(pixel(86 + 48 * column, bottom - 12), 13);
    EXPECT_EQ(pixel(98 + 48 * column, bottom - 12), 13);
  }
}

TEST_F(GridCells, AHundredAsksFromColumnSeventeen) {
  // M_TOBI5 with w = 100: cell 31 asks for the number before 100.
  addsub::GridValues v;
  for (int i = 1; i <= 10; ++i) {
    v.cells[i] = 5 * i;
    v.cells[10 + i] = 5 + 5 * i;
    v.cells[20 + i] = 50 - 5 * i;
    v.cells[30 + i] = 100 - 5 * i;
  }
  run_on_cells(addsub::kMTobi5, v);
  std::map<int, std::string> asked;
  play([&](int column, int row) {
    const int n = open_cell(grid_under_test, column, row);
    asked[n] = seen(0, 16, 14);
    if (n == 32) return std::string("<Esc>");
    return grid_keys(grid_under_test, answer_seen(grid_under_test));
  });
  EXPECT_TEXT(asked[31], " 100 のまえは");
  EXPECT_TEXT(asked[32], "  95 のまえは");  // the hundred's first digit is gone
  EXPECT_TEXT(asked[30], "   5 のまえは");
  EXPECT_EQ(shared.GridCorrectCount, 31);
}

}  // namespace
}  // namespace pk

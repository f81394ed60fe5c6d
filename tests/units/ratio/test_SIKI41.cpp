// SIKI41: the growing tables of rows 1 to 4 and the box expressions of rows 5 to 8, every typed
// answer drawn into the bar picture; its own size hint, the tenth, time and Esc.
#include <algorithm>
#include <vector>

#include "tests/units/ratio/ratio_test.h"

namespace pk {
namespace {

class Siki41 : public RatioTest {
 protected:
  void SetUp() override {
    RatioTest::SetUp();
    prepare("SIKI41");
  }

  // The quantity asked on table line r, from the two shown on it (rows 1 to 4 of the menu).
  static int table_answer(int selection, int r) {
    const std::vector<int> n = numbers_in(r, 0, 17);
    const int row = (selection - 1) / 4 + 1;
    switch (row) {
      case 1:
        return n[0] + n[1];  // the thing and the container
      case 2:
        return n[0] - n[1];  // the total less what is shown
      case 3:
        return n[0] * n[1];  // the price times the count
      default:
        return n[0] / n[1];  // the cost over the price or the count
    }
  }
  // The number in the box: the template's known number and total on row 5.
  static int box_answer(int selection) {
    const std::vector<int> n = numbers_in(5, 4, 32);
    return selection <= 24 ? n[1] - n[0] : n[1] / n[0];
  }
  Pupil right(int selection) {
    return [selection](int, int r) {
      return keys_for(selection <= 16 ? table_answer(selection, r) : box_answer(selection));
    };
  }
};

TEST_F(Siki41, PrepareDescribesTheUnit) {
  expect_prepared(
      "   式 の 使 い 方",
      {"[1] 物,入れ物,全体 (1)--", "[2] 物,入れ物,全体 (2)--", "[3] ねだん,数,代金 (1)--",
       "[4] ねだん,数,代金 (2)--", "[5] □を使った式＋ (1)--", "[6] □を使った式＋ (2)--",
       "[7] □を使った式× (1)--", "[8] □を使った式× (2)--"},
      "式 の 使 い 方");
}

TEST_F(Siki41, EveryLayoutOfTheTablesAndEveryBoxFormPasses) {
  const SetCase cases[] = {{1, 4},  {5, 4},  {7, 4},  {9, 4},  {13, 4}, {15, 4},
                           {17, 4}, {20, 5}, {22, 4}, {25, 3}, {28, 6}, {31, 5}};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.selection);
    expect_pass(c, right(c.selection));
    if (c.selection == 1) {
      EXPECT_TEXT(seen(2, 1, 22), " もの  入れもの  全体");
      shot("siki41_table");
    }
  }
}

TEST_F(Siki41, OneColumnChangesFromLineToLine) {
  // Set 14 (row 4, level 2): the count asked stays while the price rises by 10 yen a line.
  run_set(14, right(14));
  std::vector<int> prices, costs;
  for (int r = 4; r <= 10; r += 2) {
    costs.push_back(numbers_in(r, 0, 7)[0]);
    prices.push_back(numbers_in(r, 7, 6)[0]);
  }
  for (int i = 1; i < 4; ++i) EXPECT_EQ(prices[i], prices[i - 1] + 10);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(costs[i] / prices[i], costs[0] / prices[0]);
  // Set 8 (row 2, level 4): the thing asked stays while the container rises by 50 g.
  run_set(8, right(8));
  std::vector<int> things;
  for (int r = 4; r <= 10; r += 2) things.push_back(numbers_in(r, 17, 5)[0]);
  EXPECT_EQ(things, std::vector<int>(4, things[0]));
}

TEST_F(Siki41, AnswersAgreeToATenthAndTheHintIsTheUnitsOwn) {
  // Row 4, level 1: 8.0 is 8; 8.1 is not, and the hint is "大きい" whatever RetryPrompt says.
  shared.RetryPrompt = 1;
  bool hinted = false;
  run_set(13, [&](int, int r) {
    const int n = table_answer(13, r);
    if (r == 4 && shared.MissCount == 0) return digits(n) + ".1<Enter>";
    if (r == 4) {
      hinted = true;
      EXPECT_TEXT(seen(0, 30), "大きい");
      EXPECT_EQ(colour_at(30, 0), 6);
    }
    return r == 6 ? digits(n) + ".0<Enter>" : keys_for(n);
  });
  EXPECT_TRUE(hinted);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.RetryPrompt, 1) << "never read or written";
  // The third miss shows " まちがい " even when RetryPrompt is 0.
  shared.RetryPrompt = 0;
  run_set(13, [&](int, int r) { return keys_for(table_answer(13, r) - 1); });
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_TEXT(seen(0, 30), " まちがい");
  EXPECT_TEXT(shared.RunResult, "不");
}

TEST_F(Siki41, ANewHintStandsAloneInPlaceOfTheLastOne) {
  // Set 1: a hint that changes direction at the second miss reads as the new word alone.
  const struct {
    int first, second;
    const char* hint;
  } cases[] = {{999, 1, "小さい"}, {1, 999, "大きい"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hint);
    bool seen_hint = false;
    run_set(1, [&](int, int r) {
      if (shared.MissCount == 0) return keys_for(c.first);
      if (shared.MissCount == 1) return keys_for(c.second);
      seen_hint = true;
      EXPECT_TRUE(reads_only(30, 0, c.hint));
      EXPECT_EQ(colour_at(30, 0), 2);
      return keys_for(table_answer(1, r));
    });
    EXPECT_TRUE(seen_hint);
  }
}

TEST_F(Siki41, ARightAnswersPictureMeetsTheQuestionsPicture) {
  // Row 1: the total's dotted outline closes one pixel round the thing and the container.
  run_set(1, [&](int, int r) {
    const std::vector<int> n = numbers_in(r, 0, 17);
    const int end = 400 + 16 * (n[0] + n[1]) / 50;  // the container's far edge
    const std::string keys = keys_for(n[0] + n[1]);
    if (r == 4) {
      EXPECT_EQ(pixel(end, 33 * r + 10), 13);
      EXPECT_EQ(pixel(end + 1, 33 * r + 10), 0);
    }
    return keys;
  });
  const int y0 = 33 * 4;
  int right_edge = 640;
  while (right_edge > 400 && !has_colour(right_edge, y0 - 1, 1, 26, 15)) --right_edge;
  const std::vector<int> n = numbers_in(4, 0, 17);
  EXPECT_EQ(right_edge, 401 + 16 * (n[0] + n[1]) / 50);
  // Row 3: the cost's outline ends on the count's last tick.
  run_set(9, right(9));
  const std::vector<int> line = numbers_in(4, 0, 17);  // price, count
  EXPECT_EQ(pixel(400 + 20 * line[1], y0 + 38), 13) << "the last tick";
  EXPECT_TRUE(has_colour(400 + 20 * line[1], y0 + 32 - 6 * line[0] / 10, 1, 6 * line[0] / 10, 15));
  // Row 5: the container's outline fills the gap to the end of the total bar.
  run_set(17, right(17));
  const std::vector<int> box = numbers_in(5, 4, 32);  // thing, total
  EXPECT_EQ(pixel(20 + 3 * box[1], 266), 9) << "the total's end";
  EXPECT_TRUE(has_colour(20 + 3 * box[1], 320, 1, 21, 15)) << "the outline's end";
}

TEST_F(Siki41, MarksOfLargeCounts) {
  // Row 4, level 1: a typed count above 20 draws the marks k = 0 to 20, the last at x = 800
  // past the picture, and is too big.
  run_set(13, [&](int, int r) {
    if (r == 4 && shared.MissCount == 0) return std::string("99<Enter>");
    if (r == 4 && shared.MissCount == 1) {
      int marks = 0;
      for (int k = 0; k <= 25; ++k) marks += pixel(400 + 20 * k, 33 * 4 + 39) == 15;
      EXPECT_EQ(marks, 20);
      EXPECT_TEXT(seen(0, 30), "大きい");
    }
    return keys_for(table_answer(13, r));
  });
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Siki41, TheBoxFormsByRowAndLevel) {
  struct Form {
    int selection;
    const char* line;  // the expression on row 2
    int column;        // the field's
    int low, high;     // the template's numbers lie between
  };
  const Form forms[] = {
      {17, "[ものの重さ]＋[          ]＝[全体の重さ]", 19, 10, 198},
      {18, "[ものの重さ]＋[          ]＝[全体の重さ]", 19, 100, 1980},
      {19, "[          ]＋[入れもの重]＝[全体の重さ]", 4, 10, 198},
      {20, "[          ]＋[入れもの重]＝[全体の重さ]", 4, 100, 1980},
      {25, "[１このねだん]×[          ]＝[だい金]", 20, 2, 171},
      {28, "[          ]×[買った数]＝[だい金]", 5, 2, 1710},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.selection);
    run_set(f.selection, [&](int c, int) {
      EXPECT_TEXT(seen(2, 0, 40), f.line);
      EXPECT_EQ(c, f.column);
      for (int v : numbers_in(5, 4, 32)) {
        EXPECT_GE(v, f.low);
        EXPECT_LE(v, f.high);
        if (f.selection % 2 == 0 && f.selection < 24) {
          EXPECT_EQ(v % 10, 0);
        }
      }
      return std::string("<Esc>");
    });
  }
  // Row 8 follows the parity of Shuffle2: one set mixes count and price questions.
  std::vector<int> columns;
  run_set(32, [&](int c, int) {
    columns.push_back(c);
    return keys_for(box_answer(32));
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_NE(std::count(columns.begin(), columns.end(), 20), 0);
  EXPECT_NE(std::count(columns.begin(), columns.end(), 5), 0);
}

TEST_F(Siki41, CountMarksOfTheBoxForm) {
  // A typed count of 0 draws one mark at x = 20; above 200, 201 marks and "大きい".
  run_set(25, [&](int, int) {
    if (shared.MissCount == 0) return std::string("0<Enter>");
    if (shared.MissCount == 1) {
      EXPECT_EQ(pixel(20, 409), 15);
      EXPECT_EQ(pixel(50, 409), 0);
      return std::string("999<Enter>");
    }
    EXPECT_TEXT(seen(0, 30), "大きい");
    EXPECT_EQ(colour_at(30, 0), 2) << "red after the first miss";
    return std::string("<Esc>");
  });
  EXPECT_EQ(shared.EndStatus, kEscText);
}

TEST_F(Siki41, Time) {
  expect_slow_answers_time_out(1, [&](int, int r) { return keys_for(table_answer(1, r)); });
}

}  // namespace
}  // namespace pk

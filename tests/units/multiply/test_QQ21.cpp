// QQ21 on the times-table run: every kind of set played to a pass by a pupil who counts the beans
// and reads the pictures, the steps of each row in order, the answer modes and misses over the
// steps, the bean layouts and group pictures by pixels, the time limit, Esc, and the challenge.
#include <set>

#include "tests/units/multiply/times_pupil.h"
#include "units/multiply/times_frame.h"

namespace pk {

namespace {

class Qq21 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("QQ21");
  }
  // The table of the learn and test rows 5 to 8.
  static int table_of(int sel) { return sel <= 24 ? 2 : 5; }
  static Pupil right_pupil(int sel) {
    return [sel](int c, int r) { return times_answer(c, r, table_of(sel)); };
  }
  // The fields of question 1 as met, in order.
  std::vector<std::pair<int, int>> first_fields(int sel) {
    std::vector<std::pair<int, int>> met;
    run_set(sel, [&](int c, int r) {
      if (header_question() != 1) return std::string("<Esc>");
      met.push_back({c, r});
      if (sel == 13 && r == 9) shot("qq21_row4_multiplication");
      return times_answer(c, r, table_of(sel));
    });
    return met;
  }
};

TEST_F(Qq21, PrepareDescribesTheUnit) {
  EXPECT_TEXT(shared.UnitTitle, "    九   九   (1)");
  EXPECT_TEXT(shared.MenuLines[1], "[1] い  く  つ  ？ -----");
  EXPECT_TEXT(shared.MenuLines[2], "[2] ○こずつ ○くみ ----");
  EXPECT_TEXT(shared.MenuLines[8], "[8] ５のだん(テスト)----");
  EXPECT_EQ(shared.ChallengeMark, "33");
  EXPECT_TEXT(shared.HelpKey, "九   九   (1)");
}

TEST_F(Qq21, EveryKindOfSetPasses) {
  struct Case {
    int sel;
    int fields;  // -1: learn sets, where a multiplier 1 skips the sum
  };
  const Case cases[] = {{1, 6},  {4, 10}, {6, 6},   {9, 3},   {13, 4},  {17, -1},
                        {18, 9}, {19, 9}, {20, 9},  {22, 20}, {24, 20}, {25, -1},
                        {26, 9}, {28, 9}, {29, 20}, {32, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sel);
    run_set(c.sel, right_pupil(c.sel));
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
    if (c.fields >= 0) {
      EXPECT_EQ(fields, c.fields);
    }
    EXPECT_EQ(questions.back(), table_cell(" 3 5 3 5 1 3 4 5 1 2 3 4 1 2 3 4 5 9 9 920202020 5 9 9 "
                                           "920202020",
                                           c.sel));
  }
}

TEST_F(Qq21, EachRowAsksItsStepsInOrder) {
  using Fields = std::vector<std::pair<int, int>>;
  EXPECT_EQ(first_fields(1), (Fields{{20, 2}, {20, 2}}));  // scattered, then arranged
  EXPECT_EQ(first_fields(3), (Fields{{20, 2}, {22, 2}}));  // a block, then scattered
  EXPECT_EQ(first_fields(5), (Fields{{22, 1}, {32, 1}}));  // a group, the groups
  EXPECT_EQ(first_fields(9), (Fields{{22, 1}, {32, 1}, {2, 6}}));
  EXPECT_EQ(first_fields(13), (Fields{{22, 1}, {32, 1}, {2, 6}, {3, 9}}));
  EXPECT_EQ(first_fields(18), (Fields{{20, 1}}));  // the table question
  EXPECT_EQ(first_fields(19), (Fields{{21, 1}}));  // split: the rest as a sum
  EXPECT_EQ(first_fields(20), (Fields{{29, 1}}));  // split: the groups left
  EXPECT_EQ(first_fields(21), (Fields{{20, 1}}));
  // Learn: the sum, then the multiplication behind it; a multiplier 1 skips the sum.
  fix_orders([] { return shared.Shuffle1[1] == 4; });
  EXPECT_EQ(first_fields(17), (Fields{{15, 1}, {25, 1}}));
  fix_orders([] { return shared.Shuffle1[1] == 1; });
  bool looked = false;
  run_set(17, [&](int c, int r) {
    if (header_question() != 1) return std::string("<Esc>");
    looked = true;
    EXPECT_EQ(std::make_pair(c, r), std::make_pair(19, 1));
    EXPECT_TEXT(seen(1, 0, 18), "かけざんでは     =");
    EXPECT_EQ(things_across(), 1);  // one group of two
    EXPECT_EQ(things_up(), 2);
    shot("qq21_learn_multiplier_1");
    return std::string("<Esc>");
  });
  EXPECT_TRUE(looked);
}

TEST_F(Qq21, TableQuestionsAskTheMultiplierFromQuestionEleven) {
  std::vector<std::string> lines;
  std::vector<int> columns;
  run_set(21, [&](int c, int r) {
    lines.push_back(half_seen(1, 10, 12));
    columns.push_back(c);
    return times_answer(c, r, 2);
  });
  ASSERT_EQ(lines.size(), 20u);
  for (int q = 0; q < 10; ++q) EXPECT_EQ(columns[q], 20) << q;
  for (int q = 10; q < 20; ++q) EXPECT_EQ(columns[q], 15) << q;
  EXPECT_EQ(lines[9], lines[4]);    // question 10 repeats question 5
  EXPECT_EQ(lines[19], lines[14]);  // and 20 question 15
  std::set<std::string> first_nine(lines.begin(), lines.begin() + 9);
  EXPECT_EQ(first_nine.size(), 9u);
  EXPECT_EQ(lines[10].substr(0, 8), " 2 x _ =");
}

TEST_F(Qq21, AnswerModesAndMissesOverTheSteps) {
  // The steps before the one tried are answered right; after the try the pupil looks and leaves.
  struct Case {
    const char* name;
    int sel, column, row;
    std::function<std::string(const std::string&)> typed;  // from the right keys
    bool right;
    const char* message;  // at (30, 0), and RetryPrompt, after a wrong try
    float retry_prompt;
  };
  const auto same = [](const std::string& k) { return k; };
  const auto turned = [](const std::string& k) {
    return k.substr(2, 1) + "*" + k.substr(0, 1) + "<Enter>";
  };
  const auto one_term_less = [](const std::string& k) {
    return k.substr(0, k.size() - 9) + "<Enter>";
  };
  const Case cases[] = {
      {"a leading 0 is the same value", 18, 20, 1, [](const std::string& k) { return "0" + k; },
       true, "", 0},
      {"too big", 18, 20, 1, [](const std::string&) { return std::string("99<Enter>"); }, false,
       "大きい", 0},
      {"too small", 18, 20, 1, [](const std::string&) { return std::string("1<Enter>"); }, false,
       "小さい", 0},
      {"the sum", 9, 2, 6, same, true, "", 1},
      {"a term too few", 9, 2, 6, one_term_less, false, "もういちど", 1},
      {"the multiplication, its x typed with the star key", 13, 3, 9, same, true, "", 1},
      {"the factors turned round", 13, 3, 9, turned, false, "もういちど", 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    fix_orders([] { return shared.Shuffle1[1] % 7 != shared.Shuffle3[1] % 7; });  // g is not m
    bool tried = false;
    int question = 0;
    std::string message;
    float prompt = -1;
    run_set(k.sel, [&](int c, int r) {
      if (tried) {
        question = header_question();
        message = seen(0, 30, 10);
        prompt = shared.RetryPrompt;
        return std::string("<Esc>");
      }
      const std::string right = times_answer(c, r, 2);
      if (c != k.column || r != k.row) return right;
      tried = true;
      return k.typed(right);
    });
    ASSERT_TRUE(tried);
    EXPECT_EQ(shared.MissCount, k.right ? 0 : 1);
    if (!k.right) {
      EXPECT_EQ(question, 1);
      EXPECT_TEXT(message, k.message);
      EXPECT_EQ(prompt, k.retry_prompt);
    }
  }
}

TEST_F(Qq21, ASplitWithOneGroupLeftAsksASingleDigit) {
  fix_orders([] { return shared.Shuffle1[1] % 4 == 0; });  // m - s = 1 at question 1
  std::string typed;
  run_set(19, [&](int c, int r) {
    if (header_question() == 1) {
      typed = times_answer(c, r, 0);
      EXPECT_EQ(typed, "2<Enter>");
      return typed;
    }
    return std::string("<Esc>");
  });
  EXPECT_EQ(typed, "2<Enter>");
  EXPECT_EQ(shared.MissCount, 0);
  EXPECT_EQ(header_question(), 2);
}

TEST_F(Qq21, TwoMissesInTheGroupSizeLeaveOneTryForTheGroups) {
  run_set(6, [](int c, int r) {
    if (c == 22 && shared.MissCount < 2) return std::string("1<Enter>");
    if (c == 32) return std::string("1<Enter>");
    return times_answer(c, r, 0);
  });
  EXPECT_EQ(questions, (std::vector<int>{1}));  // question 2 is not asked
  EXPECT_EQ(fields, 4);
  EXPECT_EQ(shared.MissCount, 3);
  EXPECT_EQ(shared.RetryPrompt, 0);  // X0LMT showed the number
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Qq21, ThirdMissOnAnExpressionFailsTheSet) {
  run_set(10, [](int c, int r) {
    if (r == 6) return std::string("1+1<Enter>");
    return times_answer(c, r, 0);
  });
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_EQ(shared.MissCount, 3);
  EXPECT_EQ(shared.RetryPrompt, 1);  // X0LMT showed " まちがい "
  EXPECT_TEXT(shared.RunResult, "不");
}

TEST_F(Qq21, TheSumFieldTakesSeventeenCharacters) {
  int tries = 0;
  run_set(9, [&](int c, int r) {
    if (r != 6) return times_answer(c, r, 0);
    ++tries;
    // Seventeen characters fill the field and are judged; an eighteenth key clears the field.
    if (tries == 1) return std::string("1+1+1+1+1+1+1+1+1<Enter>");
    EXPECT_EQ(shared.MissCount, 1);
    return "1+1+1+1+1+1+1+1+11" + times_answer(c, r, 0);
  });
  EXPECT_EQ(tries, 2);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.MissCount, 1);
}

TEST_F(Qq21, RowOneBlocksOfTwentyAtMost) {
  struct Case {
    int a_from, b_from;  // A(1), B(1)
    int beans, rows;
  };
  for (const Case& k : {Case{2, 4, 18, 3}, Case{3, 9, 24, 4}, Case{1, 1, 9, 3}}) {
    SCOPED_TRACE(k.beans);
    fix_orders([&] { return shared.Shuffle1[1] == k.a_from && shared.Shuffle3[1] == k.b_from; });
    int asked = 0;
    run_set(1, [&](int c, int r) {
      if (++asked == 1) {
        EXPECT_EQ(beans_seen(), k.beans);  // the left scatter
      }
      if (asked == 2) {
        EXPECT_EQ(beans_seen(), k.beans);  // set out in the right block
        const int top = 394 - 30 * k.rows;
        EXPECT_EQ(pixel(330, top), 14);
        EXPECT_EQ(pixel(330, top - 30), 0);
        EXPECT_TEXT(seen(2, 8, 6), "いくつ");
        EXPECT_EQ(colour_at(8, 2), 15);
        EXPECT_TEXT(seen(2, 14, 10), "      _");  // the first answer gone
        if (k.beans == 18) shot("qq21_row1_arranged");
        return std::string("<Esc>");
      }
      return times_answer(c, r, 0);
    });
    EXPECT_EQ(asked, 2);
  }
}

TEST_F(Qq21, LatticeCellsAreDistinctForEveryCountAndQuestion) {
  for (int trial = 0; trial < 20; ++trial) {
    RND0(9);
    multiply::OrderLists orders;
    for (int i = 1; i <= 9; ++i) {
      orders.a[i] = shared.Shuffle1[i];
      orders.b[i] = shared.Shuffle3[i];
    }
    for (int q = 1; q <= 5; ++q) {
      std::set<std::pair<int, int>> cells;
      for (int k = 1; k <= 81; ++k) {
        const multiply::LatticeCell c = multiply::scatter_cell(orders, k, q);
        EXPECT_TRUE(cells.insert({c.i, c.j}).second) << "q " << q << " k " << k;
      }
    }
  }
}

TEST_F(Qq21, GroupPicturesInTheTablesColours) {
  run_set(31, [&](int c, int r) {
    const int q = header_question();
    const std::vector<int> numbers = numbers_in(1, 10, 14);
    const int t = numbers.at(0);
    EXPECT_TRUE(t >= 2 && t <= 5) << t;
    const std::set<int> first = colours(84, 382, 34, 34);
    if (q <= 10) {
      EXPECT_GT(first.size(), 3u) << q;  // a fruit
    } else {
      EXPECT_EQ(pixel(101, 399), multiply::table_colour(t)) << q;
      EXPECT_EQ(first, (std::set<int>{0, 15, multiply::table_colour(t)})) << q;
      if (t == 3) shot("qq21_orange_circles");
    }
    return times_answer(c, r, 0);
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(window().palette[4].r, 255);
  EXPECT_EQ(window().palette[4].g, 80);
  EXPECT_EQ(window().palette[4].b, 0);
}

TEST_F(Qq21, TimeRunsOutDuringAQuestion) {
  run_set(18,
          [this](int c, int r) {
            type_at_second(header_question() == 2 ? 20 : 1, times_answer(c, r, 2));
            return std::string();
          },
          {.time_limit = 15});
  EXPECT_EQ(questions, (std::vector<int>{1, 2}));  // question 2 still judged
  EXPECT_EQ(shared.MissCount, 0);
  EXPECT_TEXT(seen(0, 30), "時間です");
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, kEndTimeUp);
}

TEST_F(Qq21, EscEndsTheRunAtOnce) {
  run_set(13, [](int c, int r) { return r == 6 ? std::string("<Esc>") : times_answer(c, r, 0); });
  EXPECT_EQ(fields, 3);
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
}

}  // namespace
}  // namespace pk

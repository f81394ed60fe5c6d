// BUNSU6: the operand rules over every order, every set played to a pass by a pupil who works
// each question out from the screen, the step routes of the edge cases (mixed numbers, whole
// numbers, reducing, common denominators, borrowing), the mended common denominator and reduced
// fraction, and the ends of a run.
#include <numeric>
#include <set>
#include <tuple>

#include "tests/units/fractions/fraction_test.h"
#include "units/fractions/bunsu6_operands.h"

namespace pk {
namespace {

using fractions::bunsu6_operands;
using fractions::Operands;

// Works a question out from its line on the screen and answers its fields in turn: the common
// denominator (lcm x `multiple`) and the converted numerators, the borrow, the sum or
// difference, the mixed or whole number, the reduced fraction.
struct Solver {
  int multiple = 1;
  int last_q = 0;
  std::deque<std::string> answers;
  std::deque<std::string> first_question;        // keys of question 1 instead, when given
  std::vector<std::tuple<int, int, int>> asked;  // (question, column, row) of every field

  void plan() {
    const int row = (shared.Selection - 1) / 4 + 1;
    const bool adding = row <= 4;
    int a = static_cast<int>(number_at(2, 5, 3)), d = static_cast<int>(number_at(4, 5, 3));
    int b = static_cast<int>(number_at(2, 12, 3)), e = static_cast<int>(number_at(4, 12, 3));
    auto say = [this](long v) { answers.push_back(keys_for(static_cast<double>(v))); };
    if (d != e) {
      const int lcm = std::lcm(d, e);
      const int m = lcm * multiple <= 99 ? lcm * multiple : lcm;  // the field has two places
      say(m);
      a = a * (m / d);
      b = b * (m / e);
      say(a);
      say(b);
      if (!adding && a < b) {
        a += m;
        say(a);
      }
      d = e = m;
    }
    const int s = adding ? a + b : a - b;
    say(s);
    int f = s;
    if (adding && s > d) {
      if (s % d == 0) {
        say(s / d);
        return;
      }
      say(s / d);
      say(s % d);
      f = s % d;
    }
    const int g = std::gcd(f, d);
    if (f != 0 && g >= 2) {
      say(d / g);
      say(f / g);
    }
  }

  std::string operator()(int column, int row) {
    const int q = header_question();
    asked.emplace_back(q, column, row);
    if (q == 1 && !first_question.empty()) {
      std::string k = first_question.front();
      first_question.pop_front();
      return k;
    }
    if (q != last_q) {
      last_q = q;
      answers.clear();
      plan();
    }
    if (answers.empty()) return "<Esc>";
    std::string k = answers.front();
    answers.pop_front();
    return k;
  }
};

class Bunsu6 : public FractionTest {
 protected:
  void SetUp() override {
    FractionTest::SetUp();
    prepare("BUNSU6");
  }
  // The generator put where the set's first question has these operands.
  static void first_question_is(int row, Operands want) {
    ASSERT_TRUE(seed_where([&] {
      const Operands o =
          bunsu6_operands(row, shared.Shuffle1[1], shared.Shuffle2[2], shared.Shuffle3[2], -1);
      return o.a == want.a && o.d == want.d && o.b == want.b && o.e == want.e && o.w == want.w;
    })) << "no order gives row "
        << row << " " << want.a << "/" << want.d << ", " << want.b << "/" << want.e;
  }
};

TEST_F(Bunsu6, PrepareTexts) {
  expect_prepared(" 分数のたし算ひき算",
                  {"[1] 加算(真分数) ------", "[2] 加算(仮分数) ------", "[3] 加算(通分) 1 ------",
                   "[4] 加算(通分) 2 ------", "[5] 減算(真分数) ------", "[6] 減算(帯分数) ------",
                   "[7] 減算(通分) 1 ------", "[8] 減算(通分) 2 ------"},
                  "分数のたし算ひき算");
}

// Rows 5 to 8 spread their second fraction (the rules of the original gave 1/d, 2/3 and a
// denominator of 4 or 5 only); every operand stays in its range.
TEST_F(Bunsu6, OperandsSpreadOverTheOrders) {
  std::set<int> second_numerators, row7_denominators, row8_denominators;
  std::set<std::pair<int, int>> row7_fractions;
  for (int s1 = 1; s1 <= 9; ++s1) {
    for (int s2 = 1; s2 <= 9; ++s2) {
      for (int s3 = 1; s3 <= 9; ++s3) {
        for (int row = 1; row <= 8; ++row) {
          SCOPED_TRACE(testing::Message() << row << " " << s1 << s2 << s3);
          const Operands o = bunsu6_operands(row, s1, s2, s3, s1 + s2);
          EXPECT_GE(o.a, 1);
          EXPECT_GE(o.b, 1);
          if (row <= 2 || row == 5 || row == 6) {
            EXPECT_EQ(o.d, o.e);
          }
          if (row == 1) {
            EXPECT_LT(o.a + o.b, o.d);
          }
          if (row == 5 || row == 6) {
            EXPECT_LT(o.b, o.a);
            second_numerators.insert(o.b);
          }
          if (row == 6 || row == 8) {
            EXPECT_TRUE(o.w >= 1 && o.w <= 3);
          }
          if (row == 7) {
            EXPECT_GE(o.a * o.e, o.b * o.d);  // the larger first
            EXPECT_FALSE(o.a == o.b && o.d == o.e);
            if (o.d != o.e) row7_denominators.insert(std::min(o.d, o.e));
            row7_fractions.insert({o.b, o.e});
          }
          if (row == 8) {
            EXPECT_LT(o.b, o.e);
            row8_denominators.insert(o.e);
          }
        }
      }
    }
  }
  EXPECT_EQ(second_numerators, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_GT(row7_fractions.size(), 10u);
  EXPECT_EQ(row8_denominators, (std::set<int>{4, 5, 6, 7, 8, 9}));
  EXPECT_GT(row7_denominators.size(), 3u);
  // Row 6 takes its whole part from the question before, 1 at the first.
  EXPECT_EQ(bunsu6_operands(6, 1, 1, 1, -1).w, 1);
  EXPECT_EQ(bunsu6_operands(6, 1, 1, 1, 10).w, 2);
}

// Every set, over several generator states, played to a pass: no question is left that only Esc
// could end.
TEST_F(Bunsu6, EverySetIsPassedByAPupilWhoWorksItOut) {
  for (int sel = 1; sel <= 32; ++sel) {
    for (uint32_t seed : {11u, 204u, 3001u}) {
      SCOPED_TRACE(testing::Message() << "set " << sel << " seed " << seed);
      reset_random(seed);
      Solver pupil;
      pupil.multiple = seed == 3001u ? 2 : 1;
      play(sel, std::ref(pupil));
      EXPECT_TEXT(shared.RunResult, kPassed);
      EXPECT_EQ(shared.EndStatus, "");
      EXPECT_EQ(questions.back(), table_cell(" 3 4 5 6 3 4 5 6 3 4 5 6 2 3 3 4 3 4 5 6 3 4 5 6 "
                                             "3 4 5 6 2 3 3 4",
                                             sel));
    }
  }
}

struct RouteCase {
  const char* name;
  int row;
  Operands operands;
  std::vector<std::string> keys;  // question 1
  std::string result;             // RunResult after the set
  int misses = 0;                 // buzzers
};

// The routes of the edge cases: each question 1 typed as given, the rest solved.
TEST_F(Bunsu6, StepRoutes) {
  const std::vector<RouteCase> cases = {
      {"1/5 + 2/5 = 3/5", 1, {1, 5, 2, 5, 0}, {"3<Enter>"}, kPassed},
      {"1/6 + 3/6 = 4/6 = 2/3", 1, {1, 6, 3, 6, 0}, {"4<Enter>", "3<Enter>", "2<Enter>"}, kPassed},
      {"3/8 + 5/8 = 8/8 = 1/1", 2, {3, 8, 5, 8, 0}, {"8<Enter>", "1<Enter>", "1<Enter>"}, kPassed},
      {"4/6 + 4/6 = 1 2/6 = 1 1/3",
       2,
       {4, 6, 4, 6, 0},
       {"8<Enter>", "1<Enter>", "2<Enter>", "3<Enter>", "1<Enter>"},
       kPassed},
      {"1/4 + 1/5 over 40: 10 + 8 = 18/40 = 9/20",
       3,
       {1, 4, 1, 5, 0},
       {"40<Enter>", "10<Enter>", "8<Enter>", "18<Enter>", "20<Enter>", "9<Enter>"},
       kPassed},
      {"1/4 + 1/5 over 60: 15 + 12 = 27/60 = 9/20",
       3,
       {1, 4, 1, 5, 0},
       {"60<Enter>", "15<Enter>", "12<Enter>", "27<Enter>", "20<Enter>", "9<Enter>"},
       kPassed},
      {"1/6 + 1/3 over 12: 6/12 is 1/2 only",
       3,
       {1, 6, 1, 3, 0},
       {"12<Enter>", "2<Enter>", "4<Enter>", "6<Enter>", "6<Enter>", "3<Enter>", "2<Enter>",
        "1<Enter>"},
       kPassed,
       1},
      {"1/6 + 1/3 over 90: 45/90 is 1/2, 3/6 a miss",
       3,
       {1, 6, 1, 3, 0},
       {"90<Enter>", "15<Enter>", "30<Enter>", "45<Enter>", "6<Enter>", "3<Enter>", "2<Enter>",
        "1<Enter>"},
       kPassed,
       1},
      {"common denominator: 0 passed over, -6, .4 and 5 misses",
       3,
       {1, 6, 1, 3, 0},
       {"0<Enter>", "-6<Enter>", ".4<Enter>", "5<Enter>"},
       kFailed,
       3},
      {"2 1/4 - 2/5 over 20 borrows: 25 - 8 = 17",
       8,
       {1, 4, 2, 5, 2},
       {"20<Enter>", "5<Enter>", "8<Enter>", "25<Enter>", "17<Enter>"},
       kPassed},
      {"1 1/7 - 1/5 over 35 borrows to no whole part: 40 - 7 = 33",
       8,
       {1, 7, 1, 5, 1},
       {"35<Enter>", "5<Enter>", "7<Enter>", "40<Enter>", "33<Enter>"},
       kPassed},
      {"4/6 - 2/3: the difference 0 is taken and ends the question",
       7,
       {4, 6, 2, 3, 0},
       {"6<Enter>", "4<Enter>", "4<Enter>", "0<Enter>"},
       kPassed},
      {"a lone 0 numerator asks the denominator again, 00 is a miss",
       1,
       {1, 6, 3, 6, 0},
       {"4<Enter>", "3<Enter>", "0<Enter>", "3<Enter>", "00<Enter>", "3<Enter>", "2<Enter>"},
       kPassed,
       1},
      {"three misses in the second field fail the set",
       2,
       {4, 6, 4, 6, 0},
       {"8<Enter>", "1<Enter>", "5<Enter>", "1<Enter>", "5<Enter>", "1<Enter>", "5<Enter>"},
       kFailed,
       3},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    first_question_is(c.row, c.operands);
    reset_sound_log();
    Solver pupil;
    pupil.first_question.assign(c.keys.begin(), c.keys.end());
    play(4 * (c.row - 1) + 1, std::ref(pupil));
    EXPECT_TEXT(shared.RunResult, c.result);
    EXPECT_EQ(shared.EndStatus, "");
    const int count = c.row == 8 ? 2 : 3;  // level 1
    EXPECT_EQ(questions.size(), c.result == kFailed ? 1u : static_cast<size_t>(count));
    const size_t fields_of_q1 = std::count_if(pupil.asked.begin(), pupil.asked.end(),
                                              [](const auto& t) { return std::get<0>(t) == 1; });
    EXPECT_EQ(fields_of_q1, c.keys.size());
    EXPECT_EQ(std::count_if(sounds().begin(), sounds().end(),
                            [](const std::string& l) { return l.find("bu.wav") != l.npos; }),
              c.misses);
  }
}

// 2/6 + 1/6 = 3/6, reduced to 1/1 (a miss): "(0:なおす)" over the denominator's second try
// stands alone where "もういちど" stood.
TEST_F(Bunsu6, TheRedoPromptStandsInPlaceOfTheHint) {
  first_question_is(1, {2, 6, 1, 6, 0});
  Solver pupil;
  pupil.first_question = {"3<Enter>", "1<Enter>", "1<Enter>", "2<Enter>", "1<Enter>"};
  bool looked = false;
  play(1, [&](int column, int row) {
    if (header_question() == 1 && pupil.first_question.size() == 1) {
      looked = true;
      EXPECT_TRUE(reads_only(30, 0, "(0:なおす)"));
    }
    return pupil(column, row);
  });
  EXPECT_TRUE(looked);
  EXPECT_TEXT(shared.RunResult, kPassed);
}

// 3/8 + 5/8: a miss at the reduced fraction turns it into a whole-number field on row 3 that
// takes 1; 9/4 + 3/4 shows "＝" and a whole-number field with no prompt.
TEST_F(Bunsu6, WholeNumberFields) {
  first_question_is(2, {3, 8, 5, 8, 0});
  Solver pupil;
  pupil.first_question = {"8<Enter>", "2<Enter>", "2<Enter>", "1<Enter>"};
  play(5, std::ref(pupil));
  EXPECT_TEXT(shared.RunResult, kPassed);
  ASSERT_GE(pupil.asked.size(), 4u);
  EXPECT_EQ(pupil.asked[1], std::make_tuple(1, 28, 4));  // the denominator
  EXPECT_EQ(pupil.asked[2], std::make_tuple(1, 28, 2));  // the numerator
  EXPECT_EQ(pupil.asked[3], std::make_tuple(1, 28, 3));  // the whole number

  // A sum that is a whole multiple: 12, then 3 in a field at (27, 3) after "＝" at (24, 3).
  ASSERT_TRUE(seed_where([] {
    const Operands o =
        bunsu6_operands(4, shared.Shuffle1[1], shared.Shuffle2[2], shared.Shuffle3[2], -1);
    return o.d == o.e && (o.a + o.b) % o.d == 0;
  }));
  std::string prompt_at_whole = "-";
  int whole_column = 0, whole_row = 0;
  Solver whole;
  play(13, [&](int column, int row) {
    if (header_question() == 1 && column == 27 && row == 3) {
      prompt_at_whole = seen(0, 18, 12);
      whole_column = column;
      whole_row = row;
      EXPECT_TEXT(seen(3, 24, 2), "＝");
    }
    return whole(column, row);
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(whole_column, 27);
  EXPECT_EQ(whole_row, 3);
  EXPECT_EQ(prompt_at_whole, "");
}

// The question line of set 1 and its tapes: the first tape's ticks of d under it, the second's
// of e over it.
TEST_F(Bunsu6, QuestionLineAndTapes) {
  first_question_is(1, {1, 5, 2, 5, 0});
  bool looked = false;
  Solver solver;
  play(1, [&](int column, int row) {
    if (!looked) {
      looked = true;
      EXPECT_EQ(seen(0, 1, 6), "[1]1/3");
      EXPECT_TEXT(seen(3, 9, 2), "＋");
      EXPECT_TEXT(seen(3, 16, 2), "＝");
      EXPECT_EQ(column, 21);
      EXPECT_EQ(row, 2);
      EXPECT_EQ(number_at(2, 5, 3), 1);
      EXPECT_EQ(number_at(4, 12, 3), 5);
      for (int i = 0; i <= 5; ++i) {
        const int x = 31 + 64 * i;
        EXPECT_EQ(pixel(x, 248), 9) << "tick " << i << " under the first tape";
        EXPECT_EQ(pixel(x, 320), 3) << "tick " << i << " over the second tape";
      }
      EXPECT_EQ(extent_of(9, 25, 205, 340, 30).x1, 31 + 64);  // 1/5 of 320 pixels
      EXPECT_EQ(extent_of(3, 25, 330, 340, 30).x1, 31 + 128);
      shot("bunsu6_set1");
    }
    return solver(column, row);
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
}

TEST_F(Bunsu6, EscAndTimeLimit) {
  play(9, [](int, int) { return "<Esc>"; });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(window().text_colour, 7);

  // Esc in the second field of the mixed number is a miss first, then the end.
  first_question_is(2, {4, 6, 4, 6, 0});
  KeyQueue keys{{"8<Enter>", "1<Enter>", "<Esc>"}};
  play(5, std::ref(keys));
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_EQ(shared.MissCount, 1);

  // Too slow at question 2: the head of question 3 ends the set.
  Solver slow;
  bool slept = false;
  play(1,
       [&](int column, int row) {
         if (header_question() == 2 && !slept) {
           slept = true;
           session.clock.sleep_ms(20000);
         }
         return slow(column, row);
       },
       {.time_limit = 15});
  EXPECT_TEXT(shared.RunResult, kFailed);
  EXPECT_EQ(shared.EndStatus, kEndTimeUp);
  EXPECT_TEXT(seen(0, 30), "時間です");
}

}  // namespace
}  // namespace pk

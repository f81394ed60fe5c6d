// BUNJYOU6 and its division twin BUNJYO6: every row played to a pass by a pupil who reads the
// problem and cancels; the product fraction's cancel test and exits (a whole number, a mixed
// number with the product fraction's own denominator), the mended ones (11/11, 22/11, negative
// entries), the division's whole number after the product fraction, the grid's digits in white
// after every message, and the run's ends.
#include <algorithm>
#include <numeric>
#include <set>

#include "platform/sound.h"
#include "tests/units/fractions/product_pupil.h"
#include "units/fractions/product_drill.h"

namespace pk {
namespace {

// A question 2 played from a script: its orders set while question 1 is solved, then each step's
// keys given at a wait, after `look` has checked the screen there; the later questions solved.
struct Scripted {
  std::function<void()> orders;
  std::vector<std::pair<std::function<void()>, std::string>> steps;
};
Pupil second_question(ProductPupil& solver, Scripted& script, size_t& at) {
  return [&solver, &script, &at, ordered = false](int column, int row) mutable -> std::string {
    const int q = header_question();
    if (q == 1 && !ordered) {
      ordered = true;
      script.orders();
    }
    if (q != 2) return solver(column, row);
    if (at >= script.steps.size()) return "";
    if (script.steps[at].first) script.steps[at].first();
    return script.steps[at++].second;
  };
}

int buzzers() {
  return static_cast<int>(
      std::count_if(sound_log().begin(), sound_log().end(),
                    [](const std::string& l) { return l.find("bu.wav") != std::string::npos; }));
}
int chimes() {
  return static_cast<int>(std::count_if(
      sound_log().begin(), sound_log().end(),
      [](const std::string& l) { return l.find("pinpon.wav") != std::string::npos; }));
}

class Bunjou6 : public FractionTest {
 protected:
  void SetUp() override {
    FractionTest::SetUp();
    prepare("BUNJYOU6");
  }
  void play(int selection, const Pupil& pupil) {
    FractionTest::play(selection, pupil, {.every_wait = true});
  }
};

TEST_F(Bunjou6, PrepareTexts) {
  expect_prepared("    分数のかけ算",
                  {"[1] 真分数×整  数 ----", "[2] 真分数×整  数 ----", "[3] 真分数×真分数 ----",
                   "[4] 帯分数×真分数 ----", "[5] 帯分数×帯分数 ----", "[6] 整  数×真分数 ----",
                   "[7] 真分数×整数×整数 ", "[8] 真分数×真分×真分 "},
                  "分数のかけ算");
}

TEST_F(Bunjou6, EveryRowIsPassed) {
  for (int row = 1; row <= 8; ++row) {
    for (uint32_t seed : {5u, 77u, 909u}) {
      SCOPED_TRACE(testing::Message() << "row " << row << " seed " << seed);
      reset_random(seed);
      ProductPupil pupil = multiplying_pupil();
      play(4 * row, std::ref(pupil));
      EXPECT_TEXT(shared.RunResult, kPassed);
      EXPECT_EQ(shared.EndStatus, "");
      EXPECT_EQ(questions.back(), 4);
      if (seed == 5u) shot("bunjou6_row" + std::to_string(row));
    }
  }
}

// 2/6 x 3: the grid 2 x 3 over 6 gets "約分を" with the chime; cancelled to 1 x 1 over 1 it
// passes, 11/11 as the product fraction gets "約分を " too (it is 1/1), and 1/1 leads to the whole
// number 1 at (5, 9). None of it costs a miss.
TEST_F(Bunjou6, CancellingToTheWholeNumberOne) {
  ProductPupil solver = multiplying_pupil();
  std::string cancel_message, second_message;
  int chimes_at_cancel = 0;
  Scripted script{.orders =
                      [] {
                        shared.Shuffle3[3] = 3;  // T2 = 6
                        shared.Shuffle2[3] = 1;  // T1 = 2
                        shared.Shuffle1[2] = 1;  // T3 = 3
                      },
                  .steps = {
                      {[] {
                         EXPECT_EQ(read_problem().factors.size(), 2u);
                         EXPECT_TEXT(seen(1, 4, 4), "  ２");
                         EXPECT_TEXT(seen(3, 4, 4), "  ６");
                       },
                       "6<Up>2<Right>3<Enter>"},
                      {[&] {
                         cancel_message = seen(0, 30, 8);
                         chimes_at_cancel = chimes();
                       },
                       "1<Up>1<Right>1<Enter>"},
                      {nullptr, "11<Up>11<Enter>"},
                      {[&] { second_message = seen(0, 30, 8); }, "1<Up>1<Enter>"},
                      {[] {
                         EXPECT_TEXT(seen(9, 1, 2), "＝");
                         int c = 0, r = 0;
                         EXPECT_TRUE(open_field(c, r));
                         EXPECT_EQ(c, 5);
                         EXPECT_EQ(r, 9);
                       },
                       "1<Enter>"},
                  }};
  size_t at = 0;
  play(2, second_question(solver, script, at));
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(at, script.steps.size());
  EXPECT_TEXT(cancel_message, "約分を");
  EXPECT_GE(chimes_at_cancel, 2);  // question 1's and the cancel's
  EXPECT_TEXT(second_message, "約分を");
  EXPECT_EQ(buzzers(), 0);
}

// Rows 4 and 5 end with a mixed number: the fraction part must have the product fraction's own
// denominator (an equal fraction is a miss), and a product fraction with negative entries is a
// miss too, though its value is right.
TEST_F(Bunjou6, TheMixedNumberAndNegativeEntries) {
  for (const int sel : {16, 20}) {
    SCOPED_TRACE(sel);
    reset_sound_log();
    ProductPupil pupil = multiplying_pupil();
    int tried = 0;
    pupil.before = [&](int, std::string& keys) {
      if (tried == 2) return false;
      const bool mixed = keys.find("<Down>") != std::string::npos && pupil.plan.size() == 1;
      const bool fraction = keys.find("<Up>") != std::string::npos && pupil.plan.size() == 2 &&
                            keys.find("<Right>") == std::string::npos;
      if (fraction && tried == 0) {  // -N over -D
        const size_t up = keys.find("<Up>");
        keys = "-" + keys.substr(0, up) + "<Up>-" + keys.substr(up + 4);
        ++tried;
        return true;
      }
      if (mixed && tried == 1) {  // W, 2r over 2D
        const size_t up = keys.find("<Up>"), down = keys.find("<Down>"), end = keys.find("<Enter>");
        const long r = std::stol(keys.substr(up + 4, down - up - 4));
        const long d = std::stol(keys.substr(down + 6, end - down - 6));
        keys = keys.substr(0, up) + "<Up>" + std::to_string(2 * r) + "<Down>" +
               std::to_string(2 * d) + "<Enter>";
        ++tried;
        return true;
      }
      return false;
    };
    play(sel, std::ref(pupil));
    EXPECT_TEXT(shared.RunResult, kPassed);
    EXPECT_EQ(tried, 2);
    EXPECT_EQ(buzzers(), 2);
  }
}

// Row 7: a grid with the 1 under a whole number left empty gets "入力不足" and no miss; the
// fraction stands at each of its three places over the runs, and every place is judged alike.
TEST_F(Bunjou6, RowSevenMissingEntriesAndPlaces) {
  std::set<int> places;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    reset_random(seed);
    reset_sound_log();
    ProductPupil pupil = multiplying_pupil();
    std::string message;
    bool short_try = false;
    pupil.before = [&](int step, std::string& keys) {
      if (step != 0 || short_try) return false;
      short_try = true;
      keys = keys.substr(0, keys.find("<Right>")) + "<Enter>";  // the first fraction only
      return true;
    };
    play(28, [&](int column, int row) {
      if (short_try && message.empty()) message = seen(0, 30, 8);
      for (const RowItem& item : row_items(1)) places.insert(item.column);
      return pupil(column, row);
    });
    EXPECT_TEXT(shared.RunResult, kPassed);
    EXPECT_TEXT(message, "入力不足");
    EXPECT_EQ(buzzers(), 0);
  }
  // The numerator over the fraction's bar at place 1, 2 or 3 (its digit in column 5, 11 or 19).
  EXPECT_TRUE(places.count(5) && places.count(11) && places.count(19)) << places.size();
}

// Row 8's denominators never multiply above 99.
TEST_F(Bunjou6, RowEightDenominatorsStayWithinTwoDigits) {
  for (int t2 = 3; t2 <= 7; ++t2) {
    for (int t4 = 3; t4 <= 7; ++t4) {
      const int t6 = fractions::third_denominator(t2, t4);
      EXPECT_LE(t2 * t4 * t6, 99) << t2 << " " << t4;
      EXPECT_GE(t6, 2);
    }
  }
}

// Row 3's second numerator comes from the T3 the question before left: the third entry of its
// product grid.
TEST_F(Bunjou6, RowThreeTakesTheLastQuestionsThirdEntry) {
  ProductPupil pupil = multiplying_pupil();
  long previous = 0;
  int checked = 0;
  play(12, [&](int column, int row) {
    if (header_question() != pupil.last_q) {
      const long t1 = static_cast<long>(number_at(1, 5, 4)),
                 t2 = static_cast<long>(number_at(3, 5, 4));
      const long t3 = static_cast<long>(number_at(1, 12, 4)),
                 t4 = static_cast<long>(number_at(3, 12, 4));
      EXPECT_EQ(t3, (t1 + t2 + previous) % (t4 - 2) + 1) << header_question();
      ++checked;
      const std::string keys = pupil(column, row);
      previous = pupil.typed_third;
      return keys;
    }
    return pupil(column, row);
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(checked, 4);
}

TEST_F(Bunjou6, EscAndTimeLimit) {
  play(1, [](int, int) { return header_question() ? "5<Esc>" : ""; });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_EQ(window().text_colour, 7);

  ProductPupil slow = multiplying_pupil();
  bool slept = false;
  FractionTest::play(4,
                     [&](int column, int row) {
                       if (header_question() == 2 && !slept) {
                         slept = true;
                         session.clock.sleep_ms(20000);
                       }
                       return slow(column, row);
                     },
                     {.time_limit = 15, .every_wait = true});
  expect_time_up();
}

// Each grid line typed in two goes: its digits, looked at while the grid still waits, then Enter.
// Fields with a cursor mark (the whole number) are answered at once.
Pupil looking_at_each_line(ProductPupil& pupil, const std::function<void()>& look) {
  return [&pupil, look, enter = false](int column, int row) mutable -> std::string {
    if (enter) {
      enter = false;
      look();
      return "<Enter>";
    }
    std::string keys = pupil(column, row);
    const std::string end = "<Enter>";
    if (column >= 0 || keys.size() <= end.size() || !keys.ends_with(end)) return keys;
    enter = true;
    return keys.substr(0, keys.size() - end.size());
  };
}

// The grid's digits are white whatever the message before them left in force: question 1's first
// grid line is tried incomplete ("入力不足"), wrong (the yellow "もういちど") and uncancelled (the
// red "約分を") before the right one, the lines after it follow a right step, and every line's
// pixels are looked at while its grid waits for Enter.
TEST_F(FractionTest, GridDigitsAreWhiteAfterEveryMessage) {
  struct Case {
    const char* code;
    int selection;
    ProductPupil (*pupil)();
  };
  const Case cases[] = {{"BUNJYOU6", 4, multiplying_pupil},
                        {"BUNJYOU6", 32, multiplying_pupil},
                        {"BUNJYO6", 4, dividing_pupil},
                        {"BUNJYO6", 32, dividing_pupil}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " set " << c.selection);
    prepare(c.code);
    ProductPupil pupil = c.pupil();
    int tries = 0;
    pupil.before = [&](int step, std::string& keys) {
      if (step != 0 || header_question() != 1 || tries == 3) return false;
      // The first denominator, then the first numerator after <Up>.
      const size_t up = keys.find("<Up>"), next = keys.find('<', up + 4);
      const long d = std::stol(keys.substr(0, up)),
                 n = std::stol(keys.substr(up + 4, next - up - 4));
      const std::string rest = keys.substr(next);
      if (tries == 0) keys = keys.substr(0, up) + "<Enter>";
      if (tries == 1) keys = ProductPupil::d(d) + "<Up>" + ProductPupil::d(n + 1) + rest;
      if (tries == 2) keys = ProductPupil::d(2 * d) + "<Up>" + ProductPupil::d(2 * n) + rest;
      ++tries;
      return true;
    };
    int looked = 0;
    // The colours other than black, grey, silver and white right of the lines' "＝" (which is
    // printed in the colour in force), left of the key help.
    std::set<int> inks;
    const auto look = [&] {
      ++looked;
      for (int y = 132; y < 430; ++y) {
        for (int x = 48; x < 480; ++x) {
          const int p = pixel(x, y);
          if (p != 0 && p != 1 && p != 14 && p != 15) inks.insert(p);
        }
      }
    };
    play(c.selection, looking_at_each_line(pupil, look), {.every_wait = true});
    EXPECT_TEXT(shared.RunResult, kPassed);
    EXPECT_EQ(tries, 3);
    EXPECT_GE(looked, 3 + 2 * 4);  // the three tries, and at least two lines a question
    EXPECT_TRUE(inks.empty()) << *inks.begin();
  }
}

class Bunjo6 : public FractionTest {
 protected:
  void SetUp() override {
    FractionTest::SetUp();
    prepare("BUNJYO6");
  }
  void play(int selection, const Pupil& pupil) {
    FractionTest::play(selection, pupil, {.every_wait = true});
  }
};

TEST_F(Bunjo6, PrepareTexts) {
  expect_prepared("    分数のわり算",
                  {"[1] 真分数÷整  数 ----", "[2] 帯分数÷整  数 ----", "[3] 真分数÷真分数 ----",
                   "[4] 帯分数÷真分数 ----", "[5] 帯分数÷帯分数 ----", "[6] 整  数÷真分数 ----",
                   "[7] 真分数÷整数÷整数 ", "[8] 真分数÷真分÷真分 "},
                  "分数のわり算");
}

TEST_F(Bunjo6, EveryRowIsPassed) {
  for (int row = 1; row <= 8; ++row) {
    for (uint32_t seed : {5u, 77u, 909u}) {
      SCOPED_TRACE(testing::Message() << "row " << row << " seed " << seed);
      reset_random(seed);
      ProductPupil pupil = dividing_pupil();
      play(4 * row, std::ref(pupil));
      EXPECT_TEXT(shared.RunResult, kPassed);
      EXPECT_EQ(shared.EndStatus, "");
      EXPECT_EQ(questions.back(), 4);
      if (seed == 5u) shot("bunjo6_row" + std::to_string(row));
    }
  }
}

// 3/5 ÷ 1: the grid 3 over 5 x 1 passes and the product fraction is 3/5.
TEST_F(Bunjo6, DividingByOne) {
  ProductPupil solver = dividing_pupil();
  Scripted script{.orders =
                      [] {
                        shared.Shuffle3[3] = 2;  // T2 = 5
                        shared.Shuffle2[3] = 2;  // T1 = 3
                        shared.Shuffle1[2] = 4;  // the divisor 1
                      },
                  .steps = {{[] { EXPECT_EQ(number_at(2, 11, 4), 1); }, "5<Up>3<Right>1<Enter>"},
                            {nullptr, "5<Up>3<Enter>"}}};
  size_t at = 0;
  reset_sound_log();
  play(2, second_question(solver, script, at));
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(at, 2u);
  EXPECT_EQ(buzzers(), 0);
}

// 2 ÷ 1/3: the grid 2 x 3 over 1 x 1 is 6/1; 66/11 gets "約分を " (it is 6/1, no miss); 6/1
// asks the whole number, which is its numerator: 6.
TEST_F(Bunjo6, AWholeNumberAfterTheProductFraction) {
  ProductPupil solver = dividing_pupil();
  std::string message;
  Scripted script{.orders =
                      [] {
                        shared.Shuffle3[3] = 3;  // h' = 6
                        shared.Shuffle2[3] = 1;  // T1 = 2
                        shared.Shuffle1[2] = 4;  // T4 = 3, T3 = 1
                      },
                  .steps = {{[] {
                               EXPECT_EQ(number_at(2, 4, 4), 2);
                               EXPECT_EQ(number_at(3, 11, 4), 3);
                             },
                             "1<Up>2<Right>3<Down>1<Enter>"},
                            {nullptr, "11<Up>66<Enter>"},
                            {[&] { message = seen(0, 30, 8); }, "1<Up>6<Enter>"},
                            {nullptr, "6<Enter>"}}};
  size_t at = 0;
  reset_sound_log();
  play(22, second_question(solver, script, at));
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(at, 4u);
  EXPECT_TEXT(message, "約分を");
  EXPECT_EQ(buzzers(), 0);
}

// Row 3: a product that can be cancelled gets "約分を " without a chime or a miss; a product over
// 1 x 1 goes straight to the whole number at (5, 9), no line moved up.
TEST_F(Bunjo6, RowThreeStraightToTheWholeNumber) {
  bool whole_straight = false;
  for (uint32_t seed = 1; seed <= 60 && !whole_straight; ++seed) {
    reset_random(seed);
    reset_sound_log();
    ProductPupil pupil = dividing_pupil();
    bool uncancelled_tried = false;
    std::string message;
    int chimes_before = 0, chimes_at_message = 0;
    pupil.before = [&](int step, std::string& keys) {
      if (step != 0 || uncancelled_tried) return false;
      const Problem p = read_problem();
      const Factor a = p.factors[0], b = p.factors[1];
      if (std::gcd(a.n * b.n, a.d * b.d) < 2) return false;
      uncancelled_tried = true;
      chimes_before = chimes();
      keys = ProductPupil::d(a.d) + "<Up>" + ProductPupil::d(a.n) + "<Right>" +
             ProductPupil::d(b.n) + "<Down>" + ProductPupil::d(b.d) + "<Enter>";
      return true;
    };
    bool at_whole = false, frame = false;
    play(9, [&](int column, int row) {
      if (uncancelled_tried && message.empty()) {
        message = seen(0, 30, 8);
        chimes_at_message = chimes();
      }
      if (column == 5 && row == 9 && header_question() == 1) {
        at_whole = true;
        frame = has_colour(8, 148, 340, 1, 1);
      }
      return pupil(column, row);
    });
    EXPECT_TEXT(shared.RunResult, kPassed);
    if (uncancelled_tried) {
      EXPECT_TEXT(message, "約分を");
      EXPECT_EQ(chimes_at_message, chimes_before + 1);  // OK0's chime, none with the message
      EXPECT_EQ(buzzers(), 0);
    }
    if (at_whole) {
      whole_straight = true;
      EXPECT_FALSE(frame);
      EXPECT_TEXT(seen(9, 1, 2), "＝");
    }
  }
  EXPECT_TRUE(whole_straight);
}

// Row 6 starts with all four fields empty: one left empty gets "入力不足" in red, no miss; row 5's
// right improper numerators lead straight into the grid on line 3.
TEST_F(Bunjo6, MissingEntriesAndNumeratorsLeadOn) {
  ProductPupil pupil = dividing_pupil();
  bool tried = false;
  std::string message;
  int colour = -1;
  pupil.before = [&](int, std::string& keys) {
    if (tried) return false;
    tried = true;
    keys = keys.substr(0, keys.find("<Down>")) + "<Enter>";  // E4 left empty
    return true;
  };
  reset_sound_log();
  play(21, [&](int column, int row) {
    if (tried && message.empty()) {
      message = seen(0, 30, 8);
      colour = colour_at(30, 0);
    }
    return pupil(column, row);
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_TEXT(message, "入力不足");
  EXPECT_EQ(colour, 2);
  EXPECT_EQ(buzzers(), 0);

  ProductPupil numerators = dividing_pupil();
  bool line3 = false;
  play(17, [&](int column, int row) {
    if (numerators.step_index == 1 && header_question() == 1) {
      line3 = seen(10, 1, 2) == "＝";
    }
    return numerators(column, row);
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_TRUE(line3);
}

}  // namespace
}  // namespace pk

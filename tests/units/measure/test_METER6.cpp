// METER6: every set played to a pass by a pupil who knows the metric units (the answer follows
// from the cell of n and the cell asked, not from the unit's tables), the answers judged as text,
// the given-up question that breaks the run off, and the table and pictures held against their
// pixels.
#include <functional>
#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/units/measure/measuring_test.h"

namespace pk {
namespace {

int menu_row() { return (shared.Selection - 1) / 4 + 1; }
int answer_row() { return menu_row() <= 4 ? 5 : 4; }

// The table cell (0 to 3) a column lies in.
int cell_of(int column) {
  const int row = menu_row();
  if (row <= 4) return (16 * column - 20) / 152;
  return (16 * column - (row <= 6 ? 20 : 36)) / 142;
}

// The units of a row's four cells as powers of ten of one unit.
int power_of(int cell) {
  static const int kPowers[8][4] = {{3, 0, -2, -3}, {3, 0, -2, -3}, {2, 0, -2, -4}, {6, 4, 2, 0},
                                    {3, 0, -1, -3}, {3, 0, -1, -3}, {6, 3, 0, -3},  {6, 3, 0, -3}};
  return kPowers[menu_row() - 1][cell];
}

// n written in a unit 10^shift times smaller: "9000000", or ".009" for a larger unit.
std::string amount_text(int n, int shift) {
  if (shift >= 0) return std::to_string(n) + std::string(shift, '0');
  return "." + std::string(-shift - 1, '0') + std::to_string(n);
}

// The pupil: at a question's first field n stands alone on the answer row; every field asks the
// amount in the unit of its cell.
class MetricPupil {
 public:
  std::string text_for(int column) {
    if (header_question() != question_) {
      question_ = header_question();
      for (int c = 0; c < 40; ++c) {
        const std::vector<int> n = numbers_in(answer_row(), c, 2);
        if (n.empty()) continue;
        n_ = n[0];
        n_cell_ = cell_of(c);
        break;
      }
    }
    return amount_text(n_, power_of(n_cell_) - power_of(cell_of(column)));
  }
  int n() const { return n_; }

 private:
  int question_ = -1, n_ = 0, n_cell_ = 0;
};

class Meter6 : public MeasuringTest {
 protected:
  void SetUp() override {
    MeasuringTest::SetUp();
    prepare("METER6");
  }
  // Plays the set, the pupil answering right except where `other` gives keys of its own ("" for
  // the right ones) at a try (question x 10 + the question's tries so far); questions after the
  // first ask n = later_n when it is given. Row 0 is kept at every pause.
  using Other = std::function<std::string(int at, const std::string& right)>;
  void play(int selection, const Other& other = nullptr, int later_n = 0) {
    MetricPupil pupil;
    int step = 0, question = 0;
    run_set(selection,
            [&](int c, int) {
              if (c < 0) {
                shown.push_back(seen(0, 0));
                return std::string();
              }
              if (header_question() != question) {
                question = header_question();
                step = 0;
                if (question == 1 && later_n > 0) set_order(3, later_n - 2);
              }
              const std::string right = pupil.text_for(c);
              ++step;
              std::string keys = other ? other(question * 10 + step, right) : "";
              if (keys.empty()) keys = right + "<Enter>";
              typed.push_back({question * 10 + step, keys});
              return keys;
            },
            {.every_wait = true});
  }
  std::vector<std::pair<int, std::string>> typed;  // (question x 10 + try, keys)
  std::vector<std::string> shown;                  // row 0 at the pauses
};

TEST_F(Meter6, PrepareDescribesTheUnit) {
  expect_prepared("  メートル法のしくみ",
                  {"[1] 長さの単位 (1) ---", "[2]     〃     (2) ---", "[3] 面積の単位 (1) ---",
                   "[4]     〃     (2) ---", "[5] 体積の単位 (1) ---", "[6]     〃     (2) ---",
                   "[7] 重さの単位 (1) ---", "[8]     〃     (2) ---"},
                  "メートル法のしくみ");
}

// Every set, its first question with n = 1 and its second with n = 9: every step's answer for
// both, whole numbers written out in full and decimals from their point.
TEST_F(Meter6, EverySetPassesWithTheAmountsWrittenInEachUnit) {
  const std::string counts = " 2 3 2 3 4 5 6 7 2 3 4 5 3 4 5 6 2 3 4 5 3 4 5 6 2 3 4 5 3 4 5 6";
  for (int selection = 1; selection <= 32; ++selection) {
    SCOPED_TRACE(selection);
    const int row = (selection - 1) / 4 + 1, lv = (selection - 1) % 4 + 1;
    // Area (1) has two steps, and weight at levels 1 and 4.
    const int steps = row == 3 || (row >= 7 && (lv == 1 || lv == 4)) ? 2 : 3;
    MetricPupil pupil;
    std::vector<int> ns;
    expect_pass({selection, table_cell(counts, selection) * steps}, [&](int c, int) {
      if (header_question() == 1) set_order(3, 7);  // n = 9 at question 2
      const std::string t = pupil.text_for(c);
      if (ns.empty() || ns.back() != pupil.n()) ns.push_back(pupil.n());
      return t + "<Enter>";
    });
    ASSERT_GE(ns.size(), 2u);
    EXPECT_EQ(ns[0], 1);
    EXPECT_EQ(ns[1], 9);
    EXPECT_EQ(window().text_colour, 7);
  }
}

TEST_F(Meter6, TheFirstQuestionShowsTheTableWithOne) {
  bool looked = false;
  std::vector<std::string> asked;
  MetricPupil pupil;
  run_set(1, [&](int c, int) {
    if (!looked) {
      looked = true;
      EXPECT_TEXT(seen(0, 0, 8), " [1]1/2");
      EXPECT_TEXT(seen(0, 14, 2), "長");
      EXPECT_TEXT(seen(0, 17, 2), "さ");
      EXPECT_TEXT(seen(1, 12, 8), "基本単位");
      EXPECT_TEXT(seen(3, 6, 29), "km        m       cm       mm");
      EXPECT_TEXT(seen(5, 15, 3), " 1");
      EXPECT_TEXT(seen(7, 24, 2), "？");
      // Four silver boxes 160 x 132 from x 20 + 152i, overlapping by 8, and the rule at y 148.
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pixel(20 + 152 * i, 100), 14) << i;
        EXPECT_EQ(pixel(180 + 152 * i, 100), 14) << i;
      }
      EXPECT_EQ(pixel(100, 82), 14);
      EXPECT_EQ(pixel(100, 214), 14);
      EXPECT_EQ(pixel(400, 148), 14);
      // The m-cm brackets: cyan 200 px with nine ticks, blue 40 px with its middle tick.
      EXPECT_EQ(pixel(80, 351), 11);
      EXPECT_EQ(pixel(180, 355), 11);
      EXPECT_EQ(pixel(280, 351), 11);
      EXPECT_EQ(pixel(100, 351), 11);
      EXPECT_EQ(pixel(120, 319), 3);
      EXPECT_EQ(pixel(100, 322), 3);
      shot("meter6_set1");
    }
    asked.push_back(pupil.text_for(c));
    return asked.back() + "<Enter>";
  });
  ASSERT_EQ(asked.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(asked.begin(), asked.begin() + 3),
            (std::vector<std::string>{"100", "1000", ".001"}));
  // After the three steps: the cm-mm bracket (nine ticks 4 px apart) and the m-km one.
  EXPECT_EQ(pixel(84, 321), 3);
  EXPECT_EQ(pixel(100, 291), 3);
  EXPECT_EQ(pixel(500, 384), 3);
}

TEST_F(Meter6, NineIsWrittenOutInFullAndDecimalsAsText) {
  // Set 2 (n in km) and set 4 (n in mm) with n = 9 at the second question.
  for (const auto& [selection, wanted] :
       {std::pair<int, std::vector<std::string>>{2, {"9000", "900000", "9000000"}},
        std::pair<int, std::vector<std::string>>{4, {".9", ".009", "0.000009"}}}) {
    SCOPED_TRACE(selection);
    typed.clear();
    play(
        selection,
        [&](int at, const std::string& right) {
          if (at / 10 != 2) return std::string();
          // The last decimal is typed with its 0, filling the field of 8.
          return right == ".000009" ? std::string("0.000009<Enter>") : std::string();
        },
        9);
    std::vector<std::string> second;
    for (const auto& [at, keys] : typed) {
      if (at / 10 == 2) second.push_back(keys.substr(0, keys.size() - 7));
    }
    EXPECT_EQ(second, wanted);
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

TEST_F(Meter6, DecimalsAreComparedFromTheirPoint) {
  // n = 5 at question 2 of set 1: its third step asks 0.005 km.
  struct Case {
    std::string keys;
    bool right;
  };
  const Case cases[] = {{"0.005", true}, {".005", true}, {"00.005", true}, {"0.0050", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keys);
    typed.clear();
    std::string hint;
    play(
        1,
        [&](int at, const std::string&) {
          if (at == 23) return k.keys + "<Enter>";
          if (at == 24) {
            hint = seen(0, 30);
            return std::string("<Esc>");
          }
          return std::string();
        },
        5);
    if (k.right) {
      EXPECT_TEXT(shared.RunResult, "合");
      EXPECT_EQ(shared.EndStatus, "");
    } else {
      EXPECT_TEXT(hint, "小さい");  // the values are equal
    }
  }
}

TEST_F(Meter6, WholeNumbersMustBeWrittenPlainly) {
  // 5000 mm at question 2 of set 1: "05000" and "5000." are wrong, "小さい" as the values agree.
  for (const std::string& keys : {std::string("05000"), std::string("5000.")}) {
    SCOPED_TRACE(keys);
    std::string hint;
    play(
        1,
        [&](int at, const std::string&) {
          if (at == 22) return keys + "<Enter>";
          if (at == 23) {
            hint = seen(0, 30);
            return std::string("<Esc>");
          }
          return std::string();
        },
        5);
    EXPECT_TEXT(hint, "小さい");
  }
}

TEST_F(Meter6, AGivenUpQuestionShowsTheAnswerAndBreaksTheRunOff) {
  // Set 1, question 2 (n = 9): three misses on the kilometres show "答は0.009" at (30, 0).
  play(
      1,
      [&](int at, const std::string& right) {
        if (at >= 23) return std::string("1<Enter>");
        return right + "<Enter>";
      },
      9);
  bool shown_at_30 = false;
  for (const std::string& row : shown) shown_at_30 |= row.find("答は0.009") == 30;
  EXPECT_TRUE(shown_at_30);
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_EQ(window().text_colour, 7);

  // Set 4 (n = 9 in mm): "0.000009" is longer than seven bytes and stands at (24, 0).
  shown.clear();
  play(
      4,
      [&](int at, const std::string& right) {
        if (at >= 23) return std::string("1<Enter>");
        return right + "<Enter>";
      },
      9);
  bool shown_at_24 = false;
  for (const std::string& row : shown) shown_at_24 |= row.find("答は0.000009") == 24;
  EXPECT_TRUE(shown_at_24);
}

TEST_F(Meter6, MissesOfAllStepsCountAgainstOneLimit) {
  // Two misses on the first step and one on the second: the fourth try ends the run.
  play(1, [&](int at, const std::string&) {
    if (at == 11 || at == 12 || at == 14) return std::string("7<Enter>");
    return std::string();
  });
  EXPECT_EQ(shared.MissCount, 3);
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(questions, (std::vector<int>{1}));
}

TEST_F(Meter6, EachQuantityHasItsPictures) {
  // One set a row, played to its end: the pictures of the last question stay.
  const std::vector<std::pair<int, std::string>> sets = {
      {1, "meter6_length"},     {10, "meter6_area1"},     {13, "meter6_area2"},
      {18, "meter6_volume_kl"}, {21, "meter6_volume_m3"}, {27, "meter6_weight"}};
  for (const auto& [selection, name] : sets) {
    SCOPED_TRACE(selection);
    MetricPupil pupil;
    run_set(selection, [&](int c, int) { return pupil.text_for(c) + "<Enter>"; });
    EXPECT_TEXT(shared.RunResult, "合");
    shot(name);
  }
  // Set 27 (weight, n in g): the cuboids of g-mg, kg-g and t-kg on y 400.
  EXPECT_EQ(pixel(78, 397), 3);   // the 6-px cell
  EXPECT_EQ(pixel(151, 379), 3);  // the 60-px cube, between its cells' lines
  EXPECT_EQ(pixel(150, 379), 0);
  EXPECT_EQ(pixel(305, 355), 3);   // the 100-px cube
  EXPECT_EQ(pixel(500, 300), 3);   // the 140-px cube
  EXPECT_EQ(pixel(560, 335), 15);  // the edge between the front and the right face
}

TEST_F(Meter6, EscAndTheTimeLimit) {
  expect_broken_off(9);
  MetricPupil pupil;
  expect_time_up(1, [&](int c, int) { return pupil.text_for(c) + "<Enter>"; });
}

}  // namespace
}  // namespace pk

// SU3: every row played to a pass, the edge cases of its list, and its screens.
#include <cmath>
#include <set>

#include "tests/units/numbers2/large_numbers.h"
#include "tests/units/numbers2/unit_fixture.h"
#include "units/numbers/number_pictures2.h"

namespace pk {
namespace {

class Su3 : public NumberUnitTest {
 protected:
  void SetUp() override {
    NumberUnitTest::SetUp();
    choose("SU3");
  }

  // The right answer text of the open field, read off the screen.
  static std::string answer(int, int row) {
    const SetPlace p = set_place(shared.Selection);
    switch (p.row) {
      case 1: {
        const std::string digits = half(3, 1, 16);
        const std::string name = shown(3, 18, 4);
        const std::string names = "千百十一";
        const int p_in_group = static_cast<int>(names.find(name.substr(0, 2))) / 2 + 1;
        return digits.substr((name.substr(2, 2) == "万" ? 0 : 4) + p_in_group - 1, 1);
      }
      case 2: {
        const std::string digits = half(4, 1, 16);
        return row == 7 ? digits.substr(0, 4) : std::to_string(std::stoi(digits.substr(4, 4)));
      }
      case 3: {
        const std::string line = shown(1, 0, 40);
        return digits_of_kanji(line.substr(0, line.find("を")));
      }
      case 4: {
        const std::string q = half(3, 1, 30);
        const long s1 = static_cast<long>(to_number(q));
        const double factor = number_after(q, "万の");
        const bool divide = q.find(to_half_width("でわると")) != std::string::npos;
        const int k = static_cast<int>(std::log10(factor) + 0.5);
        return std::to_string(s1) + zeros(divide ? 4 - k : k + 4);
      }
      case 5: {
        int last = 60;
        while (px(last + 1, 310) == 10 || px(last + 1, 310) == 11) ++last;
        const int m = (last - 60 + 6) / 12;
        return digits(m * number_after(half(5, 8, 30), "目もり"));
      }
      case 6: {
        // The line in brackets (b is 1 to 7), and the value of the line above it.
        const double step = number_after(half(8, 2, 20), "目もり");
        int b = 1;
        while (b < 7 && half(b + 1, 10 + 2 * b, 14).find('[') == std::string::npos) ++b;
        return digits(to_number(half(b, 8 + 2 * b, 14).substr(2)) + step);
      }
      case 7: {
        const double left = number_at(2, 6, 10), right = number_at(2, 20, 10);
        return left < right ? "1" : left > right ? "2" : "3";
      }
      default: {
        if (p.level <= 2) {
          const std::string q = half(2, 8, 20);
          return digits(to_number(q) * number_after(q, "万の")) + "0000";
        }
        const std::string q = half(2, 2, 24);
        const int k = static_cast<int>(std::log10(number_after(q, "億を")) + 0.5);
        return digits(to_number(q) / 100) + zeros(10 - k);
      }
    }
  }

  Pupil right() {
    return [](int c, int r) { return answer(c, r) + "<Enter>"; };
  }
};

TEST_F(Su3, EveryRowPassesWhenEveryAnswerIsRight) {
  struct Case {
    int selection;
    int fields;
  };
  const Case cases[] = {{4, 9},  {6, 4},  {8, 8},  {12, 6}, {13, 2}, {16, 5},
                        {18, 5}, {23, 7}, {24, 9}, {26, 6}, {29, 5}, {32, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    run_set(c.selection, right());
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
    EXPECT_EQ(fields, c.fields);
  }
}

TEST_F(Su3, AnswersAreComparedAsTexts) {
  // Row 1: the digit with a leading 0 is a miss, worded "小さい" as its value is equal.
  bool looked = false;
  run_set(1, [&](int c, int r) {
    if (header_question() == 1 && shared.MissCount == 0) return "0" + answer(c, r) + "<Enter>";
    if (!looked) {
      looked = true;
      EXPECT_TEXT(seen(0, 30), "小さい");
      EXPECT_EQ(colour_at(30, 0), 6);
    }
    return answer(c, r) + "<Enter>";
  });
  EXPECT_TRUE(looked);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Su3, MissesCountOverBothStepsOfRowTwo) {
  run_set(5, [&](int c, int r) {
    if (r == 7 && shared.MissCount == 0) return std::string("1<Enter>");
    if (r == 9) return std::string("1<Enter>");
    return answer(c, r) + "<Enter>";
  });
  EXPECT_EQ(fields, 4);
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.MissCount, 3);
}

TEST_F(Su3, RowSevenAllowsOneMissAndSaysSo) {
  std::string word;
  run_set(25, [&](int c, int r) {
    if (shared.MissCount == 1) word = seen(0, 30);
    if (c == 34) return std::string(answer(c, r) == "3" ? "1" : "3") + "<Enter>";
    return answer(c, r) + "<Enter>";
  });
  EXPECT_TEXT(word, "ちがいます");
  EXPECT_EQ(fields, 2);  // the second miss gives up
  EXPECT_TEXT(shared.RunResult, "不");
}

TEST_F(Su3, KanjiRowAlwaysReadsANumberOfItsLength) {
  // floor(x * 10^9 + 1) below 10^(d-1) has too few digits: no number then.
  EXPECT_EQ(first_digits(8, 0.5), "50000000");
  EXPECT_EQ(first_digits(8, 0.001), "");
  EXPECT_EQ(first_digits(5, 0.001), "10000");
  EXPECT_EQ(first_digits(5, 0), "");
  for (int sel : {9, 10, 11, 12}) {
    run_set(sel, [&](int c, int r) {
      const std::string a = answer(c, r);
      EXPECT_GE(a.size(), 5u);
      EXPECT_LE(a.size(), 8u);
      EXPECT_NE(a[0], '0');
      return a + "<Enter>";
    });
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

TEST_F(Su3, EscAndTimeLimit) {
  run_set(17, [](int, int) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  run_set(
      19,
      [&](int c, int r) {
        type_at_second(30, answer(c, r) + "<Enter>");
        return std::string();
      },
      20);
  EXPECT_EQ(shared.EndStatus, "END9");
  EXPECT_TEXT(shared.RunResult, "不");
}

TEST_F(Su3, ScreensStandWhereTheyBelong) {
  for (int sel : {2, 6, 10, 14, 18, 22, 26, 30, 31}) {
    bool looked = false;
    run_set(sel, [&](int c, int r) {
      if (!looked) {
        looked = true;
        shot("su3_set" + std::to_string(sel));
      }
      return answer(c, r) + "<Enter>";
    });
  }
}

}  // namespace
}  // namespace pk

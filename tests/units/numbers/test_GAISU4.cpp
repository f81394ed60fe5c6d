// GAISU4: every row played to a pass, the edge cases of its list, and its screens.
#include <cmath>
#include <cstdlib>
#include <set>

#include "tests/units/numbers/pupils.h"
#include "tests/units/numbers/reading_numbers.h"
#include "tests/units/unit_test.h"

namespace pk {
namespace {

using namespace gaisu4;

const std::string kCounts = " 3 4 5 6 5 5 6 6 4 5 4 5 4 4 5 5 3 3 4 5 3 3 4 5 2 3 4 5 2 3 4 5";

class Gaisu4 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("GAISU4");
  }
  static double answer(int column, int row) { return gaisu4::answer(column, row); }

  Pupil right() {
    return [](int c, int r) { return keys_for(answer(c, r)); };
  }
};

TEST_F(Gaisu4, EveryRowPassesWhenEveryAnswerIsRight) {
  const SetCase cases[] = {{1, 3},  {4, 6},  {6, 5},  {9, 8},   {11, 8}, {13, 4}, {16, 5},
                           {18, 3}, {23, 4}, {25, 6}, {28, 15}, {30, 9}, {32, 15}};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.selection);
    expect_pass(c, right());
    EXPECT_EQ(window().text_colour, 7);
  }
}

TEST_F(Gaisu4, RightAnswersAddASummaryLineFailedOnesNone) {
  std::string header;
  run_set(10, [&](int c, int r) {
    if (header.empty()) header = seen(0, 1, 8);
    return keys_for(answer(c, r));
  });
  EXPECT_TEXT(header, "[10]1/5");
  std::vector<std::pair<double, double>> asked;  // each question's number and answer
  run_set(6, [&](int c, int r) {
    asked.push_back({number_at(3, 3, 12), answer(c, r)});
    return keys_for(asked.back().second);
  });
  ASSERT_EQ(asked.size(), 5u);
  for (int q = 1; q <= 5; ++q) {
    const std::string line = half_seen(2 * q, 21, 18);
    EXPECT_EQ(to_number(line), asked[q - 1].first) << q;
    EXPECT_EQ(to_number(line.substr(line.find(to_half_width("→")) + 2)), asked[q - 1].second);
    EXPECT_EQ(colour_at(27, 2 * q), 1);
  }
  run_set(21, [](int, int) { return std::string("1<Enter>"); });
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(seen(2, 21, 18), "");
}

TEST_F(Gaisu4, MissesCountOverTheThreeSteps) {
  // Row 7: one miss in step 1 and one in step 2 leave one try for step 3; a miss there fails.
  std::set<int> questions;
  run_set(25, [&](int c, int r) {
    questions.insert(header_question());
    if (r == 8) return std::string("1<Enter>");
    if ((r == 4 && shared.MissCount == 0) || (r == 6 && shared.MissCount == 1))
      return std::string("1<Enter>");
    return keys_for(answer(c, r));
  });
  EXPECT_EQ(fields, 5);
  EXPECT_EQ(questions, (std::set<int>{1}));
  EXPECT_TEXT(shared.RunResult, "不");
}

TEST_F(Gaisu4, AnswersAreComparedAfterFloorAndMissWordsIgnoreRetryPrompt) {
  int fractions = 0;
  run_set(28, [&](int c, int r) {
    const std::string a = digits(answer(c, r));
    const int lengths[9] = {0, 0, 0, 0, 5, 0, 5, 0, 7};
    if (static_cast<int>(a.size()) + 2 <= lengths[r]) {
      ++fractions;
      return a + ".9<Enter>";
    }
    return a + "<Enter>";
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_GT(fractions, 0);
  // A learner's earlier unit left RetryPrompt 1: the hint still says 大きい.
  shared.RetryPrompt = 1;
  std::string word;
  run_set(1, [&](int c, int r) {
    if (shared.MissCount == 1) word = seen(0, 30);
    return keys_for(answer(c, r) * 10);
  });
  EXPECT_TEXT(word, "大きい");
  EXPECT_TEXT(shared.RunResult, "不");
}

TEST_F(Gaisu4, RangeMarkersStopAtTheEnds) {
  std::vector<std::pair<int, int>> tips;  // where each marker's tip stood, and its colour
  double R = 0;
  run_set(1 + 8, [&](int c, int r) {
    R = number_at(2, 6, 6);
    if (c == 8 && header_question() == 1) {
      if (shared.MissCount == 0) return keys_for(R - 100);  // 16 x -100 / 10 pixels: stops at 108
      if (shared.MissCount == 1) {
        tips.push_back({pixel(108, 290), pixel(288, 290)});
        return keys_for(R + 100);  // stops at 488
      }
      tips.push_back({pixel(488, 290), pixel(108, 290)});
      return keys_for(answer(c, r));
    }
    if (c == 20 && header_question() == 1) tips.push_back({pixel(208, 290), 0});  // d = -80 stays
    if (c == 8 && header_question() == 2) tips.push_back({pixel(208, 290), 0});
    return keys_for(answer(c, r));
  });
  EXPECT_TEXT(shared.RunResult, "合");
  ASSERT_EQ(tips.size(), 4u);
  EXPECT_EQ(tips[0], std::make_pair(11, 0));   // cyan at the left end, nothing in the middle
  EXPECT_EQ(tips[1], std::make_pair(13, 11));  // then yellow at the right end
  EXPECT_EQ(tips[2].first, 5);                 // the right bound in red at the large tick
  EXPECT_EQ(tips[3].first, 0);                 // the next question blanked them
}

TEST_F(Gaisu4, EachBarTryIsNarrowerAndOnTopOfTheGraph) {
  bool looked = false;
  run_set(13, [&](int c, int r) {
    const int q = header_question();
    if (q == 1 && shared.MissCount == 0) return keys_for(answer(c, r) + unit_of(seen(1, 3, 2)));
    if (q == 1 && !looked) {
      looked = true;
      const double u = unit_of(seen(1, 3, 2));
      const int top = static_cast<int>(380 - 3 * (answer(c, r) + u) / u);
      EXPECT_EQ(pixel(330 + 48 * q, 379), 11);
      EXPECT_EQ(pixel(330 + 48 * q, top + 2), 11);
    }
    return keys_for(answer(c, r));
  });
  EXPECT_TRUE(looked);
  EXPECT_TEXT(shared.RunResult, "合");
  // The typed bars stay for the whole set: one per question under its letter.
  for (int q = 2; q <= 4; ++q) EXPECT_EQ(pixel(350 + 48 * q, 379), 11) << q;
  EXPECT_EQ(pixel(398, 379), 13);  // question 1's second try in yellow, 6 pixels narrower,
  EXPECT_EQ(pixel(379, 379), 11);  // beside its first
  EXPECT_TEXT(seen(12, 24, 1), "A");
}

TEST_F(Gaisu4, DifferencesHaveLeadDigitsTwoApart) {
  const auto lead = [](double v) { return digits(v)[0] - '0'; };
  int asked = 0;
  for (int sel : {29, 30, 31, 32}) {
    run_set(sel, [&](int c, int r) {
      if (r == 4) {
        ++asked;
        const std::string line = half_seen(2, 1, 38);
        EXPECT_GE(std::abs(lead(to_number(line)) - lead(number_after(line, "円と"))), 2)
            << cp932_to_utf8(line);
      }
      return keys_for(answer(c, r));
    });
    EXPECT_TEXT(shared.RunResult, "合");
  }
  EXPECT_EQ(asked, 14);
}

TEST_F(Gaisu4, ScreensStandWhereTheyBelong) {
  // The question line of rows 1 to 6, the last step of rows 7 and 8.
  expect_screen_texts(
      {
          {2, 0, 1, 5, 20, "の位で四捨五入すると"},
          {6, 0, 1, 5, 21, "の位までのがい数は ？"},
          {10, 0, 1, 8, 20, "十の位を四捨五入して"},
          {14, 0, 1, 5, 19, "の位までの概数は ？"},
          {18, 0, 1, 5, 18, "の位を切り捨てると"},
          {22, 0, 1, 5, 18, "の位を切り上げると"},
          {26, 8, 8, 4, 15, "合わせると   →"},
          {30, 8, 8, 4, 14, "ちがいは    →"},
      },
      kCounts, right(), "gaisu4_set");
}

}  // namespace
}  // namespace pk

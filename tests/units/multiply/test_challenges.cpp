// The one-minute challenges of QQ21, QQ22, QQ23 and JYOU31 (set 33), played by a pupil who reads
// each line of the list: the first screen, a minute to a new best score, everyone together, a
// question given up, the list of forty a page, and a damaged best score.
#include <set>

#include "tests/units/multiply/times_pupil.h"
#include "units/multiply/times_frame.h"

namespace pk {

namespace {

struct ChallengeUnit {
  const char* code;
  const char* first_line;    // row 2 from column 1, the factors "a" and "b", the product "p"
  int field_column;          // of question 1
  bool failure_ends;         // a question given up ends the challenge
  const char* everyone_end;  // EndStatus of learner 77's minute
};
const ChallengeUnit kUnits[] = {
    {"QQ21", "axb=", 6, true, ""},
    {"QQ22", "ax   = p", 4, true, ""},
    {"QQ23", "axb =", 7, true, ""},
    {"JYOU31", "axb=", 6, false, "END9"},
};

class Challenges : public UnitTest {
 protected:
  // The pupil answers each question right, `pace` seconds after it is asked.
  Pupil right_after(int pace) {
    return [this, pace](int c, int r) {
      type_at_second(pace, keys_for(challenge_answer(c, r)));
      return std::string();
    };
  }
  // The question line as the template reads it: the factors and the product put back.
  static std::string line_pattern(int row) {
    std::string line = half_seen(row, 1, 9);
    for (char& ch : line)
      if (ch == '_') ch = ' ';  // the open field
    std::string out;
    bool first = true;
    for (size_t i = 0; i < line.size(); ++i) {
      if (isdigit(static_cast<unsigned char>(line[i]))) {
        while (i + 1 < line.size() && isdigit(static_cast<unsigned char>(line[i + 1]))) ++i;
        out += first ? "a" : (line.find('=') < i ? "p" : "b");
        first = false;
      } else {
        out += line[i];
      }
    }
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
  }
};

TEST_F(Challenges, FirstQuestionStandsBelowTheRecordLine) {
  for (const ChallengeUnit& u : kUnits) {
    SCOPED_TRACE(u.code);
    prepare(u.code);
    shared.BestScore = 0;
    bool looked = false;
    run_set(33, [&](int c, int r) {
      looked = true;
      EXPECT_TEXT(seen(0, 1, 10), "[33]1/99");
      EXPECT_TEXT(seen(1, 4), "［あなたのきろくは  0 → 0  ］");
      EXPECT_EQ(colour_at(4, 1), 6);
      EXPECT_EQ(line_pattern(2), u.first_line);
      EXPECT_EQ(colour_at(1, 2), 7);
      EXPECT_EQ(c, u.field_column);
      EXPECT_EQ(r, 2);
      shot(std::string("challenge_") + u.code);
      return std::string("<Esc>");
    });
    EXPECT_TRUE(looked);
    EXPECT_EQ(shared.EndStatus, kEscText);
    EXPECT_EQ(shared.RunTimeLimit, 60);
  }
}

TEST_F(Challenges, AMinuteRaisesTheBestScore) {
  for (const ChallengeUnit& u : kUnits) {
    SCOPED_TRACE(u.code);
    prepare(u.code);
    shared.BestScore = 3;
    shared.TimesTableDiagnosis = std::string(96, '0');
    run_set(33, right_after(2));
    shot(std::string("challenge_end_") + u.code);
    EXPECT_EQ(shared.EndStatus, "RF0S");
    EXPECT_GE(shared.BestScore, 25);
    EXPECT_EQ(shared.BestScore, static_cast<int>(questions.size()));  // all but none right
    EXPECT_TEXT(seen(0, 25, 12), "［時間です］");
    EXPECT_EQ(colour_at(25, 0), 2);
    EXPECT_EQ(number_at(1, 28, 3), shared.BestScore);                 // the score shown again
    EXPECT_EQ(colour_at(28, 1) == 3 || colour_at(29, 1) == 3, true);  // above the old best
    EXPECT_EQ(shared.TimesTableDiagnosis, std::string(96, '0'));
  }
}

TEST_F(Challenges, EveryoneTogetherKeepsTheBestScore) {
  for (const ChallengeUnit& u : kUnits) {
    SCOPED_TRACE(u.code);
    prepare(u.code);
    shared.UserNumber = 77;
    shared.BestScore = 3;
    run_set(33, right_after(2));
    EXPECT_EQ(shared.EndStatus, u.everyone_end);
    EXPECT_EQ(shared.BestScore, 3);
    EXPECT_TEXT(seen(0, 25, 12), "［時間です］");
  }
}

TEST_F(Challenges, AQuestionGivenUp) {
  for (const ChallengeUnit& u : kUnits) {
    SCOPED_TRACE(u.code);
    prepare(u.code);
    shared.BestScore = 3;
    run_set(33, [this](int c, int r) {
      const int right = challenge_answer(c, r);
      type_at_second(2, keys_for(header_question() == 2 ? right + 1 : right));
      return std::string();
    });
    if (u.failure_ends) {
      // The next question start ends the challenge as a failed set, its score not kept.
      EXPECT_EQ(questions, (std::vector<int>{1, 2}));
      EXPECT_EQ(shared.EndStatus, "");
      EXPECT_EQ(shared.BestScore, 3);
    } else {
      EXPECT_GT(questions.size(), 20u);
      EXPECT_EQ(shared.EndStatus, "RF0S");
      EXPECT_EQ(shared.BestScore, static_cast<int>(questions.size()) - 1);
    }
    EXPECT_TEXT(shared.RunResult, "不");
  }
}

TEST_F(Challenges, FortyLinesAPageAndNinetyNineQuestions) {
  for (const ChallengeUnit& u : kUnits) {
    SCOPED_TRACE(u.code);
    prepare(u.code);
    shared.BestScore = 5;
    std::vector<std::pair<int, int>> places;  // the block (0 to 3) and the row of each question
    run_set(33, [&](int c, int r) {
      places.push_back({(c - 1) / 10, r});
      const int q = header_question();
      if (q == 41) {
        EXPECT_EQ(seen(3), "");  // the page of questions 1 to 40 is gone
        shot(std::string("challenge_41_") + u.code);
      }
      if (q == 40) {
        EXPECT_FALSE(seen(11, 31).empty());
      }
      return keys_for(challenge_answer(c, r));
    });
    // Answered at once, all 99 are asked within the minute; the set then ends as it is.
    ASSERT_EQ(places.size(), 99u);
    EXPECT_EQ(places[0], std::make_pair(0, 2));
    EXPECT_EQ(places[10], std::make_pair(1, 2));   // question 11 heads the second block
    EXPECT_EQ(places[39], std::make_pair(3, 11));  // question 40 ends the fourth
    EXPECT_EQ(places[40], std::make_pair(0, 2));   // question 41 at the place of question 1
    EXPECT_EQ(places[80], std::make_pair(0, 2));
    EXPECT_EQ(shared.EndStatus, "");
    EXPECT_EQ(shared.BestScore, 5);
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

TEST_F(Challenges, TheFirstEightyOneQuestionsGiveEveryPairOnce) {
  for (int trial = 0; trial < 20; ++trial) {
    const multiply::OrderLists orders = multiply::take_orders();
    std::set<std::pair<int, int>> pairs;
    for (int k = 1; k <= 81; ++k) {
      const multiply::ChallengeSpot spot = multiply::challenge_spot(k, orders);
      EXPECT_TRUE(pairs.insert({spot.first, spot.second}).second) << k;
      EXPECT_EQ(spot.new_page, k == 1 || k == 41 || k == 81) << k;
    }
    const multiply::ChallengeSpot again = multiply::challenge_spot(82, orders);
    const multiply::ChallengeSpot first = multiply::challenge_spot(1, orders);
    EXPECT_EQ(std::make_pair(again.first, again.second), std::make_pair(first.first, first.second));
  }
}

TEST_F(Challenges, ABestScoreTooWideForItsPlaces) {
  prepare("QQ21");
  shared.BestScore = 250;  // from a damaged record
  run_set(33, [](int, int) {
    EXPECT_NE(seen(1, 4).find("%250"), std::string::npos) << cp932_to_utf8(seen(1));
    EXPECT_EQ(colour_at(28, 1), 7);  // 0 is not above it
    return std::string("<Esc>");
  });
}

}  // namespace
}  // namespace pk

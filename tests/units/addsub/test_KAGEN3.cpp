// KAGEN3 run through the dispatch: a pupil reads the four-digit numbers (or the mental question)
// and types each place's digit (or the value); the place figures, carries and borrows; the bars.
#include <cstdlib>

#include "tests/units/addsub/column/column_pupil.h"

namespace pk {
namespace {

class Kagen3 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("KAGEN3");
    shared.RetryPrompt = 0;
  }
  // The column question: the numbers on rows 3 and 5 from column 3, the sign at (1, 5).
  static int column_result() {
    const int a = static_cast<int>(number_at(3, 3, 8));
    const int b = static_cast<int>(number_at(5, 3, 8));
    return seen(5, 1, 2) == "－" ? a - b : a + b;
  }
  // The mental question at (3, 5): "　４５＋３２＝".
  static int mental_result() {
    const std::string q = half_seen(5, 3, 14);
    const size_t sign = q.find_first_of("+-");
    const int a = std::atoi(q.substr(0, sign).c_str());
    const int b = std::atoi(q.substr(sign + 1).c_str());
    return q[sign] == '-' ? a - b : a + b;
  }
  // The digit of the place whose field stands at `column` of row 7 (place k at 11 - 2k).
  static int place_digit(int column) {
    return digit_of_place(column_result(), (11 - column) / 2 - 1);
  }
  static std::string right(int column, int row) {
    if (row == 5) return keys_for(mental_result());
    return key_of(place_digit(column));
  }
};

TEST_F(Kagen3, PrepareDescribesTheUnit) {
  EXPECT_TEXT(shared.UnitTitle, "   たし算とひき算");
  EXPECT_TEXT(shared.MenuLines[1], "[1] たし算(ひっ算)1 ----");
  EXPECT_TEXT(shared.MenuLines[4], "[4] たし算(練  習) -----");
  EXPECT_TEXT(shared.MenuLines[7], "[7] ひき算(あん算) -----");
  EXPECT_EQ(shared.ChallengeMark, "");
  EXPECT_TEXT(shared.HelpKey, "たし算とひき算");
}

// Every row played right: a column question asks as many digits as its result has.
TEST_F(Kagen3, EveryRowPasses) {
  const int sets[][2] = {{1, 2}, {8, 5}, {9, 3}, {16, 10}, {17, 3}, {24, 6}, {28, 6}, {32, 10}};
  for (const auto& set : sets) {
    SCOPED_TRACE(set[0]);
    std::vector<int> asked(11, 0);
    std::vector<int> places(11, 0);
    run_set(set[0], [&](int column, int row) {
      const int q = header_question();
      if (row == 5) {  // the larger number first
        EXPECT_GE(mental_result(), 0);
      }
      if (row == 7) {
        EXPECT_GE(column_result(), 0);
        ++asked[q];
        places[q] = static_cast<int>(digits(column_result()).size());
      }
      return right(column, row);
    });
    EXPECT_EQ(static_cast<int>(questions.size()), set[1]);
    for (int q = 1; q <= 10; ++q) EXPECT_EQ(asked[q], places[q]) << q;
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
  }
}

TEST_F(Kagen3, ColumnQuestionShowsItsPlaces) {
  bool first = false, fifth = false;
  run_set(16, [&](int column, int row) {  // row 4: addition, ten questions
    if (!first) {
      first = true;
      EXPECT_TEXT(seen(0, 1, 11), "[16]1/10");
      EXPECT_TEXT(seen(1, 1), "[一の位は]");
      EXPECT_EQ(pixel(400, 100), 2);  // the navy panel
      EXPECT_EQ(colour_at(3, 3), 6);
      EXPECT_TEXT(seen(5, 1, 2), "＋");
      EXPECT_EQ(pixel(100, 216), 15);
      EXPECT_EQ(column, 9);
      shot("kagen3_column");
    }
    if (column == 1 && !fifth) {  // a five-digit sum's ten-thousands, on an empty panel
      fifth = true;
      EXPECT_TEXT(seen(1, 1), "[万の位は]");
      EXPECT_EQ(place_digit(column), 1);
      EXPECT_TEXT(seen(3, 15, 10), "");
      EXPECT_TEXT(seen(5, 15, 10), "");
    }
    return right(column, row);
  });
  EXPECT_TRUE(fifth);
}

// A carry out of a place shows the cyan "１０" with the typed digit's count; a borrowing place the
// reversed "１０" and its marks from column 25.
TEST_F(Kagen3, CarriesAndBorrowsInTheFigures) {
  bool carried = false;
  bool boxed = false;
  int carried_column = -1;
  run_set(16, [&](int column, int row) {
    const int k = (11 - column) / 2;
    const int a = static_cast<int>(number_at(3, 3, 8));
    const int b = static_cast<int>(number_at(5, 3, 8));
    int carry = 0;
    for (int p = 0; p <= k - 1; ++p)
      carry = digit_of_place(a, p) + digit_of_place(b, p) + carry > 9 ? 1 : 0;
    if (carry == 1 && !carried && shared.MissCount == 0) {
      carried = true;
      carried_column = column;
      return wrong_key(place_digit(column));
    }
    if (column == carried_column && shared.MissCount == 1) {
      boxed = pixel(245, 240) == 11;  // the box (238, 231) 162 x 33 under "   １０　  "
      EXPECT_TEXT(seen(7, 18, 4), "１０");
    }
    return right(column, row);
  });
  EXPECT_TRUE(boxed);
  bool borrowed = false;
  run_set(24, [&](int column, int row) {  // row 6: subtraction
    if (!borrowed && seen(3, 15, 10) != "" && colour_at(16, 3) == 14) {
      borrowed = true;
      EXPECT_EQ(colour_at(25, 3), 6);
      shot("kagen3_borrow");
    }
    return right(column, row);
  });
  EXPECT_TRUE(borrowed);
}

TEST_F(Kagen3, MentalQuestionMeasuresTheAnswer) {
  bool looked = false;
  run_set(9, [&](int column, int row) {  // row 3: mental addition
    if (!looked) {
      looked = true;
      EXPECT_TEXT(seen(2, 5), "あん算で計算すると");
      EXPECT_EQ(pixel(28, 310), 13);  // the yellow bar from (27, 297)
      EXPECT_EQ(column, 22);
      EXPECT_EQ(row, 5);
      shot("kagen3_mental");
      return std::string("9999<Enter>999<Enter>");  // the fourth key starts the field again
    }
    return right(column, row);
  });
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Kagen3, ThreeMissesOverTwoPlacesFailTheQuestion) {
  run_set(1, [&](int column, int row) {
    const int digit = place_digit(column);
    if (column == 9 && shared.MissCount < 2) return wrong_key(digit);
    if (column == 7) return wrong_key(digit);
    return right(column, row);
  });
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_NE(seen(0, 30).find("答は"), std::string::npos);
}

TEST_F(Kagen3, EscAndTheTimeLimit) {
  run_set(5, [](int, int) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.EndStatus, "\x1b");
  run_set(5, [this](int column, int row) { return after(11, right(column, row)); },
          {.time_limit = 10});
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "END9");
}

}  // namespace
}  // namespace pk

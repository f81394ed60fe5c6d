// JYO41: every row at every level answered by a pupil who works each question out from what the
// screen shows, the remainder of a division with zeros, the misses of a question's two fields,
// the time limit and Esc.
#include <algorithm>

#include "tests/units/division/pupils.h"
#include "units/division/division_units.h"

namespace pk {
namespace {

class Jyo41 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("JYO41");
  }
  static int kind_now() { return division_pupils::jyo41_kind(); }
  static long answer(int c, int r) { return division_pupils::jyo41(c, r); }
  static Pupil right() {
    return [](int c, int r) { return keys_for(static_cast<double>(answer(c, r))); };
  }
};

TEST_F(Jyo41, Prepared) {
  expect_prepared(
      "   わり算のきまり",
      {"[1] たしかめの 式 ------", "[2] わる数を 求める ----", "[3] 同じ数を かける ----",
       "[4] 同じ数で わる ------", "[5] 0を とって 計算 ----", "[6] あまりの ある 計算 -",
       "[7] あまりと わる数 ----", "[8] まとめ -------------"},
      "わり算のきまり");
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(text_length(shared.MenuLines[k]), 24) << k;
}

TEST_F(Jyo41, EveryRowAndLevelPasses) {
  // Rows 4 and 6 ask two fields a question; row 8 mixes the seven rows.
  const int fields_per_question[8] = {1, 1, 1, 2, 1, 2, 1, 0};
  for (int sel = 1; sel <= 32; ++sel) {
    SCOPED_TRACE(sel);
    const SetPlace p = set_place(sel);
    const int fields = p.row == 8 ? 9 : 5 * fields_per_question[p.row - 1];
    std::vector<std::vector<int>> asked;  // what each question shows at its first field
    expect_pass({sel, fields}, [&](int c, int r) {
      if (asked.size() < static_cast<size_t>(header_question())) {
        std::vector<int> shown = numbers_in(2, 4, 36);
        for (int row : {5, 7, 9})
          for (int v : numbers_in(row, 4, 36)) shown.push_back(v);
        EXPECT_EQ(std::count(asked.begin(), asked.end(), shown), 0) << "a question twice";
        asked.push_back(shown);
      }
      if (kind_now() == 6 && half_seen(2, 4, c - 4).find("あまり") != std::string::npos) {
        const std::vector<int> top = numbers_in(2, 4, 36);
        EXPECT_LT(top[0] % top[1], top[1]);
        EXPECT_GT(top[0] % top[1], 0);
      }
      if (kind_now() == 2) {
        const std::vector<int> top = numbers_in(2, 4, 36);
        EXPECT_GT((top[0] - top[2]) / top[1], top[2]) << "the remainder below the divisor";
      }
      if (header_question() == 1 && (sel == 8 || sel == 12 || sel == 23)) {
        shot("jyo41_set" + std::to_string(sel));
      }
      return keys_for(static_cast<double>(answer(c, r)));
    });
  }
}

// Every set draws from a pool of distinct questions at least as large as its count (five; row 8
// one of each row).
TEST(Jyo41Sets, EveryPoolIsWideEnough) {
  for (int level = 1; level <= 4; ++level) {
    for (int row = 1; row <= 7; ++row) {
      SCOPED_TRACE("row " + std::to_string(row) + " level " + std::to_string(level));
      std::vector<division::Jyo41Numbers> pool = division::jyo41_pool(row, level);
      std::vector<std::vector<long>> keys;
      for (const auto& k : pool) keys.push_back({k.x, k.y, k.z});
      std::sort(keys.begin(), keys.end());
      EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
      EXPECT_GE(pool.size(), 5u);
    }
  }
}

TEST_F(Jyo41, RemainderKeepsItsZeros) {
  // Row 6 at every level: "700 ÷ 300 ＝ 2 あまり 1" is wrong (smaller), "あまり 100" right.
  for (int sel : {21, 22, 23, 24}) {
    SCOPED_TRACE(sel);
    std::vector<std::string> hints;
    run_set(sel, [&](int c, int r) {
      const long right = answer(c, r);
      const bool remainder = half_seen(2, 4, c - 4).find("あまり") != std::string::npos;
      if (remainder && shared.MissCount == 0) {
        const int zeros = sel == 22 || sel == 23 ? 100 : 10;
        return keys_for(static_cast<double>(right / zeros));
      }
      if (remainder) hints.push_back(seen(0, 30));
      return keys_for(static_cast<double>(right));
    });
    EXPECT_TEXT(shared.RunResult, "合");
    ASSERT_EQ(hints.size(), 5u);
    for (const std::string& h : hints) EXPECT_TEXT(h, "小さい");
  }
}

TEST_F(Jyo41, TwoFieldsShareTheMissesTimeAndEsc) {
  // Row 4: one miss in the divisor, two in the quotient: given up.
  run_set(13, [](int c, int r) {
    const long right = answer(c, r);
    const bool wrong = r == 7 ? shared.MissCount == 0 : true;
    return keys_for(static_cast<double>(wrong ? right + 1 : right));
  });
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_EQ(fields, 4);

  run_set(2,
          [this](int c, int r) {
            return after(header_question() == 2 ? 20 : 1,
                         keys_for(static_cast<double>(answer(c, r))));
          },
          {.time_limit = 10});
  expect_time_up();

  run_set(30, [](int, int) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
}

}  // namespace
}  // namespace pk

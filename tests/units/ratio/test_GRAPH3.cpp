// GRAPH3: the vehicles counted into the table, the bars raised with the keys, the kinds ranked,
// the class graph read; its misses over the parts of a question, time, Esc, and the pictures.
#include <algorithm>
#include <array>

#include "platform/resources.h"
#include "tests/units/ratio/ratio_test.h"

namespace pk {
namespace {

// Bar slot k: 36 pixels from x = 268 + 80k, standing on y = 330, 26 pixels a vehicle.
int slot_x(int k) { return 268 + 80 * k; }

std::string ups(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "<Up>";
  return keys;
}

class Graph3 : public RatioTest {
 protected:
  void SetUp() override {
    RatioTest::SetUp();
    prepare("GRAPH3");
    shared.RetryPrompt = 0;  // the unit keeps what the unit before left
  }

  // The kinds of the 18 vehicles on the screen, told by their pictures.
  static std::array<int, 6> vehicles_seen() {
    const Picture* cars = find_picture("CAR");
    std::array<int, 6> n{};
    for (int v = 1; v <= 18; ++v) {
      const int x0 = 320 + 88 * ((v - 1) % 3), y0 = 84 + 60 * ((v - 1) / 3);
      for (int kind = 1; kind <= 5; ++kind) {
        bool same = true;
        for (int y = 0; y < 40 && same; ++y)
          for (int x = 0; x < 80 && same; ++x)
            same = pixel(x0 + x, y0 + y) == cars->px[(40 * (kind - 1) + y) * 80 + x];
        if (same) ++n[kind];
      }
    }
    return n;
  }
  // The count of table line j (kinds 4 and 5 together), as the pupil counts it.
  static int counted(const std::array<int, 6>& n, int j) { return j == 4 ? n[4] + n[5] : n[j]; }

  // Rows 1 and 2: every part answered right from the picture.
  Pupil counting_pupil() {
    return [](int, int r) { return keys_for(counted(vehicles_seen(), (r - 3) / 2)); };
  }
  // The count a table line shows ("##台" at column 12, rows 5 to 11).
  static int table_count(int j) { return static_cast<int>(number_at(3 + 2 * j, 12, 3)); }
  // The kind whose bar is asked: the prompt at (1, 1).
  static int kind_asked() {
    const char* names[] = {"乗用車", "バ  ス", "トﾗｯク", "そのた"};
    for (int j = 0; j < 4; ++j)
      if (seen(1, 1, 6) == names[j]) return j + 1;
    return 0;
  }
  // The height of the bar in slot k, in vehicles: red from y = 330 up (a grid line drawn again
  // over the top row after Down takes that row).
  static int bar_height(int k) {
    int top = 331;
    while (top > 0 && pixel(slot_x(k) + 18, top - 1) == 5) --top;
    return (331 - top + 1) / 26;
  }
};

TEST_F(Graph3, PrepareDescribesTheUnit) {
  expect_prepared(
      "   ひょうとグラフ",
      {"[1] しりょうの整理  ----", "[2] ぼ う グ ラ フ  ----", "[3] グラフに表す(1) ----",
       "[4] グラフに表す(2) ----", "[5] 大きいのは(1) ------", "[6] 大きいのは(2) ------",
       "[7] グラフを読む(1) ----", "[8] グラフを読む(2) ----"},
      "ひょうとグラフ");
}

TEST_F(Graph3, RowOneCountsEachKindIntoTheTable) {
  std::array<int, 6> first{};
  run_set(4, [&](int c, int r) {
    if (header_question() == 1 && r == 5) {
      first = vehicles_seen();
      EXPECT_TEXT(seen(3, 2, 14), "しゅるい   台数");
      EXPECT_TEXT(seen(5, 1, 10), "じょう用車");
      EXPECT_TEXT(seen(11, 1, 10), " そ の た");
      EXPECT_TEXT(seen(1, 3, 16), "乗用車は 何台 ?");
      EXPECT_EQ(c, 13);
      shot("graph3_row1");
    }
    return counting_pupil()(c, r);
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(fields, 12);  // three questions of four parts, each with its own picture
  int vehicles = 0;
  for (int k = 1; k <= 5; ++k) vehicles += first[k];
  EXPECT_EQ(vehicles, 18);
  EXPECT_LE(first[4] + first[5], 4 + 4) << "the others stop at 4 + level";
  EXPECT_TRUE(all_colour(0, 0, 640, 430, 0)) << "rows 0 to 12 blanked after the last question";
}

TEST_F(Graph3, RowTwoShowsTheCountsAsBarsAndALabelForEveryKind) {
  std::array<int, 6> n{};
  bool looked = false;
  run_set(
      5,
      [&](int c, int r) {
        if (c >= 0) {
          n = vehicles_seen();
          return counting_pupil()(c, r);
        }
        if (!looked && seen(0, 18, 22) == "(台)しゅるいべつ台数") {
          looked = true;
          for (int k = 1; k <= 4; ++k) {
            const int count = counted(n, k);
            // 26n - 2 pixels up from y = 330; no bar for a kind without vehicles.
            EXPECT_EQ(pixel(slot_x(k) + 18, 330), count > 0 ? 5 : 14) << k;
            if (count > 0) {
              EXPECT_EQ(pixel(slot_x(k) + 18, 332 - 26 * count), 5) << k;
              EXPECT_NE(pixel(slot_x(k) + 18, 331 - 26 * count), 5) << k;
            }
          }
          EXPECT_TEXT(seen(10, 22, 19), "乗   バ   ト   そ");
          EXPECT_TEXT(seen(11, 22, 19), "用        ﾗｯ   の");
          shot("graph3_row2");
        }
        return std::string();
      },
      kEveryWait);
  EXPECT_TRUE(looked);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Graph3, TheOthersAreRightOnlyWhenBothKindsAreCounted) {
  // The fourth step with the ambulances alone is a miss, with the motorbikes added it is right.
  run_set(1, [&](int c, int r) {
    const auto n = vehicles_seen();
    if (r == 11 && shared.MissCount == 0 && n[5] > 0) return keys_for(n[4]);
    return counting_pupil()(c, r);
  });
  EXPECT_TEXT(shared.RunResult, "合");
  // "08" is 8, read as a number.
  run_set(1, [&](int, int r) {
    const int n = counted(vehicles_seen(), (r - 3) / 2);
    return (n < 10 ? "0" : "") + keys_for(n);
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.MissCount, 0);
}

TEST_F(Graph3, MissesOfAllPartsOfAQuestionAddUp) {
  // Two misses on part 1 and one on part 3 of the first question fail the set of two.
  run_set(2, [&](int, int r) {
    const int j = (r - 3) / 2;
    const int n = counted(vehicles_seen(), j);
    if ((j == 1 && shared.MissCount < 2) || (j == 3 && shared.MissCount == 2))
      return keys_for(n + 1);
    return keys_for(n);
  });
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_TEXT(seen(0, 30), " まちがい");
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Graph3, KeyBarsRiseToTheTablesCounts) {
  std::array<int, 5> asked{};
  bool over_once = false, looked = false;
  run_set(9, settled([&](int, int) {
            const int j = kind_asked();
            if (j == 0) return std::string();
            const int n = table_count(j);
            asked[j] = n;
            if (j == 1 && !over_once) {  // one step too high: a miss, then Down takes one away
              over_once = true;
              return ups(n + 1) + "<Enter>";
            }
            if (j == 1 && !looked) {
              looked = true;
              EXPECT_EQ(bar_height(1), n + 1);
              EXPECT_TEXT(seen(0, 30), "大きい");
              return std::string("<Down><Enter>");
            }
            if (j == 4) {
              for (int k = 1; k <= 3; ++k) EXPECT_EQ(bar_height(k), asked[k]) << k;
              shot("graph3_bars");
            }
            // A stray letter accepts the bar as Enter does.
            return ups(n) + (j == 3 ? "a" : "<Enter>");
          }),
          kEveryWait);
  EXPECT_TRUE(looked);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Graph3, UpAndDownStopAtTheirLimitsAndStillRedraw) {
  run_set(9, settled([&](int, int) {
            if (kind_asked() != 1) return std::string("<Esc>");
            if (shared.MissCount == 0) {
              // Down at 0 blanks the lowest cell, base mark included, and draws its grid lines.
              EXPECT_EQ(pixel(slot_x(1) + 18, 330), 5);
              return std::string("<Down><Enter>");
            }
            if (shared.MissCount == 1) {
              EXPECT_EQ(pixel(slot_x(1) + 18, 330), 0);
              EXPECT_EQ(pixel(slot_x(1) + 18, 331), 14);
              EXPECT_EQ(pixel(slot_x(1) + 18, 305), 14);
              return ups(12) + "<Enter>";  // Up stops at 10
            }
            EXPECT_EQ(bar_height(1), 10);
            return std::string("<Esc>");
          }),
          kEveryWait);
  EXPECT_EQ(shared.EndStatus, kEscText);  // Esc in the key entry ends the run at once
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Graph3, NoKindGetsAnEleventhVehicleInTheBarRows) {
  // The generator as it stands after RND0 would give one kind eleven of the 18 vehicles.
  const auto unmended_most = [] {
    int n[6] = {};
    for (int v = 1; v <= 18; ++v) {
      const bool others_full = n[4] + n[5] > 3 + 1;
      ++n[random_below(others_full ? 3 : 5) + 1];
    }
    return *std::max_element(n + 1, n + 4);
  };
  fix_orders([&] { return unmended_most() >= 11; });
  int most = 0;
  run_set(9, settled([&](int, int) {
            const int j = kind_asked();
            if (j == 0) return std::string();
            most = std::max(most, table_count(j));
            return ups(table_count(j)) + "<Enter>";
          }),
          kEveryWait);
  EXPECT_LE(most, 10);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Graph3, RankingBuildsASortedGraphWithTheOthersLast) {
  std::array<int, 5> shown{};
  run_set(22, settled([&](int, int) {
            if (seen(1, 2, 14).find("番目に多いのは") == std::string::npos) return std::string();
            const int r = static_cast<int>(number_at(1, 1, 1));
            EXPECT_TRUE(reads_only(1, 1, std::to_string(r) + "番目に多いのは"));
            int highlight = 0;
            for (int i = 1; i <= 4; ++i) {
              shown[i] = table_count(i);
              if (colour_at(1, 3 + 2 * i) == 11) highlight = i;
            }
            std::vector<int> named = {shown[1], shown[2], shown[3]};
            std::sort(named.rbegin(), named.rend());
            int target = 1;
            while (shown[target] != named[r - 1]) ++target;
            std::string keys;
            for (int i = highlight; i > target; --i) keys += "<Up>";
            for (int i = highlight; i < target; ++i) keys += "<Down>";
            if (r == 3) {
              for (int k = 1; k <= 2; ++k) EXPECT_EQ(bar_height(k), named[k - 1]) << k;
            }
            return keys + "<Enter>";
          }),
          kEveryWait);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(bar_height(4), 0) << "the screen's upper rows are blanked after the last question";
}

TEST_F(Graph3, RankedCountsAreDistinctAndTheOthersNeverTieTheThird) {
  // Every shuffle entry: R(3) < R(2) < R(1) <= 9, the others 1 to 9 and never R(3).
  for (int s1 = 1; s1 <= 9; ++s1)
    for (int s2 = 1; s2 <= 9; ++s2)
      for (int s3 = 1; s3 <= 9; ++s3) {
        const int r3 = s2 % 3 + 1, r2 = r3 + s3 % 3 + 1, r1 = r2 + s1 % 3 + 1;
        EXPECT_LE(r1, 9);
        EXPECT_NE(s2, r3);
      }
  // A set whose others tie the first rank: picking their row is right, its bar in slot 1.
  fix_orders([] {
    const int r3 = shared.Shuffle2[1] % 3 + 1, r2 = r3 + shared.Shuffle3[1] % 3 + 1;
    return shared.Shuffle2[1] == r2 + shared.Shuffle1[1] % 3 + 1;
  });
  bool picked_others = false;
  run_set(21, settled([&](int, int) {
            if (seen(1, 2, 14).find("番目に多いのは") == std::string::npos) return std::string();
            if (number_at(1, 1, 1) == 1 && !picked_others) {
              picked_others = true;
              return std::string("<Down><Down><Down><Enter>");
            }
            if (number_at(1, 1, 1) == 2) {
              EXPECT_TEXT(seen(10, 22, 2), "そ");
              EXPECT_EQ(bar_height(1), table_count(4));
            }
            return std::string("<Esc>");
          }),
          kEveryWait);
  EXPECT_TRUE(picked_others);
  EXPECT_EQ(shared.MissCount, 0);
}

TEST_F(Graph3, TheClassGraphIsReadAtTheScaleOfItsLabels) {
  struct Seen {
    int q;
    std::vector<int> labels;
  };
  std::vector<Seen> met;
  run_set(30, [&](int c, int r) {
    const int i = (r - 3) / 2;
    // The bar of class i: from x = 265, 24n - 2 pixels, on the line of the class's table row.
    int len = 0;
    while (pixel(265 + len, 96 + 66 * i + 12) == 5) ++len;
    const int n = (len + 1) / 24;
    const std::vector<int> labels = numbers_in(3, 16, 22);
    if (i == 1) met.push_back({header_question(), labels});
    EXPECT_EQ(c, 7);
    return keys_for(labels[1] / 5 * n);
  });
  EXPECT_TEXT(shared.RunResult, "合");
  ASSERT_EQ(met.size(), 2u);
  EXPECT_EQ(met[0].labels, (std::vector<int>{0, 10, 20}));  // question 1: two pupils a step
  EXPECT_EQ(met[1].labels, (std::vector<int>{0, 5, 10}));
}

TEST_F(Graph3, TimeAndEsc) {
  run_set(25, [](int, int) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  // The time runs out in question 1; question 2 is not drawn.
  run_set(2, [&](int c, int r) { return after(20, counting_pupil()(c, r)); }, {.time_limit = 15});
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_EQ(shared.EndStatus, kEndTimeUp);
  EXPECT_TEXT(shared.RunResult, "不");
}

}  // namespace
}  // namespace pk

// The grid run of the ten grid units, each run through the dispatch by a pupil who reads the
// question off the screen: what the prepare operation sets, forty right answers, the colours of
// the tries, a cell given up, the first screen, and every way out of a run on a controlled clock.
#include "tests/units/addsub/grid/grid_test.h"

namespace pk {
namespace {

const std::string kEsc = "\x1b";

class GridRun : public GridTest {};

TEST_F(GridRun, PrepareSetsTheTitleAndNoChallengeHelpKeyOrMenuLines) {
  const char* titles[] = {" ２とびのすう (マス)", " ５とびのすう (マス)", " ５になるすう(マス)",
                          " 10になるすう(マス)",  "  たしざん１ (マス)",  "  ひきざん１ (マス)",
                          "  たしざん２ (マス)",  "  ひきざん２ (マス)",  "  かけざん (マス)",
                          "  わりざん (マス)"};
  int i = 0;
  for (const GridCase& g : kGridUnits) {
    SCOPED_TRACE(g.code);
    shared.MenuLines[1] = "[1] まえの たんげん";
    shared.ChallengeMark = "33";
    shared.HelpKey = "まえの";
    shared.SessionMode = "";
    prepare(g.code);
    EXPECT_TEXT(shared.UnitTitle, titles[i++]);
    EXPECT_EQ(shared.ChallengeMark, "");
    EXPECT_EQ(shared.HelpKey, "");
    EXPECT_TEXT(shared.MenuLines[1], "[1] まえの たんげん");  // the start screen covers them
    // M_GEN1's prepare operation also sets the grid mode.
    EXPECT_TEXT(shared.SessionMode, g.code == std::string("M_GEN1") ? "M_4d" : "");
  }
}

TEST_F(GridRun, FortyRightAnswersPassWithTheCarAtTheFlag) {
  for (const GridCase& g : kGridUnits) {
    SCOPED_TRACE(g.code);
    next_case();
    prepare(g.code);
    std::vector<int> cells;
    play([&](int column, int row) {
      cells.push_back(open_cell(*g.unit, column, row));
      return grid_keys(*g.unit, answer_seen(*g.unit));
    });
    EXPECT_EQ(shared.GridCorrectCount, 40);
    EXPECT_EQ(fields, 40);
    EXPECT_EQ(cells.front(), 1);
    EXPECT_EQ(cells.back(), 40);
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
    EXPECT_EQ(car_left(), 511);
    EXPECT_TEXT(seen(0, 1, 5), "40/40");
    EXPECT_EQ(sounds_with("alias wave1"), 1);
    EXPECT_EQ(sounds_with("play wave1 from 0 to 10 notify wait"), 40);
    EXPECT_TRUE(click_closed_last());
    EXPECT_EQ(window().text_colour, 7);
  }
}

TEST_F(GridRun, WithoutTheClickFileTheRunGoesOnSilent) {
  shared.ProgramFolder = "c:\\nowhere";
  prepare("M_KA1");
  play([&](int, int) { return grid_keys(addsub::kMKa1, answer_seen(addsub::kMKa1)); });
  EXPECT_EQ(shared.GridCorrectCount, 40);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(sounds_with("open c:\\nowhere\\box\\pi.wav alias wave1"), 1);
  EXPECT_TRUE(click_closed_last());
}

TEST_F(GridRun, EveryoneTogetherLeavesRunResultAsItStood) {
  prepare("M_NARU10");
  shared.UserNumber = 77;
  play([&](int, int) {
    shared.RunResult = "";  // what the run found; it sets nothing at its start
    return grid_keys(addsub::kMNaru10, answer_seen(addsub::kMNaru10));
  });
  EXPECT_EQ(shared.GridCorrectCount, 40);
  EXPECT_EQ(shared.RunResult, "");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(GridRun, TriesShowTheirColours) {
  // Cell 1 right at once, cell 2 at the second try, cell 40 given up after three misses: the
  // answers stay in the colour they were typed in (5, 6, 3), and each try's hint in its graphics
  // colour (11, 13, 7). The hints of a cell stay until the next cell starts, so cell 40's last
  // one is still there after the run.
  for (const GridCase& g : kGridUnits) {
    SCOPED_TRACE(g.code);
    next_case();
    addsub::GridUnit u = *g.unit;
    if (g.unit == &addsub::kMJyou1) {
      // A product with 0 draws no blocks: cells 2 and 40 get another column number.
      u.generate = [](addsub::GridValues& v) {
        addsub::kMJyou1.generate(v);
        for (int n : {2, 40})
          if (v.cells[n] == 0) v.cells[n] = 1;
      };
    }
    run_as_test_unit(u);
    std::vector<std::vector<bool>> hints;  // at each try of cells 2 and 40: 11, 13 there
    play([&](int column, int row) {
      const int n = open_cell(u, column, row);
      if (n != 2 && n != 40) return grid_keys(u, answer_seen(u));
      hints.push_back({area_has(g.hint, 11), area_has(g.hint, 13)});
      if (n == 2 && shared.MissCount == 1) return grid_keys(u, answer_seen(u));
      return grid_keys(u, wrong_answer(u));
    });
    EXPECT_EQ(shared.GridCorrectCount, 39);
    EXPECT_TEXT(shared.RunResult, "合");  // the 40th cell is done, given up or not
    EXPECT_EQ(colour_at(cell_column(1), cell_row(u, 1)), 5);
    EXPECT_EQ(colour_at(cell_column(2), cell_row(u, 2)), 6);
    EXPECT_EQ(colour_at(cell_column(40), cell_row(u, 40)), 3);
    using Seen = std::vector<bool>;
    ASSERT_EQ(hints.size(), 5u);
    EXPECT_EQ(hints[0], (Seen{false, false}));  // cell 2 starts without hints
    EXPECT_EQ(hints[1], (Seen{true, false}));   // the hint of its first try
    // Cell 40 starts without hints; but the mark of a typed 0 stands below the counting grids'
    // chart, which never covers it again.
    EXPECT_EQ(hints[2], (Seen{is_counting(u), false}));
    EXPECT_EQ(hints[3], (Seen{true, false}));
    EXPECT_TRUE(hints[4][1]);          // the second try's
    EXPECT_TRUE(area_has(g.hint, 7));  // the third's
  }
}

TEST_F(GridRun, ACellGivenUpKeepsItsThirdAnswerAndTheCarStands) {
  for (const GridCase& g : kGridUnits) {
    SCOPED_TRACE(g.code);
    next_case();
    prepare(g.code);
    const addsub::GridUnit& u = *g.unit;
    int third = -1;
    bool at_six = false;
    play([&](int column, int row) {
      const int n = open_cell(u, column, row);
      if (n < 5) return grid_keys(u, answer_seen(u));
      if (n == 5) {
        const int wrong = wrong_answer(u);
        if (shared.MissCount == 2) third = wrong;
        return grid_keys(u, wrong);
      }
      at_six = true;
      EXPECT_EQ(shared.MissCount, 0);
      EXPECT_EQ(shared.GridCorrectCount, 4);
      EXPECT_EQ(car_left(), 60 + 11 * 5);  // where the fourth right answer left it
      EXPECT_EQ(number_at(cell_row(u, 5), cell_column(5) - 1, 2), third);
      EXPECT_EQ(colour_at(cell_column(5), cell_row(u, 5)), 3);
      EXPECT_TEXT(seen(0, 1, 4), "6/40");
      return std::string("<Esc>");
    });
    EXPECT_TRUE(at_six);
    EXPECT_EQ(shared.GridCorrectCount, 4);
    EXPECT_EQ(shared.EndStatus, kEsc);
    EXPECT_TRUE(click_closed_last());
  }
}

TEST_F(GridRun, FirstScreenOfTheMakeTenGrid) {
  prepare("M_NARU10");
  bool looked = false;
  play([&](int column, int row) {
    looked = true;
    EXPECT_EQ(column, 6);
    EXPECT_EQ(row, 3);
    EXPECT_TEXT(seen(0, 0, 28), " 1/40       「10になるすう」");
    EXPECT_EQ(colour_at(1, 0), 5);
    EXPECT_EQ(colour_at(12, 0), 7);
    // The ten column numbers of row 1, in magenta, each of 1 to 10 once.
    std::vector<int> header = numbers_in(2, 0, 40);
    std::sort(header.begin(), header.end());
    EXPECT_EQ(header, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(colour_at(6, 2), 3);
    EXPECT_TEXT(seen(7, 0, 7), "  10 －");
    EXPECT_EQ(colour_at(2, 7), 6);
    // The car before the first cell, the track, its pole and flag, the grid, the outlined cell.
    EXPECT_EQ(car_left(), 71);
    EXPECT_TRUE(all_colour(80, 406, 470, 1, 8));
    EXPECT_TRUE(all_colour(550, 379, 3, 28, 10));  // the pole below the flag
    EXPECT_TRUE(all_colour(550, 366, 13, 13, 5));
    EXPECT_EQ(pixel(72 + 48 * 9, 33 * 6 - 1), 14);  // the last row's top line
    EXPECT_EQ(pixel(72, 99 + 10), 7);               // cell 1 outlined in the row's magenta
    shot("grid_naru10_first");
    return std::string("<Esc>");
  });
  EXPECT_TRUE(looked);
}

// The ways out of a run. The pupil answers right, after `wait` seconds in `at_cell`, with
// `keys` there (an answer's keys when empty; "?" a wrong answer).
struct WayOut {
  const char* name;
  const char* code;
  int hours, minutes;  // the clock when the run starts
  int at_cell;
  int wait;
  const char* keys;
  const char* typed_first;  // typed at once in that cell, before the wait
  const char* run_result;
  const char* end_status;
  int right_cells;
  int fields;
};
const WayOut kWaysOut[] = {
    {"forty cells", "M_NARU10", 9, 0, 1, 0, "", "", "合", "", 40, 40},
    {"time frame over in a field: not judged", "M_NARU10", 9, 0, 1, 245, "", "", "合", "", 0, 1},
    {"two digits, one typed when the frame ends", "M_KA2", 9, 0, 3, 245, "<Enter>", "1", "合", "",
     2, 3},
    {"Esc after the frame is over", "M_NARU10", 9, 0, 2, 245, "<Esc>", "", "合", "", 1, 2},
    {"M_GEN1 judges a right answer after the frame", "M_GEN1", 9, 0, 1, 245, "", "", "不", "END9",
     1, 1},
    {"M_GEN1 judges a wrong one and ends at the try", "M_GEN1", 9, 0, 1, 245, "?", "", "合", "", 0,
     1},
    {"M_GEN1 sees Esc after the frame", "M_GEN1", 9, 0, 1, 245, "<Esc>", "", "合", "\x1b", 0, 1},
    {"a cell starting at 240 seconds", "M_NARU10", 9, 0, 1, 240, "", "", "不", "END9", 1, 1},
    {"M_NARU5 at 120 seconds", "M_NARU5", 9, 0, 1, 120, "", "", "不", "END9", 1, 1},
    {"Esc in the first field", "M_KA1", 9, 0, 1, 0, "<Esc>", "", "合", "\x1b", 0, 1},
    {"RunResult 不 at a cell start", "M_KA1", 9, 0, 3, 0, "不", "", "不", "", 3, 3},
    {"past midnight: no time limit", "M_NARU10", 23, 59, 1, 150, "", "", "合", "", 40, 40},
};

TEST_F(GridRun, WaysOut) {
  for (const WayOut& w : kWaysOut) {
    SCOPED_TRACE(w.name);
    next_case();
    session.clock.set_local_ms(VirtualClock::at_time_of_day(w.hours, w.minutes, 0).local_ms());
    prepare(w.code);
    const addsub::GridUnit* u = grid_case(w.code).unit;
    play([&](int column, int row) {
      const int n = open_cell(*u, column, row);
      const std::string keys = w.keys;
      if (n != w.at_cell) return grid_keys(*u, answer_seen(*u));
      if (keys == "不") {
        shared.RunResult = kFailed;  // as if something had failed the run: the next cell's start
        return grid_keys(*u, answer_seen(*u));
      }
      if (*w.typed_first) type(w.typed_first);
      const std::string answer = keys.empty()  ? grid_keys(*u, answer_seen(*u))
                                 : keys == "?" ? grid_keys(*u, wrong_answer(*u))
                                               : keys;
      return after(w.wait, answer);
    });
    EXPECT_TEXT(shared.RunResult, w.run_result);
    EXPECT_EQ(shared.EndStatus, w.end_status);
    EXPECT_EQ(shared.GridCorrectCount, w.right_cells);
    EXPECT_EQ(fields, w.fields);
    EXPECT_TRUE(click_closed_last());
    EXPECT_EQ(sounds_with("alias wave1"), 1);
    EXPECT_EQ(window().text_colour, 7);
    if (std::string(w.end_status) == "END9") {
      EXPECT_TEXT(seen(0, 30, 8), "時間です");
    }
  }
}

TEST_F(GridRun, TheBarGrowsTwoPixelsASecondAndStandsStillPastMidnight) {
  struct Case {
    const char* name;
    const char* code;
    int hours, minutes;
    int wait;    // seconds in the first field
    int pixels;  // the bar's length after the run
  };
  const Case cases[] = {
      {"100 seconds", "M_NARU10", 9, 0, 100, 200},
      {"M_NARU5's bar runs on past its limit", "M_NARU5", 9, 0, 200, 400},
      {"a minute before midnight", "M_NARU10", 23, 59, 100, 118},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    session.clock.set_local_ms(VirtualClock::at_time_of_day(c.hours, c.minutes, 0).local_ms());
    prepare(c.code);
    const addsub::GridUnit& u = *grid_case(c.code).unit;
    play([&](int column, int row) {
      if (open_cell(u, column, row) == 2) return std::string("<Esc>");
      return after(c.wait, grid_keys(u, answer_seen(u)));
    });
    int pixels = 0;
    while (pixel(80 + pixels, 407) == 11) ++pixels;
    EXPECT_EQ(pixels, c.pixels);
    EXPECT_TRUE(all_colour(80, 406, pixels, 4, 11));
  }
}

}  // namespace
}  // namespace pk

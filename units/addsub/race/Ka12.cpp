// KA12 "たしざん(2)", grade 1: sums over ten by the make-ten method.
//
// Rows: [1] the number that makes ten with a given one; [2] sums up to ten with counters; [3] a
// sum over ten in three steps, ten made from the first addend; [4] the same from the second
// addend; [5] both addends split at five; [6] a mix of rows 3 to 5; [7] and [8] the race
// (race.h) with that mix; set 33 the challenge of the 121 sums of 0 to 10.
// Stars stand for the addends; every typed answer is marked into the picture before it is judged,
// and marks that would stand outside columns 0 to 39 are left out.
//
// Departures from the template:
// - no RetryPrompt of its own (NG0 and X0LMT follow what the unit before left); PIPO0 praises;
// - MissCount 0 once per question, so the misses of its steps add up; a step of row 5 whose
//   addend is 5 asks nothing and counts as answered;
// - the race goes on after a failed question and after the time limit; only its 120 seconds
//   (SEC0) or its count of right answers end it;
// - the challenge ends as at its minute when its 99 questions are done.
#include <string>
#include <vector>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/addsub/race/race.h"

namespace pk {

namespace {

// Questions per set.
const std::string kCounts = " 5 6 7 8 5 6 7 8 5 6 7 8 6 7 8 9 4 5 6 7 6 7 8 9 3 4 5 6 7 8 910";
// Rows 1 and 2 by level: the base and the range of the numbers asked.
const std::string kBases = " 4 3 2 1";
const std::string kRanges = " 5 6 7 8";
// Row 5's pairs of addends, two digits a pair.
const std::string kFivePairs = "56576566677576";
constexpr int kChallengeQuestions = 99;
constexpr int kRetryLimit = 2;
constexpr int kLastColumn = 39;

const addsub::QuestionArea kRaceArea{
    .cleared = {0, 0, 639, 360}, .outline = {8, 360, 630, 360}, .ground = {4, 411, 604, 411}};

const addsub::RaceTrack kTrack{
    .post = {560, 404, 562, 364},
    .flag = {562, 364, 574, 376},
    .car_at_start = false,
    .car_x0 = 40,
    .car_run = 500,
    .car_y = 370,
    .car_piece = 34,
    .car_size = 34,
    .car_strip = {40, 370, 558, 404},
};

const addsub::ChallengeLine kChallenge{
    .tmpl = "##  ##=",
    .sign_x = 48,
    .sign_y = 17,
    .minus_width = 12,
    .minus_height = 0,
    .field_offset = 7,
    .digits_only = false,
    .list_clear = addsub::kNoBox,
    .seconds_shown = false,
    .praise = Praise::PIPO0,
    .esc_without_best = false,
};

// What a question asks: row 1's ten, row 2's small sum, or one of the three make-ten kinds.
enum class Kind { kMakeTen, kSmallSum, kFromFirst, kFromSecond, kFives };

// Marks are cells of the grid: none outside columns 0 to 39.
void mark(int column, int row, const std::string& text) {
  if (column >= 0 && column <= kLastColumn) print_at(column, row, text);
}
void number_mark(int column, int row, int value) {
  if (column >= 0 && column <= kLastColumn) print_using_at(column, row, "##", value);
}
// n full-width marks one after another from (column, row).
void marks_from(double n, int column, int row, const std::string& text) {
  for (int i = 0; i < n; ++i) mark(column + 2 * i, row, text);
}

class Ka12Run {
 public:
  Ka12Run() : place_(set_place(shared.Selection)), race_(kTrack, sheet_), list_(kChallenge) {
    addsub::load_picture_sheet(sheet_);
  }
  void run();

 private:
  bool challenge() const { return place_.sel == 33; }
  bool race() const { return !challenge() && place_.row >= 7; }
  void begin_screen(int q) const;
  void choose(int q);
  void draw_step(int q, int step);
  void make_ten(int q);
  void small_sum(int q);
  void addends_with_stars() const;
  void from_first(int step);
  void from_second(int step);
  void fives(int step);
  void the_sum_step();
  void field(int column, int row, int expected) {
    asks_ = true;
    field_column_ = column;
    field_row_ = row;
    expected_ = expected;
  }
  Judgement typed_answer(int step) const;
  void feedback(double n, int step) const;
  void dots_of_the_sum(double n) const;

  const SetPlace place_;
  Bitmap sheet_;
  addsub::Race race_;
  addsub::ChallengeList list_;
  int n_ = 0;
  Kind kind_ = Kind::kMakeTen;
  int a_ = 0;  // the addends; row 1's given part is a_
  int b_ = 0;
  bool asks_ = true;
  int field_column_ = 0;
  int field_row_ = 0;
  int expected_ = 0;
};

// The first step's screen: cleared (the race keeps its track), the header and the rules.
void Ka12Run::begin_screen(int q) const {
  if (race()) {
    clear_question_area(kRaceArea);
  } else {
    clear_screen();
  }
  NO0(place_.r, place_.level, q, n_);
  WAKU0(0);
}

// The question's kind and operands, at its first step. Rows 3 to 5 take index k = q MOD 9 + 1 of
// the orders, renewed by RND0 (9) where k is 1.
void Ka12Run::choose(int q) {
  const int k = q % 9 + 1;
  const Kind kMakeTenKinds[] = {Kind::kFromFirst, Kind::kFromSecond, Kind::kFives};
  switch (place_.row) {
    case 1:
      kind_ = Kind::kMakeTen;
      return;
    case 2:
      kind_ = Kind::kSmallSum;
      return;
    case 3:
      kind_ = Kind::kFromFirst;
      break;
    case 4:
      kind_ = Kind::kFromSecond;
      break;
    case 5:
      kind_ = Kind::kFives;
      break;
    case 6:
      kind_ = kMakeTenKinds[shared.Shuffle3[q] % 3];
      break;
    default:
      kind_ = kMakeTenKinds[shared.Shuffle3[k] % 3];
  }
  if (k == 1) RND0(9);
  if (kind_ == Kind::kFromFirst) {
    a_ = shared.Shuffle1[k] % 3 + 7;
    b_ = shared.Shuffle2[k] % 3 + 4;
  } else if (kind_ == Kind::kFromSecond) {
    b_ = shared.Shuffle1[k] % 3 + 7;
    a_ = shared.Shuffle2[k] % 3 + 4;
  } else {
    const int p = shared.Shuffle1[k] % 7;
    a_ = table_cell(kFivePairs, p + 1) / 10;
    b_ = table_cell(kFivePairs, p + 1) % 10;
  }
}

void Ka12Run::draw_step(int q, int step) {
  asks_ = true;
  switch (kind_) {
    case Kind::kMakeTen:
      make_ten(q);
      break;
    case Kind::kSmallSum:
      small_sum(q);
      break;
    case Kind::kFromFirst:
      from_first(step);
      break;
    case Kind::kFromSecond:
      from_second(step);
      break;
    case Kind::kFives:
      fives(step);
  }
}

// Row 1: ten numbered places, the given part g as squares, and the rest to ten asked.
void Ka12Run::make_ten(int q) {
  const int base = table_cell(kBases, place_.level), range = table_cell(kRanges, place_.level);
  a_ = shared.Shuffle1[q] % (range - 1) + 1 + base;
  set_colour(6);
  print_at(10, 2, "１０は ");
  for (int j = 1; j <= 10; ++j) {
    print_at(2 * j + 5, 5, j);
    print_at(2 * j + 6, 6, "▽");
  }
  wait_ticks(30);
  set_colour(7);
  print_at(16, 2, a_, "と");
  for (int j = 1; j <= a_; ++j) print_at(2 * j + 6, 7, "■");
  field(25, 2, 10 - a_);
}

// Row 2: a sum up to ten, each addend as numbered stars; the second addend is the same for the
// same first addend at the same question.
void Ka12Run::small_sum(int q) {
  const int base = table_cell(kBases, place_.level), range = table_cell(kRanges, place_.level);
  a_ = shared.Shuffle1[q] % range + base;
  b_ = random_below(10 - a_, -(a_ + q) * 10000.0f) + 1;
  set_colour(6);
  print_at(10, 2, a_);
  for (int j = 1; j <= a_; ++j) {
    print_at(2 * j + 5, 6, j);
    print_at(2 * j + 6, 7, "★");
  }
  set_colour(2);
  print_at(2 * a_ + 7, 5, "+");
  print_at(14, 2, " + ", b_);
  for (int j = a_ + 1; j <= a_ + b_; ++j) {
    print_at(2 * j + 5, 6, j - a_);
    print_at(2 * j + 6, 7, "★");
  }
  set_colour(6);
  print_at(21, 2, " = ");
  field(26, 2, a_ + b_);
}

// "a + b" on row 2 with the addends' stars on row 7.
void Ka12Run::addends_with_stars() const {
  set_colour(6);
  print_at(10, 2, a_);
  for (int j = 1; j <= a_; ++j) print_at(2 * j + 6, 7, "★");
  set_colour(2);
  print_at(14, 2, " + ", b_);
  for (int j = a_ + 1; j <= a_ + b_; ++j) print_at(2 * j + 6, 7, "★");
}

// The last step of the three kinds: the sum itself.
void Ka12Run::the_sum_step() {
  set_colour(7);
  print_at(28, 2, "← こたえは");
  print_at(20, 2, " = ");
  field(25, 2, a_ + b_);
}

// Row 3: ten made from the first addend with what the second lends.
void Ka12Run::from_first(int step) {
  if (step == 1) {
    addends_with_stars();
    set_colour(6);
    for (int j = 1; j <= 10; ++j) print_at(2 * j + 5, 6, j);
    print_at(0, 4, a_, "と   てﾞ10,");
    field(6, 4, 10 - a_);
  } else if (step == 2) {
    set_colour(2);
    print_at(14, 4, 10 - a_, "かりて", b_, "は   になる");
    field(29, 4, a_ + b_ - 10);
  } else {
    the_sum_step();
  }
}

// Row 4: ten made from the second addend, counted from its last star leftwards.
void Ka12Run::from_second(int step) {
  if (step == 1) {
    addends_with_stars();
    set_colour(2);
    for (int j = 1; j <= 10; ++j) print_using_at(8 + 2 * (a_ + b_ - j), 6, "##", j);
    print_at(24, 4, b_, "と   てﾞ10");
    field(30, 4, 10 - b_);
  } else if (step == 2) {
    set_colour(6);
    print_at(0, 4, 10 - b_, "かりて", a_, "は   になる,");
    field(15, 4, a_ + b_ - 10);
  } else {
    the_sum_step();
  }
}

// Row 5: both addends split at five; a step whose addend is 5 asks nothing.
void Ka12Run::fives(int step) {
  if (step == 1) {
    addends_with_stars();
    set_colour(6);
    print_at(9, 6, "1 2 3 4 5");
    if (a_ == 5) {
      asks_ = false;
      return;
    }
    print_at(0, 4, a_, "は 5 と   ,");
    field(11, 4, a_ - 5);
  } else if (step == 2) {
    if (b_ == 5) {
      asks_ = false;
      return;
    }
    set_colour(2);
    print_at(18, 4, b_, "は 5 と");
    print_at(2 * a_ + 9, 6, "1 2 3 4 5");
    field(30, 4, b_ - 5);
  } else {
    set_colour(6);
    print_at(8, 9, "■■■■■");
    print_at(8, 10, "1 2 3 4 5");
    set_colour(2);
    print_at(2 * a_ + 8, 9, "■■■■■");
    print_at(2 * a_ + 8, 10, "6 7 8 9 10");
    the_sum_step();
  }
}

Judgement Ka12Run::typed_answer(int step) const {
  const double n = to_number(shared.TypedText);
  if (!challenge()) feedback(n, step);
  return {n == expected_, n, static_cast<double>(expected_)};
}

// n dots one after another from (8, 8), in white, then magenta and blue as the misses grow.
void Ka12Run::dots_of_the_sum(double n) const {
  set_colour(7 - 2 * shared.MissCount);
  marks_from(n, 8, 8, "●");
}

// The marks of the typed number n in the picture; none for 0 but row 5's diamonds.
void Ka12Run::feedback(double n, int step) const {
  const double miss = shared.MissCount;
  const int a = a_, b = b_;
  if (kind_ == Kind::kFives && step < 3) {
    set_colour(step == 1 ? 6 : 2);
    mark(step == 1 ? 8 : 2 * a + 8, 9, "◇◇◇◇◇");
  }
  if (n == 0) return;
  switch (kind_) {
    case Kind::kMakeTen:
      set_colour(shared.AnswerColour);
      for (int j = a + 1; j <= a + n; ++j) {
        mark(2 * j + 6, 7, "●");
        if (miss == 1 && place_.level <= 3) number_mark(2 * j + 6, 8, j - a);
      }
      break;
    case Kind::kSmallSum:
      set_colour(3 + miss);
      for (int j = 1; j <= n; ++j) mark(2 * j + 6, 8, "●");
      if (place_.level <= 3 && n < 16) number_mark(static_cast<int>(2 * n + 6), 9, n);
      break;
    case Kind::kFromFirst:
      if (step == 1) {
        set_colour(1 + miss);
        for (int j = 1; j <= a + n; ++j) mark(2 * j + 6, 9, "◇");
        number_mark(static_cast<int>(2 * (a + n) + 6), 10, a + n);
      } else if (step == 2) {
        set_colour(shared.AnswerColour);
        for (int j = 11; j <= 10 + n; ++j) mark(2 * j + 6, 9, "↑");
        wait_ticks(10);
      } else {
        dots_of_the_sum(n);
      }
      break;
    case Kind::kFromSecond:
      if (step == 1) {
        set_colour(7 - miss);
        for (int j = 1; j <= b + n; ++j) mark(8 + 2 * (a + b - j), 9, "◇");
        number_mark(static_cast<int>(8 + 2 * (a - n)), 10, b + n);
      } else if (step == 2) {
        set_colour(7 - 2 * miss);
        for (int j = 1; j <= n && 8 + 2 * (a + b - 10 - j) >= 0; ++j)
          mark(8 + 2 * (a + b - 10 - j), 9, "↑");
        wait_ticks(10);
      } else {
        set_colour(7 - miss);
        for (int j = 1; j <= n; ++j) mark(8 + 2 * (a + b - j), 8, "●");
      }
      break;
    case Kind::kFives:
      set_colour(shared.AnswerColour);
      if (step == 1) {
        for (int j = 1; j <= n; ++j) mark(2 * j + 16, 9, "↑");
      } else if (step == 2) {
        for (int j = 1; j <= n; ++j) mark(2 * (a + 5 + j) + 6, 9, "↑");
      } else {
        dots_of_the_sum(n);
      }
  }
}

void Ka12Run::run() {
  int q = 1;
  n_ = table_cell(kCounts, place_.sel);
  const int steps = place_.row <= 2 || challenge() ? 1 : 3;
  shared.RunResult = kPassed;
  shared.SessionMode = "";
  if (challenge()) {
    n_ = kChallengeQuestions;
    shared.RunTimeLimit = 60;
  }
  RND0(10);
  clear_screen();
  shared.RunStart = timer_seconds();
  if (challenge()) shared.SessionMode = kSessionChallenge;
  int right = 0;
  std::vector<addsub::Pair> pairs;

  for (;;) {
    shared.MissCount = 0;
    int steps_left = steps;
    if (challenge() && list_.time_up()) return;
    // A failed question or the time limit ends rows 1 to 6; the race runs on to its 120 seconds.
    T0LMT();
    if (place_.row <= 6 && shared.RunResult == kFailed) return;
    if (shared.SessionMode == kSessionOver) return;
    NO0(place_.r, place_.level, q, n_);

    bool failed = false;
    if (challenge()) {
      if (q == 1) pairs = addsub::pairs_of_ten();
      const addsub::Pair& p = pairs[q];
      const Answer answer = list_.ask({.first = p.a, .second = p.b, .right = p.a + p.b});
      if (answer == Answer::Escaped) return;
    } else {
      for (int step = 1;; ++step) {
        if (race()) {
          race_.move_step_car(right, steps_left, q, n_);
          if (step == 1 && q == 1) race_.start();
        }
        if (step == 1) {
          begin_screen(q);
          choose(q);
        }
        draw_step(q, step);
        if (asks_) {
          const Answer answer = answer_cycle(
              kRetryLimit, to_text(expected_), [this] { IN0(field_column_, field_row_, 2, ""); },
              [this, step] { return typed_answer(step); }, Praise::PIPO0);
          if (answer == Answer::Escaped) return;
          if (answer == Answer::GivenUp) {
            failed = true;
            break;
          }
        }
        if (--steps_left <= 0) break;
      }
      if (!failed) ++right;
    }

    ++q;
    if (race() && right < n_) continue;
    if (!challenge()) blank_cells(30, 0, 10);
    if (q <= n_) continue;
    if (challenge()) list_.ran_out();
    wait_ticks(40);
    return;
  }
}

}  // namespace

void KA12T() {
  shared.UnitTitle = "    たしざん (2)";
  shared.MenuLines[1] = "[1] 10になるかず -------";
  shared.MenuLines[2] = "[2] ３  ＋  ２  ＝ -----";
  shared.MenuLines[3] = "[3] ９  ＋  ４  ＝ -----";
  shared.MenuLines[4] = "[4] ２  ＋  ９  ＝ -----";
  shared.MenuLines[5] = "[5] ６  ＋  ６  ＝ -----";
  shared.MenuLines[6] = "[6] い ろ い ろ --------";
  shared.MenuLines[7] = "[7] れんしゅう(1) ------";
  shared.MenuLines[8] = "[8] れんしゅう(2) ------";
  shared.ChallengeMark = "33";
  shared.HelpKey = "たしざん (2)";
}

void KA12M() {
  Ka12Run run;
  run.run();
}

}  // namespace pk

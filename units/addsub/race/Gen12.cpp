// GEN12 "ひきざん(2)", grade 1: subtraction from 11 to 18 with borrowing from ten, and its two
// written methods step by step.
//
// Rows: [1] "1x は 10と □" (one step); [2] 10 minus a digit (one step); [3] the take-from-ten
// method in three steps (the minuend's ones, 10 - the subtrahend, their sum); [4] the subtrahend
// split into the minuend's ones and the rest (one step); [5] the subtract-twice method in three
// steps (the minuend's ones, the rest of the subtrahend, 10 - that rest); [6] a mix of rows 2, 3
// and 5; [7] and [8] the race (race.h) with the two methods; set 33 the challenge (a + b) - b.
// Stars stand for the numbers, under a rule of numbers or over marks that count the typed answer.
//
// Departures from the template:
// - RetryPrompt 0 and MissCount 0 once per question, so the misses of all its steps add up;
// - a typed number above 20 counts as 20; every step marks the typed number before it is judged
//   (counted loops run once, so a negative number draws one mark); marks off the grid are clipped;
// - the race goes on after a failed question (asked again at the same number with new
//   operands), after its 120 seconds and after the time limit, until its count is right;
// - the challenge shows the seconds left at (30, 0) and ends as at its minute when its 65
//   questions are done.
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

// Questions per set; steps per question (0: one); the smallest ones and their spread of row 1.
const std::string kCounts = " 5 6 7 8 5 6 7 8 4 5 6 7 6 7 8 9 4 5 6 7 4 5 6 7 4 5 6 7 6 7 8 9";
const std::string kSteps = " 0 0 0 0 0 0 0 0 3 3 3 3 0 0 0 0 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3";
const std::string kSmallest = " 4 3 2 1";
const std::string kSpread = " 5 6 7 8";
constexpr int kChallengeQuestions = 65;
constexpr int kRetryLimit = 2;
constexpr int kMostTyped = 20;
const std::string kCountDown = "10 9 8 7 6 5 4 3 2 1";

const addsub::QuestionArea kQuestionArea{.cleared = {0, 0, 639, 360}};
const addsub::QuestionArea kRaceArea{.cleared = {0, 0, 639, 360}, .outline = {8, 360, 620, 360}};

const addsub::RaceTrack kTrack{
    .post = {560, 404, 562, 364},
    .flag = {562, 366, 574, 378},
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
    .sign_y = 16,
    .minus_width = 12,
    .minus_height = 1,
    .field_offset = 8,
    .digits_only = false,
    .list_clear = {0, 36, 639, 479},
    .seconds_shown = true,
    .praise = Praise::PIPO0,
    .esc_without_best = false,
};

// What a question asks: row 1's ten and some, row 2's ten minus a digit, row 4's split, or one of
// the two methods.
enum class Kind { kTenAnd, kTenMinus, kSplit, kTakeFromTen, kSubtractTwice };

// The passes of a counted loop from 1 to t: it runs once even when t is below 1.
int passes(double t) { return t < 1 ? 1 : static_cast<int>(pk::floor(t)); }

// `mark` at (first + step i, row) for i = 1 to the passes of t (a number typed far too large
// counts marks up to the window's edge, none past it).
void marks_at(double t, int first, int step, int row, const char* mark, int most = kMostTyped) {
  const int n = std::min(passes(t), most);
  for (int i = 1; i <= n && ends_inside_window(first + step * i, mark); ++i)
    print_at(first + step * i, row, mark);
}
// t marks one after another from (column, row).
void marks_from(double t, int column, int row, const char* mark, int most = kMostTyped) {
  locate_cursor(column, row);
  const int n = std::min(passes(t), most);
  for (int i = 1; i <= n && ends_inside_window(column + text_length(mark) * (i - 1), mark); ++i)
    print_text(mark, kSemi);
}

void stars(int count, int first, int row) {
  for (int i = 1; i <= count; ++i) print_at(2 * i + first, row, "★");
}

// Five grey lines each side of the question, from base y down.
void side_stripes(int y) {
  for (int k = 0; k <= 4; ++k) {
    draw_line(at(44, y + 6 * k), at(124, y + 6 * k), 1, kStyleSolid);
    draw_line(at(240 + 3 * y, y + 6 * k), at(440 + 2 * y, y + 6 * k), 1, kStyleSolid);
  }
}

// The open three-point mark under a number that is split.
void split_mark(Point a, Point b, Point c, int colour) { draw_polygon(a, {b, c}, colour); }

class Gen12Run {
 public:
  Gen12Run() : place_(set_place(shared.Selection)), race_(kTrack, sheet_), list_(kChallenge) {
    load_picture_sheet();
  }
  void run();

 private:
  void load_picture_sheet() { addsub::load_picture_sheet(sheet_); }
  bool race() const { return !challenge() && place_.row >= 7; }
  bool challenge() const { return place_.sel == 33; }
  void clear_area(int q) const;
  void choose(int q);
  void method_operands(int q, int modulus, int least_d, int spread_s, int least_s);
  void draw_step(int q, int step);
  void ten_and(int q);
  void ten_minus(int q);
  void split(int q);
  void stars_of_the_question(int q, int first) const;
  void take_from_ten(int q, int step);
  void subtract_twice(int q, int step);
  void field(int column, int row, int right) {
    field_column_ = column;
    field_row_ = row;
    right_ = right;
  }
  Judgement typed_answer(int step) const;
  void marks(double t, int step) const;
  void show_difference() const;

  const SetPlace place_;
  Bitmap sheet_;
  addsub::Race race_;
  addsub::ChallengeList list_;
  int n_ = 0;
  int steps_left_ = 0;
  Kind kind_ = Kind::kTenAnd;
  int a_ = 0;  // row 1's ones
  int m_ = 0;  // minuend, subtrahend, difference
  int s_ = 0;
  int d_ = 0;
  int field_column_ = 0;
  int field_row_ = 0;
  int field_length_ = 1;  // kept from one step to the next, and from question to question
  int right_ = 0;
};

void Gen12Run::clear_area(int q) const {
  clear_question_area(race() ? kRaceArea : kQuestionArea);
  NO0(place_.r, place_.level, q, n_);
}

// The question's kind, at its first step.
void Gen12Run::choose(int q) {
  switch (place_.row) {
    case 1:
      kind_ = Kind::kTenAnd;
      break;
    case 2:
      kind_ = Kind::kTenMinus;
      break;
    case 3:
      kind_ = Kind::kTakeFromTen;
      break;
    case 4:
      kind_ = Kind::kSplit;
      break;
    case 5:
      kind_ = Kind::kSubtractTwice;
      break;
    case 6: {
      const int c = shared.Shuffle3[q % 9 + 1] % 3 + 1;
      kind_ = c == 1 ? Kind::kTakeFromTen : c == 2 ? Kind::kSubtractTwice : Kind::kTenMinus;
      if (kind_ == Kind::kTenMinus) steps_left_ = 1;
      break;
    }
    default: {
      const int j = q % 9 + 1;
      if (j == 1) RND0(10);
      kind_ = shared.Shuffle3[j] % 2 == 0 ? Kind::kTakeFromTen : Kind::kSubtractTwice;
    }
  }
}

// The methods' operands: d from Shuffle1 (k = q, but question 9 draws new orders and takes 1),
// s at random, m = d + s.
void Gen12Run::method_operands(int q, int modulus, int least_d, int spread_s, int least_s) {
  int k = q;
  if (q == 9) {
    RND0(10);
    k = 1;
  }
  d_ = shared.Shuffle1[k] % modulus + least_d;
  s_ = random_below(spread_s) + least_s;
  m_ = d_ + s_;
}

void Gen12Run::draw_step(int q, int step) {
  switch (kind_) {
    case Kind::kTenAnd:
      ten_and(q);
      break;
    case Kind::kTenMinus:
      ten_minus(q);
      break;
    case Kind::kSplit:
      split(q);
      break;
    case Kind::kTakeFromTen:
      take_from_ten(q, step);
      break;
    case Kind::kSubtractTwice:
      subtract_twice(q, step);
  }
}

// Row 1: "1x は 10と" and how many; ten numbered places and 10 + a stars.
void Gen12Run::ten_and(int q) {
  a_ = shared.Shuffle1[q] % table_cell(kSpread, place_.level) + table_cell(kSmallest, place_.level);
  clear_area(q);
  WAKU0(0);
  set_colour(6);
  print_at(10, 2, 10 + a_, "は 10と ");
  set_colour(1);
  for (int i = 1; i <= 10; ++i) {
    print_at(2 * i - 1, 5, i);
    print_at(2 * i, 6, "▽");
  }
  set_colour(6);
  stars(10 + a_, 0, 7);
  field_length_ = 1;
  field(25, 2, a_);
}

// Row 2 (and row 6's third kind): 10 minus a digit, its stars under ten yellow ones.
void Gen12Run::ten_minus(int q) {
  const int r = 1 + shared.Shuffle1[q] % 9;
  s_ = 10 - r;
  clear_area(q);
  if (place_.row == 2) {
    WAKU0(0);
  } else {
    side_stripes(70);
  }
  set_colour(6);
  print_at(10, 2, 10);
  for (int i = 1; i <= 10; ++i) {
    print_at(2 * i + 5, 5, i);
    print_at(2 * i + 6, 6, "★");
  }
  set_colour(2);
  print_at(14, 2, " - ", s_);
  stars(s_, 6, 8);
  set_colour(6);
  print_at(21, 2, " =    ");
  field(26, 2, r);  // in the length the step before left
}

// Row 4: the subtrahend split into the minuend's ones and the rest.
void Gen12Run::split(int q) {
  d_ = shared.Shuffle1[q] % 3 + 7;
  s_ = random_below(3) + 4;
  m_ = d_ + s_;
  stars_of_the_question(q, 1);
  split_mark(at(290, 90), at(306, 74), at(322, 90), 14);
  set_colour(1);
  print_at(2 * m_ - 17, 7, kCountDown);
  print_at(15, 3, m_ - 10, "と");
  marks_from(m_ - 10, 3, 10, "◇");
  field_length_ = 1;
  field(21, 3, 10 - d_);
}

// "m - s" at (10, 1) between the side stripes, and their stars on rows 8 and 9 from column
// 2 + first.
void Gen12Run::stars_of_the_question(int q, int first) const {
  clear_area(q);
  side_stripes(40);
  set_colour(6);
  print_at(10, 1, m_);
  stars(m_, first, 8);
  set_colour(2);
  print_at(14, 1, " - ", s_);
  stars(s_, first, 9);
}

// Take 10 - s from the ten, add the minuend's ones.
void Gen12Run::take_from_ten(int q, int step) {
  if (step == 1) {
    method_operands(q, 4, 6, 4, 5);
    stars_of_the_question(q, 1);
    split_mark(at(176, 90), at(192, 74), at(208, 90), 14);
    set_colour(1);
    for (int i = 1; i <= 10; ++i) print_at(2 * i, 7, i);
    print_at(9, 3, "10と");
    field_length_ = 1;
    field(14, 3, m_ - 10);
  } else if (step == 2) {
    blank_cells(26, 0, 12);
    set_colour(6);
    print_at(9, 4, "10 -", s_, "で");
    field(20, 4, 10 - s_);
  } else {
    blank_cells(26, 0, 12);
    set_colour(2);
    print_at(19, 5, 10 - s_, "と", m_ - 10, "で");
    field(32, 5, d_);
  }
}

// Take the minuend's ones from the subtrahend, then the rest from ten.
void Gen12Run::subtract_twice(int q, int step) {
  if (step == 1) {
    method_operands(q, 3, 7, 3, 4);
    stars_of_the_question(q, 5);
    split_mark(at(160, 90), at(188, 70), at(192, 90), 1);
    set_colour(6);
    print_at(2 * m_ - 13, 7, kCountDown);
    print_at(7, 3, "10と");
    field_length_ = 1;
    field(12, 3, m_ - 10);
  } else if (step == 2) {
    blank_cells(26, 0, 12);
    split_mark(at(300, 90), at(304, 70), at(332, 90), 1);
    set_colour(2);
    print_at(16, 3, m_ - 10, "と");
    marks_from(m_ - 10, 7, 10, "◇");
    field(22, 3, 10 - d_);
  } else {
    blank_cells(26, 0, 12);
    set_colour(7);
    print_at(10, 5, "10 -", 10 - d_, "で");
    field_length_ = 2;
    field(22, 5, d_);
  }
}

Judgement Gen12Run::typed_answer(int step) const {
  double t = to_number(shared.TypedText);
  if (t > kMostTyped) t = kMostTyped;
  if (t != 0) marks(t, step);
  return {t == right_, t, static_cast<double>(right_)};
}

// The marks that count the typed number into the picture, in the answer colour (the ten-minus
// question in colours of its own).
void Gen12Run::marks(double t, int step) const {
  set_colour(shared.AnswerColour);
  switch (kind_) {
    case Kind::kTenAnd:
      marks_at(t, 20, 2, 6, "●");
      break;
    case Kind::kTenMinus:
      set_colour(3 + shared.MissCount);
      marks_at(std::min(t, 10.0), 2 * s_ + 6, 2, 8, "●");
      break;
    case Kind::kSplit:
      marks_from(t, 3 + 2 * (m_ - 10), 10, "↑");
      break;
    case Kind::kTakeFromTen:
      if (step == 1) {
        marks_at(t, 21, 2, 7, "↓");
      } else if (step == 2) {
        marks_at(t, 2 * s_ + 1, 2, 9, "↑");
      } else {
        marks_from(t, 2 * s_ + 3, 9, "●");
        if (t == d_) {
          show_difference();
          blank_cells(26, 0, 12);
        }
      }
      break;
    case Kind::kSubtractTwice:
      if (step == 1) {
        blank_cells(26, 0, 12);
        // From the right of the counted ten leftwards.
        for (int i = 1; i <= std::min(passes(t), 5); ++i) print_at(2 * (m_ - i) - 13, 7, "↓");
      } else if (step == 2) {
        marks_from(t, 7 + 2 * (m_ - 10), 10, "↑");
      } else {
        marks_from(t, 2 * s_ + 7, 9, "●", 11);
        if (t == d_) {
          show_difference();
          blank_cells(26, 0, 14);
        }
      }
  }
}

// " = " and the difference after the question, where the box blanked the rule's end.
void Gen12Run::show_difference() const {
  fill_box(at(360, 40), at(440, 80), 0);
  set_colour(shared.AnswerColour);
  print_at(20, 1, " = ", d_);
}

void Gen12Run::run() {
  int q = 1;
  shared.SessionMode = "";
  field_length_ = 1;
  n_ = table_cell(kCounts, place_.sel);
  int steps = table_cell(kSteps, place_.sel);
  if (challenge()) {
    n_ = kChallengeQuestions;
    shared.RunTimeLimit = 60;
  }
  shared.RunResult = kPassed;
  clear_screen();
  shared.RunStart = timer_seconds();
  if (challenge()) shared.SessionMode = kSessionChallenge;
  RND0(10);
  int race_count = 0;
  std::vector<addsub::Pair> pairs;

  for (;;) {
    if (challenge() && list_.time_up()) return;
    // A failed question or the time limit ends rows 1 to 6; the race runs on.
    T0LMT();
    if (place_.row <= 6 && shared.RunResult == kFailed) return;
    NO0(place_.r, place_.level, q, n_);
    steps_left_ = steps;
    shared.RetryPrompt = 0;
    shared.MissCount = 0;
    blank_cells(20, 0, 20);

    bool failed = false;
    if (challenge()) {
      if (q == 1) pairs = addsub::pairs_of_ten();
      const addsub::Pair& p = pairs[q];
      const addsub::ChallengeQuestion question{
          .first = p.a + p.b, .second = p.b, .minus = true, .right = p.a};
      if (list_.ask(question) == Answer::Escaped) return;
    } else {
      for (int step = 1;; ++step) {
        if (race()) {
          race_.move_step_car(race_count, steps_left_, q, n_);
          if (step == 1 && q == 1) race_.start();
        }
        if (step == 1) choose(q);
        draw_step(q, step);
        const Answer answer = answer_cycle(
            kRetryLimit, to_text(right_),
            [this] { IN0(field_column_, field_row_, field_length_, ""); },
            [this, step] { return typed_answer(step); }, Praise::OK0);
        if (answer == Answer::Escaped) return;
        if (answer == Answer::GivenUp) {
          failed = true;
          break;
        }
        if (--steps_left_ <= 0) break;
      }
      if (!failed) {
        wait_ticks(30);
        if (race()) ++race_count;
      }
    }
    // A race question failed is asked again at the same number.
    if (!(race() && failed)) ++q;
    if (!challenge()) {
      wait_ticks(10);
      blank_cells(30, 0, 10);
    }
    if (race() && race_count < n_) continue;
    if (q <= n_) continue;
    if (challenge()) list_.ran_out();
    return;
  }
}

}  // namespace

void GEN12T() {
  shared.UnitTitle = "    ひきざん (2)";
  shared.MenuLines[1] = "[1] 10  と  □   -------";
  shared.MenuLines[2] = "[2] 10 － ８ ＝  -------";
  shared.MenuLines[3] = "[3] 13 － ８ ＝  -------";
  shared.MenuLines[4] = "[4] 8 は 3 と 5  -------";
  shared.MenuLines[5] = "[5] 11 － ２ ＝  -------";
  shared.MenuLines[6] = "[6] い ろ い ろ  -------";
  shared.MenuLines[7] = "[7] れんしゅう(1) ------";
  shared.MenuLines[8] = "[8] れんしゅう(2) ------";
  shared.ChallengeMark = "33";
  shared.HelpKey = "ひきざん (2)";
}

void GEN12M() {
  Gen12Run run;
  run.run();
}

}  // namespace pk

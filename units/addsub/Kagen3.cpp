// KAGEN3 "たし算とひき算" (addition and subtraction), grade 3.
//
// Four-digit numbers added or subtracted in columns one place at a time, ones first, each place
// shown as counting marks on a panel, with its carry or borrow: [1] addition with the carries
// marked over the digits, [2] and [4] addition, [5] subtraction with the borrows marked, [6] and
// [8] subtraction. Two-digit numbers added ([3]) or subtracted ([7]) mentally, the answer measured
// against coloured bars. Rows 2 and 4, and 6 and 8, differ only in their counts. No challenge set.
//
// Departures from the template:
// - a column question asks as many digits as its result has, one key each (IN0SZ), the misses of
//   all its places counted together; every typed value is drawn into the picture before it is
//   judged (OK0 or NG0);
// - RetryPrompt left as the last unit set it; RND0 (9) is called but its orders are not used;
// - a pause of 10 hundredths after a question, none after one given up.
#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk {

namespace {

const std::string kCounts = " 2 3 4 4 3 3 4 5 3 4 5 6 4 6 810 3 4 4 5 3 4 5 6 3 4 5 6 4 6 810";
constexpr int kRetryLimit = 2;
const std::string kPlaceNames = "一十百千万";
const std::string kCountingDigits = "123456789";

// The digit of place k (1 ones, 2 tens ...) of a whole number.
int digit_of(int v, int k) {
  for (int i = 1; i < k; ++i) v /= 10;
  return v % 10;
}

int digit_count(int v) { return text_length(trim_text(to_text(v))); }

// The counting marks: the letter "o", one cell each.
void marks(int column, int row, int count, int colour) {
  if (count <= 0) return;
  set_colour(colour);
  print_at(column, row, repeat_char(count, "o"));
}

// The first t digits of "123456789" at (column, 7) in the try's colour.
void counting_digits(int column, int t) {
  if (t <= 0) return;
  set_colour(shared.AnswerColour);
  print_at(column, 7, left_text(kCountingDigits, t));
}

class Kagen3Run {
 public:
  Kagen3Run() : place_(set_place(shared.Selection)) {}
  void run();

 private:
  bool adding() const { return place_.row <= 4; }
  bool mental() const { return place_.row == 3 || place_.row == 7; }
  Answer column_question(int q);
  Answer ask_place(int k);
  int carry_panel(int k, int d, int column);
  int borrow_panel(int k, int d, int column);
  Answer mental_question(int q);

  const SetPlace place_;
  int n_ = 0;
  int a_ = 0;
  int b_ = 0;
  int flags_[7] = {};  // adding: the carry into place k; subtracting: place k borrows
};

void Kagen3Run::run() {
  shared.SessionMode = "";
  n_ = table_cell(kCounts, shared.Selection);
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);
  for (int q = 1; q <= n_; ++q) {
    shared.MissCount = 0;
    for (int& f : flags_) f = 0;
    if (run_ends_at_head()) break;
    blank_cells(20, 0, 20);
    const Answer answer = mental() ? mental_question(q) : column_question(q);
    if (answer == Answer::Escaped) break;
    if (answer == Answer::Right) wait_ticks(10);
  }
  set_colour(7);
}

Answer Kagen3Run::column_question(int q) {
  blank_corners(0, 0, 639, 479);
  NO0(place_.r, place_.level, q, n_);
  a_ = random_below(9000) + 1000;
  b_ = random_below(9000) + 1000;
  if (!adding() && a_ < b_) std::swap(a_, b_);
  const int r = adding() ? a_ + b_ : a_ - b_;
  set_colour(6);
  print_at(3, 3, to_full_width(trim_text(to_text(a_))));
  set_colour(4);
  print_at(3, 5, to_full_width(trim_text(to_text(b_))));
  print_at(1, 5, adding() ? "＋" : "－");
  draw_line(at(16, 216), at(180, 216), 15, kStyleSolid);
  const int places = digit_count(r);
  for (int k = 1; k <= places; ++k) {
    if (k > 1) blank_cells(20, 0, 20);
    const Answer answer = ask_place(k);
    if (answer != Answer::Right) return answer;
  }
  return Answer::Right;
}

// Adding, place k: the carry out of it (its return), the carry into it marked over the digits
// in row 1, and the panel of counting marks with the result's digit measured off.
int Kagen3Run::carry_panel(int k, int d, int column) {
  const int ak = digit_of(a_, k);
  const int bk = digit_of(b_, k);
  const int c = ak + bk + flags_[k] > 9 ? 1 : 0;
  flags_[k + 1] = c;
  if (place_.row == 1 && k >= 2 && flags_[k] == 1) {
    set_colour(7);
    print_at(column, 2, "1");
  }
  filled_box(198, 40, 410, 264, 2);
  if (k < 5) {
    marks(15, 3, ak, 6);
    marks(15 + ak, 5, bk, 4);
    if (flags_[k] == 1) marks(15 + ak + bk, 2, 1, 7);
  }
  draw_line(at(236, 76), step(0, 212), 15, kStyleDotted);
  draw_line(at(243 + 16 * d + 160 * c, 76), step(0, 212), 15, kStyleDotted);
  draw_line(at(236, 216), step(16 * d + 160 * c + 8, 0), 15, kStyleSolid);
  return c;
}

// Subtracting, place k: whether place k - 1 borrowed (its return) and whether place k borrows,
// the borrow marked under the digits in row 5, and the panel of counting marks, a borrowed ten
// first, with the result's digit measured off.
int Kagen3Run::borrow_panel(int k, int d, int column) {
  const int ak = digit_of(a_, k);
  const int bk = digit_of(b_, k);
  const int e = flags_[k - 1];
  flags_[k] = ak - bk - e < 0 ? 1 : 0;
  if (place_.row == 5 && k >= 2 && e == 1) {
    set_colour(7);
    print_at(column, 4, "1");
  }
  filled_box(211, 35, 389, 285, 1);
  int from = 15;
  if (flags_[k] == 1) {
    set_colour(14);  // reversed yellow
    print_at(15, 3, "   １０　 ");
    from = 25;
  }
  marks(from, 3, ak, 6);
  marks(15, 5, bk, 4);
  if (e == 1) marks(15 + bk, 4, 1, 7);
  draw_line(at(240 + 16 * (bk + e), 66), step(0, 212), 15, kStyleDotted);
  draw_line(at(240 + 16 * (bk + e + d), 66), step(0, 212), 15, kStyleDotted);
  draw_line(at(240, 210), at(536, 210), 15, kStyleSolid);
  return e;
}

Answer Kagen3Run::ask_place(int k) {
  const int r = adding() ? a_ + b_ : a_ - b_;
  blank_cells(1, 1, 10);
  set_colour(7);
  print_text("[", substring(kPlaceNames, 2 * k - 1, 2), "の位は]", kSemi);
  const int d = digit_of(r, k);
  const int bk = digit_of(b_, k);
  const int column = 11 - 2 * k;  // the place's column of the numbers
  int c = 0;                      // adding: the carry out of place k
  int e = 0;                      // subtracting: 1 when place k - 1 borrowed
  if (adding()) {
    c = carry_panel(k, d, column);
  } else {
    e = borrow_panel(k, d, column);
  }
  return answer_cycle(
      kRetryLimit, to_text(d), [column] { IN0SZ(column, 7, ""); },
      [&] {
        const Judgement j = judge_number(d);
        const int t = static_cast<int>(j.given);
        if (!adding()) {
          counting_digits(15 + bk + e, t);
        } else if (c == 1) {
          filled_box(238, 231, 162, 33, 11);
          set_colour(1);
          print_at(15, 7, "   １０　  ");
          counting_digits(25, t);
        } else {
          counting_digits(15, t);
        }
        return j;
      });
}

Answer Kagen3Run::mental_question(int q) {
  seed_random(timer_seconds());
  blank_corners(0, 0, 639, 479);
  NO0(place_.r, place_.level, q, n_);
  WAKU0(20);
  set_colour(7);
  print_at(5, 2, "あん算で計算すると");
  a_ = random_below(90) + 10;
  b_ = random_below(88) + 10;
  if (!adding() && a_ < b_) std::swap(a_, b_);
  const int right = adding() ? a_ + b_ : a_ - b_;
  locate_cursor(3, 5);
  set_colour(6);
  print_text(to_full_width(to_text(a_)), kSemi);
  set_colour(7);
  print_text(adding() ? "＋" : "－", kSemi);
  set_colour(4);
  print_text(to_full_width(trim_text(to_text(b_))), kSemi);
  set_colour(7);
  print_text("＝", kSemi);
  if (adding()) {
    filled_box(27, 297, 3 * a_, 33, 13);
    filled_box(27 + 3 * a_, 297, 3 * b_, 33, 9);
  } else {
    filled_box(61, 296, 5 * a_, 20, 13);
    filled_box(61, 336, 5 * b_, 20, 9);
  }
  return answer_cycle(
      kRetryLimit, to_text(right), [] { IN0G(22, 5, 3, "", "押上"); },
      [&] {
        const Judgement j = judge_number(right);
        const double t = j.given;
        if (adding()) {
          outline_box(26, 296, 3 * t + 2, 35, 0);
          outline_box(26, 296, 3 * t + 2, 35, attempt_colour(), kStyleDotted);
        } else {
          outline_box(62 + 5 * b_, 336, 5 * t - 1, 20, attempt_colour());
          TIMER0(2);
        }
        return j;
      });
}

}  // namespace

void KAGEN3T() {
  shared.UnitTitle = "   たし算とひき算";
  shared.MenuLines[1] = "[1] たし算(ひっ算)1 ----";
  shared.MenuLines[2] = "[2] たし算(ひっ算)2 ----";
  shared.MenuLines[3] = "[3] たし算(あん算) -----";
  shared.MenuLines[4] = "[4] たし算(練  習) -----";
  shared.MenuLines[5] = "[5] ひき算(ひっ算)1 ----";
  shared.MenuLines[6] = "[6] ひき算(ひっ算)2 ----";
  shared.MenuLines[7] = "[7] ひき算(あん算) -----";
  shared.MenuLines[8] = "[8] ひき算(練  習) -----";
  shared.ChallengeMark = "";
  shared.HelpKey = "たし算とひき算";
}

void KAGEN3M() {
  Kagen3Run run;
  run.run();
}

}  // namespace pk

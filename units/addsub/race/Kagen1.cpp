// KAGEN1 "たしざんとひきざん", grade 1: sums and differences of tens and ones (20 + 30, 23 + 6,
// 38 - 5 ...), shown as blocks (ten-sticks of ten squares and loose squares) and on a number line
// on which each typed answer is drawn as a bar.
//
// Rows: [1] to [4] additions of the types A to G (and their mix), [5] and [6] subtractions of the
// types H to J (and their mix); [7] and [8] the race (race.h) with the full mix; set 33 the
// challenge (race.h) with the full mix. Question q takes index q MOD 9 + 1 of the orders.
//
// Departures from the template:
// - a right answer chimes with PIPO0 (PI0 in the challenge); after each question a pause of 0.3 s
//   and the message area blanked (not in the challenge);
// - a learner's challenge that sets no new best ends with EndStatus "esc", which counts as a run
//   broken off;
// - the race goes on after a failed question and after the time limit; only its 120 seconds
//   (SEC0) or its count of right answers end it;
// - the challenge ends as at its minute when its 99 questions are done.
#include <string>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/addsub/race/kagen1_questions.h"
#include "units/addsub/race/race.h"

namespace pk {

namespace addsub {

namespace {

Kagen1Question type_a(const Orders& s) {
  const int sum = s.s1 % 7 + 2;
  const int f = s.s2 % (sum - 1) + 1;
  return {10 * f, 10 * (sum - f), false};
}
Kagen1Question type_d(const Orders& s, int n) {
  const int e = s.s2 % (n / 10 - 1) + 1;
  return {n - 10 * e, 10 * e, false};
}

}  // namespace

Kagen1Question kagen1_type(char type, const Orders& s) {
  switch (type) {
    case 'A':
      return type_a(s);
    case 'B':
      return {10 * (s.s2 % 8 + 2), s.s3, false};
    case 'C':
      return {s.s2, 9 * (s.s3 % 8 + 2), false};
    case 'D':
      return type_d(s, random_below(80) + 20);
    case 'E': {
      seed_random(timer_seconds());
      const int n = random_below(80) + 20;
      const int a = 10 * (s.s2 % (n / 10 - 1) + 1);
      return {a, n - a, false};
    }
    case 'F': {
      const int c = s.s1 % 8 + 2;
      const int b = s.s2 % (c - 1) + 1;
      return {9 * s.s2 + c - b, b, false};
    }
    case 'G': {
      const int c = s.s1 % 8 + 2;
      const int a = s.s2 % (c - 1) + 1;
      return {a, 10 * s.s2 + c - a, false};
    }
    case 'H': {
      const Kagen1Question q = type_a(s);
      return {q.first + q.second, q.first, true};
    }
    case 'I': {
      const Kagen1Question q = type_d(s, random_below(80) + 20);
      return {q.first + q.second, q.second, true};
    }
    default: {  // 'J'
      const int d = s.s1 % 8 + 1;
      const int w = s.s2 % (10 - d);
      return {w + d + 10 * s.s3, d, true};
    }
  }
}

char kagen1_mix(Mix mix) {
  // The full and the addition mix: t = 1 to 26 (1 to 14); the subtraction mix t = 1 to 6.
  const char* const kFull = "AABBCCDDEEFFGGHHIIJJHHIIJJ";
  const char* const kSubtraction = "HHIIJJ";
  seed_random(timer_seconds());
  switch (mix) {
    case Mix::kFull:
      return kFull[random_below(26)];
    case Mix::kAddition:
      return kFull[random_below(14)];
    default:
      return kSubtraction[random_below(6)];
  }
}

char kagen1_set_type(int selection) {
  // Sets 1 and 2 ask A, 3 and 4 B ... 21 and 22 J; the mixes are asked by '+', '-' and '*'.
  const char* const kBySet = "AABBCCDDEEFFGG++HHIIJJ--";
  return selection <= 24 ? kBySet[selection - 1] : '*';
}

}  // namespace addsub

namespace {

using addsub::Kagen1Question;
using addsub::Mix;

const std::string kCounts = " 7 8 7 8 7 8 7 8 7 8 7 8 6 7 8 8 6 7 8 8 6 7 8 8 7 8 81011121314";
constexpr int kChallengeQuestions = 99;
constexpr int kRetryLimit = 2;
constexpr int kUnit = 6;  // pixels a unit on the number line and for the bars

const addsub::QuestionArea kWholeScreen{.cleared = {0, 0, 639, 479}};
const addsub::QuestionArea kRaceArea{.cleared = {0, 0, 639, 340}, .outline = {8, 339, 630, 339}};

const addsub::RaceTrack kTrack{
    .post = {560, 400, 562, 350},
    .flag = {562, 352, 574, 364},
    .car_at_start = true,
    .car_x0 = 40,
    .car_run = 480,
    .car_y = 340,
    .car_piece = 33,
    .car_size = 66,
    .car_strip = {10, 340, addsub::kCarToLeft, 405},
};

const addsub::ChallengeLine kChallenge{
    .tmpl = "## ##=",
    .sign_x = 36,
    .sign_y = 17,
    .minus_width = 12,
    .minus_height = 0,
    .field_offset = 6,
    .digits_only = false,
    .list_clear = {0, 34, 639, 479},
    .seconds_shown = false,
    .praise = Praise::PI0,
    .esc_without_best = true,
};

// A unit square of a block picture: 12 x 20, its bottom left corner at (x, y).
void unit_square(double x, double y) { filled_box(x, y - 20, 12, 20, 13); }

// The left edge of ten-stick i (from 1) of a picture at offset o.
double stick_x(int i, double o) { return 52 * i + o - 36; }

// Where the loose square j (from 1) of a picture with `tens` sticks stands: bottom left corner.
Point loose_square(int tens, double o, int j) {
  const double last = tens > 0 ? stick_x(tens, o) : o - 40;
  return j <= 5 ? at(last + 60, 352 - 32 * j) : at(last + 78, 352 - 32 * (j - 5));
}

// The block picture of v at x offset o.
void blocks(int v, double o) {
  const int tens = v / 10, ones = v % 10;
  for (int i = 1; i <= tens; ++i) {
    const double x = stick_x(i, o);
    edged_box(x, 160, 42, 174, 1, 0);
    for (int c = 0; c <= 1; ++c)
      for (int r = 1; r <= 5; ++r) unit_square(x + 6 + 18 * c, 160 + 32 * r);
  }
  if (ones == 0) return;
  const Point first = loose_square(tens, o, 1);
  outline_box(first.x - 6, 160, 42, 174, 1);
  for (int j = 1; j <= ones; ++j) {
    const Point p = loose_square(tens, o, j);
    unit_square(p.x, p.y);
  }
}

// The scale from 0 at x 10 to 100 at x 610: small ticks every 2, large ones every 10.
void number_line() {
  for (int i = 0; i <= 50; ++i) fill_box(at(10 + 12 * i, 374), at(10 + 12 * i, 377), 14);
  for (int i = 0; i <= 10; ++i) fill_box(at(10 + 60 * i, 372), at(11 + 60 * i, 377), 12);
}

class Kagen1Run {
 public:
  Kagen1Run() : place_(set_place(shared.Selection)), race_(kTrack, sheet_), list_(kChallenge) {
    addsub::load_picture_sheet(sheet_);
  }
  void run();

 private:
  bool challenge() const { return place_.sel == 33; }
  bool race() const { return !challenge() && place_.row >= 7; }
  Kagen1Question draw_question(int k) const;
  void screen(int q) const;
  void addition(int q, int a, int b) const;
  void subtraction(int q, int m, int d) const;
  Judgement typed_answer() const;
  Answer ask(int q);

  const SetPlace place_;
  Bitmap sheet_;
  addsub::Race race_;
  addsub::ChallengeList list_;
  int n_ = 0;
  Kagen1Question question_;
};

// The type of the set (or of its mix) and its operands from index k of the orders.
Kagen1Question Kagen1Run::draw_question(int k) const {
  char type = addsub::kagen1_set_type(place_.sel);
  if (type == '+') type = addsub::kagen1_mix(Mix::kAddition);
  if (type == '-') type = addsub::kagen1_mix(Mix::kSubtraction);
  if (type == '*') type = addsub::kagen1_mix(Mix::kFull);
  return addsub::kagen1_type(type, {shared.Shuffle1[k], shared.Shuffle2[k], shared.Shuffle3[k]});
}

void Kagen1Run::screen(int q) const {
  clear_question_area(race() ? kRaceArea : kWholeScreen);
  NO0(place_.r, place_.level, q, n_);
  WAKU0(30);
}

// The two addends as blocks with a plus between them, end to end on the number line.
void Kagen1Run::addition(int q, int a, int b) const {
  screen(q);
  locate_cursor(6, 2);
  print_using("## ＋ ##  ＝", a, b, kSemi);
  blocks(a, 0);
  PI0();
  wait_ticks(20);
  const double p = 20 + 52 * (a / 10) + (a % 10 != 0 ? 56 : 0);
  draw_line(at(p, 260), at(p + 12, 260), 14, kStyleSolid);
  draw_line(at(p + 6, 254), at(p + 6, 266), 14, kStyleSolid);
  blocks(b, p + 12);
  if (place_.row <= 4) {
    number_line();
    draw_box(at(10, 388), at(10 + kUnit * a, 420), 14, kStyleSolid);
    draw_box(at(10 + kUnit * a, 420), at(10 + kUnit * (a + b), 388), 14, kStyleSolid);
  }
}

// The minuend as blocks, the subtrahend's sticks and squares taken away one by one with a click
// each (dotted outlines in their places).
void Kagen1Run::subtraction(int q, int m, int d) const {
  screen(q);
  locate_cursor(6, 2);
  print_using("## － ##  ＝", m, d, kSemi);
  blocks(m, 0);
  wait_ticks(10);
  for (int i = 1; i <= d / 10; ++i) {
    const double x = stick_x(i, 0);
    edged_box(x, 160, 42, 174, 1, 0);
    for (int c = 0; c <= 1; ++c)
      for (int r = 1; r <= 5; ++r)
        outline_box(x + 6 + 18 * c, 160 + 32 * r - 22, 12, 22, 12, kStyleDotted);
    PI0();
  }
  if (d % 10 != 0) {
    for (int j = m % 10; j >= m % 10 - d % 10 + 1; --j) {
      const Point p = loose_square(m / 10, 0, j);
      filled_box(p.x, p.y - 22, 12, 22, 0);
      outline_box(p.x, p.y - 20, 12, 20, 12, kStyleDotted);
      PI0();
    }
  }
  if (place_.row <= 6) {
    number_line();
    draw_box(at(10, 388), at(10 + kUnit * m, 420), 14, kStyleSolid);
    draw_box(at(10, 388), at(10 + kUnit * d, 420), 14, kStyleDotted);
  }
}

// The typed number as a bar over the number line (rows 1 to 6), each try 10 pixels lower.
Judgement Kagen1Run::typed_answer() const {
  const double n = to_number(shared.TypedText);
  if (place_.row <= 6) {
    const double x = place_.row <= 4 ? 10 : 10 + kUnit * question_.second;
    const double y = 390 + 10 * shared.MissCount;
    fill_box(at(x, y), at(x + kUnit * n, y + 8), attempt_colour());
  }
  return {n == question_.right(), n, static_cast<double>(question_.right())};
}

// Question q asked: in the challenge's list, else on the screen with its picture (the race's
// track started at the first).
Answer Kagen1Run::ask(int q) {
  if (challenge()) {
    return list_.ask({.first = question_.first,
                      .second = question_.second,
                      .minus = question_.minus,
                      .right = question_.right()});
  }
  if (race() && q == 1) race_.start();
  if (question_.minus) {
    subtraction(q, question_.first, question_.second);
  } else {
    addition(q, question_.first, question_.second);
  }
  return answer_cycle(
      kRetryLimit, to_text(question_.right()), [] { IN0(20, 2, 2, ""); },
      [this] { return typed_answer(); }, Praise::PIPO0);
}

void Kagen1Run::run() {
  shared.SessionMode = "";
  int q = 1;
  n_ = table_cell(kCounts, place_.sel);
  if (challenge()) {
    n_ = kChallengeQuestions;
    shared.RunTimeLimit = 60;
  }
  RND0(9);
  clear_screen();
  shared.RunStart = timer_seconds();
  int right = 0;

  for (;;) {
    if (challenge() && list_.time_up()) return;
    // A failed question or the time limit ends rows 1 to 6; the race runs on to its 120 seconds.
    T0LMT();
    if (place_.row <= 6 && shared.RunResult == kFailed) return;
    if (shared.SessionMode == kSessionOver) return;
    NO0(place_.r, place_.level, q, n_);
    shared.RetryPrompt = 0;
    shared.MissCount = 0;
    if (challenge()) shared.SessionMode = kSessionChallenge;
    const int k = q % 9 + 1;
    if (k == 1) RND0(9);
    question_ = draw_question(k);

    const Answer answer = ask(q);
    if (answer == Answer::Escaped) return;
    if (answer == Answer::Right && race()) {
      ++right;
      race_.move_car(static_cast<double>(right) / n_, q, n_);
    }

    ++q;
    if (!challenge()) {
      wait_ticks(30);
      blank_cells(30, 0, 10);
    }
    if (race() && right < n_) continue;
    if (q <= n_) continue;
    if (challenge()) list_.ran_out();
    return;
  }
}

}  // namespace

void KAGEN1T() {
  shared.UnitTitle = " たしざんとひきざん";
  shared.MenuLines[1] = "[1] 20+30, 20+5  -------";
  shared.MenuLines[2] = "[2] 4+30 ,18+20  -------";
  shared.MenuLines[3] = "[3] 40+35, 23+6  -------";
  shared.MenuLines[4] = "[4] 5+42,たしざん ------";
  shared.MenuLines[5] = "[5] 50-40, 25-20  ------";
  shared.MenuLines[6] = "[6] 38-5,ひきざん ------";
  shared.MenuLines[7] = "[7] れんしゅう(1) ------";
  shared.MenuLines[8] = "[8] れんしゅう(2) ------";
  shared.ChallengeMark = "33";
  shared.HelpKey = "たしざんとひきざん";
}

void KAGEN1M() {
  Kagen1Run run;
  run.run();
}

}  // namespace pk

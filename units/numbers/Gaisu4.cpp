// GAISU4 "が い 数 (4年生)": rounding and estimation, grade 4.
//
// Rows: 1 rounding half up at a place (四捨五入); 2 the approximate number to a place; 3 the
// range of whole numbers whose nearest hundred (or thousand) is a given number, marked on a
// number line (two steps); 4 approximate numbers drawn into a bar graph; 5 cutting off and 6
// raising at a place; 7 and 8 estimating a sum and a difference by rounding each amount first
// (three steps). Every number is a fresh digit string drawn after reseeding with the clock; the
// place (十, 百, 千 or 万) comes from Shuffle3, which keeps what the picker made of it.
//
// Departures from the template:
// - answers are compared after floor (3350.9 is right where 3350 is expected); a miss has the
//   unit's own routine (BU0, then "大きい" or "小さい" whatever RetryPrompt holds); NG0 is not
//   used;
// - rows 2, 4, 5 and 6 draw over the first question's screen: the summary lines of rows 2, 5 and
//   6 and the graph of row 4 stay for the whole set;
// - 10 ticks after each question's last answer, then TIMER0(3) between questions; the run ends in
//   text colour 7 on background 0.
//
// Row 4's bars are drawn whatever the typed value; the painter clips what falls outside the
// window.
#include <cmath>
#include <functional>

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
#include "units/numbers/large_numbers.h"

namespace pk {

namespace {

using namespace numbers;

const std::string kCounts = " 3 4 5 6 5 5 6 6 4 5 4 5 4 4 5 5 3 3 4 5 3 3 4 5 2 3 4 5 2 3 4 5";

// The place of value: its word and its unit, by the picker's index 1 to 4.
struct Place {
  int index = 1;
  std::string word;
  double u = 10;
};
Place place_of(int index) {
  static const char* const kWords[5] = {"", "十", "百", "千", "万"};
  return {index, kWords[index], power(10, index)};
}

double nearest(double x, double u) { return floor((x + u / 2) / u) * u; }
double half_up(double x, double u) { return floor((x + 5 * u) / (10 * u)) * 10 * u; }
double cut_off(double x, double u) { return floor(x / (10 * u)) * 10 * u; }
double raised(double x, double u) { return (floor(x / (10 * u)) + 1) * 10 * u; }

// The first d digits of a digit string drawn after mixing the clock into the generator.
std::string fresh_digits(int d) {
  seed_random(timer_seconds());
  return digit_string().substr(0, d);
}

struct Step {
  double x = 0;  // the expected answer
  int column = 0;
  int row = 0;
  int length = 0;
  bool full_width = false;  // IN0Z
  std::string unit{};
  std::function<void(double)> mark = [](double) {};  // draws the typed value
};

struct Question {
  SetPlace place;
  int q = 1;
  int n = 0;
  Place at;                    // the place of value
  double N = 0;                // the number
  double R = 0;                // row 3
  std::string a_text, b_text;  // rows 7 and 8: the two amounts
  double a1 = 0, b1 = 0;       // and their rounded values
  void header() const { NO0(place.r, place.level, q, n); }
  // Shuffle3(q) = (Shuffle3(q) MOD 4) + 1, written back: the place of the question.
  void pick_place() {
    auto& s3 = shared.Shuffle3[q];
    s3 = static_cast<int16_t>(s3 % 4 + 1);
    at = place_of(s3);
  }
};

void frames() {
  outline_box(8, 80, 272, 70, 14);
  outline_box(8, 150, 272, 70, 14);
}

Step round_half_up(Question& qn) {
  blank_corners(0, 0, 639, 479);
  qn.pick_place();
  const std::string digits = fresh_digits(6);
  qn.N = to_number(digits);
  qn.header();
  set_colour(7);
  print_at(3, 1, qn.at.word + "の位で四捨五入すると");
  set_colour(6);
  print_at(3, 3, to_full_width(digits));
  frames();
  return {.x = half_up(qn.N, qn.at.u), .column = 3, .row = 5, .length = 7, .full_width = true};
}

// Rows 2, 5 and 6: the same screen, another rule.
Step round_at(Question& qn) {
  const int row = qn.place.row;
  if (qn.q == 1) blank_corners(0, 0, 639, 479);
  qn.pick_place();
  const std::string digits = fresh_digits(6);
  qn.N = to_number(digits);
  qn.header();
  static const char* const kQuestions[3] = {"の位までのがい数は ？", "の位を切り捨てると ",
                                            "の位を切り上げると "};
  set_colour(7);
  blank_cells(3, 1, 2);
  print_text(qn.at.word + kQuestions[row == 2 ? 0 : row - 4], kSemi);
  set_colour(6);
  blank_cells(3, 3, 12);
  print_text(to_full_width(digits), kSemi);
  frames();
  const double u = qn.at.u;
  const double x = row == 2 ? nearest(qn.N, u) : row == 5 ? cut_off(qn.N, u) : raised(qn.N, u);
  return {.x = x, .column = 3, .row = 5, .length = 7, .full_width = true};
}

// Row 3: the bounds of the range, marked with an arrow under the number line.
Step range_bounds(Question& qn, int part) {
  const bool hundreds = qn.place.level <= 2;
  const double U = hundreds ? 100 : 1000;
  const double w = hundreds ? 10 : 100;  // one small tick
  const double R = qn.R;
  const auto marker = [w, &qn](double v) {
    const double d = 16 * (v - qn.R) / w;
    double tip = 288 + d;
    if (d < -80) tip = 108;
    if (d > 80) tip = 488;
    const int colour = shared.MissCount == 0 ? 11 : shared.MissCount == 1 ? 13 : 5;
    draw_polygon(at(tip, 282), {step(8, 8), step(-8, -8), step(-8, 8), step(8, -8), step(0, 20)},
                 colour);
  };
  if (part == 2) {
    set_colour(7);
    print_at(25, 10, "まで");
    return {.x = R + U / 2 - 1, .column = 20, .row = 10, .length = 5, .mark = marker};
  }
  blank_corners(0, 0, 639, 479);
  qn.N = to_number(fresh_digits(4));
  qn.header();
  for (int i = 1; i <= 19; ++i) draw_line(at(128 + 16 * i, 214), step(0, -6), 3);
  for (int i = 1; i <= 3; ++i) draw_line(at(128 + 80 * i, 214), step(0, -12), 3);
  filled_box(128, 214, 320, 4, 3);
  set_colour(6);
  print_at(17, 5, "↓");
  draw_polygon(at(208, 226), {at(208, 256), at(334, 256), at(364, 226)}, 14);
  set_colour(7);
  print_at(8, 1, std::string(hundreds ? "十" : "百") + "の位を四捨五入して");
  qn.R = nearest(qn.N, U);
  set_colour(6);
  locate_cursor(6, 2);
  print_text(qn.R, "になる整数は ?", kSemi);
  locate_cursor(15, 4);
  print_text(qn.R, kSemi);
  set_colour(7);
  print_at(13, 10, "から");
  return {.x = qn.R - U / 2, .column = 8, .row = 10, .length = 5, .mark = marker};
}

// Row 4: one bar of the graph per question.
Step bar_graph(Question& qn) {
  const int q = qn.q;
  if (q == 1) {
    blank_corners(0, 0, 639, 479);
    qn.pick_place();
    for (int i = 1; i <= 5; ++i) outline_box(320 + 48 * i, 80, 48, 300, 14);
    for (int i = 1; i <= 9; ++i) draw_line(at(368, 80 + 30 * i), step(240, 0), 14);
  }
  const std::string digits = fresh_digits(qn.at.index + 2);
  qn.N = to_number(digits);
  qn.header();
  set_colour(7);
  print_at(3, 1, qn.at.word + "の位までの概数は ？");
  set_colour(6);
  const std::string letter = char_from_code(64 + q);
  print_at(0, 1 + 2 * q, letter + "  " + digits);
  print_at(21 + 3 * q, 12, letter);
  outline_box(22, 19 + 66 * q, 144, 60, 14);
  outline_box(160, 19 + 66 * q, 144, 60, 14);
  const double u = qn.at.u;
  return {
      .x = nearest(qn.N, u), .column = 12, .row = 1 + 2 * q, .length = 6, .mark = [q, u](double v) {
        const int colour = shared.MissCount == 0 ? 11 : shared.MissCount == 1 ? 13 : 5;
        fill_box(at(328 + 48 * q + 6 * shared.MissCount, 380), at(360 + 48 * q, 380 - 3 * v / u), 0,
                 colour);
      }};
}

// Rows 7 and 8: round each amount, then add them or take the difference.
Step estimate(Question& qn, int part) {
  const bool sum = qn.place.row == 7;
  const std::string yen = sum ? "人? →" : "円? →";
  const int lengths[2][4] = {{0, 5, 5, 7}, {0, 6, 6, 5}};
  const int length = lengths[sum ? 0 : 1][part];
  const std::string unit = sum ? "人" : " 円 ";
  if (part == 1) {
    blank_corners(0, 0, 639, 479);
    qn.pick_place();
    const int k = qn.at.index;
    const std::string S = fresh_digits(9);
    set_colour(1);
    print_at(1, 1, std::string(38, '='));
    print_at(1, 3, std::string(38, '='));
    qn.header();
    int a = 0, b = 0;
    if (sum) {
      a = shared.Shuffle2[qn.q] % 8 + 1;
      b = shared.Shuffle1[qn.q] % 8 + 1;
    } else {
      a = shared.Shuffle2[qn.q] % 9 + 1;
      b = shared.Shuffle1[qn.q] % 9 + 1;
      if (std::abs(a - b) <= 1) a = a + b > 9 ? a - 3 : a + 3;
    }
    qn.a_text = to_text(a) + S.substr(0, k);
    qn.b_text = to_text(b) + S.substr(9 - k);
    locate_cursor(1, 2);
    set_colour(6);
    print_text(qn.a_text, sum ? "人と" : "円と", qn.b_text, sum ? "人を" : "円の", kSemi);
    set_colour(7);
    print_text(sum ? "合わせると 約" : "ちがいは　約", qn.at.word, sum ? "人?" : "円?", kSemi);
    set_colour(6);
    print_at(1, 4, qn.a_text + "は約何" + qn.at.word + yen);
    qn.a1 = nearest(to_number(qn.a_text), qn.at.u);
    return {.x = qn.a1, .column = 22, .row = 4, .length = length, .unit = unit};
  }
  if (part == 2) {
    set_colour(6);
    print_at(1, 6, qn.b_text + "は約何" + qn.at.word + yen);
    qn.b1 = nearest(to_number(qn.b_text), qn.at.u);
    return {.x = qn.b1, .column = 22, .row = 6, .length = length, .unit = unit};
  }
  set_colour(6);
  print_at(4, 8, sum ? "合わせると   →" : "ちがいは    →");
  draw_line(at(20, 250), step(440, 0), 14);
  return {.x = sum ? qn.a1 + qn.b1 : absolute(qn.a1 - qn.b1),
          .column = 22,
          .row = 8,
          .length = length,
          .unit = unit};
}

Step draw_step(Question& qn, int part) {
  switch (qn.place.row) {
    case 1:
      return round_half_up(qn);
    case 3:
      return range_bounds(qn, part);
    case 4:
      return bar_graph(qn);
    case 7:
    case 8:
      return estimate(qn, part);
    default:
      return round_at(qn);
  }
}

int steps_of(int row) { return row == 3 ? 2 : (row == 7 || row == 8) ? 3 : 1; }

}  // namespace

void GAISU4T() {
  shared.UnitTitle = "   が い 数 (4年生)";
  shared.MenuLines[1] = "[1] 四 捨 五 入 --------";
  shared.MenuLines[2] = "[2] が い 数 は --------";
  shared.MenuLines[3] = "[3] □から□まで -------";
  shared.MenuLines[4] = "[4] ぼ う グラフ -------";
  shared.MenuLines[5] = "[5] 切 り す て --------";
  shared.MenuLines[6] = "[6] 切 り 上 げ --------";
  shared.MenuLines[7] = "[7] が い 算 (1) -------";
  shared.MenuLines[8] = "[8] が い 算 (2) -------";
  shared.ChallengeMark = "";
  shared.HelpKey = "が い 数 (4年生)";
}

void GAISU4M() {
  shared.SessionMode = "";
  Question qn;
  qn.n = table_cell(kCounts, shared.Selection);
  qn.place = set_place(shared.Selection);
  const int row = qn.place.row;
  shared.RunStart = timer_seconds();
  RND0(9);
  clear_screen();
  for (int q = 1; q <= qn.n; ++q) {
    shared.MissCount = 0;
    if (run_ends_at_head()) break;
    qn.q = q;
    Answer a = Answer::Right;
    double last_x = 0;
    for (int part = 1; part <= steps_of(row) && a == Answer::Right; ++part) {
      blank_cells(20, 0, 20);
      const Step s = draw_step(qn, part);
      last_x = s.x;
      Tries tries;
      tries.answer_text = to_text(s.x);
      tries.field = [&s] {
        if (s.full_width) {
          IN0Z(s.column, s.row, s.length, s.unit);
        } else {
          IN0(s.column, s.row, s.length, s.unit);
        }
      };
      tries.after_input = [&s] { s.mark(to_number(shared.TypedText)); };
      tries.right = [&s] { return floor(to_number(shared.TypedText)) == floor(s.x); };
      tries.miss_word = [&s] {
        return std::string(to_number(shared.TypedText) > s.x ? "大きい" : "小さい");
      };
      a = answer_tries(tries);
    }
    if (a == Answer::Escaped) break;
    if (a == Answer::Right) {
      if (row == 2 || row == 5 || row == 6) {
        set_colour(1);
        locate_cursor(21, 2 * q);
        print_using("####### → #######", qn.N, last_x, kSemi);
      }
      wait_ticks(10);
    }
    TIMER0(3);
    blank_cells(30, 0, 16);
  }
  set_colour(7, 0);
}

}  // namespace pk

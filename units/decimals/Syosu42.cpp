// SYOSU42 "小    数　　(2)": hundredths and thousandths.
//
// Rows (levels 1 to 4 growing; the numbers come from RND0's orders at each question):
// 1 0.01 and 0.001 as units: 0.01 taken 1 to 9 times, 10 to 99 times, 100 to 999 times; 0.001
//   taken 1 to 999 times;
// 2 the digit of a place: of the tenths or hundredths of a.bc; of the hundredths or thousandths
//   of a.bcd; of any place of a.bcd; of any place of ab.cde;
// 3 how a decimal is made: ones, tenths and hundredths; ones and hundredths (a zero between);
//   ones and thousandths; hundredths and thousandths;
// 4 the number line in hundredths (0 to 0.1; between two tenths such as 1.2 and 1.3), in
//   thousandths (0 to 0.01; between two hundredths such as 2.34 and 2.35);
// 5 comparing: 0.ab and 0.ba; a tenth against hundredths (0.4 and 0.38); thousandths against
//   hundredths (0.125 and 0.13); numbers that differ in their last place (1.2 and 1.19);
// 6 adding: hundredths below 1; ones and hundredths; a tenth and hundredths (2.5 + 1.36);
//   thousandths;
// 7 subtracting: hundredths; ones and hundredths; a whole number minus hundredths; hundredths
//   minus thousandths;
// 8 measures as decimals: cm as m; m and cm as m; g as kg; km as m.
//
// Departures from the template:
// - answers are decimals compared exactly (units/decimals/decimal.h); a text that is no decimal
//   (a second point) reopens the field and costs no miss;
// - rows 2 and 5 answer a miss with "もういちど".
#include <utility>
#include <vector>

#include "drill_common/pkw.h"
#include "state/shared_state.h"
#include "units/decimals/question.h"

namespace pk {

namespace {

using namespace decimals;

const std::string kCounts = " 5 5 6 6 5 5 6 6 5 5 6 6 5 5 6 6 5 5 6 6 5 5 6 6 5 5 6 6 5 5 6 6";

Decimal of_places(long long n, int places) { return make_decimal(n, places); }
std::string number(long long n) { return std::to_string(n); }

struct Draw {
  int s1, s2, s3;
  int d1() const { return s1 % 10; }
  int d2() const { return s2 % 10; }
  int d3() const { return s3 % 10; }
};

// Five different digits for the places of one number: Shuffle1 from question q's place on.
int different_digit(int q, int i) { return shared.Shuffle1[(q - 1 + i) % 10 + 1] % 10; }

Question unit_count(int level, const Draw& o) {
  switch (level) {
    case 1:
      return {.text = "0.01を " + number(o.s1 % 9 + 1) + "こ 集めた数は",
              .answer = of_places(o.s1 % 9 + 1, 2)};
    case 2: {
      const int a = 10 * (o.s1 % 9 + 1) + o.d2();
      return {.text = "0.01を " + number(a) + "こ 集めた数は", .answer = of_places(a, 2)};
    }
    case 3: {
      const int a = 100 * (o.s1 % 9 + 1) + 10 * o.d2() + o.d3();
      return {.text = "0.01を " + number(a) + "こ 集めた数は", .answer = of_places(a, 2)};
    }
    default: {
      const int a = 100 * o.d3() + 10 * o.d2() + o.s1 % 9 + 1;
      return {.text = "0.001を " + number(a) + "こ 集めた数は", .answer = of_places(a, 3)};
    }
  }
}

// The names of the places, 10^k for k from 1 down to -3.
std::string place_name(int k) {
  switch (k) {
    case 1:
      return "十";
    case 0:
      return "一";
    default:
      return "1/" + decimal_text(make_decimal(1, k));
  }
}

Question place_digit(int level, int q) {
  // a.bc, a.bcd, a.bcd, ab.cde: different digits, the last never 0 (it would not be written),
  // and for ab.cde the first neither.
  const int count = level == 1 ? 3 : level == 4 ? 5 : 4;
  std::vector<int> digits;
  for (int i = 0; i < count; ++i) digits.push_back(different_digit(q, i));
  if (digits.back() == 0) std::swap(digits.back(), digits[count - 2]);
  if (level == 4 && digits.front() == 0) std::swap(digits[0], digits[1]);
  long long scaled = 0;
  for (const int digit : digits) scaled = 10 * scaled + digit;
  const Decimal d = of_places(scaled, level == 1 ? 2 : 3);
  const int k = level == 1   ? (q % 2 == 1 ? -1 : -2)
                : level == 2 ? (q % 2 == 1 ? -2 : -3)
                : level == 3 ? -(q % 4)
                             : 1 - q % 5;
  return {.text = decimal_text(d) + "の " + place_name(k) + "の位の数字は",
          .answer = make_decimal(digit_at(d, k)),
          .retry_prompt = 1};
}

Question made_of(int level, const Draw& o) {
  const int a = o.s1 % 9 + 1, b = o.s2 % 9 + 1, c = o.s3 % 9 + 1;
  switch (level) {
    case 1:
      return {.text = "1を" + number(a) + "こ 0.1を" + number(b) + "こ 0.01を" + number(c) + "こで",
              .answer = of_places(100 * a + 10 * b + c, 2)};
    case 2:
      return {.text = "1を" + number(a) + "こと 0.01を" + number(c) + "こで",
              .answer = of_places(100 * a + c, 2)};
    case 3:
      return {.text = "1を" + number(a) + "こと 0.001を" + number(c) + "こで",
              .answer = of_places(1000 * a + c, 3)};
    default: {
      const int h = 10 * b + o.d3();
      return {.text = "0.01を" + number(h) + "こと 0.001を" + number(a) + "こで",
              .answer = of_places(10 * h + a, 3)};
    }
  }
}

Question on_the_line(int level, const Draw& o) {
  const int k = o.s1 % 9 + 1;  // the step marked
  Question qn{.text = "↓の目もりが 表す数は"};
  Decimal left;
  int places;
  switch (level) {
    case 1:
      left = make_decimal(0), places = 2;
      break;
    case 2:
      left = of_places(10 * (o.s2 % 3) + o.s3 % 9 + 1, 1), places = 2;
      break;
    case 3:
      left = make_decimal(0), places = 3;
      break;
    default:
      left = of_places(100 * (o.s2 % 3 + 1) + 10 * o.d3() + (o.s2 + 3) % 10, 2), places = 3;
      break;
  }
  qn.line = DecimalLine{.left = left, .step = of_places(1, places)};
  qn.answer = left + of_places(k, places);
  return qn;
}

Question comparing(int level, int q, const Draw& o) {
  const int a = o.s1 % 9 + 1, b = o.s2 % 9 + 1 == a ? a % 9 + 1 : o.s2 % 9 + 1;
  const Order order = q % 2 == 0 ? Order::BFirst : Order::AFirst;
  switch (level) {
    case 1:
      return larger_question(of_places(10 * a + b, 2), of_places(10 * b + a, 2), order);
    case 2: {
      const int near = o.s3 % 2 == 0 ? 10 * a + b : 10 * (a - 1) + 9 - o.d2() % 5;
      return larger_question(of_places(a, 1), of_places(near, 2), order);
    }
    case 3: {
      const int t = o.d3() % 9;  // a hundredths digit below 9
      return larger_question(of_places(100 * a + 10 * t + b, 3), of_places(10 * a + t + 1, 2),
                             order);
    }
    default: {
      const int w = o.s3 % 9 + 1;
      if (o.s2 % 2 == 0)
        return larger_question(of_places(10 * w + a, 1), of_places(100 * w + 10 * (a - 1) + 9, 2),
                               order);
      return larger_question(of_places(100 * w + 10 * a + b, 2),
                             of_places(1000 * w + 100 * a + 10 * b - 10 + o.d3(), 3), order);
    }
  }
}

Question adding(int level, const Draw& o) {
  const int a = o.s1 % 9 + 1, b = o.s2 % 9 + 1, c = o.s3 % 9 + 1;
  switch (level) {
    case 1:
      return sum_question(of_places(10 * (a % 4 + 1) + b, 2), of_places(10 * (c % 4 + 1) + a, 2));
    case 2:
      return sum_question(of_places(100 * a + 10 * o.d2() + c, 2),
                          of_places(100 * c + 10 * b + o.d3(), 2));
    case 3:
      return sum_question(of_places(10 * a + b, 1), of_places(100 * c + 10 * o.d1() + b, 2));
    default:
      return sum_question(of_places(1000 * a + 100 * b + 10 * c + o.d2(), 3),
                          of_places(100 * c + 10 * a + b, 3));
  }
}

Question subtracting(int level, const Draw& o) {
  const int a = o.s1 % 8 + 2, b = o.s2 % 9 + 1, c = o.s3 % 9 + 1;
  switch (level) {
    case 1:
      return difference_question(of_places(10 * a + b, 2), of_places(10 * (a - 1) + c, 2));
    case 2:
      return difference_question(of_places(100 * a + 10 * b + c, 2),
                                 of_places(100 * (o.s3 % (a - 1) + 1) + 10 * c + b, 2));
    case 3:
      return difference_question(make_decimal(a),
                                 of_places(100 * (o.s3 % (a - 1)) + 10 * b + c, 2));
    default:
      return difference_question(of_places(100 * a + 10 * b + c, 2),
                                 of_places(1000 * (o.s3 % (a - 1) + 1) + 100 * c + 10 * b + a, 3));
  }
}

Question measures(int level, const Draw& o) {
  const int a = o.s1 % 9 + 1, b = o.s2 % 9 + 1;
  switch (level) {
    case 1: {
      const int cm = 100 * (o.s3 % 3 + 1) + 10 * b + o.d1();
      return {.text = number(cm) + "cm は 何m", .answer = of_places(cm, 2), .unit = "m"};
    }
    case 2:
      return {.text = number(a) + "m " + number(b) + "cm は 何m",
              .answer = of_places(100 * a + b, 2),
              .unit = "m"};
    case 3: {
      const int g = 1000 * (o.s3 % 3 + 1) + 100 * b + 10 * o.d1();
      return {.text = number(g) + "g は 何kg", .answer = of_places(g, 3), .unit = "kg"};
    }
    default: {
      const Decimal km = of_places(100 * a + 10 * b + o.d3(), 2 + o.s3 % 2);
      return {.text = decimal_text(km) + "km は 何m", .answer = shifted(km, 3), .unit = "m"};
    }
  }
}

Question question_for(const SetPlace& place, int q) {
  const int k = (q - 1) % 10 + 1;
  const Draw o{shared.Shuffle1[k], shared.Shuffle2[k], shared.Shuffle3[k]};
  switch (place.row) {
    case 1:
      return unit_count(place.level, o);
    case 2:
      return place_digit(place.level, q);
    case 3:
      return made_of(place.level, o);
    case 4:
      return on_the_line(place.level, o);
    case 5:
      return comparing(place.level, q, o);
    case 6:
      return adding(place.level, o);
    case 7:
      return subtracting(place.level, o);
    default:
      return measures(place.level, o);
  }
}

}  // namespace

void SYOSU42T() {
  shared.UnitTitle = "   小    数　　(2)";
  shared.MenuLines[1] = "[1] 0.01が いくつ ------";
  shared.MenuLines[2] = "[2] 小数の 位 ----------";
  shared.MenuLines[3] = "[3] 小数の しくみ ------";
  shared.MenuLines[4] = "[4] 数 直 線 -----------";
  shared.MenuLines[5] = "[5] 大きさ くらべ ------";
  shared.MenuLines[6] = "[6] たし算 -------------";
  shared.MenuLines[7] = "[7] ひき算 -------------";
  shared.MenuLines[8] = "[8] m, kg を 小数で ----";
  shared.ChallengeMark = "";
  shared.HelpKey = "小   数";
}

void SYOSU42M() {
  // 1, 3, 5. Start values, a clear screen, the run's start and the orders.
  const int sel = shared.Selection;
  const int n = table_cell(kCounts, sel);
  start_run(10);
  const SetPlace place = set_place(sel);
  int q = 1;
  for (;;) {
    // 6. The question head.
    if (run_ends_at_head()) break;
    NO0(place.r, place.level, q, n);
    shared.MissCount = 0;
    // 7. The question and its answer cycle.
    if (ask(question_for(place, q)) == Answer::Escaped) break;
    // 8. The next question, or the end of the set after a short pause.
    if (!next_question(q, n)) break;
  }
}

}  // namespace pk

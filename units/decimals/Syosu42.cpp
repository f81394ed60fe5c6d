// SYOSU42 "小    数　　(2)": hundredths and thousandths.
//
// Rows (levels 1 to 4 growing; the numbers drawn at each question, none asked twice in a set):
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
#include <algorithm>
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

Question unit_count(int level) {
  if (level == 4) {
    const int a = 10 * drawn(0, 99) + drawn(1, 9);
    return {.text = "0.001を " + number(a) + "こ 集めた数は", .answer = of_places(a, 3)};
  }
  const int a = level == 1 ? drawn(1, 9) : level == 2 ? drawn(10, 99) : drawn(100, 999);
  return {.text = "0.01を " + number(a) + "こ 集めた数は", .answer = of_places(a, 2)};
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
  const size_t count = level == 1 ? 3 : level == 4 ? 5 : 4;
  std::vector<int> digits;
  while (digits.size() < count) {
    const int digit = drawn(0, 9);
    if (std::find(digits.begin(), digits.end(), digit) == digits.end()) digits.push_back(digit);
  }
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

Question made_of(int level) {
  const int a = drawn(1, 9), c = drawn(1, 9);
  switch (level) {
    case 1: {
      const int b = drawn(1, 9);
      return {.text = "1を" + number(a) + "こ 0.1を" + number(b) + "こ 0.01を" + number(c) + "こで",
              .answer = of_places(100 * a + 10 * b + c, 2)};
    }
    case 2:
      return {.text = "1を" + number(a) + "こと 0.01を" + number(c) + "こで",
              .answer = of_places(100 * a + c, 2)};
    case 3:
      return {.text = "1を" + number(a) + "こと 0.001を" + number(c) + "こで",
              .answer = of_places(1000 * a + c, 3)};
    default: {
      const int h = drawn(10, 99);
      return {.text = "0.01を" + number(h) + "こと 0.001を" + number(a) + "こで",
              .answer = of_places(10 * h + a, 3)};
    }
  }
}

Question on_the_line(int level) {
  Question qn{.text = "↓の目もりが 表す数は"};
  Decimal left;
  int places;
  switch (level) {
    case 1:
      left = make_decimal(0), places = 2;
      break;
    case 2: {
      const int ones = drawn(0, 2);
      left = of_places(10 * ones + drawn(1, 9), 1), places = 2;
      break;
    }
    case 3:
      left = make_decimal(0), places = 3;
      break;
    default:
      left = of_places(drawn(100, 399), 2), places = 3;
      break;
  }
  qn.line = DecimalLine{.left = left, .step = of_places(1, places)};
  qn.answer = left + of_places(drawn(1, 9), places);  // the step marked
  return qn;
}

Question comparing(int level, int q) {
  const Order order = q % 2 == 0 ? Order::BFirst : Order::AFirst;
  const int a = drawn(1, 9);
  int b = drawn(1, 8);
  if (b >= a) ++b;  // two different digits
  switch (level) {
    case 1:
      return larger_question(of_places(10 * a + b, 2), of_places(10 * b + a, 2), order);
    case 2: {
      const int near = drawn(0, 1) == 0 ? 10 * a + b : 10 * (a - 1) + drawn(5, 9);
      return larger_question(of_places(a, 1), of_places(near, 2), order);
    }
    case 3: {
      const int t = drawn(0, 8);  // a hundredths digit below 9
      return larger_question(of_places(100 * a + 10 * t + b, 3), of_places(10 * a + t + 1, 2),
                             order);
    }
    default: {
      const int w = drawn(1, 9);
      if (drawn(0, 1) == 0)
        return larger_question(of_places(10 * w + a, 1), of_places(100 * w + 10 * (a - 1) + 9, 2),
                               order);
      return larger_question(of_places(100 * w + 10 * a + b, 2),
                             of_places(1000 * w + 100 * a + 10 * b - 10 + drawn(0, 9), 3), order);
    }
  }
}

Question adding(int level) {
  const int a = drawn(1, 9), b = drawn(1, 9), c = drawn(1, 9);
  switch (level) {
    case 1: {
      const int t1 = drawn(1, 4), t2 = drawn(1, 4);  // the tenths, so that the sum stays below 1
      return sum_question(of_places(10 * t1 + b, 2), of_places(10 * t2 + a, 2));
    }
    case 2: {
      const int d1 = drawn(0, 9), d2 = drawn(0, 9);
      return sum_question(of_places(100 * a + 10 * d1 + c, 2), of_places(100 * c + 10 * b + d2, 2));
    }
    case 3:
      return sum_question(of_places(10 * a + b, 1), of_places(100 * c + 10 * drawn(0, 9) + b, 2));
    default:
      return sum_question(of_places(1000 * a + 100 * b + 10 * c + drawn(0, 9), 3),
                          of_places(100 * c + 10 * a + b, 3));
  }
}

Question subtracting(int level) {
  const int a = drawn(2, 9), b = drawn(1, 9), c = drawn(1, 9);
  switch (level) {
    case 1:
      return difference_question(of_places(10 * a + b, 2), of_places(10 * (a - 1) + c, 2));
    case 2:
      return difference_question(of_places(100 * a + 10 * b + c, 2),
                                 of_places(100 * drawn(1, a - 1) + 10 * c + b, 2));
    case 3:
      return difference_question(make_decimal(a), of_places(100 * drawn(0, a - 2) + 10 * b + c, 2));
    default:
      return difference_question(of_places(100 * a + 10 * b + c, 2),
                                 of_places(1000 * drawn(1, a - 1) + 100 * c + 10 * b + a, 3));
  }
}

Question measures(int level) {
  const int a = drawn(1, 9), b = drawn(1, 9);
  switch (level) {
    case 1: {
      const int cm = 100 * drawn(1, 3) + 10 * b + drawn(0, 9);
      return {.text = number(cm) + "cm は 何m", .answer = of_places(cm, 2), .unit = "m"};
    }
    case 2:
      return {.text = number(a) + "m " + number(b) + "cm は 何m",
              .answer = of_places(100 * a + b, 2),
              .unit = "m"};
    case 3: {
      const int g = 1000 * drawn(1, 3) + 100 * b + 10 * drawn(0, 9);
      return {.text = number(g) + "g は 何kg", .answer = of_places(g, 3), .unit = "kg"};
    }
    default: {
      const int digits = 100 * a + 10 * b + drawn(0, 9);
      const Decimal km = of_places(digits, drawn(2, 3));
      return {.text = decimal_text(km) + "km は 何m", .answer = shifted(km, 3), .unit = "m"};
    }
  }
}

Question question_for(const SetPlace& place, int q) {
  switch (place.row) {
    case 1:
      return unit_count(place.level);
    case 2:
      return place_digit(place.level, q);
    case 3:
      return made_of(place.level);
    case 4:
      return on_the_line(place.level);
    case 5:
      return comparing(place.level, q);
    case 6:
      return adding(place.level);
    case 7:
      return subtracting(place.level);
    default:
      return measures(place.level);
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
  // 1, 3, 5. Start values, a clear screen, the run's start and the orders (RND0 seeds the draws).
  const int sel = shared.Selection;
  const int n = table_cell(kCounts, sel);
  start_run(10);
  const SetPlace place = set_place(sel);
  AskedInSet asked;
  int q = 1;
  for (;;) {
    // 6. The question head.
    if (run_ends_at_head()) break;
    NO0(place.r, place.level, q, n);
    shared.MissCount = 0;
    // 7. The question and its answer cycle.
    if (ask(asked.next([&] { return question_for(place, q); })) == Answer::Escaped) break;
    // 8. The next question, or the end of the set after a short pause.
    if (!next_question(q, n)) break;
  }
}

}  // namespace pk

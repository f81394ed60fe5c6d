// SYOSU53 "小  数 (5年生)": whole numbers and decimals, the point's moves by ten, a hundred and a
// thousand times and by a tenth, a hundredth and a thousandth.
//
// Rows (levels 1 to 4 growing; the numbers drawn at each question, none asked twice in a set):
// 1 a number 10 times (level 1), 100 times (2), 1000 times (3), any of them (4);
// 2 1/10 of a number (level 1), 1/100 (2), 1/1000 (3), any of them (4);
// 3 how many times: "0.47を 何倍すると 47", 10 or 100 times (level 1), up to 1000 (2), up to
//   1000 with zeros written after the digits (3, "4.7を 何倍すると 470"); level 4 the other way
//   round, "47は 0.047の 何倍";
// 4 which part: "38を 1/□にすると 3.8", 1/10 or 1/100 of a whole number (level 1) and of a
//   decimal (2), up to 1/1000 of a whole number (3) and of a decimal (4);
// 5 as a calculation: d x 10 and d x 100; d / 10 and d / 100; x 1000 and / 1000; any of them;
// 6 changing the unit: m as cm, kg as g (levels 1, 2: the point moves right), whole mm as cm
//   and mL as L (levels 3, 4: it moves left);
// 7 the missing number: □ x 10^k = d (levels 1, 2), □ / 10^k = d (levels 3, 4);
// 8 two moves of the point one after the other, never two that undo each other: times then
//   times; times then a part; a part then times; any.
// The numbers are drawn with two or three digits and at most three decimal places.
//
// Departures from the template:
// - answers are decimals compared exactly (units/decimals/decimal.h); a text that is no decimal
//   (a second point) reopens the field and costs no miss.
#include <algorithm>

#include "drill_common/pkw.h"
#include "state/shared_state.h"
#include "units/decimals/question.h"

namespace pk {

namespace {

using namespace decimals;

const std::string kCounts = " 5 5 6 6 5 5 6 6 5 5 6 6 5 5 6 6 5 5 6 6 5 5 6 6 5 5 6 6 5 5 6 6";

// A number of two or three digits, the last never 0 (47, 125), with `places` decimal places.
Decimal with_places(int places) {
  const bool three = drawn(0, 1) == 1;
  const int first = drawn(1, 9), middle = three ? drawn(0, 9) : 0, last = drawn(1, 9);
  return make_decimal(three ? 100 * first + 10 * middle + last : 10 * first + last, places);
}

// Such a number with one to three decimal places (0.47, 3.5, 0.026, 12.8), or fewer where its
// point is to move `left` places to the left, so that what comes of it has at most three (a
// whole number when it moves three).
Decimal number(int left = 0) {
  const int most = 3 - left;
  return with_places(most <= 0 ? 0 : drawn(1, most));
}

// 10, 100 or 1000 times at level 1 to 3 of rows 1 and 2, any of them at level 4.
int power_at(int level) { return level <= 3 ? level : drawn(1, 3); }

Question times(int level) {
  const int k = power_at(level);
  return times_question(number(), k);
}

Question part(int level) {
  const int k = power_at(level);
  return part_question(number(k), k);
}

Question how_many_times(int level) {
  const int k = drawn(1, level == 1 ? 2 : 3);
  // Level 3: the point moves past the last digit, so zeros are written after it (4.7 to 470).
  const Decimal d = level == 3 ? with_places(drawn(0, k - 1)) : number();
  if (level == 4)
    return {.text = decimal_text(shifted(d, k)) + "は " + decimal_text(d) + "の 何倍",
            .answer = make_decimal(1, -k)};
  return {.text = decimal_text(d) + "を 何倍すると " + decimal_text(shifted(d, k)),
          .answer = make_decimal(1, -k)};
}

Question which_part(int level) {
  const int k = drawn(1, level <= 2 ? 2 : 3);
  const Decimal d = level % 2 == 1 ? shifted(number(), 3) : number(k);  // whole at 1 and 3
  return {.text = decimal_text(d) + "を 1/□にすると " + decimal_text(shifted(d, -k)) + " □＝",
          .answer = make_decimal(1, -k)};
}

Question calculation(int level) {
  const int k = level == 3 ? 3 : level == 4 ? drawn(1, 3) : drawn(1, 2);
  const bool divide = level == 2 || (level >= 3 && drawn(0, 1) == 0);
  const Decimal d = number(divide ? k : 0);
  return {.text = decimal_text(d) + (divide ? " ÷ " : " × ") + power_text(k) + " ＝",
          .answer = shifted(d, divide ? -k : k)};
}

Question units_changed(int level) {
  switch (level) {
    case 1: {
      const Decimal m = number(1);  // at most two places, so that the cm are whole
      return {.text = decimal_text(m) + "m は 何cm", .answer = shifted(m, 2), .unit = "cm"};
    }
    case 2: {
      const Decimal kg = number();
      return {.text = decimal_text(kg) + "kg は 何g", .answer = shifted(kg, 3), .unit = "g"};
    }
    case 3: {
      // Whole millimetres, as a ruler reads them: the cm to one place.
      const Decimal cm = number(2);
      return {.text = decimal_text(shifted(cm, 1)) + "mm は 何cm", .answer = cm, .unit = "cm"};
    }
    default: {
      const Decimal l = number();
      return {.text = decimal_text(shifted(l, 3)) + "mL は 何L", .answer = l, .unit = "L"};
    }
  }
}

Question missing(int level) {
  const Decimal d = number();
  const int k = drawn(1, level % 2 == 1 ? 2 : 3);
  if (level <= 2)
    return {.text = "□ × " + power_text(k) + " ＝ " + decimal_text(shifted(d, k)) + "  □＝",
            .answer = d};
  return {.text = "□ ÷ " + power_text(k) + " ＝ " + decimal_text(d) + "  □＝",
          .answer = shifted(d, k)};
}

// The way of one move: times 10^k, or the part 1/10^k.
std::string move_text(int k) { return k > 0 ? power_text(k) + "倍" : "1/" + power_text(-k); }

Question two_moves(int level) {
  // Drawn again where the moves undo each other (that asks nothing) or go past 10000 times or
  // 1/1000 (the answer would outgrow the field or the thousandths).
  int first, second;
  do {
    const int a = drawn(1, 2), b = drawn(1, 2);
    switch (level) {
      case 1:
        first = 1, second = a;
        break;
      case 2:
        first = a + 1, second = -b;
        break;
      case 3:
        first = -b, second = a + 1;
        break;
      default:
        first = drawn(0, 1) == 0 ? a : -a;
        second = drawn(0, 1) == 0 ? b + 1 : -b;
        break;
    }
  } while (first + second == 0 || first + second > 4 || first + second < -3);
  const Decimal d = number(std::max({0, -first, -(first + second)}));
  return {.text = decimal_text(d) + "の " + move_text(first) + "の数の " + move_text(second) + "は",
          .answer = shifted(d, first + second)};
}

Question question_for(const SetPlace& place) {
  switch (place.row) {
    case 1:
      return times(place.level);
    case 2:
      return part(place.level);
    case 3:
      return how_many_times(place.level);
    case 4:
      return which_part(place.level);
    case 5:
      return calculation(place.level);
    case 6:
      return units_changed(place.level);
    case 7:
      return missing(place.level);
    default:
      return two_moves(place.level);
  }
}

}  // namespace

void SYOSU53T() {
  shared.UnitTitle = "   小  数 (5年生)";
  shared.MenuLines[1] = "[1] 10倍, 100倍 --------";
  shared.MenuLines[2] = "[2] 1/10, 1/100 --------";
  shared.MenuLines[3] = "[3] 何倍すると ---------";
  shared.MenuLines[4] = "[4] 何分の1にすると ----";
  shared.MenuLines[5] = "[5] ×10, ÷100 の計算 -";
  shared.MenuLines[6] = "[6] 単位を かえる ------";
  shared.MenuLines[7] = "[7] □に 入る数 --------";
  shared.MenuLines[8] = "[8] 小数点を 2回 うつす";
  shared.ChallengeMark = "";
  shared.HelpKey = "小  数 (5年生)";
}

void SYOSU53M() {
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
    if (ask(asked.next([&] { return question_for(place); })) == Answer::Escaped) break;
    // 8. The next question, or the end of the set after a short pause.
    if (!next_question(q, n)) break;
  }
}

}  // namespace pk

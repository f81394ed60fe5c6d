// SYOSU53 "小  数 (5年生)": whole numbers and decimals, the point's moves by ten, a hundred and a
// thousand times and by a tenth, a hundredth and a thousandth.
//
// Rows (levels 1 to 4 growing; the numbers come from RND0's orders at each question):
// 1 a number 10 times (level 1), 100 times (2), 1000 times (3), any of them (4);
// 2 1/10 of a number (level 1), 1/100 (2), 1/1000 (3), any of them (4);
// 3 how many times: "0.47を 何倍すると 47", 10 times (level 1), 10 or 100 (2), up to 1000 (3);
//   level 4 the other way round, "47は 0.047の 何倍";
// 4 which part: "38を 1/□にすると 3.8", 1/10 of a whole number (level 1), 1/10 or 1/100 of a
//   decimal (2), up to 1/1000 of a whole number (3) and of a decimal (4);
// 5 as a calculation: d x 10 and d x 100; d / 10 and d / 100; x 1000 and / 1000; any of them;
// 6 changing the unit: m as cm, kg as g (levels 1, 2: the point moves right), mm as cm and mL
//   as L (levels 3, 4: it moves left);
// 7 the missing number: □ x 10^k = d (levels 1, 2), □ / 10^k = d (levels 3, 4);
// 8 two moves one after the other: times then times; times then a part; a part then times; any.
// The numbers have one to three decimal places and at most four digits.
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

struct Draw {
  int s1, s2, s3;
  // A number of two or three digits with one to three decimal places (0.47, 3.5, 0.026, 12.8),
  // or fewer where its point is to move `left` places to the left, so that what comes of it has
  // at most three (a whole number when it moves three).
  Decimal number(int left = 0) const {
    const int digits = s2 % 2 == 0 ? 10 * (s1 % 9 + 1) + s3 % 9 + 1
                                   : 100 * (s1 % 9 + 1) + 10 * (s3 % 10) + s2 % 9 + 1;
    const int most = 3 - left;
    return make_decimal(digits, most <= 0 ? 0 : s3 % most + 1);
  }
};

Question times(int level, const Draw& o) {
  return times_question(o.number(), level <= 3 ? level : o.s2 % 3 + 1);
}

Question part(int level, const Draw& o) {
  const int k = level <= 3 ? level : o.s2 % 3 + 1;
  return part_question(o.number(k), k);
}

Question how_many_times(int level, const Draw& o) {
  const int k = level == 1 ? 1 : level == 2 ? o.s1 % 2 + 1 : o.s1 % 3 + 1;
  const Decimal d = o.number();
  if (level == 4)
    return {.text = decimal_text(shifted(d, k)) + "は " + decimal_text(d) + "の 何倍",
            .answer = make_decimal(1, -k)};
  return {.text = decimal_text(d) + "を 何倍すると " + decimal_text(shifted(d, k)),
          .answer = make_decimal(1, -k)};
}

Question which_part(int level, const Draw& o) {
  const int k = level == 1 ? 1 : level == 2 ? o.s1 % 2 + 1 : o.s1 % 3 + 1;
  const Decimal d = level % 2 == 1 ? shifted(o.number(), 3) : o.number(k);  // whole at 1 and 3
  return {.text = decimal_text(d) + "を 1/□にすると " + decimal_text(shifted(d, -k)) + " □＝",
          .answer = make_decimal(1, -k)};
}

Question calculation(int level, const Draw& o) {
  const int k = level == 3 ? 3 : level == 4 ? o.s1 % 3 + 1 : o.s1 % 2 + 1;
  const bool divide = level == 2 || (level >= 3 && o.s3 % 2 == 0);
  const Decimal d = o.number(divide ? k : 0);
  return {.text = decimal_text(d) + (divide ? " ÷ " : " × ") + power_text(k) + " ＝",
          .answer = shifted(d, divide ? -k : k)};
}

Question units_changed(int level, const Draw& o) {
  const Decimal d = o.number(level == 1 ? 1 : 0);  // m with at most two places
  switch (level) {
    case 1:
      return {.text = decimal_text(d) + "m は 何cm", .answer = shifted(d, 2), .unit = "cm"};
    case 2:
      return {.text = decimal_text(d) + "kg は 何g", .answer = shifted(d, 3), .unit = "g"};
    case 3: {
      const Decimal mm = shifted(d, 1);
      return {.text = decimal_text(mm) + "mm は 何cm", .answer = d, .unit = "cm"};
    }
    default: {
      const Decimal ml = shifted(d, 3);
      return {.text = decimal_text(ml) + "mL は 何L", .answer = d, .unit = "L"};
    }
  }
}

Question missing(int level, const Draw& o) {
  const Decimal d = o.number();
  const int k = level % 2 == 1 ? o.s1 % 2 + 1 : o.s1 % 3 + 1;
  if (level <= 2)
    return {.text = "□ × " + power_text(k) + " ＝ " + decimal_text(shifted(d, k)) + "  □＝",
            .answer = d};
  return {.text = "□ ÷ " + power_text(k) + " ＝ " + decimal_text(d) + "  □＝",
          .answer = shifted(d, k)};
}

// The way of one move: times 10^k, or the part 1/10^k.
std::string move_text(int k) { return k > 0 ? power_text(k) + "倍" : "1/" + power_text(-k); }

Question two_moves(int level, const Draw& o) {
  const int a = o.s1 % 2 + 1, b = o.s3 % 2 + 1;
  int first, second;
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
      first = o.s2 % 2 == 0 ? a : -a, second = o.s3 % 2 == 0 ? b + 1 : -b;
      break;
  }
  const Decimal d = o.number(std::max({0, -first, -(first + second)}));
  return {.text = decimal_text(d) + "の " + move_text(first) + "の数の " + move_text(second),
          .answer = shifted(d, first + second)};
}

Question question_for(const SetPlace& place, int q) {
  const int k = (q - 1) % 10 + 1;
  const Draw o{shared.Shuffle1[k], shared.Shuffle2[k], shared.Shuffle3[k]};
  switch (place.row) {
    case 1:
      return times(place.level, o);
    case 2:
      return part(place.level, o);
    case 3:
      return how_many_times(place.level, o);
    case 4:
      return which_part(place.level, o);
    case 5:
      return calculation(place.level, o);
    case 6:
      return units_changed(place.level, o);
    case 7:
      return missing(place.level, o);
    default:
      return two_moves(place.level, o);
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
  shared.MenuLines[8] = "[8] 2回 うつす ---------";
  shared.ChallengeMark = "";
  shared.HelpKey = "小  数 (5年生)";
}

void SYOSU53M() {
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

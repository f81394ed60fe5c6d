// SYOSU41 "小    数　　(1)": tenths, the first decimals.
//
// Rows (levels 1 to 4 growing; the numbers drawn at each question, none asked twice in a set):
// 1 0.1 as a unit: 0.1 taken 1 to 9 times, 10 to 19 times, 20 to 99 times; level 4 the reverse,
//   how many 0.1 make 2.0 to 9.9;
// 2 how a decimal is made: 1 taken 1 to 3 times and 0.1 taken 1 to 9 times; 1 taken up to 9
//   times; level 3 the digit of the ones or of the tenths place; level 4 how many 0.1 beside
//   10 to 19 ones;
// 3 the number line: 0 to 1 in tenths; 0 to 2; a whole number to the next (1 to 9); 0 to 3
//   with only the whole numbers written;
// 4 comparing two numbers: two tenths below 1; a whole number against a decimal next to it; a.b
//   against b.a; numbers on both sides of a whole number (3.9 and 4.1);
// 5 adding: tenths below 1; tenths over 1 (0.7 + 0.6); a decimal and a whole number; two
//   decimals with a carry (2.7 + 4.5);
// 6 subtracting: tenths; 1.a - 0.b with a borrow; a whole number minus a decimal; two decimals
//   with a borrow;
// 7 litres and decilitres: dL as L; L and dL as L; L as dL; 11 to 39 dL as L;
// 8 the missing number: 0.a + □ = 1; 0.a + □ = b.c; □ - 0.a = b.c; a.b - □ = c.d.
//
// Departures from the template:
// - learner 77 (the whole class at one screen) gets fixed values on the number line (row 3), the
//   same at every showing, so that a teacher can talk them through;
// - answers are decimals compared exactly (units/decimals/decimal.h); a text that is no decimal
//   (a second point) reopens the field and costs no miss;
// - rows 2 (levels 3, 4) and 4 answer a miss with "もういちど" (the hint "大きい" / "小さい"
//   would mislead there).
#include "drill_common/pkw.h"
#include "state/shared_state.h"
#include "units/decimals/question.h"

namespace pk {

namespace {

using namespace decimals;

const std::string kCounts = " 5 5 6 6 5 5 6 6 5 5 6 6 5 5 6 6 5 5 6 6 5 5 6 6 5 5 6 6 5 5 6 6";

Decimal tenths(long long n) { return make_decimal(n, 1); }
std::string text_of(Decimal d) { return decimal_text(d); }
std::string tenths_text(long long n) { return text_of(tenths(n)); }

Question unit_tenth(int level) {
  if (level == 4) {
    const int a = drawn(20, 99);
    return {.text = tenths_text(a) + "は 0.1を 何こ 集めた数", .answer = make_decimal(a)};
  }
  // Level 2 from ten tenths on: 0.1 ten times is 1.
  const int a = level == 1 ? drawn(1, 9) : level == 2 ? drawn(10, 19) : drawn(20, 99);
  return {.text = "0.1を " + std::to_string(a) + "こ 集めた数は", .answer = tenths(a)};
}

Question made_of_places(int level, int q) {
  const int b = drawn(1, 9);
  if (level <= 2) {
    const int a = level == 1 ? drawn(1, 3) : drawn(1, 9);
    return {.text = "1を" + std::to_string(a) + "こと 0.1を" + std::to_string(b) + "こ あわせた数",
            .answer = tenths(10 * a + b)};
  }
  if (level == 3) {
    int a = drawn(1, 8);
    if (a >= b) ++a;  // two different digits
    const bool tenth = q % 2 == 1;
    return {.text = tenths_text(10 * a + b) + "の " + (tenth ? "1/10" : "一") + "の位の数字は",
            .answer = make_decimal(tenth ? b : a),
            .retry_prompt = 1};
  }
  const int a = drawn(10, 19);
  return {.text = tenths_text(10 * a + b) + "は 1を" + std::to_string(a) + "こと 0.1を何こ",
          .answer = make_decimal(b),
          .retry_prompt = 1};
}

// Learner 77's values on the line, in tenths: per level, question by question.
const int kClassValues[4][6] = {
    {3, 7, 5, 1, 9, 4}, {13, 6, 18, 11, 4, 15}, {24, 57, 31, 76, 19, 83}, {24, 7, 16, 29, 12, 5}};

// k from 1 to `steps` - 1 in tenths, never a whole number (its tick is labelled).
int off_the_labels(int steps) {
  const int k = drawn(0, steps - steps / 10 - 1);
  return k + k / 9 + 1;
}

Question on_the_line(int level, int q, bool class_values) {
  const int fixed = kClassValues[level - 1][(q - 1) % 6];
  Question qn{.text = "↓の目もりが 表す数は"};
  switch (level) {
    case 1:
      qn.line = DecimalLine{.left = make_decimal(0), .step = tenths(1)};
      qn.answer = tenths(class_values ? fixed : drawn(1, 9));
      break;
    case 2:
      qn.line = DecimalLine{.left = make_decimal(0), .step = tenths(1), .steps = 20};
      qn.answer = tenths(class_values ? fixed : off_the_labels(20));
      break;
    case 3: {
      const int whole = class_values ? fixed / 10 : drawn(1, 9);
      const int tenth = class_values ? fixed % 10 : drawn(1, 9);
      qn.line = DecimalLine{.left = make_decimal(whole), .step = tenths(1)};
      qn.answer = tenths(10 * whole + tenth);
      break;
    }
    default:
      qn.line = DecimalLine{.left = make_decimal(0), .step = tenths(1), .steps = 30};
      qn.answer = tenths(class_values ? fixed : off_the_labels(30));
      break;
  }
  return qn;
}

Question comparing(int level, int q) {
  const Order order = q % 2 == 0 ? Order::BFirst : Order::AFirst;
  const int x = drawn(1, 9);
  int y = drawn(1, 8);
  if (y >= x) ++y;  // two different digits
  switch (level) {
    case 1:
      return larger_question(tenths(x), tenths(y), order);
    case 2: {
      const int whole = drawn(1, 5);
      const int beside = drawn(0, 1) == 0 ? 10 * whole + x : 10 * (whole - 1) + x;
      return larger_question(make_decimal(whole), tenths(beside), order);
    }
    case 3:
      return larger_question(tenths(10 * x + y), tenths(10 * y + x), order);
    default: {
      // Either side of a whole number: 3.9 and 4.1.
      const int whole = drawn(2, 9);
      const int below = drawn(5, 9), above = drawn(1, 4);
      return larger_question(tenths(10 * (whole - 1) + below), tenths(10 * whole + above), order);
    }
  }
}

Question adding(int level) {
  switch (level) {
    case 1: {
      const int a = drawn(1, 8);
      return sum_question(tenths(a), tenths(drawn(1, 9 - a)));
    }
    case 2: {
      const int a = drawn(1, 9);
      return sum_question(tenths(a), tenths(drawn(10 - a, 9)));
    }
    case 3: {
      const int ones = drawn(1, 9);
      const Decimal d = tenths(10 * ones + drawn(1, 9));
      const Decimal whole = make_decimal(drawn(1, 9));
      return drawn(0, 1) == 0 ? sum_question(d, whole) : sum_question(whole, d);
    }
    default: {
      const int a = drawn(1, 9), b = drawn(1, 9);
      const int c = drawn(1, 9), d = drawn(10 - b, 9);  // the tenths carry
      return sum_question(tenths(10 * a + b), tenths(10 * c + d));
    }
  }
}

Question subtracting(int level) {
  switch (level) {
    case 1: {
      const int a = drawn(2, 9);
      return difference_question(tenths(a), tenths(drawn(1, a - 1)));
    }
    case 2: {
      const int a = drawn(0, 7);
      return difference_question(tenths(10 + a), tenths(drawn(a + 1, 9)));
    }
    case 3: {
      const int whole = drawn(2, 9);
      const int ones = drawn(0, whole - 2);
      return difference_question(make_decimal(whole), tenths(10 * ones + drawn(1, 9)));
    }
    default: {
      const int a = drawn(2, 9), b = drawn(0, 7);
      const int c = drawn(1, a - 1), d = drawn(b + 1, 9);  // the tenths borrow
      return difference_question(tenths(10 * a + b), tenths(10 * c + d));
    }
  }
}

Question litres(int level) {
  const int dl = drawn(1, 9);
  switch (level) {
    case 1:
      return {.text = std::to_string(dl) + "dL は 何L", .answer = tenths(dl), .unit = "L"};
    case 2: {
      const int l = drawn(1, 4);
      return {.text = std::to_string(l) + "L " + std::to_string(dl) + "dL は 何L",
              .answer = tenths(10 * l + dl),
              .unit = "L"};
    }
    case 3: {
      const int l = drawn(0, 3);
      return {.text = tenths_text(10 * l + dl) + "L は 何dL",
              .answer = make_decimal(10 * l + dl),
              .unit = "dL"};
    }
    default: {
      const int n = 10 * drawn(1, 3) + dl;
      return {.text = std::to_string(n) + "dL は 何L", .answer = tenths(n), .unit = "L"};
    }
  }
}

Question missing(int level) {
  const int a = drawn(1, 9);
  if (level == 1) return {.text = tenths_text(a) + " ＋ □ ＝ 1    □＝", .answer = tenths(10 - a)};
  const int ones = drawn(1, 4);
  const Decimal bc = tenths(10 * ones + drawn(1, 9));
  switch (level) {
    case 2:
      return {.text = tenths_text(a) + " ＋ □ ＝ " + text_of(bc) + "  □＝",
              .answer = bc - tenths(a)};
    case 3:
      return {.text = "□ － " + tenths_text(a) + " ＝ " + text_of(bc) + "  □＝",
              .answer = bc + tenths(a)};
    default: {
      const Decimal ab = bc + tenths(10 * drawn(0, 2) + a);
      return {.text = text_of(ab) + " － □ ＝ " + text_of(bc) + "  □＝", .answer = ab - bc};
    }
  }
}

Question question_for(const SetPlace& place, int q, bool class_values) {
  switch (place.row) {
    case 1:
      return unit_tenth(place.level);
    case 2:
      return made_of_places(place.level, q);
    case 3:
      return on_the_line(place.level, q, class_values);
    case 4:
      return comparing(place.level, q);
    case 5:
      return adding(place.level);
    case 6:
      return subtracting(place.level);
    case 7:
      return litres(place.level);
    default:
      return missing(place.level);
  }
}

}  // namespace

void SYOSU41T() {
  shared.UnitTitle = "   小    数　　(1)";
  shared.MenuLines[1] = "[1] 0.1が いくつ -------";
  shared.MenuLines[2] = "[2] 小数の しくみ ------";
  shared.MenuLines[3] = "[3] 数 直 線 -----------";
  shared.MenuLines[4] = "[4] 大きさ くらべ ------";
  shared.MenuLines[5] = "[5] たし算 -------------";
  shared.MenuLines[6] = "[6] ひき算 -------------";
  shared.MenuLines[7] = "[7] L と dL ------------";
  shared.MenuLines[8] = "[8] □に 入る数 --------";
  shared.ChallengeMark = "";
  shared.HelpKey = "小   数";
}

void SYOSU41M() {
  // 1, 3, 5. Start values, a clear screen, the run's start and the orders (RND0 seeds the draws).
  const int sel = shared.Selection;
  const int n = table_cell(kCounts, sel);
  start_run(10);
  const SetPlace place = set_place(sel);
  const bool class_values = shared.UserNumber == kEveryone;
  AskedInSet asked;
  int q = 1;
  for (;;) {
    // 6. The question head.
    if (run_ends_at_head()) break;
    NO0(place.r, place.level, q, n);
    shared.MissCount = 0;
    // 7. The question and its answer cycle.
    if (ask(asked.next([&] { return question_for(place, q, class_values); })) == Answer::Escaped)
      break;
    // 8. The next question, or the end of the set after a short pause.
    if (!next_question(q, n)) break;
  }
}

}  // namespace pk

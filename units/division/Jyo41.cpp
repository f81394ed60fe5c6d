// JYO41 "わり算のきまり", grade 4: the rules of division. Five questions a set (row 8 seven),
// the numbers drawn at each question.
//
// Rows:
// 1 たしかめの式: "23 ÷ 4 ＝ 5 あまり 3" shown, "4 × 5 ＋ 3 ＝" asks the dividend back;
// 2 わる数を求める: "44 ÷ □ ＝ 7 あまり 2", the divisor asked ((44 - 2) ÷ 7);
//   rows 1 and 2: divisor 2 to 9 and quotient 2 to 9 (level 1), quotient 10 to 99 (level 2),
//   divisor 11 to 29 and quotient 2 to 9 (level 3), divisor 11 to 49 and quotient 10 to 30
//   (level 4); the remainder 1 to divisor - 1;
// 3 同じ数をかける: "12 ÷ 4 ＝ 3" shown, dividend and divisor multiplied by k: levels 1 and 2 ask
//   the quotient of the new division (k 2 to 3, 2 to 9), levels 3 and 4 its dividend
//   (k 10, or 20 to 90 in tens);
// 4 同じ数でわる: "800 ÷ 200" made "8 ÷ □" (the divisor asked), then the quotient; 何十 ÷ 何十,
//   何百 ÷ 何百, 何千 ÷ 何百 and 何千 ÷ 何十 by level;
// 5 0をとって計算: the same divisions asked at once;
// 6 あまりのある計算: "700 ÷ 300 ＝ 2 あまり 100", quotient and remainder: 何十 ÷ 何十,
//   何百 ÷ 何百, 何千 ÷ 何百, 何百 ÷ 何十 by level; the remainder keeps the zeros;
// 7 あまりとわる数: the largest remainder of a divisor of one digit (level 1) and of two (level 2),
//   the smallest divisor that leaves a remainder (level 3), the largest dividend of a quotient
//   and a divisor (level 4);
// 8 まとめ: rows 1 to 7 in turn, at the set's level.
// A remainder is always smaller than the divisor; no divisor is 0.
//
// Departures from the template:
// - a question takes its fields in turn (rows 4 and 6 two); their misses count together, and the
//   third gives it up;
// - RetryPrompt 0; OK0 praises.
#include <string>
#include <vector>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/division/line_steps.h"

namespace pk {

namespace {

const std::string kCounts = " 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 7 7 7 7";
using division::digits_of;
using division::drawn;
using Step = division::LineStep;

struct Question {
  std::vector<std::string> shown;  // lines on rows 2, 5 and 7 before the fields
  std::vector<Step> steps;
};

// Rows 1 and 2: divisor, quotient and remainder by level.
struct WithRemainder {
  long d, q, r;
  long dividend() const { return d * q + r; }
};
WithRemainder with_remainder(int level) {
  static const long kRanges[4][4] = {
      {2, 9, 2, 9}, {2, 9, 10, 99}, {11, 29, 2, 9}, {11, 49, 10, 30}};
  const long* g = kRanges[level - 1];
  const long d = drawn(g[0], g[1]);
  const long q = drawn(g[2], g[3]);
  return {d, q, drawn(1, d - 1)};
}

// Rows 4 to 6: a division of tens, hundreds or thousands, its zeros to take away (`zeros`, the
// power of ten both share): 何十 ÷ 何十, 何百 ÷ 何百, 何千 ÷ 何百, 何千 ÷ 何十.
struct Scaled {
  long dividend, divisor, zeros;
};
Scaled scaled(int level, bool remainder) {
  // A remainder needs a dividend's digit above the divisor's: b stops at 8 where that is one
  // digit; a quotient of one digit from 2 on needs b at most 4.
  const long b = level <= 2 && !remainder ? drawn(2, 4) : drawn(2, remainder && level != 3 ? 8 : 9);
  // The quotient, or with a remainder the dividend's digits over the divisor's.
  switch (level) {
    case 1:
    case 2: {
      const long unit = level == 1 ? 10 : 100;
      const long a = remainder ? drawn(b + 1, 9) : b * drawn(2, 9 / b);
      if (remainder && a % b == 0) return scaled(level, remainder);
      return {a * unit, b * unit, unit};
    }
    case 3: {  // 2400 ÷ 300: 24 ÷ 3
      const long a = remainder ? drawn(b + 1, 9 * b + b - 1) : b * drawn(2, 9);
      if (remainder && a % b == 0) return scaled(level, remainder);
      return {a * 100, b * 100, 100};
    }
    default: {  // 4800 ÷ 60: 480 ÷ 6; with a remainder 500 ÷ 60
      if (remainder) {
        const long a = drawn(b + 1, 9);  // hundreds
        if ((10 * a) % b == 0) return scaled(level, remainder);
        return {a * 100, b * 10, 10};
      }
      return {b * drawn(2, 9) * 100, b * 10, 10};
    }
  }
}

Question row_question(int kind, int level) {
  Question qn;
  switch (kind) {
    case 1: {
      const WithRemainder w = with_remainder(level);
      qn.shown = {digits_of(w.dividend()) + " ÷ " + digits_of(w.d) + " ＝ " + digits_of(w.q) +
                      " あまり " + digits_of(w.r),
                  "たしかめの 式は"};
      qn.steps = {{digits_of(w.d) + " × " + digits_of(w.q) + " ＋ " + digits_of(w.r) + " ＝", 4, 7,
                   w.dividend()}};
      break;
    }
    case 2: {
      const WithRemainder w = with_remainder(level);
      qn.shown = {digits_of(w.dividend()) + " ÷ □ ＝ " + digits_of(w.q) + " あまり " +
                  digits_of(w.r)};
      qn.steps = {{"□ ＝", 4, 5, w.d}};
      break;
    }
    case 3: {
      const long b = drawn(2, 9), c = drawn(2, 9);
      static const long kTimes[4][2] = {{2, 3}, {2, 9}, {10, 10}, {2, 9}};
      const long k = drawn(kTimes[level - 1][0], kTimes[level - 1][1]) * (level == 4 ? 10 : 1);
      qn.shown = {digits_of(b * c) + " ÷ " + digits_of(b) + " ＝ " + digits_of(c),
                  "わられる数と わる数に " + digits_of(k) + " を かけると"};
      if (level <= 2) {
        qn.steps = {{digits_of(b * c * k) + " ÷ " + digits_of(b * k) + " ＝", 4, 7, c}};
      } else {
        qn.shown[1] = "どちらにも 同じ数を かけると";
        qn.shown.push_back("□ ÷ " + digits_of(b * k) + " ＝ " + digits_of(c));
        qn.steps = {{"□ ＝", 4, 9, b * c * k}};
      }
      break;
    }
    case 4: {
      const Scaled s = scaled(level, false);
      qn.shown = {digits_of(s.dividend) + " ÷ " + digits_of(s.divisor),
                  "わられる数と わる数を " + digits_of(s.zeros) + " で わると"};
      const std::string division = digits_of(s.dividend) + " ÷ " + digits_of(s.divisor) + " ＝";
      qn.steps = {
          {division + " " + digits_of(s.dividend / s.zeros) + " ÷", 4, 7, s.divisor / s.zeros},
          {division, 4, 2, s.dividend / s.divisor}};
      break;
    }
    case 5: {
      const Scaled s = scaled(level, false);
      qn.steps = {{digits_of(s.dividend) + " ÷ " + digits_of(s.divisor) + " ＝", 4, 2,
                   s.dividend / s.divisor}};
      break;
    }
    case 6: {
      const Scaled s = scaled(level, true);
      const Step quotient{digits_of(s.dividend) + " ÷ " + digits_of(s.divisor) + " ＝", 4, 2,
                          s.dividend / s.divisor};
      qn.steps = {quotient, {"あまり", quotient.after(), 2, s.dividend % s.divisor}};
      break;
    }
    default:
      switch (level) {
        case 1:
        case 2: {
          const long d = level == 1 ? drawn(2, 9) : drawn(11, 30);
          qn.shown = {"□ ÷ " + digits_of(d) + " の あまりで"};
          qn.steps = {{"いちばん 大きい 数は", 4, 5, d - 1}};
          break;
        }
        case 3: {
          const long r = drawn(1, 8);
          qn.shown = {"あまりが " + digits_of(r) + " に なる わり算で"};
          qn.steps = {{"わる数の いちばん 小さい 数は", 4, 5, r + 1}};
          break;
        }
        default: {
          const long d = drawn(3, 9), q = drawn(2, 9);
          qn.shown = {"□ ÷ " + digits_of(d) + " ＝ " + digits_of(q) + " あまり ○ の とき"};
          qn.steps = {{"□ の いちばん 大きい 数は", 4, 5, d * q + d - 1}};
          break;
        }
      }
  }
  return qn;
}

}  // namespace

void JYO41T() {
  shared.UnitTitle = "   わり算のきまり";
  shared.MenuLines[1] = "[1] たしかめの 式 ------";
  shared.MenuLines[2] = "[2] わる数を 求める ----";
  shared.MenuLines[3] = "[3] 同じ数を かける ----";
  shared.MenuLines[4] = "[4] 同じ数で わる ------";
  shared.MenuLines[5] = "[5] 0を とって 計算 ----";
  shared.MenuLines[6] = "[6] あまりの ある 計算 -";
  shared.MenuLines[7] = "[7] あまりと わる数 ----";
  shared.MenuLines[8] = "[8] まとめ -------------";
  shared.ChallengeMark = "";
  shared.HelpKey = "わり算のきまり";
}

void JYO41M() {
  // 1. Start values.
  int q = 1;
  const int sel = shared.Selection;
  shared.SessionMode = "";
  const int n = table_cell(kCounts, sel);
  shared.RunResult = kPassed;
  // 3. A clear screen and the run's start.
  clear_screen();
  shared.RunStart = timer_seconds();
  const SetPlace place = set_place(sel);

  for (;;) {
    // 6. The question head: the question from row 2 between the rules, its fields below.
    if (run_ends_at_head()) break;
    fill_box(at(0, 33), at(639, 479), 0);
    NO0(place.r, place.level, q, n);
    shared.MissCount = 0;
    shared.RetryPrompt = 0;
    WAKU0(0);
    const int kind = place.row == 8 ? (q - 1) % 7 + 1 : place.row;
    const Question qn = row_question(kind, place.level);
    set_colour(6);
    static const int kShownRows[3] = {2, 5, 7};
    for (size_t i = 0; i < qn.shown.size(); ++i) print_at(4, kShownRows[i], qn.shown[i]);

    // 7. The fields in turn; misses count over the whole question.
    Answer answer = Answer::Right;
    for (const Step& s : qn.steps) {
      answer = division::ask_step(s, 6);
      if (answer != Answer::Right) break;
    }
    if (answer == Answer::Escaped) break;

    // 8. The next question, or the end of the set after a short pause.
    if (!next_question(q, n)) break;
  }
}

}  // namespace pk

// JYO41 "わり算のきまり", grade 4: the rules of division. Five questions a set (row 8 seven),
// their numbers drawn for the set.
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
// 4 同じ数でわる: "800 ÷ 200" made "8 ÷ □" (the divisor asked), then the quotient; by level
//   何十 ÷ 何十 (80 ÷ 20, 240 ÷ 40), 何百 ÷ 何百 (800 ÷ 200, 2400 ÷ 300), 何千 ÷ 何百 with a
//   two-digit quotient (3600 ÷ 300 = 12), 何千 ÷ 何十 (4800 ÷ 60 = 80), quotients from 2;
// 5 0をとって計算: the same divisions asked at once;
// 6 あまりのある計算: "700 ÷ 300 ＝ 2 あまり 100", quotient and remainder: as row 4 by level
//   (70 ÷ 20, 700 ÷ 300, 3700 ÷ 300 = 12 あまり 100), the last 何百 ÷ 何十 (500 ÷ 60); the
//   quotient from 2, the remainder keeps the zeros;
// 7 あまりとわる数: the largest remainder of a divisor of one digit (level 1) and of two (level 2),
//   the smallest divisor that leaves a remainder (level 3), the largest dividend of a quotient
//   and a divisor (level 4);
// 8 まとめ: rows 1 to 7 in turn, at the set's level.
// A remainder is always smaller than the divisor; no divisor is 0. A set draws its questions from
// every question of its row and level without repeating one.
//
// Departures from the template:
// - a question takes its fields in turn (rows 4 and 6 two); their misses count together, and the
//   third gives it up;
// - RetryPrompt 0; OK0 praises.
#include <algorithm>
#include <string>
#include <vector>

#include "drill_common/cells.h"
#include "drill_common/draw_pool.h"
#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/division/division_units.h"
#include "units/division/line_steps.h"

namespace pk {

namespace {

const std::string kCounts = " 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 7 7 7 7";
using division::digits_of;
using Step = division::LineStep;

struct Question {
  std::vector<std::string> shown;  // lines on rows 2, 5 and 7 before the fields
  std::vector<Step> steps;
};

using Numbers = division::Jyo41Numbers;

// Rows 1 and 2: divisor, quotient and remainder by level.
std::vector<Numbers> with_remainder(int level) {
  static const long kRanges[4][4] = {
      {2, 9, 2, 9}, {2, 9, 10, 99}, {11, 29, 2, 9}, {11, 49, 10, 30}};
  const long* g = kRanges[level - 1];
  std::vector<Numbers> pool;
  for (long d = g[0]; d <= g[1]; ++d)
    for (long q = g[2]; q <= g[3]; ++q)
      for (long r = 1; r < d; ++r) pool.push_back({d, q, r});
  return pool;
}

// Rows 4 and 5: tens by tens (80 ÷ 20, 240 ÷ 40), hundreds by hundreds (800 ÷ 200, 2400 ÷ 300),
// thousands by hundreds with a two-digit quotient (3600 ÷ 300 = 12), thousands by tens
// (4800 ÷ 60 = 80); row 6 the same with a remainder, the last hundreds by tens (500 ÷ 60).
std::vector<Numbers> scaled(int level, bool remainder) {
  std::vector<Numbers> pool;
  const long unit = level == 1 ? 10 : 100;
  for (long b = 2; b <= 9; ++b) {
    if (level == 4) {
      // 4800 ÷ 60 (480 ÷ 6); with a remainder 500 ÷ 60 (50 ÷ 6 = 8 あまり 2).
      for (long a = 1; a <= 9; ++a) {
        const long tens = remainder ? 10 * a : 10 * b * a;
        if (remainder && (tens % b == 0 || tens < 2 * b)) continue;
        if (!remainder && a < 2) continue;
        pool.push_back({tens * 10, b * 10, 10});
      }
      continue;
    }
    // The dividend's count of tens or hundreds a = b × q + r, q 2 to 9 (10 and more at level 3).
    const long q_low = level == 3 ? 10 : 2, q_high = level == 3 ? 99 : 9;
    for (long q = q_low; q <= q_high; ++q) {
      for (long r = remainder ? 1 : 0; r <= (remainder ? b - 1 : 0); ++r) {
        const long a = b * q + r;
        if (a <= 99) pool.push_back({a * unit, b * unit, unit});
      }
    }
  }
  return pool;
}

}  // namespace

std::vector<division::Jyo41Numbers> division::jyo41_pool(int kind, int level) {
  std::vector<Numbers> pool;
  switch (kind) {
    case 1:
    case 2:
      return with_remainder(level);
    case 3: {
      static const long kTimes[4][2] = {{2, 3}, {2, 9}, {10, 10}, {20, 90}};
      const long step = level == 4 ? 10 : 1;
      for (long b = 2; b <= 9; ++b)
        for (long c = 2; c <= 9; ++c)
          for (long k = kTimes[level - 1][0]; k <= kTimes[level - 1][1]; k += step)
            pool.push_back({b, c, k});
      return pool;
    }
    case 4:
    case 5:
      return scaled(level, false);
    case 6:
      return scaled(level, true);
    default:
      switch (level) {
        case 1:
        case 2:
          for (long d = level == 1 ? 2 : 11; d <= (level == 1 ? 9 : 30); ++d) pool.push_back({d});
          return pool;
        case 3:
          for (long r = 1; r <= 8; ++r) pool.push_back({r});
          return pool;
        default:
          for (long d = 3; d <= 9; ++d)
            for (long q = 2; q <= 9; ++q) pool.push_back({d, q});
          return pool;
      }
  }
}

namespace {

using division::jyo41_pool;

// The numbers of a set: its row's drawn without repeating one; row 8 one of each row in turn,
// none the same as one before it (rows 1 and 2, 4 and 5 share their numbers).
std::vector<Numbers> set_numbers(const SetPlace& p, int n) {
  if (p.row != 8) return draw_distinct(jyo41_pool(p.row, p.level), n);
  std::vector<Numbers> set;
  for (int q = 1; q <= n; ++q) {
    std::vector<Numbers> pool = jyo41_pool((q - 1) % 7 + 1, p.level);
    std::erase_if(pool, [&set](const Numbers& k) {
      return std::find(set.begin(), set.end(), k) != set.end();
    });
    for (const Numbers& k : draw_distinct(pool, 1)) set.push_back(k);
  }
  return set;
}

Question row_question(int kind, int level, const Numbers& k) {
  Question qn;
  struct WithRemainder {
    long d, q, r;
    long dividend() const { return d * q + r; }
  };
  struct Scaled {
    long dividend, divisor, zeros;
  };
  const WithRemainder w{k.x, k.y, k.z};
  const Scaled sc{k.x, k.y, k.z};
  switch (kind) {
    case 1: {
      qn.shown = {digits_of(w.dividend()) + " ÷ " + digits_of(w.d) + " ＝ " + digits_of(w.q) +
                      " あまり " + digits_of(w.r),
                  "たしかめの 式は"};
      qn.steps = {{digits_of(w.d) + " × " + digits_of(w.q) + " ＋ " + digits_of(w.r) + " ＝", 4, 7,
                   w.dividend()}};
      break;
    }
    case 2: {
      qn.shown = {digits_of(w.dividend()) + " ÷ □ ＝ " + digits_of(w.q) + " あまり " +
                  digits_of(w.r)};
      qn.steps = {{"□ ＝", 4, 5, w.d}};
      break;
    }
    case 3: {
      const long b = k.x, c = k.y, times = k.z;
      qn.shown = {digits_of(b * c) + " ÷ " + digits_of(b) + " ＝ " + digits_of(c),
                  "わられる数と わる数に " + digits_of(times) + " を かけると"};
      if (level <= 2) {
        qn.steps = {{digits_of(b * c * times) + " ÷ " + digits_of(b * times) + " ＝", 4, 7, c}};
      } else {
        qn.shown[1] = "どちらにも 同じ数を かけると";
        qn.shown.push_back("□ ÷ " + digits_of(b * times) + " ＝ " + digits_of(c));
        qn.steps = {{"□ ＝", 4, 9, b * c * times}};
      }
      break;
    }
    case 4: {
      const Scaled& s = sc;
      qn.shown = {digits_of(s.dividend) + " ÷ " + digits_of(s.divisor),
                  "わられる数と わる数を " + digits_of(s.zeros) + " で わると"};
      const std::string division = digits_of(s.dividend) + " ÷ " + digits_of(s.divisor) + " ＝";
      qn.steps = {
          {division + " " + digits_of(s.dividend / s.zeros) + " ÷", 4, 7, s.divisor / s.zeros},
          {division, 4, 2, s.dividend / s.divisor}};
      break;
    }
    case 5: {
      const Scaled& s = sc;
      qn.steps = {{digits_of(s.dividend) + " ÷ " + digits_of(s.divisor) + " ＝", 4, 2,
                   s.dividend / s.divisor}};
      break;
    }
    case 6: {
      const Scaled& s = sc;
      const Step quotient{digits_of(s.dividend) + " ÷ " + digits_of(s.divisor) + " ＝", 4, 2,
                          s.dividend / s.divisor};
      qn.steps = {quotient, {"あまり", quotient.after(), 2, s.dividend % s.divisor}};
      break;
    }
    default:
      switch (level) {
        case 1:
        case 2: {
          const long d = k.x;
          qn.shown = {"□ ÷ " + digits_of(d) + " の あまりで"};
          qn.steps = {{"いちばん 大きい 数は", 4, 5, d - 1}};
          break;
        }
        case 3: {
          const long r = k.x;
          qn.shown = {"あまりが " + digits_of(r) + " に なる わり算で"};
          qn.steps = {{"わる数の いちばん 小さい 数は", 4, 5, r + 1}};
          break;
        }
        default: {
          const long d = k.x, q = k.y;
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
  // 1. Start values; the run's start seeds the generator from the clock, as every unit's.
  int q = 1;
  const int sel = shared.Selection;
  const int n = table_cell(kCounts, sel);
  start_run(9);
  const SetPlace place = set_place(sel);
  const std::vector<Numbers> set = set_numbers(place, n);

  for (;;) {
    // 6. The question head: the question from row 2 between the rules, its fields below.
    if (run_ends_at_head()) break;
    fill_box(at(0, 33), at(639, 479), 0);
    NO0(place.r, place.level, q, n);
    shared.MissCount = 0;
    shared.RetryPrompt = 0;
    WAKU0(0);
    const int kind = place.row == 8 ? (q - 1) % 7 + 1 : place.row;
    const Question qn =
        row_question(kind, place.level, set[static_cast<size_t>(q - 1) % set.size()]);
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

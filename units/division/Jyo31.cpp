// JYO31 "わ り 算 (３年)", grade 3: division as the inverse of the times tables.
//
// Rows: row r divides by r + 1 (menu lines "２ で わ る" to "９ で わ る"), nine questions a
// set, one line each on rows 2 to 10, the lines staying as the set goes on:
// - level 1: t x m ÷ t, the quotients m = 1 to 9 in order;
// - level 2: the same nine divisions in a random order (Shuffle1);
// - level 3: a remainder 1 to t - 1 added (Shuffle2), the quotient and the remainder asked in
//   fields of their own;
// - level 4: as level 3, the remainder 0 to t - 1, and one quotient 0 a set (a dividend smaller
//   than the divisor, never 0 ÷ t). Exact and inexact divisions mix, so the remainder's field
//   takes an empty Enter as "no remainder": right for an exact division (わりきれるときは あまりを
//   書かない; 0 is right too, and the line then reads "14 ÷ 2 ＝ 7"), a miss where a remainder
//   is due.
// Set 33: the one-minute challenge over the 72 exact divisions of the tables of 2 to 9, in a list
// of four blocks of ten lines a page; the 72 come in a random order, each once, so that every
// divisor from 2 to 9 is as likely.
//
// Departures from the template:
// - the practice lines stay on the screen; only the message cells are blanked between questions;
// - the quotient and the remainder are two answer cycles of one question: their misses count
//   together, and the third gives the question up;
// - RetryPrompt 0 ("大きい" / "小さい" after a miss); the challenge praises with PI0.
#include <string>
#include <vector>

#include "drill_common/cells.h"
#include "drill_common/draw_pool.h"
#include "drill_common/keys.h"
#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk {

namespace {

const std::string kCounts = " 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9";
constexpr int kChallengeSupply = 99;  // more than a minute allows
constexpr int kRetryLimit = 2;        // given up at the third miss

// One division: dividend = divisor x quotient + remainder, the remainder below the divisor.
struct Division {
  int dividend = 0;
  int divisor = 0;
  int quotient = 0;
  int remainder = 0;
  bool asks_remainder = false;
};

Division divided(int divisor, int quotient, int remainder, bool asks_remainder) {
  return {divisor * quotient + remainder, divisor, quotient, remainder, asks_remainder};
}

// Question q of a practice set, from the orders of the run's start.
Division practice_division(const SetPlace& p, int q) {
  const int t = p.row + 1;
  const int s1 = shared.Shuffle1[q];
  const int s2 = shared.Shuffle2[q];
  switch (p.level) {
    case 1:
      return divided(t, q, 0, false);
    case 2:
      return divided(t, s1, 0, false);
    case 3:
      return divided(t, s1, s2 % (t - 1) + 1, true);
    default: {
      const int m = s1 % 9;  // 9 stands for the quotient 0
      return divided(t, m, m == 0 ? s2 % (t - 1) + 1 : s2 % t, true);
    }
  }
}

// Where a question's fields stand.
struct Fields {
  int quotient_column = 0;
  int remainder_column = 0;
  int row = 0;
  int length = 2;
};

// The practice line of question q on row q + 1: "(q)  17 ÷ 5 ＝ __ あまり __".
Fields show_practice_line(const Division& d, int q) {
  set_colour(6);
  locate_cursor(6, q + 1);
  print_text("(", to_text(q).substr(1), ")", kSemi);
  print_at(11, q + 1, right_text(to_text(d.dividend), 2), " ÷ ", to_text(d.divisor).substr(1),
           " ＝");
  if (d.asks_remainder) print_at(25, q + 1, "あまり");
  return {22, 32, q + 1};
}

// Challenge question k stands in block (k - 1) \ 10 MOD 4 of its page, line (k - 1) MOD 10; the
// page is blanked at its first question. The divisor and the quotient come from the orders, so
// that the divisors 2 to 9 and the quotients 1 to 9 all turn up.
Fields show_challenge_question(const Division& d, int k) {
  const int column = 1 + 10 * ((k - 1) / 10 % 4);
  const int row = 2 + (k - 1) % 10;
  if ((k - 1) % 40 == 0) fill_box(at(0, 66), at(639, 429), 0);
  set_colour(7);
  print_at(column, row, right_text(to_text(d.dividend), 2), "÷", to_text(d.divisor).substr(1), "=");
  return {column + 6, 0, row, 1};
}

// The challenge's divisions: the 72 of the tables of 2 to 9 in a random order.
std::vector<Division> challenge_divisions() {
  std::vector<Division> all;
  for (int t = 2; t <= 9; ++t)
    for (int m = 1; m <= 9; ++m) all.push_back(divided(t, m, 0, false));
  return draw_distinct(all, static_cast<int>(all.size()));
}

// The remainder's field at level 4: IN0's digits, and an empty Enter taken too, which leaves
// TypedText empty (no remainder written; it counts as 0).
void remainder_field(const Fields& f) {
  std::string& text = shared.TypedText;
  text.clear();
  for (;;) {
    blank_cells(f.remainder_column, f.row, f.length);
    print_at(f.remainder_column, f.row, text.empty() ? "_" : text);
    const int code = next_key_code();
    if (code == kKeyEsc) {
      text = kEscText;
      return;
    }
    if (code == kKeyEnter) return;
    const bool digit = code >= '0' && code <= '9';
    if (digit && static_cast<int>(text.size()) < f.length) {
      text += static_cast<char>(code);
    } else if (!digit && !text.empty()) {
      text.pop_back();
    }
  }
}

// An exact division's line once its remainder is answered: "(3)  14 ÷ 2 ＝ 7", no あまり.
void without_remainder(const Fields& f) { blank_cells(25, f.row, 15); }

// One run of JYO31, a practice set or the challenge: its start, then each question's head, its
// line and its answer cycles.
class Jyo31Run {
 public:
  explicit Jyo31Run(int sel) : sel_(sel), challenge_(sel == 33) {}

  void run() {
    start();
    for (;;) {
      if (head_ends()) break;
      const Asked asked = show_question();
      const Answer answer = answer_question(asked);
      if (answer == Answer::Escaped) break;
      if (answer == Answer::Right && challenge_) ++score_;
      // The next question, or the end of the set after a short pause.
      if (!next_question(q_, n_, challenge_ ? LastPause::None : LastPause::Ticks30)) break;
    }
  }

 private:
  // A question as it stands on the screen.
  struct Asked {
    Division d;
    Fields f;
  };

  // The start values, the challenge's supply and minute, a clear screen and the run's start (the
  // challenge counts down inside the fields), the set's place and the orders of the whole run.
  void start() {
    shared.SessionMode = "";
    n_ = table_cell(kCounts, sel_);
    shared.RunResult = kPassed;
    if (challenge_) {
      n_ = kChallengeSupply;
      shared.RunTimeLimit = 60;
    }
    clear_screen();
    shared.RunStart = timer_seconds();
    if (challenge_) shared.SessionMode = kSessionChallenge;
    place_ = set_place(sel_);
    RND0(9);
    if (challenge_) challenge_list_ = challenge_divisions();
  }

  // The question head: true when the run ends there.
  bool head_ends() {
    if (challenge_ && challenge_over(score_)) return true;
    if (run_ends_at_head({.timed = challenge_, .failure_ends = !challenge_})) return true;
    NO0(place_.r, place_.level, q_, n_);
    shared.MissCount = 0;
    shared.RetryPrompt = 0;
    return false;
  }

  Asked show_question() const {
    if (!challenge_) {
      const Division d = practice_division(place_, q_);
      return {d, show_practice_line(d, q_)};
    }
    show_challenge_line(score_);
    const Division d = challenge_list_[static_cast<size_t>(q_ - 1) % challenge_list_.size()];
    return {d, show_challenge_question(d, q_)};
  }

  // The answer cycles: the quotient, then the remainder (at level 4 an empty Enter for none).
  Answer answer_question(const Asked& a) const {
    const Division& d = a.d;
    const Fields& f = a.f;
    const Praise praise = challenge_ ? Praise::PI0 : Praise::OK0;
    Answer answer = answer_cycle(
        kRetryLimit, to_text(d.quotient), [&] { IN0(f.quotient_column, f.row, f.length, ""); },
        [&] { return judge_number(d.quotient); }, praise);
    if (answer != Answer::Right || !d.asks_remainder) return answer;
    const bool may_be_exact = place_.level == 4;
    answer = answer_cycle(
        kRetryLimit, to_text(d.remainder),
        [&] {
          if (may_be_exact) {
            remainder_field(f);
          } else {
            IN0(f.remainder_column, f.row, f.length, "");
          }
        },
        [&] { return judge_number(d.remainder); }, praise);
    if (answer == Answer::Right && d.remainder == 0) without_remainder(f);
    return answer;
  }

  const int sel_;
  const bool challenge_;
  SetPlace place_;
  int q_ = 1;
  int n_ = 0;
  int score_ = 0;
  std::vector<Division> challenge_list_;
};

}  // namespace

void JYO31T() {
  shared.UnitTitle = "   わ り 算 (３年)";
  shared.MenuLines[1] = "[1] ２ で わ る --------";
  shared.MenuLines[2] = "[2] ３ で わ る --------";
  shared.MenuLines[3] = "[3] ４ で わ る --------";
  shared.MenuLines[4] = "[4] ５ で わ る --------";
  shared.MenuLines[5] = "[5] ６ で わ る --------";
  shared.MenuLines[6] = "[6] ７ で わ る --------";
  shared.MenuLines[7] = "[7] ８ で わ る --------";
  shared.MenuLines[8] = "[8] ９ で わ る --------";
  shared.ChallengeMark = "33";
  shared.HelpKey = "   わ り 算 (３年)";
}

void JYO31M() { Jyo31Run(shared.Selection).run(); }

}  // namespace pk

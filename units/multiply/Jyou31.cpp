// JYOU31 "かけ算 ３年生", grade 3: the review of the tables of 2 to 9, and the learner's
// times-table diagnosis.
//
// Rows: row r drills the table r + 1 in nine questions, one line each on rows 2 to 10: level 1
// the multipliers 1 to 9, level 2 9 down to 1, level 3 in a random order, level 4 in a random
// order with the product shown and the multiplier asked. Every wrong answer of these sets counts
// in TimesTableDiagnosis, one digit per product (capped at 9); the record keeping stores it after
// the run and the teacher prints it as the diagnosis sheet. A set with misses ends with the missed
// products and their chant. Set 33: the one-minute challenge over the 81 products.
//
// Departures from the template:
// - a set always asks its nine questions: the time limit and a question given up fail it without
//   stopping it; only Esc ends it early, and then without the closing list;
// - no RetryPrompt of its own (NG0 and X0LMT word as the unit before left it); PIPO0 praises;
// - every wrong answer is counted before NG0; the first miss of a question shows its chant beside
//   it (not at level 4), and the chant stays;
// - learner 77 counts no miss in the diagnosis and gets no closing list;
// - the challenge's minute is tested after T0LMT; a failed question does not end it. It shares
//   the list, factors and minute of the times-table challenge (times_frame.h).
#include <array>
#include <string>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/multiply/times_frame.h"

namespace pk {

namespace {

constexpr int kDiagnosisLength = 96;

// The spoken times table: the table's name and the multiplier's, but for nine products that have
// names of their own.
class Chants {
 public:
  Chants() {
    static const char* const kTables[] = {"に", "さん", "し", "ご", "ろく", "しち", "はち", "く"};
    static const char* const kMultipliers[] = {"いち", "に",   "さん", "し", "ご",
                                               "ろく", "しち", "は",   "く"};
    for (int t = 2; t <= 9; ++t)
      for (int m = 1; m <= 9; ++m) names_[t][m] = std::string(kTables[t - 2]) + kMultipliers[m - 1];
    struct OwnName {
      int t, m;
      const char* name;
    };
    static const OwnName kOwnNames[] = {
        {2, 2, "ににん"}, {2, 8, "にはち"}, {3, 3, "さざん"}, {3, 6, "さぶろく"}, {3, 8, "さんぱ"},
        {5, 9, "ごっく"}, {6, 9, "ろっく"}, {8, 8, "はっぱ"}, {8, 9, "はっく"},
    };
    for (const OwnName& o : kOwnNames) names_[o.t][o.m] = o.name;
  }
  // The chant as it is shown: "が" follows a product below 10.
  std::string shown(int t, int m) const { return names_[t][m] + (t * m < 10 ? "が" : ""); }

 private:
  std::array<std::array<std::string, 10>, 10> names_{};
};

// One more wrong answer to t x m, at its digit (t - 2) x 10 + m of the diagnosis, which stops at
// 9. A field that the record did not fill is made up with "0" first; a character that is not a
// digit counts as 0.
void count_miss(int t, int m) {
  std::string& d = shared.TimesTableDiagnosis;
  if (static_cast<int>(d.size()) < kDiagnosisLength) d.resize(kDiagnosisLength, '0');
  char& c = d[static_cast<size_t>((t - 2) * 10 + m - 1)];
  int v = c >= '0' && c <= '9' ? c - '0' : 0;
  if (v < 9) ++v;
  c = static_cast<char>('0' + v);
}

class ReviewRun {
 public:
  ReviewRun()
      : place_(set_place(shared.Selection)), challenge_(place_.sel == 33), t_(place_.row + 1) {}
  void run();

 private:
  void practice_question(int n);
  void challenge_question(int n);
  bool answer(int n);  // the answer cycle with the count of misses; false after Esc
  void closing_list() const;

  const SetPlace place_;
  const bool challenge_;
  const int t_;  // the table drilled
  Chants chants_;
  multiply::OrderLists orders_;  // the challenge's factors: Shuffle1 and Shuffle3
  std::array<bool, 10> missed_{};
  std::array<int, 10> multipliers_{};
  int score_ = 0;
  // The question being asked.
  double expected_ = 0;
  int column_ = 0;
  int row_ = 0;
};

void ReviewRun::practice_question(int n) {
  if (n == 1) {
    fill_box(at(0, 33), at(639, 479), 0);
    NO0(place_.r, place_.level, n, 9);
  }
  const int m = place_.level == 1 ? n : place_.level == 2 ? 10 - n : shared.Shuffle1[n];
  multipliers_[n] = m;
  const int p = t_ * m;
  set_colour(6);
  locate_cursor(11, n + 1);
  if (place_.level == 4) {
    print_using("(#) &&  × &&  ＝", n, to_text(t_), std::string(), kSemi);
    print_text(" ", p, kSemi);
    expected_ = m;
    column_ = 23;
  } else {
    print_using("(#) &&  × &&  ＝", n, to_text(t_), to_text(m), kSemi);
    expected_ = p;
    column_ = 30;
  }
  row_ = n + 1;
}

void ReviewRun::challenge_question(int n) {
  const multiply::ChallengeSpot spot = multiply::challenge_spot(n, orders_);
  if (spot.new_page) fill_box(at(0, 33), at(639, 479), 0);
  show_challenge_line(score_);
  set_colour(7);
  print_at(spot.column, spot.row, right_text(to_text(spot.first), 1), "x",
           right_text(to_text(spot.second), 1), "=");
  expected_ = spot.first * spot.second;
  column_ = spot.column + 5;
  row_ = spot.row;
}

bool ReviewRun::answer(int n) {
  const int m = challenge_ ? 0 : multipliers_[n];  // the practice question's
  const Answer a = answer_cycle(
      multiply::kRetryLimit, to_text(expected_), [this] { IN0(column_, row_, 2, ""); },
      [&] {
        const Judgement j = judge_number(expected_);
        if (!j.right && !challenge_ && shared.UserNumber != kEveryone) {
          count_miss(t_, m);
          missed_[n] = true;
        }
        return j;
      },
      challenge_ ? Praise::PI0 : Praise::PIPO0,
      [&] {
        if (challenge_ || shared.MissCount != 1 || place_.level == 4) return;
        set_colour(7);
        print_at(1, n + 1, chants_.shown(t_, m));
      });
  if (a == Answer::Right && challenge_) ++score_;
  return a != Answer::Escaped;
}

// The products missed in the set, with their chant; then a while to read them.
void ReviewRun::closing_list() const {
  set_colour(3);
  int line = 0;
  for (int n = 1; n <= 9; ++n) {
    if (!missed_[n]) continue;
    const int m = multipliers_[n];
    locate_cursor(4, ++line);
    print_using("&          & && ×&& =##", chants_.shown(t_, m), to_text(t_), to_text(m), t_ * m,
                kSemi);
  }
  if (line == 0) return;
  set_colour(7);
  print_at(15, 0, "練習しよう");
  print_at(15, 11, "(0:おわり)");
  TIMER0(40);
}

void ReviewRun::run() {
  // 1, 2. Start values, the clock and the orders.
  shared.SessionMode = "";
  const int count = challenge_ ? 99 : 9;
  if (challenge_) shared.RunTimeLimit = 60;
  shared.RunStart = timer_seconds();
  orders_ = multiply::take_orders();
  // 3. A practice set starts on a black window; the challenge counts down in the fields.
  if (challenge_) {
    shared.SessionMode = kSessionChallenge;
  } else {
    fill_box(at(0, 0), at(639, 469), 0);
  }

  // 4. The questions: the time limit fails a practice set but does not stop it.
  for (int n = 1; n <= count; ++n) {
    shared.MissCount = 0;
    T0LMT();
    if (challenge_ && multiply::challenge_time_up(score_)) return;
    if (!challenge_) blank_cells(20, 0, 20);
    NO0(place_.r, place_.level, n, count);
    if (challenge_) {
      challenge_question(n);
    } else {
      practice_question(n);
    }
    if (!answer(n)) return;
  }

  // 5. The closing list.
  clear_screen();
  if (!challenge_) closing_list();
}

}  // namespace

void JYOU31T() {
  shared.UnitTitle = "   か け 算 (3年生)";
  shared.MenuLines[1] = "[1] ２ の だ ん --------";
  shared.MenuLines[2] = "[2] ３ の だ ん --------";
  shared.MenuLines[3] = "[3] ４ の だ ん --------";
  shared.MenuLines[4] = "[4] ５ の だ ん --------";
  shared.MenuLines[5] = "[5] ６ の だ ん --------";
  shared.MenuLines[6] = "[6] ７ の だ ん --------";
  shared.MenuLines[7] = "[7] ８ の だ ん --------";
  shared.MenuLines[8] = "[8] ９ の だ ん --------";
  shared.ChallengeMark = "33";
  shared.HelpKey = "   か け 算 (3年生)";
}

void JYOU31M() {
  ReviewRun run;
  run.run();
}

}  // namespace pk

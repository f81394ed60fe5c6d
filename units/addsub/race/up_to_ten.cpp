#include "units/addsub/race/up_to_ten.h"

#include <string>
#include <vector>

#include "drill_common/cells.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::addsub {

namespace {

// Questions per set (cell = Selection); the challenge has more than a minute allows.
const std::string kCounts = " 4 5 6 7 5 6 7 8 5 6 7 8 6 7 8 9 4 5 6 7 6 7 8 91012141617181920";
constexpr int kChallengeQuestions = 65;
constexpr int kRetryLimit = 2;  // given up at the third miss
constexpr int kMostMarks = 12;  // the last "▲" at column 38
// The numbers under the marks of row 8, number k under mark k.
const std::string kNumberStrip = "１ ２ ３ ４ ５ ６ ７ ８ ９ 10";

class UpToTenRun {
 public:
  explicit UpToTenRun(const UpToTen& unit)
      : unit_(unit),
        place_(set_place(shared.Selection)),
        race_(unit.track, sheet_),
        list_(unit.challenge) {
    load_picture_sheet(sheet_);
  }
  void run();

 private:
  bool adds() const { return unit_.operation == Operation::kAddition; }
  Scene scene() const { return {sheet_, place_, ops_}; }
  int right() const { return adds() ? ops_.total : ops_.rest(); }
  void pick_operands(int q);
  void frame(int q) const;
  void story_question(int q);
  void written_question(int q);
  Judgement typed_answer() const;
  void marks(double typed) const;
  void pause() const;

  const UpToTen& unit_;
  const SetPlace place_;
  Bitmap sheet_;
  Race race_;
  ChallengeList list_;
  Operands ops_;
  int n_ = 0;
  int field_column_ = 0;
  int field_row_ = 3;
};

// The total from Shuffle2 (four values from the row's base), the part from Shuffle3 (1 to total
// - 1).
void UpToTenRun::pick_operands(int q) {
  const int i = q <= unit_.own_index_up_to ? q : q % unit_.later_orders + 1;
  int base = 7;  // rows 6 to 8
  if (place_.row <= 4) base = table_cell(" 2 3 5 7", place_.level);
  if (place_.row == 5) base = 5;
  ops_.total = shared.Shuffle2[i] % 4 + base;
  ops_.part = shared.Shuffle3[i] % (ops_.total - 1) + 1;
}

void UpToTenRun::frame(int q) const {
  clear_question_area(place_.row >= 7 ? unit_.race_area : unit_.story_area);
  NO0(place_.r, place_.level, q, n_);
}

void UpToTenRun::story_question(int q) {
  frame(q);
  pick_operands(q);
  set_colour(5);
  print_at(6, 3, unit_.stories[place_.row - 1]);
  unit_.story_pictures(scene());
  field_column_ = 30;
}

// The pictures of a written question come after its first answer.
void UpToTenRun::written_question(int q) {
  frame(q);
  if (place_.row >= 7 && q == 1) race_.start();
  if (q == 11) RND0(unit_.later_orders);
  pick_operands(q);
  set_colour(5);
  if (adds()) {
    print_at(9, 3, ops_.part, " ＋ ", ops_.rest(), " ＝");
  } else {
    print_at(9, 3, ops_.total, " － ", ops_.part, " ＝");
  }
  field_column_ = 24;
}

Judgement UpToTenRun::typed_answer() const {
  const double t = to_number(shared.TypedText);
  if (shared.MissCount == 0) unit_.first_answer(scene());
  if (place_.row == 4 && unit_.row4_marks) {
    unit_.row4_marks(scene(), t);
  } else {
    marks(t);
  }
  return {t == right(), t, static_cast<double>(right())};
}

// "▲" at (2 + 3k, 8) for k = 1 to the typed number (one for a negative one, none for 0), then
// on the second try the strip that numbers them.
void UpToTenRun::marks(double typed) const {
  set_colour(shared.AnswerColour);
  int k = 0;
  if (typed != 0) {
    for (k = 1;; ++k) {
      print_at(2 + 3 * k, 8, "▲");
      if (k == kMostMarks || k + 1 > typed) break;
    }
  }
  if (k == kMostMarks && !unit_.strip_after_twelve_marks) return;
  if (place_.row == 6 || place_.row == 8 || place_.level == 4) return;
  if (shared.MissCount == 1) print_at(5, 9, kNumberStrip);
}

void UpToTenRun::pause() const {
  if (unit_.pause == Pause::kKeyEndsIt) {
    TIMER0(3);
  } else {
    wait_ticks(30);
  }
}

void UpToTenRun::run() {
  int q = 1;
  shared.SessionMode = "";
  const bool challenge = place_.sel == 33;
  const bool race = !challenge && place_.row >= 7;
  n_ = table_cell(kCounts, place_.sel);
  if (challenge) {
    n_ = kChallengeQuestions;
    shared.RunTimeLimit = 60;
  }
  shared.RunResult = kPassed;
  clear_screen();
  shared.RunStart = timer_seconds();
  if (challenge) shared.SessionMode = kSessionChallenge;
  RND0(10);
  int right_count = 0;
  std::vector<Pair> pairs;

  for (;;) {
    if (challenge && list_.time_up()) return;
    // A failed question or the time limit ends rows 1 to 6; the race runs on.
    T0LMT();
    if (place_.row <= 6 && shared.RunResult == kFailed) return;
    if (shared.SessionMode == kSessionOver) return;
    NO0(place_.r, place_.level, q, n_);
    shared.RetryPrompt = 0;
    shared.MissCount = 0;

    Answer answer;
    if (challenge) {
      if (q == 1) pairs = pairs_to_ten();
      const Pair& p = pairs[q];
      const ChallengeQuestion sum{.first = p.a, .second = p.b, .right = p.a + p.b};
      const ChallengeQuestion difference{
          .first = p.a + p.b, .second = p.b, .minus = true, .right = p.a};
      answer = list_.ask(adds() ? sum : difference);
    } else {
      if (place_.row <= 4) {
        story_question(q);
      } else {
        written_question(q);
      }
      answer = answer_cycle(
          kRetryLimit, to_text(right()), [this] { IN0(field_column_, field_row_, 2, ""); },
          [this] { return typed_answer(); }, Praise::PIPO0);
    }
    if (answer == Answer::Escaped) return;
    if (answer == Answer::Right) {
      ++right_count;
      if (race) {
        race_.move_car(static_cast<double>(right_count) / n_, q, n_);
      } else if (!challenge) {
        wait_ticks(20);
      }
    }

    ++q;
    if (race && right_count < n_ && !unit_.race_pauses) continue;
    if (!challenge) {
      pause();
      blank_cells(30, 0, 10);
    }
    if (race && right_count < n_) continue;
    if (q <= n_) continue;
    if (challenge) list_.ran_out();
    if (!challenge || unit_.challenge_ends_with_pause) wait_ticks(30);
    return;
  }
}

}  // namespace

void up_to_ten_prepare(const UpToTen& unit) {
  shared.UnitTitle = unit.title;
  for (int k = 1; k <= 8; ++k) shared.MenuLines[k] = unit.menu_lines[k - 1];
  shared.ChallengeMark = "33";
  shared.HelpKey = unit.help_key;
}

void up_to_ten_run(const UpToTen& unit) {
  UpToTenRun run(unit);
  run.run();
}

void disc(double x, double y, int edge, int fill) {
  draw_circle(at(x, y), 16, edge, 1, 0, 0, true, fill);
}

}  // namespace pk::addsub

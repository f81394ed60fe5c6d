// TESTU "ためしの たしざん": the model drill unit. It exists for the tests and for whoever writes
// the next unit (docs/writing-a-unit.md walks through it); the program's catalogue never lists it.
//
// Sets 1 to 16 (menu rows 1 to 4) ask additions made from RND0's orders; sets 17 to 32 (rows 5 to
// 8) ask prepared additions from the question bank, one block per row; set 33 is the one-minute
// challenge. Right answers get OK0, a question is given up at the third miss (retry limit 2); a
// question given up fails a set, while the challenge goes on with the next question.
//
// Departures from the template: none.
#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/tables.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk {

namespace {

// Questions per set (cell = Selection).
const std::string kCounts = " 3 4 5 6 3 4 5 6 4 5 6 7 5 6 7 8 3 4 5 6 3 4 5 6 3 4 5 6 3 4 5 6";
constexpr int kChallengeSupply = 99;  // more than a minute allows
constexpr int kRetryLimit = 2;        // given up at the third miss

// The question bank: one block per menu row 5 to 8, two numbers per row, added.
UnitTable kBank{
    {500, "3,4"},   "5,2",   "6,3",   "**", {600, "12,5"},  "14,3",  "11,7",  "13,6",  "2,**",
    {700, "25,14"}, "32,21", "41,18", "**", {800, "48,27"}, "36,45", "57,19", "66,28", "3,**",
};
// Where each row's block starts.
int RestoreRow(int menu_row) { return 100 * menu_row; }

// One question: its operands and the right value.
struct Question {
  int a = 0;
  int b = 0;
  int right() const { return a + b; }
};

// Rows 1 to 4: the first operand from Shuffle1, the second from Shuffle2 and the level; the
// row sets the tens of the first.
Question made_question(const SetPlace& p, int q) {
  const int k = (q - 1) % 10 + 1;
  return {10 * (p.row - 1) + shared.Shuffle1[k], shared.Shuffle2[k] % (p.level + 2) + 1};
}

// The challenge: every question from the orders, the tens growing with the score.
Question challenge_question(int q) {
  const int k = (q - 1) % 10 + 1;
  return {shared.Shuffle1[k] + 10 * ((q - 1) / 10 % 5), shared.Shuffle3[k]};
}

// The question on row 2 between the rules; the answer field follows at column 20.
void show_question(const Question& qn) {
  locate_cursor(4, 2);
  BOX0(32, 0);
  set_colour(7);
  locate_cursor(8, 2);
  print_text(qn.a, "＋", qn.b, "＝", kSemi);
}

}  // namespace

void TESTUT() {
  shared.UnitTitle = "    ためしの たしざん";
  shared.MenuLines[1] = "[1] たしざん (1) -------";
  shared.MenuLines[2] = "[2] たしざん (2) -------";
  shared.MenuLines[3] = "[3] たしざん (3) -------";
  shared.MenuLines[4] = "[4] たしざん (4) -------";
  shared.MenuLines[5] = "[5] もんだい (1) -------";
  shared.MenuLines[6] = "[6] もんだい (2) -------";
  shared.MenuLines[7] = "[7] もんだい (3) -------";
  shared.MenuLines[8] = "[8] もんだい (4) -------";
  shared.ChallengeMark = "33";
  shared.HelpKey = "ためしの たしざん";
}

void TESTUM() {
  // 1. Start values.
  int q = 1;
  const int sel = shared.Selection;
  shared.SessionMode = "";
  int n = table_cell(kCounts, sel);
  shared.RunResult = kPassed;
  kBank.set_read_position();
  // 2. The challenge's supply and minute.
  const bool challenge = sel == 33;
  int score = 0;
  if (challenge) {
    n = kChallengeSupply;
    shared.RunTimeLimit = 60;
  }
  // 3, 4. A clear screen and the run's start; the challenge counts down inside the fields.
  clear_screen();
  shared.RunStart = timer_seconds();
  if (challenge) shared.SessionMode = kSessionChallenge;
  // 5. The set's place and the orders; rows 5 to 8 read their block of the bank.
  const SetPlace place = set_place(sel);
  QuestionBlock block;
  if (!challenge && place.row >= 5) {
    kBank.set_read_position(RestoreRow(place.row));
    block = read_question_block(kBank, 2);
    n = block.count;
  } else {
    RND0(10);
  }

  for (;;) {
    // 6. The question head.
    if (challenge && challenge_over(score)) break;
    if (run_ends_at_head({.timed = challenge, .failure_ends = !challenge})) break;
    NO0(place.r, place.level, q, n);
    shared.MissCount = 0;
    shared.RetryPrompt = 0;
    Question qn;
    if (challenge) {
      show_challenge_line(score);
      qn = challenge_question(q);
    } else {
      WAKU0(0);
      if (place.row >= 5) {
        const auto& row = block.row_for(q);
        qn = {static_cast<int>(to_number(row[0])), static_cast<int>(to_number(row[1]))};
      } else {
        qn = made_question(place, q);
      }
    }
    show_question(qn);

    // 7. The answer cycle.
    const Answer answer = answer_cycle(
        kRetryLimit, to_text(qn.right()), [] { IN0(20, 2, 2, ""); },
        [&] { return judge_number(qn.right()); });
    if (answer == Answer::Escaped) break;
    if (answer == Answer::Right && challenge) ++score;

    // 8. The next question, or the end of the set after a short pause.
    ++q;
    if (q > n) {
      if (!challenge) wait_ticks(30);
      break;
    }
  }
}

}  // namespace pk

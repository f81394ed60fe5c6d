// The pieces of the drill unit template that every unit shares: where a set stands, count
// tables, question blocks, the question head's time test, the challenge and the answer cycle.
#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/pkw_internal.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/tables.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk {

SetPlace set_place(int selection) {
  SetPlace p;
  p.sel = selection;
  p.row = (selection - 1) / 4 + 1;
  p.level = selection % 4 == 0 ? 4 : selection % 4;
  p.r = 8 - (selection - 1) / 4;
  return p;
}

int table_cell(const std::string& table, int k) {
  return static_cast<int>(to_number(substring(table, 2 * k - 1, 2)));
}

const std::vector<std::string>& QuestionBlock::row_for(int question) const {
  const int row = shared.Shuffle1.at(question);
  if (row < 1 || row > static_cast<int>(rows.size())) {
    raise_error(kErrSubscript, "question block row " + std::to_string(row));
  }
  return rows[row - 1];
}

QuestionBlock read_question_block(UnitTable& table, int fields_per_row,
                                  const BlockReading& reading) {
  const std::string kEnd = "**";
  QuestionBlock block;
  // At most ten question rows and the end row: RND0's lists have ten places.
  for (int i = 1; i <= 11; ++i) {
    if (reading.ten_rows_at_most && i == 11) {
      block.count = 10;
      RND0(10);
      return block;
    }
    std::vector<std::string> row;
    for (int f = 0; f < fields_per_row; ++f) {
      std::string field = table.read_field();
      if (field == kEnd) {
        block.count = row.empty() ? static_cast<int>(block.rows.size())
                                  : static_cast<int>(to_number(row.front()));
        int m = static_cast<int>(block.rows.size());
        RND0(m);
        return block;
      }
      row.push_back(std::move(field));
    }
    block.rows.push_back(std::move(row));
  }
  raise_error(kErrSubscript, "question block without its end row");
}

bool run_ends_at_head(const HeadRule& rule) {
  T0LMT();
  return (rule.failure_ends && shared.RunResult == kFailed) || shared.EndStatus == kEndTimeUp ||
         (rule.timed && shared.SessionMode == kSessionOver);
}

void show_challenge_line(int score, int blank_cells) {
  show_challenge_line(score, blank_cells,
                      score > shared.BestScore ? ScoreMark::NewRecord : ScoreMark::Plain);
}

void show_challenge_line(int score, int blank_cells, ScoreMark mark) {
  set_colour(6);
  locate_cursor(23, 1);
  BOX0(2, 0);  // the best, raised since the line was last shown at the challenge's end
  locate_cursor(4, 1);
  print_using("［あなたのきろくは ## →    ］", shared.BestScore, kSemi);
  locate_cursor(28, 1);
  BOX0(blank_cells, 0);
  set_colour(mark == ScoreMark::NewRecord ? 3 : 7);
  print_text(score, kSemi);
}

bool challenge_over(int score, int column) {
  if (timer_seconds() - shared.RunStart < shared.RunTimeLimit) return false;
  set_colour(2);
  locate_cursor(column, 0);
  print_text("［時間です］");
  if (shared.UserNumber != kEveryone) {
    if (score > shared.BestScore) shared.BestScore = static_cast<int16_t>(score);
    shared.EndStatus = kEndChallengeOver;
  }
  return true;
}

Judgement judge_number(double right) {
  const double given = to_number(shared.TypedText);
  return {given == right, given, right};
}

Answer answer_cycle(int limit, const std::string& answer_text, const std::function<void()>& field,
                    const std::function<Judgement()>& judge, Praise praise,
                    const std::function<void()>& after_miss) {
  for (;;) {
    if (shared.MissCount > limit) {
      X0LMT(answer_text);
      return Answer::GivenUp;
    }
    CLE0();
    set_colour(shared.AnswerColour);
    field();
    if (shared.TypedText == kEscText) {
      shared.EndStatus = kEscText;
      return Answer::Escaped;
    }
    const Judgement j = judge();
    if (j.right) {
      switch (praise) {
        case Praise::OK0:
          OK0();
          break;
        case Praise::PIPO0:
          PIPO0();
          break;
        case Praise::PI0:
          PI0();
          break;
      }
      return Answer::Right;
    }
    NG0(j.given, j.expected);
    if (after_miss) after_miss();
  }
}

Answer answer_tries(const Tries& t) {
  for (;;) {
    if (shared.MissCount > t.limit) {
      X0LMT(t.answer_text);
      return Answer::GivenUp;
    }
    CLE0();
    set_colour(t.colour < 0 ? shared.AnswerColour : t.colour);
    t.field();
    if (shared.TypedText == kEscText) {
      shared.EndStatus = kEscText;
      return Answer::Escaped;
    }
    t.after_input();
    if (t.right()) {
      OK0();
      return Answer::Right;
    }
    BU0();
    shared.MissCount = shared.MissCount + 1;
    blank_cells(30, 0, 10);
    set_colour(shared.MissCount == 1 ? 6 : 2);
    print_text(t.miss_word(), kSemi);
  }
}

void start_run(int order_size) {
  shared.SessionMode = "";
  shared.RunResult = kPassed;
  clear_screen();
  shared.RunStart = timer_seconds();
  RND0(order_size);
}

bool next_question(int& q, int n, LastPause last) {
  blank_cells(30, 0, 16);
  if (++q <= n) return true;
  if (last == LastPause::Ticks30) wait_ticks(30);
  return false;
}

bool answer_then_next(const std::string& answer_text, const std::function<void()>& field,
                      const std::function<Judgement()>& judge, int& q, int n) {
  if (answer_cycle(2, answer_text, field, judge, Praise::PIPO0) == Answer::Escaped) return false;
  return next_question(q, n);
}

}  // namespace pk

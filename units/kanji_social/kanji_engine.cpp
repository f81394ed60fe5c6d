// The kanji drill: one set's questions from its block, in an order shuffled once per run.
//
// - Choices: the word on row 4 and three numbered choices on rows 6, 8 and 10 inside a grey dotted
//   frame; the right one never stands under the same number twice running. One retry.
// - Stroke counts: the kanji of question q on row 4 + q, earlier ones staying in view. Two retries.
// - Typed answers: the word on a cleared screen, the answer typed through the input method into the
//   input box and compared byte for byte. Two retries.
//
// Departures from the template: a miss shows "もう一度" with the buzzer (no NG0), a failed question
// shows "答 " and the answer (no X0LMT); "0" or "０" as an answer leaves the run like Esc; the run
// pauses TIMER0(5) after every question. A failure display that would run past the window's right
// edge (a typed answer of more than three kana) starts further left, so the whole answer shows;
// the input box takes no more than the 28 bytes row 5 shows of an answer.
#include "units/kanji_social/kanji_engine.h"

#include <algorithm>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/input_box.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/tables.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::kanji {

Kind kind_of(int menu_row, int typed_rows) {
  if (menu_row <= 7 - typed_rows) return Kind::Choice;
  if (menu_row == 8 - typed_rows) return Kind::Strokes;
  return Kind::Typed;
}

int items_per_row(Kind kind) { return kind == Kind::Choice ? 4 : 2; }

int block_row(int selection, int block) { return 100 * selection + 10 * (block - 1); }

void prepare(const KanjiUnit& unit) {
  shared.UnitTitle = unit.title;
  for (int k = 1; k <= 8; ++k) shared.MenuLines[k] = unit.menu_lines[k];
  shared.HelpKey = unit.help_key;
}

namespace {

constexpr int kMessageColumn = 30;
// A typed answer is shown on row 5 from column 12, after "→ ": the input box takes no more than
// that row shows.
constexpr int kTypedColumn = 12, kTypedRow = 5;
constexpr int kTypedBytes = kWindowColumns - kTypedColumn;

// One question as its set-up leaves it.
struct Question {
  int retry_limit = 2;
  bool typed = false;
  double right_number = 0;  // choices and stroke counts
  std::string right_text;   // typed answers: the expected text; all kinds: what a failure shows
  std::string word;         // the input box's message
  int field_row = 0;        // stroke counts: the question's own row
};

class KanjiRun {
 public:
  explicit KanjiRun(const KanjiUnit& unit)
      : unit_(unit),
        place_(set_place(shared.Selection)),
        kind_(kind_of(place_.row, unit.typed_rows)) {}

  void run(int first_row);

 private:
  Question choice(const std::vector<std::string>& row, int q);
  Question strokes(const std::vector<std::string>& row, int q);
  Question typed(const std::vector<std::string>& row, int q);
  void answer(const Question& qn);
  void miss();
  void failure(const Question& qn);

  const KanjiUnit& unit_;
  const SetPlace place_;
  const Kind kind_;
  int n_ = 0;
  int previous_draw_ = 0;  // the choice arrangement of the question before (0: none yet)
  int message_column_ = kMessageColumn;
  bool escaped_ = false;
};

// The right answer under a number drawn at random, never the one of the question before.
// Arrangement d puts (right, wrong 2, wrong 1), (wrong 1, wrong 2, right) or (wrong 2, right,
// wrong 1) under the numbers 1 to 3.
Question KanjiRun::choice(const std::vector<std::string>& row, int q) {
  Question qn;
  qn.retry_limit = 1;
  fill_box(at(10, 160), at(639, 479), 0, 0, kStyleSolid);
  draw_box(at(16, 100), at(600, 400), 1, kStyleDotted);
  NO0(place_.r, place_.level, q, n_);
  set_colour(6);
  blank_cells(22, 0, 14);
  blank_cells(3, 4, 30);
  print_text("[", q, "] ", kSemi);
  blank_cells(22, 1, 22);
  locate_cursor(10, 4);
  print_text(row[0], kSemi);
  set_colour(2);

  int d = 0;
  do {
    d = random_below(3) + 1;
  } while (d == previous_draw_);
  previous_draw_ = d;
  const std::string& right = row[1];
  const std::string& wrong1 = row[2];
  const std::string& wrong2 = row[3];
  static constexpr int kRightNumber[4] = {0, 1, 3, 2};
  const std::array<const std::string*, 3> shown = d == 1   ? std::array{&right, &wrong2, &wrong1}
                                                  : d == 2 ? std::array{&wrong1, &wrong2, &right}
                                                           : std::array{&wrong2, &right, &wrong1};
  qn.right_number = kRightNumber[d];
  qn.right_text = to_text(qn.right_number);

  set_colour(7);
  locate_cursor(2, 1);
  print_text(" 正しいのは 何番 ？", kSemi);
  set_colour(5);
  for (int c = 1; c <= 3; ++c) {
    locate_cursor(5, 4 + 2 * c);
    print_using("(#)  &                      &", c, *shown[c - 1], kSemi);
  }
  return qn;
}

Question KanjiRun::strokes(const std::vector<std::string>& row, int q) {
  Question qn;
  NO0(place_.r, place_.level, q, n_);
  WAKU0(34);
  set_colour(7);
  blank_cells(5, 2, 30);
  print_text("  画数は", kSemi);
  blank_cells(7, 4 + q, 30);
  print_text("[", q, "]  ", row[0], kSemi);
  set_colour(5);
  qn.right_number = to_number(row[1]);
  qn.right_text = to_text(qn.right_number);
  qn.field_row = 4 + q;
  return qn;
}

Question KanjiRun::typed(const std::vector<std::string>& row, int q) {
  Question qn;
  qn.typed = true;
  fill_box(at(0, 0), at(639, 479), 0, 0, kStyleSolid);
  NO0(place_.r, place_.level, q, n_);
  WAKU0(34);
  set_colour(6);
  locate_cursor(5, 2);
  print_text("[", q, "]  ", row[0], kSemi);
  set_colour(2);
  locate_cursor(8, 5);
  print_text("→ ", kSemi);
  qn.word = row[0];
  qn.right_text = row[1];
  return qn;
}

void KanjiRun::miss() {
  BU0();
  shared.MissCount = shared.MissCount + 1;
  set_colour(6);
  blank_cells(kMessageColumn, 0, 10);
  print_text("もう一度", kSemi);
}

void KanjiRun::failure(const Question& qn) {
  set_colour(2);
  const std::string shown = "答 " + qn.right_text;
  message_column_ = std::min(kMessageColumn, kWindowColumns - text_length(shown));
  blank_cells(message_column_, 0, kWindowColumns - message_column_);
  print_text(shown, "  ", kSemi);
  shared.RunResult = kFailed;
}

// Tries until the answer is right, the question is given up, or the pupil leaves the run.
void KanjiRun::answer(const Question& qn) {
  for (;;) {
    if (shared.MissCount > qn.retry_limit) {
      failure(qn);
      return;
    }
    CLE0();
    set_colour(shared.AnswerColour);
    if (qn.typed) {
      set_ime_mode(0, 4);
      shared.TypedText = input_box(unit_.box_title, qn.word, "", kTypedBytes);
      blank_cells(kTypedColumn, kTypedRow, kTypedBytes);
      print_text(shared.TypedText, kSemi);
    } else if (kind_ == Kind::Choice) {
      IN0(26, 1, 1, " 番");
    } else {
      IN0(22, qn.field_row, 2, " 画  ");
    }
    const std::string& t = shared.TypedText;
    if (t == kEscText || t == "0" || t == "０") {
      shared.EndStatus = kEscText;
      escaped_ = true;
      return;
    }
    const bool right = qn.typed ? t == qn.right_text : to_number(t) == qn.right_number;
    if (right) {
      OK0();
      return;
    }
    TIMER0(2);
    miss();
  }
}

void KanjiRun::run(int first_row) {
  shared.SessionMode = "";
  unit_.blocks->set_read_position(first_row);
  const QuestionBlock block = read_question_block(*unit_.blocks, items_per_row(kind_),
                                                  {.ten_rows_at_most = unit_.ten_row_limit});
  switch (kind_) {
    case Kind::Choice:
      n_ = block.count;
      break;
    case Kind::Strokes:
      n_ = table_cell(kStrokeCounts, place_.level);
      break;
    case Kind::Typed:
      n_ = table_cell(unit_.typed_counts, place_.level);
      break;
  }
  shared.RunStart = timer_seconds();

  for (int q = 1; q <= n_;) {
    if (run_ends_at_head()) break;
    shared.MissCount = 0;
    const std::vector<std::string>& row = block.row_for(q);
    const Question qn = kind_ == Kind::Choice    ? choice(row, q)
                        : kind_ == Kind::Strokes ? strokes(row, q)
                                                 : typed(row, q);
    answer(qn);
    if (escaped_) break;
    ++q;
    TIMER0(5);
    blank_cells(message_column_, 0, std::max(16, kWindowColumns - message_column_));
    message_column_ = kMessageColumn;
    set_colour(7, 0);
  }
  set_colour(7, 0);
}

}  // namespace

void run(const KanjiUnit& unit, int first_row) { KanjiRun(unit).run(first_row); }

}  // namespace pk::kanji

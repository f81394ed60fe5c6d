// The shared drill routines every unit calls: answer fields, feedback and sounds, the time limit
// and timer display, the question header, frames and boxes, drawn glyphs, shuffled orders, and the
// few helpers of the unit template (set place, count tables, question blocks, the answer cycle,
// the start of a run and the close of a question). The rest of the unit kit: drill_common/shapes.h
// (boxes, triangles, the attempt colours), cells.h (printing at a cell) and keys.h (key codes).
//
// The routines keep no state of their own beyond the shared state block (pk::shared), apart from
// the second SEC0 last acted in. Arguments are taken as the system passes them, by reference:
// numbers that a routine leaves unchanged are plain values (a literal may be passed), and the
// three routines that normalise their argument (RND0, NO0, WAKU0) write the value back into the
// caller's variable, whatever its numeric type.
//
// Text is cp932 bytes throughout; lengths and widths count bytes, which in the fixed-pitch font
// are also cells. Positions are cells of the text grid (16 x 33 pixels at the drill font) unless
// pixels are said. Erasing on the drill screens is a filled box in graphics colour 0.
#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace pk {

class UnitTable;

namespace pkw_detail {
// Writes v back into an argument that the caller passed as a variable (not into a constant).
template <class N>
void write_back(N&& target, double v) {
  using T = std::remove_reference_t<N>;
  if constexpr (!std::is_const_v<T>) target = static_cast<std::remove_cv_t<T>>(v);
}
}  // namespace pkw_detail

// --- Answer fields: each leaves its result in TypedText (the Esc character after Esc) ---------

// Half-width answer of up to `length` bytes at (column, row); "*" is stored as "x", "/" as "÷",
// "," as "="; the unit text is printed after an accepted answer. Runs SEC0 while it waits.
void IN0(double column, double row, double length, const std::string& unit);
// The same with full-width display of up to `length` characters; returns half-width text.
void IN0Z(double column, double row, double length, const std::string& unit);
// One key "0" to "9" or ":", taken at once without Enter. The unit text is not shown.
void IN0S(double column, double row, const std::string& unit);
// One key shown full-width and followed by the unit text; the input method is left alone.
void IN0SZ(double column, double row, const std::string& unit);

// Right-aligned digit fields whose last cell is (column, row). Mode "押上" (or empty): a digit is
// appended on the right; "下位": it is put in front, ones typed first ("下の位から" is shown).
void IN0G(double column, double row, double length, const std::string& unit,
          const std::string& mode);
// Full-width digits and "."; the last character fills columns column and column + 1.
void IN0GZ(double column, double row, double length, const std::string& unit,
           const std::string& mode);
// The grid-calculation screens' IN0G: lower boxes, a navy cell where a digit was deleted.
void IN0GM(double column, double row, double length, const std::string& unit,
           const std::string& mode);
// The grid-calculation screens' one-digit field; runs SEC0 while it waits.
void IN0SM(double column, double row, const std::string& unit);

// The on-screen calculator with its display at (column, row); Enter hands back the displayed
// value as to_text gives it. The third and fourth arguments are not used.
void IN0C(double column, double row, double third = 0, double fourth = 0);
// IN0C worked in double precision, the value handed back with up to 15 significant digits (so
// that a typed 729000001 stays 729000001): the calculator of the geometry units.
void IN0C_double(double column, double row);

// --- Feedback and sounds ------------------------------------------------------------------------

void PIPO0();  // the right-answer chime
void PI0();    // the short beep
void BU0();    // the wrong-answer buzzer
// Pauses `tenths` tenths of a second; a key ends the pause early and is used up.
void TIMER0(double tenths);
// Clears the message area and plays PIPO0.
void OK0();
// Counts a miss, shows the hint of RetryPrompt in the message area and plays BU0.
void NG0(double given, double right);
// AnswerColour from MissCount: 0 cyan, 1 yellow, 2 magenta, 3 red; other counts keep it.
void CLE0();
// Gives the question up: shows the right answer (or " まちがい "), RunResult "不", pauses 0.4 s.
void X0LMT(const std::string& answer);

// --- Time limit and timer display ---------------------------------------------------------------

// At RunTimeLimit seconds after RunStart: "時間です" in the blanked message area, RunResult "不",
// EndStatus "END9".
void T0LMT();
// Once a clock second: the time bar or countdown of SessionMode, and the end of timed modes.
void SEC0();
// Tests: forget the second SEC0 last acted in (as at program start).
void reset_SEC0();

// --- Question header, frames and boxes ----------------------------------------------------------

// "[set]q/n" at column 1 of row 0 in cyan, set = (8 - reversed_row) x 4 + level. A count of 0 is
// shown as 1 and written back.
void NO0_print(double reversed_row, double level, double question, double& count);
template <class N>
void NO0(double reversed_row, double level, double question, N&& count) {
  double n = static_cast<double>(count);
  NO0_print(reversed_row, level, question, n);
  pkw_detail::write_back(count, n);
}
// Two rules of `width` "=" at column 4 of rows 1 and 3 in white; 0 is taken as 32, written back.
void WAKU0_print(double& width);
template <class N>
void WAKU0(N&& width) {
  double w = static_cast<double>(width);
  WAKU0_print(w);
  pkw_detail::write_back(width, w);
}
// Filled boxes of `cells` text cells at the text cursor, which stays where it was.
void BOX0(double cells, double colour);   // 33 pixels high, one pixel left of the cursor
void BOX0M(double cells, double colour);  // 30 pixels high, one pixel lower
void BOX0S(double cells, double colour);  // the teacher screens' 8 x 16 cells
// GlyphX, GlyphY = the text cursor's pixel position; the cursor goes to that pixel's cell.
void PT0();

// --- Drawn glyphs at (GlyphX, GlyphY) in AnswerColour -------------------------------------------

void RY0();  // Right-arrow key
void LY0();  // Left-arrow key
void UY0();  // Up-arrow key
void DY0();  // Down-arrow key
void RK0();  // Enter key
void LL0();  // script litre sign; text goes on 20 pixels to the right
void DL0();  // decilitre sign; text goes on 30 pixels to the right
void K03();  // raised 3
void X0();   // letter x
void Y0();   // letter y
void YUBIL(double x, double y, double colour);  // left-hand fingers from (x, y)
void YUBIR(double x, double y, double colour);  // right-hand fingers from (x, y)
void ZU0();  // the picture sheet "ZU" at (0, 600), below the visible window

// --- Shuffled orders ----------------------------------------------------------------------------

// Shuffle1..3 elements 1 to n: three orders of 1 to n from one swap sequence (n at most 10);
// returns n, with 0 taken as 9.
int RND0_fill(double count);
template <class N>
void RND0(N&& count) {
  const int n = RND0_fill(static_cast<double>(count));
  if (count == 0) pkw_detail::write_back(count, n);
}
// One pass of RND0's swap rule over elements 1 to n of `list`, driven by the digit text of a
// random number (character i + 2 gives the digit of step i; 0 when missing or not a digit). Units
// that make digit strings of their own use the same pass.
template <class List>
void swap_pass(List& list, int n, const std::string& digit_text) {
  for (int i = 1; i <= n; ++i) {
    const size_t at = static_cast<size_t>(i) + 1;  // character i + 2, counted from 1
    const char ch = at < digit_text.size() ? digit_text[at] : '0';
    const int d = (ch >= '0' && ch <= '9') ? ch - '0' : 0;
    const int j = d % n + 1;
    std::swap(list[i], list[j]);
  }
}
// RND0 with the digit text given instead of drawn (the clock and the generator untouched).
void RND0_from_digits(int n, const std::string& digit_text);

// --- The unit template --------------------------------------------------------------------------

// Where a set stands on the start screen's 8 x 4 grid, and what NO0 takes.
struct SetPlace {
  int sel = 0;    // Selection: 1 to 32, 33 the challenge
  int row = 0;    // menu line 1 to 8 (9 for the challenge)
  int level = 0;  // 1 to 4 (1 for the challenge)
  int r = 0;      // reversed row index 8 - (sel - 1) \ 4 (0 for the challenge)
};
SetPlace set_place(int selection);

// Cell k (from 1) of a question table of two-character cells, as a number; 0 past its end.
int table_cell(const std::string& table, int k);

// One exercise of a question bank, read from the table's read position: at most 10 rows of
// `fields_per_row` (2 or more) text fields, ended by a row "**" (ask all) or "n,**" (ask n).
// Calls RND0 (rows); question q asks row_for(q), the row Shuffle1(q).
struct QuestionBlock {
  std::vector<std::vector<std::string>> rows;
  int count = 0;  // questions to ask
  const std::vector<std::string>& row_for(int question) const;
};
// How a block is read: `ten_rows_at_most` stops the reading after a tenth row, which then asks
// all ten and leaves whatever follows unread (an end row included).
struct BlockReading {
  bool ten_rows_at_most = false;
};
QuestionBlock read_question_block(UnitTable& table, int fields_per_row,
                                  const BlockReading& reading = {});

// What ends a run at a question head besides the time limit.
struct HeadRule {
  bool timed = false;        // a timed mode: SessionMode "終" ends it (the challenge)
  bool failure_ends = true;  // a failed question ends it (false: the set goes on, as a challenge)
};
// The question head's time test: T0LMT, then whether the run ends here: the time limit, and what
// `rule` adds. `run_ends_at_head()` for a unit without a challenge.
bool run_ends_at_head(const HeadRule& rule = {});

// The challenge (set 33).
// The record line "［あなたのきろくは ## →    ］" at column 4 of row 1 in yellow with BestScore,
// then the score at column 28 of row 1 over `blank_cells` blanked cells: magenta while it is
// above BestScore, else white.
void show_challenge_line(int score, int blank_cells = 3);
// The same with the unit's own test of a new record deciding the score's colour (magenta for
// NewRecord, else white).
enum class ScoreMark { NewRecord, Plain };
void show_challenge_line(int score, int blank_cells, ScoreMark mark);
// At a question head: once RunTimeLimit is over, "［時間です］" at (column, 0) in red; for a
// learner (not 77) BestScore is raised to the score and EndStatus = "RF0S". True when the run is to
// end.
bool challenge_over(int score, int column = 26);

// How a unit acknowledges a right answer.
enum class Praise { OK0, PIPO0, PI0 };
// What an answer cycle ended with.
enum class Answer { Right, GivenUp, Escaped };
// The judgement of one typed answer: right or not, and the values NG0 compares for its hint.
struct Judgement {
  bool right = false;
  double given = 0;
  double expected = 0;
};
// One question's answer cycle: after more than `limit` misses X0LMT(answer_text) gives the
// question up; otherwise CLE0, text colour AnswerColour, the field; Esc sets EndStatus and ends
// the cycle; a right answer is praised, a wrong one costs a miss (NG0), then `after_miss` adds
// the unit's hint (when given), and the field comes again. MissCount is the caller's (set to 0 at
// the question head).
Answer answer_cycle(int limit, const std::string& answer_text, const std::function<void()>& field,
                    const std::function<Judgement()>& judge, Praise praise = Praise::OK0,
                    const std::function<void()>& after_miss = {});
// The usual judgement: the numeric value of TypedText against the right value.
Judgement judge_number(double right);

// The answer tries of the units whose miss routine is their own (no NG0): while MissCount is
// within `limit`, CLE0, the text colour (`colour`, or AnswerColour when it is -1), the field, Esc
// (EndStatus), the typed answer drawn back, then OK0 for a right one; a miss plays BU0, counts,
// and shows miss_word() in the message area, yellow at the first miss and red after. Past the
// limit X0LMT(answer_text) gives the question up.
struct Tries {
  int limit = 2;
  std::string answer_text;
  int colour = -1;
  std::function<void()> field;
  std::function<void()> after_input = [] {};
  std::function<bool()> right;
  std::function<std::string()> miss_word;
};
Answer answer_tries(const Tries& t);

// The start of a run of a unit without a challenge set: SessionMode "", the set passed until a
// question fails, a cleared screen, the start time, and RND0's orders of 1 to `order_size`.
void start_run(int order_size);
// The close of a question: the message cells from (30, 0) blanked (what NG0 and X0LMT showed) and
// the count q moved on. False when that was the set's last question, after the pause `last`.
enum class LastPause { Ticks30, None };
bool next_question(int& q, int n, LastPause last = LastPause::Ticks30);
// A question's answer cycle (X0LMT shows answer_text), two misses allowed and a right answer
// praised with PIPO0, then its close as next_question closes it. False: the set is over (broken
// off, or its last question done).
bool answer_then_next(const std::string& answer_text, const std::function<void()>& field,
                      const std::function<Judgement()>& judge, int& q, int n);

}  // namespace pk

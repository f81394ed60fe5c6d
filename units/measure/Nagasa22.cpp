// NAGASA22 "長    さ   (2)": metres, centimetres and millimetres, grade 2; it follows NAGASA21
// and draws with the same kit, on a metre stick and a tape measure of its own.
//
// Rows: 1 turns centimetres (and millimetres) into millimetres and 2 millimetres into centimetres
// and millimetres on the metre stick; 3 turns metres (and centimetres) into centimetres and 4
// centimetres into metres and centimetres on the tape measure; 5 and 6 ask which of two lengths is
// longer; 7 and 8 add and subtract in metres and centimetres in a column sum (levels 1-2 whole
// metres, levels 3-4 centimetres digit by digit), the result line shown at the end. Typed lengths
// of rows 1 to 4 are outlined over the tape: dotted for a first part, solid for a second.
//
// Departures from the template:
// - RetryPrompt 0 at the start; rows 5 and 6 set it to 1 (kept for the rest of the run and after
//   it) with a retry limit of 1;
// - questions in parts whose misses add up; before its step word is looked at, every pass blanks
//   the cell of the last field set, so a part without a field clears the answer of the part
//   before it; "JUMP" goes on to the next part without input, "TUGI" ends the question;
// - the header is printed at the question head and again at every part's head;
// - the head ends the run only on a failed question (the time limit fails one too);
// - 30 ticks after a question's last answer and 30 more at its end; nothing is set back and
//   nothing released at the end of the run.
// - Row 7, levels 3-4: a first length of x m 99 cm is drawn again, as its sum of centimetres
//   would need a tens digit of 10 in a one-digit field.
#include <string>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/painter.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/measure/rulers.h"

namespace pk {

namespace {

using measure::draw_ruler;
using measure::kMetreStick;
using measure::kTapeMeasure;
using measure::LengthField;
using measure::LengthPart;

const std::string kCounts = " 5 6 7 8 4 5 6 7 5 6 7 8 5 6 7 8 4 5 6 7 6 7 8 9 3 4 5 6 3 4 5 6";
const std::string kParts = " 0 0 0 0 2 2 2 2 0 0 0 0 2 2 2 2 0 0 0 0 0 0 0 0 4 4 4 4 4 4 4 4";

// One run: the set's place, the question count and number, the lengths that last over the parts
// of a question, and row 4's length of the question before.
class Metres {
 public:
  const SetPlace place = set_place(shared.Selection);
  const int count = table_cell(kCounts, place.sel);
  int q = 1;

  void header() { NO0(place.r, place.level, q, count); }

  // The exercise of the set's row; `part` counts from 1.
  LengthPart ask(int part) {
    switch (place.row) {
      case 1:
        return into_millimetres();
      case 2:
        return part == 1 ? centimetres_of() : millimetres_of();
      case 3:
        return into_centimetres();
      case 4:
        return part == 1 ? metres_of() : centimetres_left();
      case 5:
      case 6:
        return longer();
      case 7:
        return part == 1   ? sum_ones()
               : part == 2 ? sum_tens()
               : part == 3 ? sum_metres()
                           : sum_shown();
      default:
        return part == 1   ? difference_ones()
               : part == 2 ? difference_tens()
               : part == 3 ? difference_metres()
                           : difference_shown();
    }
  }

 private:
  int L = 0;           // the drawn length: mm in rows 1 and 2, cm in rows 3 to 8
  int M = 0, c = 0;    // its metres and centimetres
  int a = 0;           // the second length of rows 7 and 8
  int previous_L = 0;  // row 4: the length of the question before
  int last_right = 0;  // the right value of the last part that asked one

  int level() const { return place.level; }
  bool whole_metres() const { return level() <= 2; }  // rows 7 and 8
  // The first part of every row draws from the clock's second.
  static void reseed() { seed_random(timer_seconds()); }
  LengthPart asking(int right, LengthField field, measure::TypedOutline outline = {}) {
    last_right = right;
    return {.right = static_cast<double>(right), .field = field, .outline = outline};
  }
  static LengthPart step_word(const std::string& word) { return {.step_word = word}; }

  // Row 1: centimetres (level 1) or centimetres and millimetres into millimetres.
  LengthPart into_millimetres() {
    reseed();
    L = random_below(420) + 10;
    if (level() == 1) L = L / 10;
    blank_corners(0, 232, 639, 479);
    blank_cells(4, 2, 34);
    WAKU0(34);
    header();
    draw_ruler(kMetreStick, 330);
    const measure::TypedOutline outline{.per_unit = 0.48, .style = kStyleDotted};
    if (level() == 1) {
      blank_cells(4, 2, 20);
      print_at(4, 2, L, "cmは なんミリ?");
      measure::tape(280, 4.8 * L);
      return asking(10 * L, {25, 2, 3, " mm "}, outline);
    }
    const int cm = L / 10;
    const int mm = L % 10 == 0 ? level() : L % 10;
    print_at(4, 2, cm, "cm", mm, "mmは なんミリ?");
    measure::tape(280, 0.48 * (10 * cm + mm));
    return asking(10 * cm + mm, {30, 2, 3, " mm "}, outline);
  }

  // Row 2, part 1: millimetres into centimetres (level 1: a multiple of 10 mm).
  LengthPart centimetres_of() {
    reseed();
    L = random_below(120) + 10;
    if (L % 10 == 0) L = L + level();
    if (level() == 1) L = L / 10 * 10;
    blank_corners(0, 0, 639, 479);
    WAKU0(34);
    header();
    draw_ruler(kMetreStick, 330);
    print_at(4, 2, L, "mmは なんセンチ?");
    if (level() >= 2) print_at(5, 4, "(ｾﾝﾁﾒｰﾄﾙとﾐﾘﾒｰﾄﾙであらわすと)");
    measure::tape(280, 0.48 * L);
    return asking(L / 10, {26, 2, 3, " cm "}, {.per_unit = 4.8, .style = kStyleDotted});
  }

  // Row 2, part 2: the millimetres (none asked at level 1). The new words cover the old ones,
  // which are blanked first, as printed blanks erase nothing.
  LengthPart millimetres_of() {
    if (level() == 1) return step_word(measure::kNextQuestion);
    print_over(13, 2, 12, "  なんミリ? ");
    return asking(L % 10, {32, 2, 2, " mm "}, {.start = 4.8 * (L / 10), .per_unit = 0.48});
  }

  // Row 3: metres (level 1: 1 to 4, from the order) or metres and centimetres into centimetres.
  LengthPart into_centimetres() {
    reseed();
    int right = 0;
    LengthField field;
    if (level() == 1) {
      L = shared.Shuffle1[q] % 4 + 1;
      blank_corners(0, 116, 639, 479);
      blank_cells(0, 2, 36);
      WAKU0(34);
      header();
      draw_ruler(kTapeMeasure, 330);
      blank_cells(6, 2, 20);
      print_at(6, 2, L, "m は なんセンチ?");
      right = 100 * L;
      field = {27, 2, 3, " cm "};
    } else {
      L = random_below(420) + 110;
      blank_corners(0, 0, 639, 479);
      blank_cells(0, 2, 36);
      WAKU0(34);
      header();
      draw_ruler(kTapeMeasure, 330);
      M = L / 100;
      c = L % 100 == 0 ? level() : L % 100;
      blank_cells(4, 2, 20);
      print_at(4, 2, M, "m", c, "cmは なんセンチ?");
      right = 100 * M + c;
      field = {30, 2, 3, " cm "};
    }
    measure::tape(280, 1.2 * right);  // past 508 cm it runs off the strip
    return asking(right, field, {.per_unit = 1.2, .style = kStyleDotted});
  }

  // Row 4, part 1: centimetres into metres (level 1: 1 to 5 whole metres, from the order).
  LengthPart metres_of() {
    reseed();
    L = random_below(320) + 110;
    if (L == previous_L) L = L + level();
    if (level() == 1) L = (shared.Shuffle1[q] % 5 + 1) * 100;
    blank_corners(0, 232, 639, 479);
    blank_cells(3, 2, 36);
    WAKU0(34);
    header();
    draw_ruler(kTapeMeasure, 330);
    blank_cells(3, 2, 20);
    print_at(3, 2, L, "cmは なんメートル?");
    if (level() >= 2) print_at(5, 4, "(メートルとｾﾝﾁﾒｰﾄﾙであらわすと)");
    previous_L = L;
    measure::tape(280, 1.2 * L);
    return asking(L / 100, {28, 2, 2, " m "}, {.per_unit = 120, .style = kStyleDotted});
  }

  // Row 4, part 2: the centimetres past the metres (none asked at level 1).
  LengthPart centimetres_left() {
    if (level() == 1) return step_word(measure::kNextQuestion);
    print_over(12, 2, 14, "なんセンチ?   ");
    return asking(L % 100, {32, 2, 2, " cm "}, {.start = 120.0 * (L / 100), .per_unit = 1.2});
  }

  // Rows 5 and 6: two lengths D cm apart, one in centimetres, the other in metres and
  // centimetres; which is longer follows from L being even. The pointer marks stand at a tenth of
  // the stick's scale: they show which is longer, not where it lies.
  LengthPart longer() {
    reseed();
    L = random_below(320) + 110;
    const int D = random_below(20) + 4;
    blank_corners(0, 180, 639, 479);
    blank_cells(28, 2, 28);
    blank_cells(4, 4, 28);
    WAKU0(34);
    header();
    print_at(4, 2, "ながいのは なんばん？");
    measure::pointer_mark(0.48 * L + 10);
    measure::pointer_mark(0.48 * (L + D) + 10);
    draw_ruler(kMetreStick, 280);
    blank_cells(4, 4, 36);
    const int first = L % 2 == 0 ? L + D : L;
    const int second = L % 2 == 0 ? L : L + D;
    if (D % 2 == 1) {
      print_text("(1)", first, "cm,  (2)", second / 100, "m", second % 100, "cm", kSemi);
    } else {
      print_text("(1)", first / 100, "m", first % 100, "cm,  (2)", second, "cm", kSemi);
    }
    shared.RetryPrompt = 1;
    return asking(L % 2 == 0 ? 1 : 2, {28, 2, 1, " ばん "});
  }

  // Rows 7 and 8: the column sum's head and first two lines on the right of the screen.
  void column_sum(const char* sign, int rule_colour) {
    set_colour(7);
    print_at(33, 2, " m cm");
    print_at(31, 4, sign);
    draw_line(at(480, 180), step(160, 0), rule_colour);
    set_colour(5);
    locate_cursor(33, 3);
    print_using(" # ##", M, c, kSemi);
    set_colour(1);
    print_using_at(33, 4, whole_metres() ? " #" : "   ##", a);
  }
  // The field of the ones: the centimetres (levels 1-2) or their ones digit.
  LengthPart ones(int digit, const std::string& unit) {
    if (whole_metres()) return asking(c, {23, 4, 2, unit});
    set_colour(1);
    print_at(6, 5, "(1のくらいのみ)");
    return asking(digit, {23, 4, 1, unit});
  }
  // The field of the tens, after the ones written under the rule (levels 3-4).
  LengthPart tens(int digit) {
    set_colour(7);
    if (whole_metres()) return step_word(measure::kNextPart);
    print_using_at(33, 6, "   ##", last_right);
    print_over(6, 5, 16, "(10のくらいは)  ");
    return asking(digit, {22, 4, 1, ""});
  }
  // The answer of the part before under the rule, then the metres asked.
  void metres_prompt(int prompt_cells) {
    set_colour(7);
    print_using_at(33, 6, whole_metres() ? "   ##" : "   #", last_right);
    set_colour(6);
    blank_cells(4, 4, prompt_cells);
    print_at(4, 4, "なんメートル?");
    blank_cells(6, 5, 16);
  }
  // The metres under the rule and the result line; the prompt rows blanked.
  void result_line(int rules, int column, int metres, int centimetres) {
    set_colour(7);
    print_using_at(33, 6, " #", last_right);
    WAKU0(rules);
    print_at(column, 2, to_text(metres), "m", to_text(centimetres), "cm");
  }

  // Row 7, part 1: M m c cm + a m (levels 1-2, the sum at most 5 m) or a cm (levels 3-4, the
  // centimetres adding up to at most 99).
  LengthPart sum_ones() {
    blank_corners(0, 35, 639, 479);
    reseed();
    do {
      L = random_below(320) + 110;
    } while (!whole_metres() && L % 100 == 99);
    M = L / 100;
    c = L % 100;
    a = random_below(whole_metres() ? 4 - M : 99 - c) + 1;
    blank_cells(28, 2, 12);
    WAKU0(16);
    header();
    set_colour(5);
    print_at(4, 2, to_text(M), "m", to_text(c), "cm");
    set_colour(1);
    print_text(" +", to_text(a), whole_metres() ? "m =" : "cm =", kSemi);
    set_colour(6);
    print_at(8, 4, "なんセンチ?");
    draw_ruler(kTapeMeasure, 330);
    measure::tape(280, 1.2 * L, 11);
    filled_box(1.2 * L + 10, 280, whole_metres() ? 120 * a : 1.2 * a, 40, 3);
    column_sum("＋", 15);
    return ones((c + a) % 10, " cm ");
  }
  LengthPart sum_tens() { return tens((c + a) / 10); }
  LengthPart sum_metres() {
    metres_prompt(20);
    return asking(whole_metres() ? M + a : M, {19, 4, 1, " m "});
  }
  LengthPart sum_shown() {
    if (whole_metres()) {
      result_line(25, 20, M + a, c);
    } else {
      result_line(25, 20, M + (c + a) / 100, (c + a) % 100);
    }
    filled_box(16, 132, 420, 38, 0);
    wait_ticks(30);
    return step_word(measure::kNextQuestion);
  }

  // Row 8, part 1: M m c cm - a m (levels 1-2) or a cm (levels 3-4, borrowing a metre when a is
  // more than c): the whole, the part taken away and the rest.
  LengthPart difference_ones() {
    blank_corners(0, 35, 639, 479);
    reseed();
    L = random_below(220) + 210;
    M = L / 100;
    c = L % 100;
    a = random_below(whole_metres() ? M - 1 : 99) + 1;
    blank_cells(28, 2, 12);
    WAKU0(19);
    header();
    set_colour(5);
    print_at(3, 2, M, "m", c, "cm");
    set_colour(1);
    print_text(" -", a, whole_metres() ? "m =" : "cm =", kSemi);
    set_colour(6);
    print_at(8, 4, "なんセンチ?");
    draw_ruler(kTapeMeasure, 340);
    const double taken = whole_metres() ? 120 * a : 1.2 * a;
    filled_box(10, 260, 1.2 * L, 30, 11);
    filled_box(10, 300, taken, 30, 3);
    draw_box(at(10 + taken, 300), at(1.2 * L + 10, 330), 15);
    column_sum("－", 14);
    LengthPart part = ones((L - a) % 10, "cm ");
    wait_ticks(50);
    return part;
  }
  LengthPart difference_tens() { return tens((L - a) / 10 % 10); }
  LengthPart difference_metres() {
    metres_prompt(26);
    return asking(whole_metres() ? M - a : (L - a) / 100, {18, 4, 1, " m "});
  }
  LengthPart difference_shown() {
    if (whole_metres()) {
      result_line(27, 23, M - a, c);
    } else if (c - a < 0) {
      result_line(27, 23, M - 1, 100 + c - a);
    } else {
      result_line(27, 23, M, c - a);
    }
    filled_box(40, 132, 300, 33, 0);
    wait_ticks(50);
    return step_word(measure::kNextQuestion);
  }
};

}  // namespace

void NAGASA22T() {
  shared.UnitTitle = "    長    さ   (2)";
  shared.MenuLines[1] = "[1] ｃｍ → ｍｍ  ------";
  shared.MenuLines[2] = "[2] ｍｍ → ｃｍ  ------";
  shared.MenuLines[3] = "[3]  ｍ  → ｃｍ  ------";
  shared.MenuLines[4] = "[4] ｃｍ →  ｍ   ------";
  shared.MenuLines[5] = "[5] ながいのは(1) ------";
  shared.MenuLines[6] = "[6] ながいのは(2) ------";
  shared.MenuLines[7] = "[7] あ わ せ る と -----";
  shared.MenuLines[8] = "[8] ち が い は  -------";
  shared.ChallengeMark = "";
  shared.HelpKey = "長    さ   (2)";
}

void NAGASA22M() {
  // 1. Start.
  shared.SessionMode = "";
  shared.RetryPrompt = 0;
  Metres run;
  const int parts_per_question = table_cell(kParts, run.place.sel);
  int left = run.count;
  RND0(9);
  shared.RunStart = static_cast<float>(timer_seconds());
  blank_corners(0, 0, 639, 469);
  const int field_blank = run.place.row >= 7 ? 1 : 6;  // the cells blanked at the last field

  for (;;) {
    // 2. The question head.
    if (run_ends_at_head()) return;
    // 3. One miss count over all the question's parts.
    shared.MissCount = 0;
    int parts = parts_per_question;
    int limit = 2;
    run.header();
    blank_cells(20, 0, 20);
    LengthField field;  // the last field set
    bool over = false;  // the question ended before its parts ran out
    while (!over) {
      // 4. The part head.
      run.header();
      if (run.place.row == 5 || run.place.row == 6) limit = 1;
      const LengthPart part = run.ask(parts_per_question - parts + 1);
      if (part.field) field = *part.field;
      // 5. The answer, asked again after every miss.
      for (;;) {
        blank_cells(field.column, field.row, field_blank);
        if (part.step_word == measure::kNextPart) break;
        if (part.step_word == measure::kNextQuestion) {
          over = true;
          break;
        }
        if (shared.MissCount > limit) {
          X0LMT(to_text(part.right));
          over = true;
          break;
        }
        const measure::Try t = measure::try_field(field, part.right, part.outline);
        if (t == measure::Try::Escaped) {
          shared.EndStatus = kEscText;
          return;
        }
        if (t == measure::Try::Right) break;
      }
      // 6. The next part, or the pause after the question's last answer.
      if (over) break;
      if (--parts <= 0) {
        wait_ticks(30);
        break;
      }
    }
    // 7. The next question.
    ++run.q;
    --left;
    wait_ticks(30);
    blank_cells(30, 0, 16);
    if (left <= 0) return;
  }
}

}  // namespace pk

// NAGASA21 "長    さ   (1)": lengths in centimetres and millimetres, grade 2.
//
// Rows: 1 reads a blue tape on the centimetre ruler (level 1 in graduations, the others in
// centimetres); 2 reads it on the millimetre ruler in centimetres, then millimetres, with the
// magnifier of its end; 3 the same in millimetres; 4 turns centimetres (and millimetres) into
// millimetres and 5 millimetres into centimetres and millimetres on the 30-cm ruler; 6 asks which
// of two lengths is longer; 7 and 8 add and subtract whole centimetres in a column sum (the
// millimetres, the centimetres, then the result shown). In rows 1 to 5 every typed length is
// outlined over the tape.
//
// Departures from the template:
// - RetryPrompt 0 at the start; row 6 sets it to 1, which stays for the rest of the run and after
//   it; the retry limit is 1 in row 6;
// - questions in parts (rows 2, 5, 7, 8) whose misses add up; a part can end the question without
//   input;
// - the head ends the run only on a failed question (the time limit fails one too);
// - 30 ticks after a question's last answer and 30 more at its end; nothing is set back and
//   nothing released at the end of the run.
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
using measure::LengthField;
using measure::LengthPart;

const std::string kCounts = " 5 6 7 8 4 5 6 7 5 6 7 8 5 6 7 8 4 5 6 7 6 7 8 9 3 4 5 6 3 4 5 6";
const std::string kParts = " 0 0 0 0 2 2 2 2 0 0 0 0 0 0 0 0 2 2 2 2 0 0 0 0 3 3 3 3 3 3 3 3";

// One run: the set's place, the question count and number, and the lengths that last over the
// parts of a question.
class Lengths {
 public:
  const SetPlace place = set_place(shared.Selection);
  const int count = table_cell(kCounts, place.sel);
  int q = 1;

  // The exercise of the set's row; `part` counts from 1.
  LengthPart ask(int part) {
    switch (place.row) {
      case 1:
        return centimetres();
      case 2:
        return part == 1 ? centimetres_of_millimetres() : millimetres_left();
      case 3:
        return millimetres();
      case 4:
        return into_millimetres();
      case 5:
        return part == 1 ? centimetres_of() : millimetres_of();
      case 6:
        return longer();
      case 7:
        return part == 1 ? sum_millimetres() : part == 2 ? sum_centimetres() : sum_shown();
      default:
        return part == 1   ? difference_millimetres()
               : part == 2 ? difference_centimetres()
                           : difference_shown();
    }
  }

 private:
  int L = 0, c = 0, m = 0, a = 0;  // a length in mm, its cm and mm, and the cm added or taken

  int level() const { return place.level; }
  void header() { NO0(place.r, place.level, q, count); }
  // The first part of every row but row 1 draws from the clock's second.
  static void reseed() { seed_random(timer_seconds()); }
  // The millimetres of a length, or the level in their place when they are 0.
  int millimetres_or_level(int length) const { return length % 10 == 0 ? level() : length % 10; }

  // Row 1: the tape in whole centimetres, no two alike in a run.
  LengthPart centimetres() {
    blank_corners(0, 220, 639, 420);
    blank_cells(20, 2, 16);
    WAKU0(34);
    header();
    const bool graduations = level() == 1;
    print_at(4, 2, graduations ? "なん目もり?" : "なんセンチ?");
    draw_ruler(measure::kCentimetreRuler, 300);
    const int right = shared.Shuffle1[q] + level() - 1;
    measure::tape(240, 40 * right);
    return {.right = static_cast<double>(right),
            .field = LengthField{20, 2, 2, graduations ? " 目もり " : " cm "},
            .outline = {.y = 240, .per_unit = 40}};
  }

  // Rows 2 and 3: the millimetre ruler, the tape of L mm and its magnified end.
  void millimetre_screen() {
    blank_corners(0, 140, 639, 479);
    blank_cells(15, 2, 20);
    WAKU0(34);
    header();
    draw_ruler(measure::kMillimetreRuler, 330);
  }
  void millimetre_tape() {
    measure::tape(280, 4 * L);
    measure::magnifier(L % 10);
  }

  // Row 2, part 1: the whole centimetres of the tape.
  LengthPart centimetres_of_millimetres() {
    reseed();
    L = random_below(140) + 10;
    millimetre_screen();
    blank_cells(6, 2, 30);
    print_at(6, 2, "なんセンチ?");
    set_colour(1);
    print_at(5, 5, "(なんcmなんmm)");
    millimetre_tape();
    return {.right = static_cast<double>(L / 10),
            .field = LengthField{20, 2, 2, " cm "},
            .outline = {.y = 280, .per_unit = 40}};
  }

  // Row 2, part 2: the millimetres past them; none ends the question.
  LengthPart millimetres_left() {
    if (L % 10 == 0) return {.step_word = measure::kNextQuestion};
    blank_cells(6, 2, 12);
    print_at(6, 2, "なんミリ?  ");
    return {.right = static_cast<double>(L % 10),
            .field = LengthField{27, 2, 2, " mm "},
            .outline = {.y = 280, .start = 40.0 * (L / 10), .per_unit = 4}};
  }

  // Row 3: the tape in millimetres, outlined in the dim hue of the field.
  LengthPart millimetres() {
    reseed();
    L = random_below(140) + 10;
    millimetre_screen();
    blank_cells(6, 2, 12);
    print_at(6, 2, "なんミリ?  ");
    millimetre_tape();
    return {.right = static_cast<double>(L),
            .field = LengthField{20, 2, 3, " mm "},
            .outline = {.y = 280, .per_unit = 4, .dim = true}};
  }

  // Row 4: centimetres (level 1) or centimetres and millimetres into millimetres.
  LengthPart into_millimetres() {
    reseed();
    L = random_below(240) + 10;
    if (level() == 1) L = L / 10;
    blank_corners(0, 232, 639, 479);
    blank_cells(14, 2, 24);
    WAKU0(34);
    header();
    draw_ruler(measure::kThirtyCmRuler, 330);
    LengthPart part{.outline = {.y = 280, .per_unit = 2}};
    // Blanked at every level: the text of the question before would show through.
    blank_cells(6, 2, 20);
    if (level() == 1) {
      print_at(6, 2, L, "cmは なんミリ?");
      part.right = 10 * L;
      measure::tape(280, 20 * L);
      part.field = LengthField{25, 2, 3, " mm "};
    } else {
      c = L / 10;
      m = millimetres_or_level(L);
      print_at(6, 2, c, "cm", m, "mmは なんミリ?");
      part.right = 10 * c + m;
      measure::tape(280, 2 * part.right);
      part.field = LengthField{30, 2, 3, " mm "};
    }
    return part;
  }

  // Row 5, part 1: millimetres into centimetres (level 1: a multiple of 10 mm).
  LengthPart centimetres_of() {
    reseed();
    L = random_below(220) + 10;
    if (L % 10 == 0) L = L + level();
    if (level() == 1) L = L / 10 * 10;
    blank_corners(0, 232, 639, 479);
    blank_cells(15, 2, 21);
    WAKU0(34);
    header();
    draw_ruler(measure::kThirtyCmRuler, 330);
    blank_cells(4, 2, 20);
    print_using("### mm は なんセンチ?", L, kSemi);
    if (level() >= 2) {
      set_colour(1);
      print_at(5, 5, "(なんcmなんmm)");
    }
    measure::tape(280, 2 * L);
    return {.right = static_cast<double>(L / 10),
            .field = LengthField{26, 2, 3, " cm "},
            .outline = {.y = 280, .per_unit = 20}};
  }

  // Row 5, part 2: the millimetres (none asked at level 1).
  LengthPart millimetres_of() {
    if (level() == 1) return {.step_word = measure::kNextQuestion};
    blank_cells(14, 2, 11);
    print_at(14, 2, "なんミリ?  ");
    return {.right = static_cast<double>(L % 10),
            .field = LengthField{32, 2, 3, " mm "},
            .outline = {.y = 280, .start = 20.0 * (L / 10), .per_unit = 2}};
  }

  // Row 6: two lengths D mm apart, one in millimetres, the other in centimetres and millimetres;
  // which is longer follows from A being even.
  LengthPart longer() {
    reseed();
    const int A = random_below(220) + 10;
    const int D = random_below(20) + 2;
    blank_corners(0, 220, 639, 479);
    blank_cells(28, 2, 12);
    blank_cells(4, 4, 28);
    WAKU0(34);
    header();
    draw_ruler(measure::kThirtyCmRuler, 280);
    measure::pointer_mark(2 * A + 10);
    measure::pointer_mark(2 * (A + D) + 10);
    print_at(6, 2, "ながいのは なんばん?");
    const int first = A % 2 == 0 ? A + D : A;
    const int second = A % 2 == 0 ? A : A + D;
    locate_cursor(4, 4);
    if (D % 2 == 1) {
      print_text("(1)", first, "mm,  (2)", second / 10, "cm", second % 10, "mm", kSemi);
    } else {
      print_text("(1)", first / 10, "cm", first % 10, "mm,  (2)", second, "mm", kSemi);
    }
    shared.RetryPrompt = 1;
    return {.right = A % 2 == 0 ? 1.0 : 2.0, .field = LengthField{28, 2, 1, "ばん"}};
  }

  // Rows 7 and 8: the first length (10 to 129 mm, its millimetres never 0) and a whole number of
  // centimetres, 1 to 11.
  void draw_lengths() {
    reseed();
    L = random_below(120) + 10;
    c = L / 10;
    m = millimetres_or_level(L);
    a = random_below(11) + 1;
  }
  // The column sum's head: the units, the sign, the rule.
  static void column_head(int sign_column, const char* sign) {
    set_colour(7);
    print_at(33, 2, "cm  mm");
    print_at(sign_column, 4, sign);
    draw_line(at(460, 180), step(160, 0), 14);
  }
  // The last part of a column sum: the result's centimetres in the sum and the result line, the
  // prompt row blanked, a pause, and the question is over.
  LengthPart shown_result(int centimetres, int column) {
    set_colour(7);
    WAKU0(27);
    measure::column_digits(centimetres, column, 6);
    print_at(22, 2, to_text(centimetres), "cm", to_text(m), "mm");
    filled_box(10, 132, 440, 38, 0);
    wait_ticks(50);
    return {.step_word = measure::kNextQuestion};
  }
  // The middle part: the millimetres written under the rule, then the centimetres asked.
  LengthPart column_centimetres(int right, const std::string& unit) {
    set_colour(7);
    measure::column_digits(m, 37, 6);
    blank_cells(4, 4, 23);
    print_at(4, 4, "なん センチ?   ");
    return {.right = static_cast<double>(right), .field = LengthField{18, 4, 2, unit}};
  }

  // Row 7, part 1: c cm m mm + a cm, the tapes end to end; the millimetres first.
  LengthPart sum_millimetres() {
    blank_corners(0, 0, 639, 479);
    draw_lengths();
    blank_cells(28, 2, 12);
    WAKU0(18);
    header();
    print_at(3, 2, to_text(c), "cm", to_text(m), "mm");
    set_colour(1);
    print_at(14, 2, "+", to_text(a), "cm =");
    set_colour(7);
    print_at(8, 4, "なん ミリ?");
    draw_ruler(measure::kThirtyCmRuler, 330);
    const int first = 2 * (10 * c + m);
    measure::tape(280, first, 11);
    filled_box(first + 10, 280, 20 * a, 40, 3);
    column_head(29, "＋");
    set_colour(5);
    measure::column_digits(c, 33, 3);
    measure::column_digits(m, 37, 3);
    set_colour(1);
    measure::column_digits(a, 33, 4);
    return {.right = static_cast<double>(m), .field = LengthField{23, 4, 2, " mm "}};
  }
  LengthPart sum_centimetres() { return column_centimetres(c + a, "cm "); }
  LengthPart sum_shown() { return shown_result(c + a, 33); }

  // Row 8, part 1: (c + a) cm m mm - a cm: the whole, the part taken away and the rest; the
  // digits and sign of the centimetres stand one column right of the sum's.
  LengthPart difference_millimetres() {
    blank_corners(0, 0, 639, 479);
    draw_lengths();
    WAKU0(18);
    header();
    print_at(3, 2, to_text(c + a), "cm", to_text(m), "mm");
    set_colour(1);
    print_at(13, 2, "-", to_text(a), "cm =");
    set_colour(7);
    print_at(8, 4, "なん ミリ?");
    draw_ruler(measure::kThirtyCmRuler, 330);
    const int rest = 2 * (10 * c + m);
    filled_box(10, 220, rest + 20 * a, 30, 11);
    filled_box(10, 260, 20 * a, 30, 3);
    outline_box(10 + 20 * a, 260, rest, 30, 15);
    column_head(30, "－");
    set_colour(5);
    measure::column_digits(c + a, 34, 3);
    measure::column_digits(m, 37, 3);
    set_colour(1);
    measure::column_digits(a, 34, 4);
    return {.right = static_cast<double>(m), .field = LengthField{23, 4, 2, "mm "}};
  }
  LengthPart difference_centimetres() { return column_centimetres(c, "cm "); }
  LengthPart difference_shown() { return shown_result(c, 34); }
};

}  // namespace

void NAGASA21T() {
  shared.UnitTitle = "    長    さ   (1)";
  shared.MenuLines[1] = "[1] な   ん   cm  ------";
  shared.MenuLines[2] = "[2] ○ cm, ○ mm  ------";
  shared.MenuLines[3] = "[3] な   ん   mm  ------";
  shared.MenuLines[4] = "[4] Ocm Omm → Omm -----";
  shared.MenuLines[5] = "[5] Omm → Ocm Omm -----";
  shared.MenuLines[6] = "[6] 大         小  -----";
  shared.MenuLines[7] = "[7] た  し  ざ  ん -----";
  shared.MenuLines[8] = "[8] ひ  き  ざ  ん -----";
  shared.ChallengeMark = "";
  shared.HelpKey = "長    さ   (1)";
}

void NAGASA21M() {
  // 1. Start.
  shared.SessionMode = "";
  shared.RetryPrompt = 0;
  Lengths run;
  const int parts_per_question = table_cell(kParts, run.place.sel);
  int left = run.count;
  RND0(9);
  shared.RunStart = static_cast<float>(timer_seconds());
  blank_corners(0, 0, 639, 469);

  for (;;) {
    // 2. The question head.
    if (run_ends_at_head()) return;
    // 3. One miss count over all the question's parts.
    shared.MissCount = 0;
    int parts = parts_per_question;
    int limit = 2;
    blank_cells(20, 0, 20);
    bool over = false;  // the question ended before its parts ran out
    while (!over) {
      // 4. The part head.
      if (run.place.row == 6) limit = 1;
      const LengthPart part = run.ask(parts_per_question - parts + 1);
      // 5. The answer, asked again after every miss.
      for (;;) {
        if (part.step_word == measure::kNextQuestion) {
          over = true;
          break;
        }
        blank_cells(part.field->column, part.field->row, 5);
        if (shared.MissCount > limit) {
          X0LMT(to_text(part.right));
          over = true;
          break;
        }
        const measure::Try t = measure::try_field(*part.field, part.right, part.outline);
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

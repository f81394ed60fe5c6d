// JYOU32 "かけ算のひっ算": a two- or three-digit number times a one-digit number.
//
// Row 1 asks tens times a digit; row 2 splits a number from 11 to 19 into two parts, then asks
// the product's digits; rows 3 and 5 reason by places (the products of the ones, the tens and the
// hundreds, then the digits of their sum); rows 4 and 6 to 8 are the column method, the product's
// digits from the ones up, with the carries shown at levels 1 and 2 (row 7 with a 0 in the
// multiplicand, row 8 with none, one or two). Every question shows the multiplicand in place-value
// tiles, one row of tiles for each unit of the multiplier.
//
// Departures from the template:
// - a question takes several steps, each with a field of its own; MissCount counts over all of
//   them, and before each step the message cells are blanked and the header printed again;
// - RetryPrompt is never set: NG0 and X0LMT word their messages as the unit before left them;
// - wait_ticks(10) after a question's last answer (not when it ends because the product has no
//   more digits), TIMER0(3) after every question, no pause after the set;
// - a place word is written over blanked cells, so that each replaces the one before.
#include <string>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/multiply/written_kit.h"

namespace pk {

namespace {

using multiply::AnswerField;
using multiply::Entry;

// Questions per set (cell = Selection).
const std::string kCounts = " 3 3 4 5 3 3 4 5 2 3 4 4 3 3 4 5 2 3 4 4 2 3 3 4 2 3 4 5 3 4 4 5";
constexpr int kRetryLimit = 2;  // given up at the third miss, over all the steps

// The multiplicand's digits, the multiplicand and the multiplier.
struct Operands {
  int h = 0, t = 0, u = 0;
  int a = 0;
  int b = 0;
};

Operands operands(const SetPlace& p, int q) {
  const auto& s1 = shared.Shuffle1;
  const auto& s2 = shared.Shuffle2;
  const auto& s3 = shared.Shuffle3;
  Operands o;
  switch (p.row) {
    case 1:
      o.t = s2[q];
      o.a = 10 * o.t;
      o.b = (o.t + s1[q]) % 8 + 2;
      return o;
    case 2:
      o.t = 1;
      o.u = s3[q + 1];
      o.a = 10 + o.u;
      o.b = (1 + s1[q + 1]) % 8 + 2;
      return o;
    case 3:
    case 4:
      o.t = s2[q + 1];
      o.u = s3[q + 1];
      break;
    case 5:
      o = {s1[q], s2[q], s3[q]};
      break;
    default:
      o = {s1[q + 1], s2[q + 1], s3[q + 1]};
      if (p.row == 7) {
        (p.level <= 2 ? o.u : o.t) = 0;
      } else if (p.row == 8) {
        const int k = (o.h + o.t + o.u) % 4;
        if (k == 1 || k == 3) o.u = 0;
        if (k == 2 || k == 3) o.t = 0;
      }
  }
  o.a = 100 * o.h + 10 * o.t + o.u;
  o.b = (o.h + o.t + o.u) % 8 + 2;
  return o;
}

// One tile: a 30 x 34 box edged in black with its character at the corner.
void tile(double x, double y, int fill, const char* character) {
  edged_box(x, y, 30, 34, 0, fill);
  draw_text(character, x, y, 1, 1, 3);
}

// The multiplicand in tiles "百", "十" and "一", one framed row for each unit of the multiplier,
// from x0. The tiles of a place overlap, each covering part of the one before.
void tile_picture(const Operands& o, int x0) {
  const int x1 = o.h == 0 ? x0 : x0 + 12 * o.h + 30;
  const int x2 = o.t == 0 ? x1 : x1 + 10 * o.t + 30;
  const int x3 = o.u == 0 ? x2 : x2 + 8 * o.u + 30;
  for (int k = 1; k <= o.b; ++k) outline_box(x0 - 10, 42 * k - 5, x3 - x0 + 10, 42, 14);
  for (int k = 1; k <= o.b; ++k) {
    const int y = 40 + 42 * (k - 1);
    for (int i = 1; i <= o.h; ++i) tile(x0 + 12 * i, y, 11, "百");
    for (int i = 1; i <= o.t; ++i) tile(x1 + 10 * i, y, 9, "十");
    for (int i = 1; i <= o.u; ++i) tile(x2 + 8 * i, y, 13, "一");
  }
}

// Row 2 at levels 1 and 2: the multiplicand as p and s unit tiles in each row.
void split_picture(const Operands& o, int p, int s) {
  for (int k = 1; k <= o.b; ++k) outline_box(325, 42 * k - 1, 90 + 8 * o.a, 42, 14);
  for (int k = 1; k <= o.b; ++k) {
    const int y = 45 + 42 * (k - 1);
    for (int i = 1; i <= p; ++i) tile(330 + 8 * i, y, 13, "一");
    for (int i = 1; i <= s; ++i) tile(370 + 8 * p + 8 * i, y, 13, "一");
  }
}

// What a step leaves for the answer loop.
struct Step {
  bool finished = false;  // the question needs no further answer
  double right = 0;
  AnswerField field;
  int next = 0;  // the step after a right answer; 0 ends the question
};

// A place word ("一の位は" ...) in white over 8 blanked cells.
void place_word(int column, int row, int place) {
  static const char* const kWords[] = {"一の位は", "十の位は", "百の位は", "千の位は"};
  set_colour(7);
  print_over(column, row, 8, kWords[place]);
}

// One question: its screens and steps.
class Question {
 public:
  Question(const SetPlace& place, int q, int n)
      : place_(place), q_(q), n_(n), o_(operands(place, q)), ab_(o_.a * o_.b) {}

  // Draws step k (0: the question's set-up and its first answer).
  Step step(int k) const {
    switch (place_.row) {
      case 1:
        return tens_times_digit();
      case 2:
        return k == 0 ? split() : sum_digit(k);
      case 3:
      case 5:
        return k < 3 ? places(k) : sum_digit(k);
      default:
        return column(k);
    }
  }

 private:
  // A cleared window with the header.
  void fresh_screen() const {
    blank_corners(0, 0, 639, 479);
    NO0(place_.r, place_.level, q_, n_);
  }
  // "### × #" at (2,2) in white.
  void problem() const {
    set_colour(7);
    locate_cursor(2, 2);
    print_using("### × #", o_.a, o_.b, kSemi);
  }
  static Step asks(double right, const AnswerField& field, int next) {
    return {false, right, field, next};
  }
  static Step done() { return {true, 0, {}, 0}; }

  // Row 1.
  Step tens_times_digit() const {
    fresh_screen();
    set_colour(7);
    locate_cursor(4, 2);
    print_using("### × # =", o_.a, o_.b, kSemi);
    WAKU0(16);
    tile_picture(o_, 400);
    return asks(ab_, {Entry::Number, 16, 2, 3}, 0);
  }

  // Row 2: the split, then the digits of the product.
  Step split() const {
    fresh_screen();
    problem();
    print_at(3, 4, "２つに分けると");
    const bool halves = place_.level <= 2;
    const int p = halves ? o_.a / 2 + 1 : o_.u;
    const int s = halves ? o_.a - p : 10;
    set_colour(6);
    locate_cursor(4, 6);
    if (halves) {
      print_using("## × # = ##", p, o_.b, p * o_.b, kSemi);
    } else {
      print_using("   × # = ##", o_.b, o_.u * o_.b, kSemi);
    }
    locate_cursor(4, 8);
    if (halves) {
      print_using("   × # = ##", o_.b, s * o_.b, kSemi);
    } else {
      print_using("10 × # = ##", o_.b, 10 * o_.b, kSemi);
    }
    draw_box(at(20, 46), at(200, 114), 14, kStyleDotted);
    draw_line(at(30, 114), at(30, 244), 14, kStyleDotted);
    draw_line(at(30, 244), at(44, 244), 14, kStyleDotted);
    draw_line(at(44, 244), at(64, 216), 14, kStyleDotted);
    draw_line(at(44, 244), at(64, 272), 14, kStyleDotted);
    if (halves) {
      split_picture(o_, p, s);
    } else {
      tile_picture(o_, 300);
    }
    if (place_.level == 4) {  // the picture goes before the first answer
      wait_ticks(50);
      blank_corners(290, 0, 639, 479);
    }
    return halves ? asks(s, {Entry::Key, 5, 8}, 3) : asks(o_.u, {Entry::Key, 5, 6}, 3);
  }

  // Row b + 4 under the picture: the partial products answered so far.
  void partial_product(int column, int colour, int value, const char* plus) const {
    set_colour(colour);
    locate_cursor(column, o_.b + 4);
    print_text(value, kSemi);
    set_colour(7);
    print_text(plus, kSemi);
  }

  // Rows 3 and 5: the products of the ones, the tens and (row 5) the hundreds.
  Step places(int k) const {
    const int tens = 10 * o_.t * o_.b;
    switch (k) {
      case 0:
        fresh_screen();
        problem();
        tile_picture(o_, 300);
        draw_box(at(20, 46), at(200, 114), 14, kStyleDotted);
        draw_line(at(30, 114), at(30, 181), 14, kStyleDotted);
        draw_line(at(30, 181), at(50, 181), 14, kStyleDotted);
        set_colour(6);
        locate_cursor(3, 5);
        print_using("###×# =", o_.u, o_.b, kSemi);
        return asks(o_.u * o_.b, {Entry::PushedDigits, 15, 5, 2}, 1);
      case 1:
        partial_product(34, 6, o_.u * o_.b, "");
        draw_line(at(30, 114), at(30, 244), 14, kStyleDotted);
        draw_line(at(30, 244), at(50, 244), 14, kStyleDotted);
        set_colour(4);
        locate_cursor(3, 7);
        print_using("###×# =", 10 * o_.t, o_.b, kSemi);
        return asks(tens, {Entry::PushedDigits, 15, 7, 3}, place_.row == 5 ? 2 : 3);
      default:
        partial_product(26, 4, tens, " +");
        set_colour(5);
        locate_cursor(3, 9);
        print_using("###×# =", 100 * o_.h, o_.b, kSemi);
        return asks(100 * o_.h * o_.b, {Entry::PushedDigits, 15, 9, 4}, 3);
    }
  }

  // Rows 2, 3 and 5: the digits of the product from the ones up, on row 10 (row 11 under three
  // partial products).
  Step sum_digit(int k) const {
    const int r = o_.h == 0 ? 10 : 11;
    switch (k) {
      case 3: {
        if (place_.row == 3) partial_product(26, 4, 10 * o_.t * o_.b, " +");
        if (place_.row == 5) partial_product(17, 5, 100 * o_.h * o_.b, "+");
        const int y = o_.h == 0 ? 308 : 340;
        draw_line(at(40, y), at(264, y), 14, kStyleSolid);
        place_word(1, r, 0);
        return asks(ab_ % 10, {Entry::Key, 15, r}, 4);
      }
      case 4:
        place_word(1, r, 1);
        return asks(ab_ % 100 / 10, {Entry::Key, 14, r}, 5);
      case 5:
        if (ab_ < 100) return done();
        place_word(1, r, 2);
        return asks(ab_ % 1000 / 100, {Entry::Key, 13, r}, 6);
      default:
        if (ab_ < 1000) return done();
        place_word(1, r, 3);
        return asks(ab_ % 10000 / 1000, {Entry::Key, 12, r}, 0);
    }
  }

  // Rows 4 and 6 to 8: the column, the product's digits typed on row 8 from the ones up.
  void column_screen() const {
    fresh_screen();
    problem();
    draw_box(at(16, 46), at(192, 116), 14, kStyleDotted);
    tile_picture(o_, 300);
    set_colour(7);
    const std::string a = to_full_width(to_text(o_.a)), b = to_full_width(to_text(o_.b));
    const bool two_digits = place_.row == 4;
    locate_cursor(two_digits ? 5 : 3, 5);
    print_using(two_digits ? "&    &" : "&      &", a, kSemi);
    locate_cursor(3, 6);
    print_using(two_digits ? "×  &  &" : "×  &   &", b, kSemi);
    draw_line(at(50, 240), at(180, 240), 15, kStyleSolid);
  }
  // The carry into a place at levels 1 and 2, in blue under the digit before it.
  void carry(int column, int value) const {
    if (place_.level > 2) return;
    set_colour(1);
    print_at(column, 9, value);
  }
  Step column(int k) const {
    switch (k) {
      case 0:
        column_screen();
        place_word(3, 11, 0);
        return asks(ab_ % 10, {Entry::FullWidthKey, 9, 8}, 1);
      case 1:
        carry(6, o_.u * o_.b / 10);
        place_word(3, 11, 1);
        return asks(ab_ % 100 / 10, {Entry::FullWidthKey, 7, 8}, 2);
      case 2:
        if (ab_ < 100) return done();
        carry(4, (10 * o_.t + o_.u) * o_.b / 100);
        place_word(3, 11, 2);
        return asks(ab_ % 1000 / 100, {Entry::FullWidthKey, 5, 8}, 3);
      default:
        if (ab_ < 1000) return done();
        carry(2, ab_ / 1000);
        place_word(3, 11, 3);
        return asks(ab_ % 10000 / 1000, {Entry::FullWidthKey, 3, 8}, 0);
    }
  }

  const SetPlace place_;
  const int q_;
  const int n_;
  const Operands o_;
  const int ab_;
};

}  // namespace

void JYOU32T() {
  shared.UnitTitle = "   かけ算のひっ算";
  shared.MenuLines[1] = "[1] ４０ × ３ ---------";
  shared.MenuLines[2] = "[2] １２ × ４ ---------";
  shared.MenuLines[3] = "[3] 23 ×3(考え方)------";
  shared.MenuLines[4] = "[4] 23 ×3(ひっ算)------";
  shared.MenuLines[5] = "[5] 213×3(考え方)------";
  shared.MenuLines[6] = "[6] 213×3(ひっ算)------";
  shared.MenuLines[7] = "[7] ０のある計算 -------";
  shared.MenuLines[8] = "[8] 練　　　　習 -------";
  shared.ChallengeMark = "";
  shared.HelpKey = "かけ算のひっ算";
}

void JYOU32M() {
  shared.SessionMode = "";
  const SetPlace place = set_place(shared.Selection);
  const int n = table_cell(kCounts, place.sel);
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);
  blank_corners(0, 0, 639, 469);

  for (int q = 1; q <= n; ++q) {
    // The question head.
    shared.MissCount = 0;
    if (run_ends_at_head()) return;
    const Question question(place, q, n);
    // The steps, each answered until right or given up.
    for (int k = 0;;) {
      blank_cells(20, 0, 20);
      NO0(place.r, place.level, q, n);
      const Step s = question.step(k);
      if (s.finished) break;
      const Answer answer = answer_cycle(
          kRetryLimit, to_text(s.right), [&] { open_answer_field(s.field); },
          [&] { return judge_number(s.right); });
      if (answer == Answer::Escaped) return;
      if (answer == Answer::GivenUp) break;
      k = s.next;
      if (k == 0) {
        wait_ticks(10);
        break;
      }
    }
    // The question's end.
    TIMER0(3);
    blank_cells(30, 0, 16);
  }
}

}  // namespace pk

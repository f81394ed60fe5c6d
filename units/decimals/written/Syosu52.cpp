// SYOSU52 "小数のかけ算わり算": multiplication and division of decimals, grade 5: where the point
// goes in a product, in a quotient and in a remainder.
//
// Each question stands on row 2 ("2.3 × 1.6 ＝"), where its answer is typed last with its point.
// A product is worked in columns on the board below, the factors right-aligned as written by
// hand (each point a dot after its ones): the product of the numbers without their points is
// typed on the answer row from the ones (by a two-digit multiplier each digit's partial product
// first, the tens' one place to the left, then their sum under a second rule), then how many
// places the product has (the places of the two factors together), and the board puts the point
// there (with the zeros a short product needs in front, 0.3 × 0.2 = 0.06); zeros at the end of
// the places are dropped in the answer (1.5 × 0.4 = 0.6) and struck through on the board.
// Levels 1 and 2 of the products show the places of each factor.
//
// A quotient is worked on the written-division board (drill_common/division_board.h), digit by
// digit as a division of whole numbers: たてる, かける, ひく, おろす. By a decimal the pupil first
// says how many places the divisor's point moves to make it a whole number (小数点を移す), and
// both points move with arrows (6 ÷ 1.5 works 60 ÷ 15, the 0 put after the 6). The quotient's
// point is put over the dividend's moved point before its first place is stood (0.7: the 0 over
// the ones first); where the dividend's digits run out, zeros are put after it and brought down
// (2.6 ÷ 0.4 works 26.0 ÷ 4 = 6.5). A remainder keeps the point of the dividend as it was
// written (7.4 ÷ 0.3 = 24 あまり 0.2: the point dropped under it), its rule beside the board until
// the remainder is typed, and the check divisor × quotient + remainder = dividend stands on row 12
// for three seconds after it; a finished division without a remainder stands two seconds.
//
// Rows (each four levels), whole parts and places:
// [1] a decimal times a whole number (2-9): 1-4.x times 2-5; 1-9.x; 10-49.x; 1-9.xx;
// [2] a whole number times a decimal: 2-9 times 0.x; 2-9 times 1-4.x; 10-49 times 0.x; 10-29
//     times 1-4.x;
// [3] a decimal times a decimal: 0.x times 0.x; 1-9.x times 0.x; 1-9.x times 1-4.x; 1-9.xx times
//     1-4.x;
// [4] products whose last places are 0: 1-9.x times 0.x; 1-9.x times 1-4.x; the same giving a
//     whole number (2.5 × 1.2 = 3); 0.xx times 0.x;
// [5] a decimal divided by a whole number (2-9), no remainder: quotients 1-3.x by 2 or 3; 0.x;
//     1-9.x; 1-9.xx;
// [6] divided by a decimal, a whole quotient (2-9): by 0.x; by 1-4.x; a whole number by 1-4.x
//     (6 ÷ 1.5 = 4); by 0.xx (2 ÷ 0.25 = 8);
// [7] divided by a decimal, a decimal quotient: 1-9.x by 0.x; 1-4.x by 1-4.x; a whole number by
//     0.x (6 ÷ 0.8 = 7.5, quotients 1-29.x and 1-9.xx); 1-4.xx by 0.x;
// [8] a whole quotient and a remainder: by 0.x, quotients 2-9; by 0.x, quotients 10-30; by 1-4.x,
//     quotients 2-9; by 0.11-0.49, quotients 2-19 (7.45 ÷ 0.32 = 23 あまり 0.09).
// No divisor is 0, every remainder is above 0 and below the divisor, and no dividend is written
// with a 0 at the end of its places. A set draws its questions from every question of its row
// and level without repeating one; the divisions that take fifteen digits or more are two a set.
//
// Departures from the template:
// - a question takes several steps, each with a field of its own (IN0, IN0GZ "下位" on the
//   answer row, IN0S for the count of places, IN0SZ for a digit of the division board), judged
//   exactly as decimals; MissCount counts over all of them; a typed text that is no decimal (a
//   second point) opens the field again; the field of the first place after the quotient's
//   point blanks from right of the point, and a product's field (IN0GZ, ended by Enter) has the
//   Enter key's cue "( きまったら [Enter] )" beside it;
// - RetryPrompt 0 at each question head ("大きい", "小さい", "答は ...");
// - the header again before every step; after a question a pause of 50 ticks and the screen
//   below the header cleared; 30 ticks after the set.
#include <functional>
#include <string>
#include <vector>

#include "drill_common/cells.h"
#include "drill_common/column_form.h"
#include "drill_common/division_board.h"
#include "drill_common/draw_pool.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "drill_common/step_fields.h"
#include "platform/events.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/decimals/written/syosu52_pools.h"
#include "units/decimals/written/written_kit.h"

namespace pk {

namespace {

namespace written = decimals::written;

using decimals::Decimal;
using written::DecimalForm;
using written::Kind;
using written::Problem;

// Questions per set (cell = Selection): fewer where a division takes fifteen digits or more.
const std::string kCounts = " 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 3 4 3 2 4 4 4 4 3 3 2 2 4 3 3 2";
constexpr int kProductRow = 4;       // the multiplication's column form
constexpr int kHintColour = 5;       // cyan
constexpr int kNoteBottom = 11;      // the notes beside the board, from its top
constexpr int kCheckRow = 12;        // the check of a division with a remainder
constexpr int kCheckShown = 30;      // tenths of a second (a key ends it sooner)
constexpr int kBoardShown = 20;      // the same, a finished division without a remainder
constexpr int kEnterCueColumn = 20;  // right of a product's field, on its row

// A decimal's whole part (low to high) and places.
struct Range {
  int low = 1, high = 9, places = 1;
};
// Every decimal of the range, its last place not 0.
std::vector<Decimal> every(const Range& r) {
  std::vector<Decimal> out;
  const long long p = decimals::power_of_ten(r.places);
  for (long long w = r.low; w <= r.high; ++w) {
    if (r.places == 0) {
      out.push_back({w, 0});
      continue;
    }
    for (long long f = 1; f < p; ++f)
      if (f % 10 != 0) out.push_back({w * p + f, r.places});
  }
  return out;
}
std::vector<Decimal> wholes(int low, int high) { return every({low, high, 0}); }

// Written without a 0 at the end of its places (as a question shows it).
bool plainly_written(Decimal d) { return shortest(d).places == d.places; }

struct ProductShape {
  Range a, b;
  enum { Any, EndsInZero, Whole } rule = Any;
};
const ProductShape kProducts[4][4] = {
    {{{1, 4, 1}, {2, 5, 0}},
     {{1, 9, 1}, {2, 9, 0}},
     {{10, 49, 1}, {2, 9, 0}},
     {{1, 9, 2}, {2, 9, 0}}},
    {{{2, 9, 0}, {0, 0, 1}},
     {{2, 9, 0}, {1, 4, 1}},
     {{10, 49, 0}, {0, 0, 1}},
     {{10, 29, 0}, {1, 4, 1}}},
    {{{0, 0, 1}, {0, 0, 1}},
     {{1, 9, 1}, {0, 0, 1}},
     {{1, 9, 1}, {1, 4, 1}},
     {{1, 9, 2}, {1, 4, 1}}},
    {{{1, 9, 1}, {0, 0, 1}, ProductShape::EndsInZero},
     {{1, 9, 1}, {1, 4, 1}, ProductShape::EndsInZero},
     {{1, 9, 1}, {1, 4, 1}, ProductShape::Whole},
     {{0, 0, 2}, {0, 0, 1}, ProductShape::EndsInZero}},
};

std::vector<Problem> products(const ProductShape& s) {
  std::vector<Problem> pool;
  for (const Decimal a : every(s.a)) {
    for (const Decimal b : every(s.b)) {
      const Decimal answer = a * b;
      const Decimal plain = shortest(answer);
      const bool fits = s.rule == ProductShape::EndsInZero
                            ? plain.places < answer.places && plain.places > 0
                            : s.rule != ProductShape::Whole || plain.places == 0;
      if (fits) pool.push_back({Kind::Product, a, b, answer, {}});
    }
  }
  return pool;
}

// A decimal quotient q of a whole divisor: a = q × d, written plainly.
std::vector<Problem> by_whole(const Range& q, int d_low, int d_high) {
  std::vector<Problem> pool;
  for (const Decimal answer : every(q)) {
    for (const Decimal b : wholes(d_low, d_high)) {
      const Decimal a = answer * b;
      if (plainly_written(a)) pool.push_back({Kind::ByWhole, a, b, answer, {}});
    }
  }
  return pool;
}

// A quotient q (a whole number or a decimal) of a decimal divisor b: a = b × q, written in its
// shortest form; `whole_dividend` asks for a whole number as the dividend.
std::vector<Problem> by_decimal(const Range& b_range, const std::vector<Decimal>& quotients,
                                bool whole_dividend) {
  std::vector<Problem> pool;
  for (const Decimal b : every(b_range)) {
    for (const Decimal answer : quotients) {
      const Decimal a = shortest(b * answer);
      if (!whole_dividend || a.places == 0) pool.push_back({Kind::ByDecimal, a, b, answer, {}});
    }
  }
  return pool;
}

// A whole quotient q of a decimal divisor b (its digits from `b_low` to `b_high` units) and a
// remainder r at b's places, 0 < r < b: a = b × q + r, written plainly.
std::vector<Problem> with_remainder(const Range& b_range, int b_low, int b_high, int q_low,
                                    int q_high) {
  std::vector<Problem> pool;
  for (const Decimal b : every(b_range)) {
    if (b.units < b_low || b.units > b_high) continue;
    for (const Decimal answer : wholes(q_low, q_high)) {
      for (long long r = 1; r < b.units; ++r) {
        const Decimal remainder{r, b.places};
        const Decimal a = b * answer + remainder;
        if (plainly_written(a)) pool.push_back({Kind::Remainder, a, b, answer, remainder});
      }
    }
  }
  return pool;
}

std::vector<Decimal> joined(std::vector<Decimal> a, const std::vector<Decimal>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string text_of(Decimal d) { return text_with_places(d); }

// One question: its screen and its steps.
class Question {
 public:
  Question(const SetPlace& place, int q, int n, const Problem& p)
      : place_(place), q_(q), n_(n), p_(p) {}

  // The question drawn and its steps asked in order, until one is given up or left with Esc;
  // how the last one asked ended.
  Answer run() {
    draw();
    return p_.kind == Kind::Product ? product() : quotient();
  }

 private:
  void header() const {
    blank_cells(20, 0, 20);
    NO0(place_.r, place_.level, q_, n_);
  }

  // Row 2: the question and the field of its answer.
  void draw() {
    const std::string sign = p_.kind == Kind::Product ? " × " : " ÷ ";
    const std::string line = text_of(p_.a) + sign + text_of(p_.b) + " ＝";
    set_colour(7);
    print_at(2, 2, line);
    answer_column_ = 3 + text_length(line);
  }

  // Asks one step, the header printed again first.
  Answer ask(const AnswerField& field, Decimal right) const {
    header();
    return written::ask_decimal(field, right);
  }
  Answer ask_answer() const { return ask({Entry::Number, answer_column_, 2, 8}, p_.answer); }

  Answer product() const {
    const int places = p_.a.places + p_.b.places;
    const DecimalForm f{
        .form = {.width = 10,
                 .sign = "×",
                 .sign_column = 0,
                 .rule_column = 1,
                 .rule_rise = 1,
                 .rule_length = 168},
        .origin = {6, kProductRow},
        .places = places,
    };
    written::draw_factor_form(f, p_.a, p_.b);

    // The numbers without their points multiplied in columns: by a two-digit multiplier first
    // the partial product of each digit (the tens' one place to the left), then their sum under
    // a second rule; the product's row is the answer row of `g`.
    const long long m = p_.b.units;
    const bool partials = m >= 10;
    DecimalForm g = f;
    set_colour(7);
    print_over(2, kProductRow + (partials ? 6 : 4), 36, "小数点を 考えないで かけると");
    if (partials) {
      const long long ones = p_.a.units * (m % 10), tens = p_.a.units * (m / 10);
      Answer a = ask_digits(f, 0, kProductRow + 2, ones);
      if (a != Answer::Right) return a;
      a = ask_digits(f, 1, kProductRow + 3, tens);
      if (a != Answer::Right) return a;
      g.origin.row += 2;
      const double y = 33 * (g.origin.row + 2) - f.form.rule_rise;
      const double x = 16 * (f.origin.column + f.form.rule_column) + 8;
      draw_line(at(x, y), at(x + f.form.rule_length, y), 14, kStyleSolid);
    }
    const int product_row = g.origin.row + 2;
    const long long whole = p_.a.units * m;
    const int digits = static_cast<int>(std::to_string(whole).size());
    Answer a = ask_digits(g, 0, product_row, whole);
    if (a != Answer::Right) return a;

    // The count of the product's places.
    const int notes = product_row + 3;
    set_colour(7);
    print_over(2, notes, 36, "積の 小数点から 右の けた数は");
    print_at(34, notes, "けた");
    if (place_.level <= 2) {
      set_colour(kHintColour);
      print_over(2, notes + 1, 36, text_of(p_.a), " は ", std::to_string(p_.a.places), "けた、",
                 text_of(p_.b), " は ", std::to_string(p_.b.places), "けた");
    }
    a = ask({Entry::Key, 32, notes}, {places, 0});
    if (a != Answer::Right) return a;

    // The point, with the zeros a short product needs in front of its digits.
    const int written = written::written_places(g, p_.answer);
    for (int k = digits; k < written; ++k) show_place_digit(g.form, g.origin, k, 0, 3);
    if (places > 0) written::point_dot(g, 2, places, 6);

    set_colour(7);
    print_over(2, notes + 2, 36, "答えを 書きましょう");
    a = ask_answer();
    if (a == Answer::Right) {
      const int dropped = p_.answer.places - shortest(p_.answer).places;
      for (int k = 0; k < dropped; ++k) written::strike_place(g, k);
    }
    return a;
  }

  // A whole number typed from the ones on `row`, its ones at place `place` of the form's columns.
  // Unlike the board's one-key fields it waits for Enter after its last digit: the Enter key's cue
  // stands beside it meanwhile, as on the fraction units' boards.
  Answer ask_digits(const DecimalForm& f, int place, int row, long long v) const {
    const int digits = static_cast<int>(std::to_string(v).size());
    set_colour(7);
    print_at(kEnterCueColumn, row, "( きまったら     )");
    shared.AnswerColour = 15;
    shared.GlyphX = 16 * (kEnterCueColumn + 13);
    shared.GlyphY = static_cast<int16_t>(33 * row);
    RK0();
    const Answer a =
        ask({Entry::FullWidthOnesFirst, place_column(f.form, f.origin, place), row, digits + 1},
            {v, 0});
    blank_cells(kEnterCueColumn, row, 18);
    return a;
  }

  // The notes beside the board, from its top, over the notes before them.
  static void note(const std::vector<std::string>& lines) {
    blank_corners(16 * kBoardSideColumn, 33 * kBoardQuotientRow, 639, 33 * (kNoteBottom + 1) - 1);
    set_colour(7);
    for (size_t k = 0; k < lines.size(); ++k)
      print_at(kBoardSideColumn, kBoardQuotientRow + static_cast<int>(k), lines[k]);
  }

  // The division on the board: a decimal divisor made a whole number by moving both points, the
  // digits stood, multiplied, subtracted and brought down as in a whole-number division, the
  // quotient's point over the dividend's moved point; then the answer typed on row 2.
  Answer quotient() const {
    const LongDivision d = written::board_of(p_);
    draw_division_board(d);
    Answer a = Answer::Right;
    if (d.divisor_places > 0) {
      note({"わる数を 整数に する", "小数点を 右へ", "  けた うつす"});
      a = ask({Entry::Key, kBoardSideColumn, kBoardQuotientRow + 2}, {d.divisor_places, 0});
      if (a != Answer::Right) return a;
      move_points(d);
      set_colour(7);
      print_at(kBoardSideColumn, kBoardQuotientRow + 3, "わられる数の 小数点も");
      print_at(kBoardSideColumn, kBoardQuotientRow + 4, "同じだけ うつす");
      // A remainder is left where the whole quotient ends.
      if (p_.kind == Kind::Remainder)
        print_at(kBoardSideColumn, kBoardQuotientRow + 6, "商は 一の位まで");
      wait_ticks(50);
    } else {
      note({"整数の わり算と", "同じように 計算する"});
    }
    bool after_point = false;
    for (const ColumnStep& s : column_steps(d)) {
      if (s.work == Work::Point) {
        // By a decimal the dividend shows two points: the quotient's goes over the moved one.
        note({"商の 小数点は", d.divisor_places > 0 ? "うつした 小数点に" : "わられる数の 小数点に",
              "そろえて うつ"});
        s.before();
        wait_ticks(50);
        after_point = true;
        continue;
      }
      if (s.work == Work::FurtherZero) note({"0 を つけたして", "わりすすむ"});
      s.before();
      // The first place after the point: its field leaves the point whole.
      const Entry entry = after_point ? Entry::FullWidthKeyAfterPoint : Entry::FullWidthKey;
      after_point = false;
      a = ask({entry, s.column, s.row}, {s.digit, 0});
      if (a != Answer::Right) return a;
    }
    if (p_.kind != Kind::Remainder) {
      note({"答えを 書きましょう"});
      a = ask_answer();
      if (a == Answer::Right) TIMER0(kBoardShown);  // the finished board, to be read
      return a;
    }

    // The whole quotient, then the remainder with the dividend's point as it was written; the
    // rule stays beside the board until the remainder is typed.
    note({"あまりの 小数点は", "わられる数の もとの", "小数点に そろえる", "",
          "答えを 書きましょう"});
    point_remainder(d);
    set_colour(7);
    print_at(answer_column_ + 5, 2, "あまり");
    a = ask({Entry::Number, answer_column_, 2, 4}, p_.answer);
    if (a != Answer::Right) return a;
    a = ask({Entry::Number, answer_column_ + 12, 2, 6}, p_.remainder);
    if (a != Answer::Right) return a;
    note({});
    set_colour(6);
    print_at(3, kCheckRow, "たしかめ  ", text_of(p_.b), " × ", text_of(p_.answer), " ＋ ",
             text_of(p_.remainder), " ＝ ", text_of(p_.a));
    TIMER0(kCheckShown);
    return a;
  }

  const SetPlace place_;
  const int q_;
  const int n_;
  const Problem p_;
  int answer_column_ = 0;
};

}  // namespace

namespace decimals::written {

std::vector<Problem> syosu52_pool(int row, int level) {
  const int l = level;
  switch (row) {
    case 1:
    case 2:
    case 3:
    case 4:
      return products(kProducts[row - 1][l - 1]);
    case 5: {
      const Range q[4] = {{1, 3, 1}, {0, 0, 1}, {1, 9, 1}, {1, 9, 2}};
      return by_whole(q[l - 1], 2, l == 1 ? 3 : 9);
    }
    case 6: {
      const Range b[4] = {{0, 0, 1}, {1, 4, 1}, {1, 4, 1}, {0, 0, 2}};
      return by_decimal(b[l - 1], wholes(2, 9), l == 3);
    }
    case 7: {
      const Range b[4] = {{0, 0, 1}, {1, 4, 1}, {0, 0, 1}, {0, 0, 1}};
      const std::vector<Decimal> q[4] = {every({1, 9, 1}), every({1, 4, 1}),
                                         joined(every({1, 29, 1}), every({1, 9, 2})),
                                         every({1, 4, 2})};
      return by_decimal(b[l - 1], q[l - 1], l == 3);
    }
    default:
      switch (l) {
        case 1:
          return with_remainder({0, 0, 1}, 1, 9, 2, 9);
        case 2:
          return with_remainder({0, 0, 1}, 1, 9, 10, 30);
        case 3:
          return with_remainder({1, 4, 1}, 11, 49, 2, 9);
        default:
          return with_remainder({0, 0, 2}, 11, 49, 2, 19);
      }
  }
}

LongDivision board_of(const Problem& p) {
  return {.dividend = static_cast<int>(p.a.units),
          .divisor = static_cast<int>(p.b.units),
          .dividend_places = p.a.places,
          .divisor_places = p.b.places,
          .quotient_places = p.kind == Kind::Remainder ? 0 : p.answer.places};
}

}  // namespace decimals::written

void SYOSU52T() {
  shared.UnitTitle = " 小数のかけ算わり算";
  shared.MenuLines[1] = "[1] 2.3×4 -------------";
  shared.MenuLines[2] = "[2] 6×0.4 -------------";
  shared.MenuLines[3] = "[3] 2.3×1.6 -----------";
  shared.MenuLines[4] = "[4] 1.5×0.4＝0.6 ------";
  shared.MenuLines[5] = "[5] 7.2÷3 -------------";
  shared.MenuLines[6] = "[6] 7.5÷2.5 -----------";
  shared.MenuLines[7] = "[7] 2.6÷0.4＝6.5 ------";
  shared.MenuLines[8] = "[8] 7.4÷0.3 あまり ----";
  shared.ChallengeMark = "";
  shared.HelpKey = "小数のかけ算わり算";
}

void SYOSU52M() {
  start_run(9);
  const SetPlace place = set_place(shared.Selection);
  const int n = table_cell(kCounts, place.sel);
  const std::vector<Problem> set = draw_distinct(written::syosu52_pool(place.row, place.level), n);
  for (int q = 1; q <= static_cast<int>(set.size()); ++q) {
    // The question head.
    shared.RetryPrompt = 0;
    if (run_ends_at_head()) return;
    shared.MissCount = 0;
    const Answer answer = Question(place, q, n, set[q - 1]).run();
    if (answer == Answer::Escaped) return;
    // The question's end.
    wait_ticks(50);
    blank_cells(30, 0, 16);
    blank_corners(0, 40, 639, 469);
  }
  wait_ticks(30);
}

}  // namespace pk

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
// the places are dropped in the answer (1.5 × 0.4 = 0.6) and struck through on the board. A
// quotient by a whole number is worked without the point first (7.2 ÷ 3 as 72 ÷ 3); by a decimal,
// the divisor is made a whole number (2.5 × 10 = 25), the dividend times the same (7.5 × 10 = 75),
// and the quotient of the two is the answer (7.5 ÷ 2.5 = 3). A remainder keeps the point of the
// dividend as it was given (7.4 ÷ 0.3 = 24 あまり 0.2), and the check divisor × quotient +
// remainder = dividend is shown after it. Levels 1 and 2 of the products show the places of each
// factor.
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
//     (6 ÷ 1.5 = 4); by 0.xx or 1.xx;
// [7] divided by a decimal, a decimal quotient: 1-9.x by 0.x; 1-4.x by 1-4.x; a whole number by
//     0.x (6 ÷ 0.8 = 7.5); 1-4.xx by 0.x;
// [8] a whole quotient and a remainder: by 0.x, quotients 2-9; by 0.x, quotients 10-30; by 1-4.x;
//     a dividend of hundredths by 0.x (7.45 ÷ 0.3 = 24 あまり 0.25).
// No divisor is 0, every remainder is above 0 and below the divisor, and no dividend is written
// with a 0 at the end of its places.
//
// Departures from the template:
// - a question takes several steps, each with a field of its own (IN0, IN0GZ "下位" on the
//   answer row, IN0S for the count of places), judged exactly as decimals; MissCount counts over
//   all of them; a typed text that is no decimal (a second point) opens the field again;
// - RetryPrompt 0 at each question head ("大きい", "小さい", "答は ...");
// - the header again before every step; after a question a pause of 50 ticks and the screen
//   below the header cleared; 30 ticks after the set.
#include <functional>
#include <string>
#include <vector>

#include "drill_common/cells.h"
#include "drill_common/column_form.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "drill_common/step_fields.h"
#include "platform/events.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/decimals/written/written_kit.h"

namespace pk {

namespace {

namespace written = decimals::written;

using decimals::Decimal;
using written::DecimalForm;

// Questions per set (cell = Selection).
const std::string kCounts = " 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4";
constexpr int kBoardRow = 5;    // the working of a quotient
constexpr int kProductRow = 4;  // the multiplication's column form
constexpr int kHintColour = 5;  // cyan

// A decimal's whole part (low to high) and places.
struct Range {
  int low = 1, high = 9, places = 1;
};
Decimal draw(const Range& r) { return written::draw_decimal(r.low, r.high, r.places); }

enum class Kind { Product, ByWhole, ByDecimal, Remainder };

// A question's numbers: a × b or a ÷ b, the answer and the remainder.
struct Problem {
  Kind kind = Kind::Product;
  Decimal a, b, answer, remainder;
};

// Written without a 0 at the end of its places (as a question shows it).
bool plainly_written(Decimal d) { return shortest(d).places == d.places; }

// Draws until `fits` holds (the rows' rules make that within a few hundred draws).
Problem draw_until(const std::function<Problem()>& make,
                   const std::function<bool(const Problem&)>& fits) {
  Problem p = make();
  for (int tries = 0; tries < 10000 && !fits(p); ++tries) p = make();
  return p;
}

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

Problem product_problem(const ProductShape& s) {
  return draw_until(
      [&s] {
        Problem p;
        p.a = draw(s.a);
        p.b = draw(s.b);
        p.answer = p.a * p.b;
        return p;
      },
      [&s](const Problem& p) {
        const Decimal plain = shortest(p.answer);
        switch (s.rule) {
          case ProductShape::EndsInZero:
            return plain.places < p.answer.places && plain.places > 0;
          case ProductShape::Whole:
            return plain.places == 0;
          default:
            return true;
        }
      });
}

// A decimal quotient q of a whole divisor: a = q × d.
Problem by_whole(const Range& q, int d_low, int d_high) {
  return draw_until(
      [&] {
        Problem p;
        p.kind = Kind::ByWhole;
        p.answer = draw(q);
        p.b = {random_below(d_high - d_low + 1) + d_low, 0};
        p.a = p.answer * p.b;
        return p;
      },
      [](const Problem& p) { return plainly_written(p.a); });
}

// A quotient q (a whole number or a decimal) of a decimal divisor b: a = b × q, written plainly;
// `whole_dividend` asks for a whole number as the dividend.
Problem by_decimal(const Range& b, const Range& q, bool whole_dividend) {
  Problem p = draw_until(
      [&] {
        Problem p;
        p.kind = Kind::ByDecimal;
        p.b = draw(b);
        p.answer = draw(q);
        p.a = p.b * p.answer;
        return p;
      },
      [whole_dividend](const Problem& p) { return !whole_dividend || shortest(p.a).places == 0; });
  p.a = shortest(p.a);
  return p;
}

// A whole quotient q of a decimal divisor b and a remainder r of `places` places, 0 < r < b:
// a = b × q + r.
Problem with_remainder(const Range& b, int q_low, int q_high, int places) {
  return draw_until(
      [&] {
        Problem p;
        p.kind = Kind::Remainder;
        p.b = draw(b);
        p.answer = {random_below(q_high - q_low + 1) + q_low, 0};
        const long long below = at_places(p.b, places).units;  // r from 1 to b - 1
        p.remainder = {random_below(static_cast<int>(below - 1)) + 1, places};
        p.a = p.b * p.answer + p.remainder;
        return p;
      },
      [](const Problem& p) {
        return plainly_written(p.a) && p.remainder.units > 0 && p.remainder < p.b;
      });
}

Problem draw_problem(const SetPlace& place) {
  const int l = place.level;
  switch (place.row) {
    case 1:
    case 2:
    case 3:
    case 4:
      return product_problem(kProducts[place.row - 1][l - 1]);
    case 5: {
      const Range q[4] = {{1, 3, 1}, {0, 0, 1}, {1, 9, 1}, {1, 9, 2}};
      return by_whole(q[l - 1], 2, l == 1 ? 3 : 9);
    }
    case 6: {
      const Range b[4] = {{0, 0, 1}, {1, 4, 1}, {1, 4, 1}, {0, 1, 2}};
      return by_decimal(b[l - 1], {2, 9, 0}, l == 3);
    }
    case 7: {
      const Range b[4] = {{0, 0, 1}, {1, 4, 1}, {0, 0, 1}, {0, 0, 1}};
      const Range q[4] = {{1, 9, 1}, {1, 4, 1}, {1, 9, 1}, {1, 4, 2}};
      return by_decimal(b[l - 1], q[l - 1], l == 3);
    }
    default: {
      const Range b = l == 3 ? Range{1, 4, 1} : Range{0, 0, 1};
      return with_remainder(b, l == 2 ? 10 : 2, l == 2 ? 30 : (l == 4 ? 19 : 9), l == 4 ? 2 : 1);
    }
  }
}

std::string text_of(Decimal d) { return text_with_places(d); }

// One question: its screen and its steps.
class Question {
 public:
  Question(const SetPlace& place, int q, int n)
      : place_(place), q_(q), n_(n), p_(draw_problem(place)) {}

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
  Answer ask_digits(const DecimalForm& f, int place, int row, long long v) const {
    const int digits = static_cast<int>(std::to_string(v).size());
    const Answer a =
        ask({Entry::FullWidthOnesFirst, place_column(f.form, f.origin, place), row, digits + 1},
            {v, 0});
    blank_cells(20, 0, 10);  // "下の位から"
    return a;
  }

  Answer quotient() const {
    set_colour(7);
    if (p_.kind == Kind::ByWhole) {
      // 7.2 ÷ 3 as 72 ÷ 3.
      const Decimal whole{p_.a.units, 0};
      print_at(3, kBoardRow, "小数点を 考えないで");
      const std::string line = text_of(whole) + " ÷ " + text_of(p_.b) + " ＝";
      print_at(4, kBoardRow + 1, line);
      Answer a =
          ask({Entry::Number, 5 + text_length(line), kBoardRow + 1, 6}, {p_.answer.units, 0});
      if (a != Answer::Right) return a;
      set_colour(7);
      print_at(3, kBoardRow + 3, "商の 小数点は、わられる数の 小数点に");
      print_at(3, kBoardRow + 4, "そろえて うちます");
      return ask_answer();
    }

    // The divisor made a whole number, and the dividend times the same.
    const long long scale = decimals::power_of_ten(p_.b.places);
    const Decimal b_whole = shortest(p_.b * Decimal{scale});
    const Decimal a_scaled = shortest(p_.a * Decimal{scale});
    print_at(3, kBoardRow, "わる数を 整数に します");
    const std::string b_line = text_of(p_.b) + " ×";
    print_at(4, kBoardRow + 1, b_line);
    const int b_field = 5 + text_length(b_line);
    print_at(b_field + 5, kBoardRow + 1, "＝ ", text_of(b_whole));
    Answer a = ask({Entry::Number, b_field, kBoardRow + 1, 4}, {scale, 0});
    if (a != Answer::Right) return a;

    set_colour(7);
    print_at(3, kBoardRow + 2, "わられる数も 同じだけ かけます");
    const std::string a_line = text_of(p_.a) + " × " + text_of({scale, 0}) + " ＝";
    print_at(4, kBoardRow + 3, a_line);
    a = ask({Entry::Number, 5 + text_length(a_line), kBoardRow + 3, 8}, a_scaled);
    if (a != Answer::Right) return a;

    set_colour(7);
    print_at(3, kBoardRow + 5, text_of(a_scaled), " ÷ ", text_of(b_whole), " の 商が 答えです");
    if (p_.kind == Kind::ByDecimal) return ask_answer();

    // The whole quotient, then the remainder with the dividend's point.
    print_at(answer_column_ + 5, 2, "あまり");
    print_at(3, kBoardRow + 6, "あまりの 小数点は、もとの");
    print_at(3, kBoardRow + 7, "わられる数の 小数点に そろえます");
    a = ask({Entry::Number, answer_column_, 2, 4}, p_.answer);
    if (a != Answer::Right) return a;
    a = ask({Entry::Number, answer_column_ + 12, 2, 6}, p_.remainder);
    if (a != Answer::Right) return a;
    set_colour(6);
    print_at(3, kBoardRow + 9, "たしかめ  ", text_of(p_.b), " × ", text_of(p_.answer), " ＋ ",
             text_of(p_.remainder), " ＝ ", text_of(p_.a));
    return a;
  }

  const SetPlace place_;
  const int q_;
  const int n_;
  const Problem p_;
  int answer_column_ = 0;
};

}  // namespace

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
  for (int q = 1; q <= n; ++q) {
    // The question head.
    shared.RetryPrompt = 0;
    if (run_ends_at_head()) return;
    shared.MissCount = 0;
    const Answer answer = Question(place, q, n).run();
    if (answer == Answer::Escaped) return;
    // The question's end.
    wait_ticks(50);
    blank_cells(30, 0, 16);
    blank_corners(0, 40, 639, 469);
  }
  wait_ticks(30);
}

}  // namespace pk

#include "units/measure/cups.h"

#include <string>
#include <vector>

#include "drill_common/cells.h"
#include "drill_common/run_click.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/measure/rulers.h"

namespace pk::measure {

namespace {

constexpr int kLitreRowY = 70;
constexpr int kCellsTop = 200;
constexpr int kFillInTop = 100;

// One animation's click: the beep file opened before the first step, 20 ms played after each step
// and the file closed after the last (or however the animation is left).
const ClickSound kStepClick = {.alias = "wave0", .to = 20};

double litre_x(int i) { return 20 + 120 * i; }

}  // namespace

void litre_sign() {
  PT0();
  LL0();
}

void decilitre_sign() {
  PT0();
  DL0();
}

CapacityRun::CapacityRun(const CupKit& kit, const CupSet& cup_set) : set(cup_set), kit_(kit) {
  clear_screen();
  keep_screen_image(0, 1);
  window_ = &screen_surface(0);
  for (Bitmap* picture : {&empty_cup_, &full_cup_}) {
    litre_cup(0, 300, picture == &full_cup_ ? Water::Filled : Water::Empty);
    new_bitmap(*picture);
    make_blank_bitmap(*picture, 102, 121);
    copy_bitmap_piece(*picture, 0, 0, 102, 121, *window_, 0, 300);
  }
  if (kit_.squares) {
    make_square(filled_square_, 3);
    make_square(empty_square_, 0);
  }
}

CapacityRun::~CapacityRun() {
  for (Bitmap* b : {&empty_cup_, &full_cup_, &empty_square_, &filled_square_}) {
    if (b->exists) delete_bitmap(*b);
  }
  release_surface(*window_);
}

void CapacityRun::make_square(Bitmap& b, int ground) {
  new_bitmap(b);
  make_blank_bitmap(b, 37, 37);
  fill_box(b, at(0, 0), at(36, 36), ground);
  for (int i = 0; i <= 9; ++i) {
    draw_line(b, at(0, 4 * i), step(37, 0), 14);
    draw_line(b, at(4 * i, 0), step(0, 37), 14);
  }
  draw_text(b, "100", 4, 2, 1, 1, 13);
  draw_text(b, "ml", 18, 18, 1, 1, 11);
}

void CapacityRun::clear_question() { blank_corners(0, 33, 639, 479); }

void CapacityRun::header() { NO0(set.place.r, set.place.level, q, set.count); }

void CapacityRun::question_colours() {
  set_colour(6);
  shared.AnswerColour = 13;
}

void CapacityRun::reseed() { seed_random(timer_seconds()); }

// --- Drawings ---

void CapacityRun::litre_cup(double x, double y, Water water) {
  fill_box(at(x, y + 1), at(x + 99, y + 120), water == Water::Filled ? 3 : 0);
  draw_polygon(at(x, y), {at(x, y + 120), at(x + 100, y + 120), at(x + 100, y)}, 15);
  for (int i = 0; i <= 9; ++i) draw_line(at(x + 1, y + 12 * i), step(5, 0), 14);
  draw_line(at(x, y + 60), step(10, 0), 15);
}

void CapacityRun::decilitre_cup(double x, double y, Water water) {
  const int w = kit_.decilitre_width;
  if (water == Water::Filled) fill_box(at(x, y + 1), at(x + w - 1, y + 40), 3);
  draw_polygon(at(x, y), {step(0, 40), step(w, 0), step(0, -40)}, 15);
  const double mx = x + kit_.decilitre_marks_dx;
  draw_polygon(at(mx + 4, y + 10), {at(mx + 6, y + 6), at(mx + 6, y + 30)}, 13);
  draw_polygon(at(mx + 22, y + 6),
               {step(-2, 4), step(0, 16), step(0, -8), step(-4, 0), step(-4, 2), step(0, 6),
                step(2, 2), step(4, 0), step(2, -2), step(2, 2)},
               11);
  draw_polygon(at(mx + 24, y + 28),
               {step(0, 0), step(6, -8), step(4, -6), step(0, -6), step(-4, -4), step(-4, 6),
                step(0, 8), step(4, 10), step(2, 0), step(4, -2)},
               11);
  shared.AnswerColour = 11;
}

void CapacityRun::square(double x, double y, Water water) {
  show_bitmap(*window_, water == Water::Filled ? filled_square_ : empty_square_, x + 2, y + 2);
}

double CapacityRun::cell_x(int d) {
  const int c = d % 10 + 1;
  return c <= 5 ? 20 + 56 * (c - 1) : 320 + 56 * (c - 6);
}

double CapacityRun::cell_y(int d, int top) { return top + 48 * (d / 10); }

void CapacityRun::decilitre_grid(int top, CellFill on_cups) {
  for (int d = 0; d < 50; ++d) {
    decilitre_cup(cell_x(d), cell_y(d, top), Water::Empty);
    if (on_cups == CellFill::Square) square(cell_x(d), cell_y(d, top), Water::Empty);
  }
}

void CapacityRun::full_litre_row(int full) {
  for (int i = 0; i < full; ++i) litre_cup(litre_x(i), kLitreRowY, Water::Filled);
}

void CapacityRun::empty_litre_row() {
  for (int i = 0; i < 5; ++i) litre_cup(litre_x(i), kLitreRowY, Water::Empty);
}

void CapacityRun::amount_row(int litres, int decilitres, double y) {
  for (int i = 0; i < litres; ++i) litre_cup(litre_x(i), y, Water::Filled);
  const double x = litre_x(litres);
  litre_cup(x, y, Water::Empty);
  if (decilitres > 0) {
    const int rows = 12 * decilitres;
    copy_bitmap_piece(*window_, x, y + 120 - rows, 102, rows, full_cup_, 0, 120 - rows);
  }
}

void CapacityRun::filled_cups(int decilitres, CellFill fill) {
  for (int d = 0; d < decilitres; ++d) {
    decilitre_cup(cell_x(d), cell_y(d, kCellsTop), Water::Filled);
    if (fill == CellFill::Square) {
      wait_ticks(20);
      square(cell_x(d), cell_y(d, kCellsTop), Water::Filled);
    }
  }
}

// --- Animations ---

void CapacityRun::pour_out(int decilitres, CellFill fill) {
  RunClick clicks(kStepClick);
  const int last_cup = decilitres / 10;  // the partly filled one, if any
  for (int d = 0; d < decilitres; ++d) {
    const int i = d / 10;
    const int c = d % 10 + 1;
    const int k = i == last_cup ? 11 - (decilitres - d) : c;  // decilitres gone from the cup
    copy_bitmap_piece(*window_, litre_x(i), kLitreRowY, 102, 12 * k, empty_cup_, 0, 0);
    if (fill == CellFill::Square) {
      square(cell_x(d), cell_y(d, kCellsTop), Water::Filled);
    } else {
      decilitre_cup(cell_x(d), cell_y(d, kCellsTop), Water::Filled);
    }
    clicks.click();
  }
}

void CapacityRun::pour_in(int decilitres, CellFill fill) {
  RunClick clicks(kStepClick);
  for (int d = 0; d < decilitres; ++d) {
    const int i = d / 10;
    const int c = d % 10 + 1;
    copy_bitmap_piece(*window_, litre_x(i), kLitreRowY + 121 - 12 * c, 102, 12 * c, full_cup_, 0,
                      121 - 12 * c);
    const double x = cell_x(d), y = cell_y(d, kCellsTop);
    filled_box(x, y, 48, 40, 0);
    decilitre_cup(x, y, Water::Empty);
    if (fill == CellFill::Square) square(x, y, Water::Empty);
    clicks.click();
  }
}

void CapacityRun::fill_in(int cells, CellFill fill) {
  RunClick clicks(kStepClick);
  for (int d = 0; d < cells; ++d) {
    const double x = cell_x(d), y = cell_y(d, kFillInTop);
    if (fill == CellFill::Square) {
      square(x, y, Water::Filled);
    } else {
      decilitre_cup(x, y, Water::Filled);
    }
    clicks.click();
  }
}

// --- The exercises ---

CupPart CapacityRun::count_cups() {
  clear_question();
  WAKU0(34);
  header();
  const int cups = shared.Shuffle1[q] + 6 * level() - 1;
  question_colours();
  int column = 20;
  if (level() <= 2) {
    print_at(4, 2, "1");
    decilitre_sign();
    print_at(8, 2, "ます", cups, "こぶんで なん");
    decilitre_sign();
    column = 32;
  } else {
    print_at(8, 2, " なん ");
    decilitre_sign();
  }
  // Rows of ten, a gap after the fifth.
  RunClick clicks(kStepClick);
  for (int i = 0; i < cups; ++i) {
    const int r = i / 10, j = i % 10;
    decilitre_cup(8 + 58 * j + (j >= 5 ? 16 : 0), 140 + 60 * r, Water::Filled);
    clicks.click();
  }
  return {.right = static_cast<double>(cups), .field = CupField{column, 2, 2, Sign::Decilitre}};
}

CupPart CapacityRun::litres_as_decilitres(Pour pour) {
  clear_question();
  header();
  const int litres = shared.Shuffle1[q];
  question_colours();
  print_text("◎ ", to_text(litres), kSemi);
  litre_sign();
  print_text("は なん", kSemi);
  decilitre_sign();
  full_litre_row(litres);
  decilitre_grid(kCellsTop);
  poured = 10 * litres;
  if (pour == Pour::First) pour_out(poured);
  return {.right = 10.0 * litres, .field = CupField{24, 1, 2, Sign::Decilitre}};
}

CupPart CapacityRun::decilitres_as_litres(Pour pour) {
  clear_question();
  header();
  const int litres = shared.Shuffle1[q];
  question_colours();
  print_text("◎ ", 10 * litres, kSemi);
  decilitre_sign();
  print_at(9, 1, "は なん");
  litre_sign();
  empty_litre_row();
  filled_cups(10 * litres);
  poured = 10 * litres;
  if (pour == Pour::First) {
    wait_ticks(70);
    pour_in(poured);
  }
  return {.right = static_cast<double>(litres), .field = CupField{24, 1, 2, Sign::Litre}};
}

int CapacityRun::decilitres_apart(int range, int other) {
  int d = 0;
  do {
    d = random_below(range) + 11;
  } while (d % 10 == 0 || d == other);
  return d;
}

CupPart CapacityRun::litres_and_decilitres(Pour pour) {
  clear_question();
  header();
  reseed();
  const int amount = decilitres_apart(set.range, previous_);
  previous_ = amount;
  question_colours();
  print_at(4, 1, "◎ ", to_text(amount / 10));
  litre_sign();
  print_at(10, 1, to_text(amount % 10));
  decilitre_sign();
  print_at(15, 1, "は なん");
  decilitre_sign();
  amount_row(amount / 10, amount % 10, kLitreRowY);
  poured = amount;
  if (pour == Pour::First) {
    wait_ticks(50);
    pour_out(amount);
  }
  return {.right = static_cast<double>(amount), .field = CupField{28, 1, 2, Sign::Decilitre}};
}

CupPart CapacityRun::split(int part) {
  if (part == 1) {
    clear_question();
    header();
    reseed();
    previous_ = decilitres_apart(set.range, previous_);
    poured = 10 * (previous_ / 10);  // the whole litres; the last cups stay
    question_colours();
    print_at(2, 1, "◎ ", to_text(previous_));
    decilitre_sign();
    print_text("は なん", kSemi);
    litre_sign();
    print_text("と(なん", kSemi);
    decilitre_sign();
    print_text(")", kSemi);
    empty_litre_row();
    filled_cups(previous_);
    if (level() <= 2) {
      wait_ticks(30);
      pour_in(poured);
    }
    return {.right = static_cast<double>(previous_ / 10), .field = CupField{33, 1, 2, Sign::Litre}};
  }
  if (level() >= 3) pour_in(poured);
  blank_corners(0, 33, 599, 66);
  question_colours();
  print_at(4, 1, "   ", to_text(previous_));
  decilitre_sign();
  print_text(" は", to_text(previous_ / 10), kSemi);
  litre_sign();
  print_text("と なん", kSemi);
  decilitre_sign();
  print_text("       ", kSemi);
  return {.right = static_cast<double>(previous_ % 10),
          .field = CupField{33, 1, 2, Sign::Decilitre}};
}

CupPart CapacityRun::larger() {
  clear_question();
  header();
  reseed();
  const int first = decilitres_apart(set.range, previous_);
  int second = 0;
  do {
    second = random_below(set.range) + 11;  // may be whole litres
  } while (second == first || second == previous_second_);
  previous_ = first;
  previous_second_ = second;
  question_colours();
  print_at(0, 1, "◎(1)", to_text(first / 10));
  litre_sign();
  print_text(to_text(first % 10), kSemi);
  decilitre_sign();
  print_text("と, (2)", to_text(second), kSemi);
  decilitre_sign();
  print_text(" 大きいのは", kSemi);
  print_at(0, 3, "1");
  amount_row(first / 10, first % 10, kLitreRowY);
  filled_cups(second);
  print_at(0, 6, "2");
  return {.right = first > second ? 1.0 : 2.0, .field = CupField{37, 1, 1, Sign::None}};
}

CupPart CapacityRun::addition(int part) { return column_sum(part, Operation::Adding); }
CupPart CapacityRun::subtraction(int part) { return column_sum(part, Operation::Subtracting); }

// The digits of the column form: a L b dL over c L d dL, a rule under them.
void CapacityRun::column_form(const char* sign) {
  shared.AnswerColour = 11;
  locate_cursor(34, 0);
  litre_sign();
  locate_cursor(37, 0);
  decilitre_sign();
  print_at(31, 2, sign);
  const auto digit = [](int value, int column, int row) {
    locate_cursor(column, row);
    print_using("&&", full_width_digit(value), kSemi);
  };
  digit(a_, 34, 1);
  if (b_ > 0) digit(b_, 37, 1);
  if (c_ > 0) digit(c_, 34, 2);
  if (d_ > 0) digit(d_, 37, 2);
  draw_box(at(480, 110), at(624, 110), 14);
}

CupPart CapacityRun::column_sum(int part, Operation operation) {
  const bool adding = operation == Operation::Adding;
  if (part == 1) {
    clear_question();
    // The operands; the litres of the first from the order, whatever it holds past its size.
    reseed();
    const int level = this->level();
    if (adding) {
      a_ = 2 + shared.Shuffle1[q] % 2;
      c_ = level == 1 ? 0 : random_below(3) + 1;
    } else {
      a_ = level == 2 ? 4 : 2 + shared.Shuffle1[q] % 3;
      c_ = level == 1 ? 0 : random_below(a_ - 2) + 1;
    }
    b_ = level == 2 ? 0 : random_below(9) + 1;
    d_ = level == 3 ? 0 : random_below(9) + 1;
    blank_cells(6, 4, 20);
    WAKU0(20);
    header();
    question_colours();
    locate_cursor(4, 2);
    print_text(to_text(a_), kSemi);
    litre_sign();
    if (b_ > 0) {
      print_text(to_text(b_), kSemi);
      decilitre_sign();
    }
    print_text(adding ? " + " : "－", kSemi);
    if (c_ > 0) {
      print_text(to_text(c_), kSemi);
      litre_sign();
    }
    if (d_ > 0) {
      print_text(to_text(d_), kSemi);
      decilitre_sign();
    }
    column_form(adding ? "＋" : "-");
    locate_cursor(6, 4);
    decilitre_sign();
    print_at(10, 4, "の けいさんは →");
    e_ = adding ? (b_ + d_) % 10 : (b_ < d_ ? 10 + b_ - d_ : b_ - d_);
    amount_row(a_, b_, 170);
    beep();
    wait_ticks(20);
    amount_row(c_, d_, 300);
    beep();
    return {.right = static_cast<double>(e_), .field = CupField{28, 4, 1, Sign::None}};
  }
  if (part == 2) {
    blank_cells(6, 4, 20);
    // The mark of the carry or the borrow.
    const bool carries = adding ? b_ + d_ >= 10 : b_ < d_;
    if (carries) draw_polygon(at(291, 16), {at(292, 14), at(292, 21)}, 7);
    locate_cursor(37, 4);
    print_using("&&", full_width_digit(e_), kSemi);
    locate_cursor(6, 4);
    litre_sign();  // in the hue of the answer just typed
    print_at(10, 4, "の けいさんは →");
    const int carry = carries ? 1 : 0;
    litres_ = adding ? a_ + c_ + carry : a_ - c_ - carry;
    return {.right = static_cast<double>(litres_), .field = CupField{28, 4, 2, Sign::None}};
  }
  // The question's third step: the result shown, without input.
  blank_cells(4, 4, 28);
  blank_cells(16, 4, 8);
  shared.AnswerColour = 15;
  set_colour(6);
  locate_cursor(34, 4);
  print_using("&&", full_width_digit(litres_), kSemi);
  set_colour(7);
  print_at(4, 4, "こたえは ");
  print_at(14, 4, litres_);
  locate_cursor(17, 4);
  litre_sign();
  print_at(19, 4, e_);
  locate_cursor(21, 4);
  decilitre_sign();
  wait_ticks(80);
  return {};
}

Answer CapacityRun::answer(const CupPart& part) {
  const CupField& field = *part.field;
  for (;;) {
    if (shared.MissCount > 2) {
      X0LMT(to_text(part.right));
      return Answer::GivenUp;
    }
    if (row() <= 4) blank_cells(field.column, field.row, 5);
    const Try t = try_field(field, part.right);
    if (t == Try::Escaped) return Answer::Escaped;
    if (t == Try::Right) return Answer::Right;
  }
}

Try CapacityRun::try_field(const CupField& field, double right) {
  CLE0();
  set_colour(shared.AnswerColour);
  const double x = 16 * field.column, y = 33 * field.row;
  blank_corners(x, y, x + 79, y + 32);
  IN0(field.column, field.row, field.length, "");
  if (shared.TypedText == kEscText) return Try::Escaped;
  const double typed = to_number(shared.TypedText);
  // The sign after the answer, in the hue of the field.
  shared.AnswerColour = shared.AnswerColour * 2 + 1;
  locate_cursor(field.column + 2, field.row);
  PT0();
  switch (field.sign) {
    case Sign::Decilitre:
      DL0();
      break;
    case Sign::Litre:
      LL0();
      break;
    case Sign::Millilitre:
      print_at(field.column + 4, field.row, "m");
      litre_sign();
      break;
    case Sign::None:
      break;
  }
  return judged(typed, right);
}

void capacity_run(const CapacityUnit& unit) {
  // 1 to 3. The run's sound device and pictures, and its set.
  shared.SessionMode = "";
  const SetPlace place = set_place(shared.Selection);
  CapacityRun run(unit.cups, {.place = place,
                              .count = table_cell(unit.counts, place.sel),
                              .parts = table_cell(unit.parts, place.sel),
                              .range = table_cell(unit.ranges, place.sel)});
  // 4, 5. The orders, the start time, the window blanked.
  int shuffle_size = run.set.range < 10 ? run.set.range : 9;
  RND0(shuffle_size);
  shared.RunStart = static_cast<float>(timer_seconds());
  blank_corners(0, 0, 639, 469);

  for (; run.q <= run.set.count; ++run.q) {
    // 6. The question head.
    if (run_ends_at_head()) return;
    // 7, 8. One miss count over all the question's parts.
    shared.RetryPrompt = 0;
    shared.MissCount = 0;
    int parts = run.set.parts;
    blank_cells(20, 0, 20);
    blank_cells(20, 1, 20);
    for (;;) {
      // 9, 10. The exercise, or its part due; a part without a field only shows.
      const CupPart part = unit.ask(run, run.set.parts - parts + 1);
      if (!part.field) break;
      // 11 to 15. The answer.
      const Answer answer = run.answer(part);
      if (answer == Answer::Escaped) {
        shared.EndStatus = kEscText;
        return;
      }
      if (answer == Answer::GivenUp) break;
      // 16. The next part, or the set's animation and a pause.
      if (--parts > 0) continue;
      unit.after_answer(run);
      wait_ticks(50);
      break;
    }
    // 17. The next question.
    blank_cells(30, 0, 16);
  }
}

}  // namespace pk::measure

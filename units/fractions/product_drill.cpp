#include "units/fractions/product_drill.h"

#include "drill_common/cells.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::fractions {

namespace {

constexpr int kRetryLimit = 2;
const std::string kEnd = "END9";
const std::string kNext = "TUGI";

double numerators(const Entries& e) { return e[1] * e[3] * e[5]; }
double denominators(const Entries& e) { return e[2] * e[4] * e[6]; }

class ProductRun {
 public:
  explicit ProductRun(const ProductUnit& unit) : u_(unit), grid_(unit.grid), strip_(unit.grid) {}
  void run();

 private:
  std::string row_step();
  void draw_problem();
  std::string typed_numerator();
  std::string numerator_grid();
  std::string product_grid();
  std::string product_fraction();
  std::string whole_number();
  std::string mixed_number();
  Loop ask_grid();

  void message_reset() const;
  void missing() const;
  void message(const std::string& text, bool chime) const;
  bool given_up() const;

  const ProductUnit& u_;
  const ProductRow* row_ = nullptr;
  FractionGrid grid_;
  LineStrip strip_;
  Terms t_{};
  SetPlace place_;
  int q_ = 1;
  int count_ = 0;
  int step_ = 0;  // FractionStep
  bool right_ = true;
  bool drawn_ = false;           // the problem stands (a numerator asked again redraws nothing)
  bool whole_setup_ = true;      // the whole number's line is still to be set up
  bool after_fraction_ = false;  // the whole number follows the product fraction
};

void ProductRun::message_reset() const {
  if (u_.full_message_reset) {
    set_colour(5);
    CLE0();
    set_colour(shared.AnswerColour);
  }
  blank_cells(30, 0, 10);
}

void ProductRun::missing() const {
  message_reset();
  if (!u_.full_message_reset) set_colour(2);
  print_text("入力不足", kSemi);
  TIMER0(1);
}

void ProductRun::message(const std::string& text, bool chime) const {
  message_reset();
  set_colour(2);
  print_text(text, kSemi);
  if (chime) PIPO0();
}

bool ProductRun::given_up() const {
  if (shared.MissCount <= kRetryLimit) return false;
  message_reset();
  X0LMT("");
  return true;
}

// The grid's digits are typed in white, whatever colour the last message left in force.
Loop ProductRun::ask_grid() {
  set_colour(7);
  return grid_.run();
}

void ProductRun::draw_problem() {
  blank_corners(0, q_ == 1 ? 0 : row_->later_top, 639, 479);
  NO0(place_.r, place_.level, q_, count_);
  key_help_panel();
  set_colour(7);
  row_->question(t_, q_);
  drawn_ = true;
}

// The numerator of the one mixed number, as an improper fraction's.
std::string ProductRun::typed_numerator() {
  IN0Z(6, 5, 2, "");
  if (shared.TypedText == kEscText) return "";
  const double typed = to_number(shared.TypedText);
  right_ = typed == t_[2] * t_[0] + t_[1];
  if (right_) {
    t_[1] = typed;
    step_ = 1;
  }
  return "";
}

// Both mixed numbers' numerators, in a grid of layout 6 on line 2.
std::string ProductRun::numerator_grid() {
  grid_.E[1] = grid_.E[3] = 0;
  for (;;) {
    if (given_up()) return kNext;
    grid_.place(4, 3, 6);
    grid_.start(1, 1, 4);
    for (;;) {
      if (ask_grid() == Loop::kEscaped) return kEnd;
      if (grid_.E[1] * grid_.E[3] != 0) break;
      missing();
    }
    const Entries& e = grid_.E;
    if (e[1] == t_[2] * t_[0] + t_[1] && e[3] == t_[4] * t_[5] + t_[3]) {
      right_ = true;
      t_[1] = e[1];
      t_[3] = e[3];
      step_ = 1;
      if (!u_.numerators_go_on) return "";
      OK0();
      return row_step();
    }
    right_ = false;
    NG0(0, 0);
  }
}

// The whole calculation as one product over one bar, cancelled until no factor is common.
std::string ProductRun::product_grid() {
  const GridPlace& at = row_->product;
  for (int i = 1; i <= 6; ++i) grid_.E[i] = row_->presets[i];
  for (;;) {
    if (given_up()) return kNext;
    grid_.place(at.x, at.y, at.layout);
    grid_.start(1, 2, 4);
    for (;;) {
      if (ask_grid() == Loop::kEscaped) return kEnd;
      if (numerators(grid_.E) * denominators(grid_.E) != 0) break;
      missing();
      if (row_->missing_from_start) grid_.start(1, 2, 4);
    }
    if (!u_.equals_problem(grid_.E, t_, *row_)) {
      NG0(0, 0);
      continue;
    }
    if (row_->praised_in_grid) OK0();
    if (can_cancel(numerators(grid_.E), denominators(grid_.E))) {
      message(row_->cancel_text, row_->cancel_chime);
      continue;
    }
    step_ = row_->whole_when_denominators_one && denominators(grid_.E) == 1 ? 4 : 2;
    return row_->praised_in_grid ? u_.finished_word : "";
  }
}

// The product as one fraction, on line 3.
std::string ProductRun::product_fraction() {
  for (int i = 1; i <= 6; ++i) {
    t_[i] = i >= row_->ones_from ? 1 : grid_.E[i];
    grid_.E[i] = 0;
  }
  print_at(1, 10, "＝");
  bar(u_.product_bar_x, 346, u_.product_bar_length);
  const double want_n = t_[1] * t_[3] * t_[5], want_d = t_[2] * t_[4] * t_[6];
  for (;;) {
    if (given_up()) return kNext;
    grid_.place(4, 7, 1);
    grid_.start_on(2, 1, 1, 6);
    if (ask_grid() == Loop::kEscaped) return kEnd;
    const double n = grid_.E[1], d = grid_.E[2];
    if (n * d == 0) {
      missing();
      if (u_.missing_beeps) PI0();
      continue;
    }
    // A fraction written as a result is one of whole numbers from 1 up.
    if (!positive_whole(n) || !positive_whole(d) || !same_value(n, d, want_n, want_d)) {
      NG0(0, 0);
      continue;
    }
    OK0();
    if (can_cancel(n, d)) {
      message("約分を ", u_.cancel_chime);
      continue;
    }
    if (d == 1) {
      step_ = 4;
    } else if (n > d) {
      step_ = 5;
    } else {
      step_ = 0;
      right_ = true;
    }
    after_fraction_ = true;
    return u_.finished_word;
  }
}

// The whole number, typed at (5, 9).
std::string ProductRun::whole_number() {
  if (whole_setup_) {
    if (grid_.origin_y() == 7) strip_.move_line_up();
    for (int i = 1; i <= 3; ++i) t_[i] = grid_.E[i];
    grid_.E[1] = grid_.E[2] = 0;
    // After the product fraction its denominator is 1, and so is the factor it stands for.
    if (after_fraction_) t_[3] = 1;
    print_at(1, 9, "＝");
    whole_setup_ = false;
  }
  IN0Z(5, 9, 2, "");
  if (shared.TypedText == kEscText) return "";
  right_ = same_value(to_number(shared.TypedText), 1, t_[1] * t_[3], t_[2]);
  if (right_) {
    if (u_.whole_praise == Praise::PIPO0) {
      PIPO0();
    } else {
      OK0();
    }
    step_ = 0;
  }
  return "";
}

// The mixed number of an improper product fraction: the whole part, then the fraction with the
// product fraction's own denominator.
std::string ProductRun::mixed_number() {
  t_[1] = grid_.E[1];
  t_[2] = grid_.E[2];
  grid_.E[0] = grid_.E[1] = grid_.E[2] = 0;
  strip_.move_line_up();
  print_at(1, 10, "＝");
  bar(u_.mixed_bar_x, 346, u_.mixed_bar_length);
  const long n = round_whole(t_[1]), d = round_whole(t_[2]);
  for (;;) {
    if (given_up()) return kNext;
    grid_.place(4, 7, 2);
    grid_.start(0, 1, 4);
    if (ask_grid() == Loop::kEscaped) return kEnd;
    const Entries& e = grid_.E;
    if (e[0] * e[1] * e[2] == 0) {
      missing();
      continue;
    }
    if (e[0] == n / d && e[1] == n % d && e[2] == d) {
      OK0();
      step_ = 0;
      right_ = true;
      return u_.finished_word;
    }
    NG0(0, 0);
  }
}

std::string ProductRun::row_step() {
  switch (step_) {
    case 0:
      if (!drawn_) draw_problem();
      if (row_->numerators == Numerators::kTyped) return typed_numerator();
      if (row_->numerators == Numerators::kGrid) return numerator_grid();
      return product_grid();
    case 1:
      row_->line3();
      return product_grid();
    case 2:
      if (row_->numerators != Numerators::kNone) strip_.move_line_up();
      return product_fraction();
    case 4:
      return whole_number();
    default:
      return mixed_number();
  }
}

void ProductRun::run() {
  shared.RetryPrompt = 1;
  shared.SessionMode = "";
  place_ = set_place(shared.Selection);
  row_ = &u_.rows[place_.row - 1];
  count_ = table_cell(u_.counts, place_.sel);
  int left = count_;
  shared.RunStart = timer_seconds();
  RND0(9);
  for (;;) {
    // The question head.
    right_ = true;
    shared.AnswerColour = 5;
    if (run_ends_at_head()) return;
    shared.MissCount = 0;
    step_ = 0;
    drawn_ = false;
    whole_setup_ = true;
    after_fraction_ = false;
    bool question_over = false;
    while (!question_over) {
      // The head of a step.
      locate_cursor(20, 0);
      BOX0(20, 0);
      for (;;) {  // a try
        blank_cells(30, 0, 10);
        const std::string word = row_step();
        if (word == kEnd || shared.TypedText == kEscText) {
          shared.EndStatus = kEscText;
          return;
        }
        if (word == kNext) {
          question_over = true;
          break;
        }
        if (word != u_.finished_word) {
          CLE0();
          set_colour(shared.AnswerColour);
          if (!right_) {
            NG0(0, 0);
            if (shared.MissCount > kRetryLimit) {
              message_reset();
              X0LMT("");
              question_over = true;
              break;
            }
            continue;
          }
          OK0();
        }
        if (step_ == 0) {
          if (u_.finished_pause > 0) wait_ticks(u_.finished_pause);
          question_over = true;
        }
        break;
      }
    }
    ++q_;
    TIMER0(u_.question_pause);
    blank_cells(30, 0, 16);
    if (--left <= 0) return;
  }
}

}  // namespace

void run_product_drill(const ProductUnit& unit) {
  {
    ProductRun run(unit);
    run.run();
  }
  set_colour(7, 0);
}

std::string full(double x) { return to_full_width(to_text(x)); }

void full_at(int column, int row, double x) { print_at(column, row, full(x)); }

void bar(double x, double y, double length) { draw_line(at(x, y), step(length, 0), 14); }

int third_denominator(int t2, int t4) {
  int m = 5;
  int t6 = t2 % m + 2;
  while (t2 * t4 * t6 > 99) {
    --m;
    t6 = t2 % m + 2;
  }
  return t6;
}

int mod(double x, int m) {
  const long r = round_whole(x) % m;
  return static_cast<int>(r < 0 ? r + m : r);
}

}  // namespace pk::fractions

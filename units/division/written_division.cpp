#include "units/division/written_division.h"

#include <algorithm>
#include <cmath>

#include "drill_common/cells.h"
#include "drill_common/column_form.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "drill_common/step_run.h"
#include "platform/painter.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "state/shared_state.h"

namespace pk::division {

namespace {

// The board: the quotient on row 4, the dividend on row 5 with its ones in columns 14 and 15, the
// working from row 6 down; the trial lines from column 20 on rows 4 to 12; the answer on row 13.
constexpr int kQuotientRow = 4;
constexpr int kDividendRow = 5;
constexpr int kOnesColumn = 14;
constexpr int kPanelColumn = 20;
constexpr int kPanelTop = 4;
constexpr int kPanelBottom = 12;
constexpr int kAnswerRow = 13;
constexpr int kMaxSteps = 60;  // more than any division of the units asks

constexpr int kDividendColour = 4;  // green, as the column form's first number
constexpr int kDivisorColour = 5;   // cyan, as its second
constexpr int kRuleColour = 15;
constexpr int kArrowColour = 13;  // yellow

int digit_count(int v) {
  int n = 1;
  for (; v >= 10; v /= 10) ++n;
  return n;
}
int digit_of(int v, int place) {
  for (int k = 0; k < place; ++k) v /= 10;
  return v % 10;
}
int column_of(int place) { return kOnesColumn - 2 * place; }
std::string text_of(int v) { return std::to_string(v); }

// A number in full-width digits with its ones at `ones_column` (the form's width counts the
// sign's blank before the digits).
void show_number(int v, int ones_column, int row, int colour) {
  const int width = 2 * (digit_count(v) + 1);
  show_column_number(ColumnForm{.width = width}, {ones_column - width, row}, 0, v, colour);
}

void draw_board(const Division& d) {
  const int n = digit_count(d.dividend);
  const int bracket = column_of(n - 1) - 1;
  show_number(d.dividend, kOnesColumn, kDividendRow, kDividendColour);
  show_number(d.divisor, bracket - 2, kDividendRow, kDivisorColour);
  // The bracket: the line over the dividend and the curve before it.
  const double x = 16 * bracket + 6;
  const double y = 33 * kDividendRow + 1;
  draw_line(at(x, y), at(16 * (kOnesColumn + 2) + 4, y), kRuleColour, kStyleSolid);
  draw_line(at(x, y), at(x + 6, y + 10), kRuleColour, kStyleSolid);
  draw_line(at(x + 6, y + 10), at(x + 6, y + 21), kRuleColour, kStyleSolid);
  draw_line(at(x + 6, y + 21), at(x, y + 31), kRuleColour, kStyleSolid);
}

// The rule under a product on `row` from the place `high` to the place `low`.
void product_rule(int row, int high, int low) {
  const double y = 33 * (row + 1) - 2;
  draw_line(at(16 * column_of(high), y), at(16 * (column_of(low) + 2) - 1, y), kRuleColour,
            kStyleSolid);
}

// The lines beside the board where the trial quotients are worked.
class TrialPanel {
 public:
  // Makes room for a block of `lines` lines: below the last block, or from the top again.
  int block(int lines) {
    if (row_ + lines - 1 > kPanelBottom) {
      row_ = kPanelTop;
      clear_ = true;
    } else {
      clear_ = false;
    }
    const int first = row_;
    row_ += lines;
    return first;
  }
  bool clears() const { return clear_; }

 private:
  int row_ = kPanelTop;
  bool clear_ = false;
};

void clear_panel() { blank_corners(16 * kPanelColumn, 33 * kPanelTop, 639, 33 * kAnswerRow - 1); }

// A line of the panel in white; the cursor stays after it.
void panel_line(int row, const std::string& text) {
  set_colour(7);
  print_at(kPanelColumn, row, text);
}

// The product line of a trial: "26×7=182" and what it shows.
void trial_product(int row, int divisor, int t, int partial) {
  const int m = divisor * t;
  panel_line(row, text_of(divisor) + "×" + text_of(t) + "=" + text_of(m) + " ");
  if (m > partial) {
    set_colour(2);
    print_text("大きすぎ", kSemi);
  } else if (partial - m >= divisor) {
    set_colour(2);
    print_text("小さすぎ", kSemi);
  } else {
    set_colour(4);
    print_text("○", kSemi);
  }
}

std::string estimate_text(int partial, int divisor, Estimate estimate) {
  if (estimate == Estimate::CoverOnes)
    return "見当 " + text_of(partial / 10) + "÷" + text_of(divisor / 10) + " → ";
  return "見当 " + text_of(partial) + "÷" + text_of((divisor + 5) / 10 * 10) + " → ";
}

// The trial steps of one digit, then the line that accepts it.
void add_trials(std::vector<ColumnStep>& steps, const QuotientDigit& w, int divisor,
                Estimate estimate, TrialPanel& panel) {
  const std::vector<int> trials = trials_of(w.partial, divisor, estimate);
  const int first = panel.block(2 * static_cast<int>(trials.size()));
  const bool clears = panel.clears();
  const std::string head = estimate_text(w.partial, divisor, estimate);
  steps.push_back({Work::Trial, trials[0], kPanelColumn + static_cast<int>(head.size()), first,
                   [clears, first, head] {
                     if (clears) clear_panel();
                     panel_line(first, head);
                   }});
  for (size_t k = 1; k < trials.size(); ++k) {
    const int row = first + 2 * static_cast<int>(k) - 1;
    const bool down = trials[k] < trials[k - 1];
    const std::string again = down ? "1へらして → " : "1ふやして → ";
    steps.push_back({Work::Trial, trials[k], kPanelColumn + static_cast<int>(again.size()), row + 1,
                     [=, t = trials[k - 1], p = w.partial] {
                       trial_product(row, divisor, t, p);
                       panel_line(row + 1, again);
                     }});
  }
  // The accepted trial's product line comes before the digit is stood on the board.
  const int last_row = first + 2 * static_cast<int>(trials.size()) - 1;
  steps.push_back(
      {Work::Quotient, w.digit, column_of(w.place), kQuotientRow,
       [=, p = w.partial, t = trials.back()] { trial_product(last_row, divisor, t, p); }});
}

// The digits of v from the ones up, in one-key fields with their ones at `place` on `row`.
void add_digits(std::vector<ColumnStep>& steps, Work work, int v, int place, int row,
                const std::function<void()>& before) {
  for (int k = 0; k < digit_count(v); ++k)
    steps.push_back({work, digit_of(v, k), column_of(place + k), row, k == 0 ? before : [] {}});
}

// The next question of the pool: one not asked yet in this set, where the pool allows.
Division draw_from(const std::vector<Division>& pool, const std::vector<Division>& asked) {
  Division d;
  for (int tries = 0; tries < 20; ++tries) {
    const auto k = static_cast<size_t>(random_below(static_cast<int>(pool.size())));
    d = pool[std::min(k, pool.size() - 1)];
    if (std::find(asked.begin(), asked.end(), d) == asked.end()) break;
  }
  return d;
}

void show_question(const Division& d) {
  set_colour(7);
  print_at(2, 2, text_of(d.dividend) + " ÷ " + text_of(d.divisor) + " を ひっ算で");
  draw_board(d);
}

void show_answer(const Division& d) {
  const int r = d.dividend % d.divisor;
  set_colour(6);
  print_at(2, kAnswerRow,
           "答え " + text_of(d.dividend / d.divisor) + (r > 0 ? " あまり " + text_of(r) : ""));
}

}  // namespace

std::vector<QuotientDigit> working_of(const Division& d) {
  std::vector<QuotientDigit> work;
  const int n = digit_count(d.dividend);
  int partial = 0;
  for (int place = n - 1; place >= 0; --place) {
    partial = 10 * partial + digit_of(d.dividend, place);
    if (work.empty() && partial < d.divisor && place > 0) continue;
    const int q = partial / d.divisor;
    work.push_back({partial, place, q, q * d.divisor, partial - q * d.divisor});
    partial = work.back().difference;
  }
  return work;
}

std::vector<int> trials_of(int partial, int divisor, Estimate estimate) {
  const int right = partial / divisor;
  if (right == 0) return {};
  if (estimate == Estimate::None) return {right};
  const int guess = estimate == Estimate::CoverOnes ? (partial / 10) / (divisor / 10)
                                                    : partial / ((divisor + 5) / 10 * 10);
  std::vector<int> trials;
  int t = std::clamp(guess, 1, 9);
  trials.push_back(t);
  while (t != right) {
    t += t > right ? -1 : 1;
    trials.push_back(t);
  }
  return trials;
}

int corrections_of(const Division& d, Estimate estimate) {
  int n = 0;
  for (const QuotientDigit& w : working_of(d)) {
    const auto trials = trials_of(w.partial, d.divisor, estimate);
    if (!trials.empty()) n += static_cast<int>(trials.size()) - 1;
  }
  return n;
}

std::vector<ColumnStep> column_steps(const Division& d, Estimate estimate) {
  const std::vector<QuotientDigit> work = working_of(d);
  std::vector<ColumnStep> steps;
  TrialPanel panel;
  int row = kDividendRow;  // the row of the partial dividend
  for (size_t i = 0; i < work.size(); ++i) {
    const QuotientDigit& w = work[i];
    const bool more = i + 1 < work.size();
    bool brought = false;
    if (w.digit > 0 && estimate != Estimate::None) {
      add_trials(steps, w, d.divisor, estimate, panel);
    } else {
      steps.push_back({Work::Quotient, w.digit, column_of(w.place), kQuotientRow});
    }
    if (w.digit > 0) {
      const int product_row = row + 1;
      add_digits(steps, Work::Product, w.product, w.place, product_row, [] {});
      row = product_row + 1;
      // A difference of 0 with digits still to come is not written: the next digit comes down
      // alone.
      const int high = w.place + digit_count(w.product) - 1;
      const auto rule = [product_row, high, low = w.place] {
        product_rule(product_row, high, low);
      };
      if (w.difference == 0 && more) {
        steps.push_back({Work::BringDown, digit_of(d.dividend, w.place - 1), column_of(w.place - 1),
                         row, rule});
        brought = true;
      } else {
        add_digits(steps, Work::Difference, w.difference, w.place, row, rule);
      }
    }
    if (!more || brought) continue;
    steps.push_back(
        {Work::BringDown, digit_of(d.dividend, w.place - 1), column_of(w.place - 1), row, [] {}});
  }
  // Every bring-down draws its arrow from the dividend's digit down to its field.
  for (ColumnStep& s : steps) {
    if (s.work != Work::BringDown) continue;
    const double x = 16 * s.column + 16;
    s.before = [x, target = s.row, earlier = s.before] {
      earlier();
      digit_arrow(x, 33 * kDividendRow + 31, x, 33 * target + 2, kArrowColour);
    };
  }
  return steps;
}

std::vector<Division> divisions(int dividend_from, int dividend_to, int divisor_from,
                                int divisor_to, const std::function<bool(const Division&)>& fits) {
  std::vector<Division> all;
  for (int a = dividend_from; a <= dividend_to; ++a)
    for (int b = divisor_from; b <= divisor_to; ++b)
      if (b > 0 && a >= 2 * b && fits({a, b})) all.push_back({a, b});
  return all;
}

void run_written_division(const WrittenDivisionUnit& unit) {
  start_run(9);
  const SetPlace place = set_place(shared.Selection);
  const int n = table_cell(unit.counts, place.sel);
  const std::vector<Division> pool = unit.questions(place.row, place.level);
  std::vector<Division> asked;
  Division d;
  std::vector<ColumnStep> steps;
  size_t next = 0;
  run_steps({
      .place = place,
      .questions = n,
      .steps = kMaxSteps,
      .more = [n](int q) { return q <= n; },
      .head_ends =
          [&unit] {
            if (unit.hints_larger_smaller) shared.RetryPrompt = 0;
            if (run_ends_at_head()) return true;
            blank_corners(0, 0, 639, 469);
            return false;
          },
      .step =
          [&](int counter, int q) {
            if (counter == kMaxSteps) {
              const bool fixed =
                  unit.fixed_for_everyone && shared.UserNumber == kEveryone && q == 1;
              d = fixed ? unit.fixed_for_everyone(place.row) : draw_from(pool, asked);
              asked.push_back(d);
              steps = column_steps(d, unit.estimate);
              next = 0;
              WAKU0(24);
              show_question(d);
            }
            if (next == steps.size()) {
              show_answer(d);
              return marker_step(kNextQuestion);
            }
            const ColumnStep& s = steps[next++];
            s.before();
            return Step{.marker = "", .expected = s.digit, .field = {s.column, s.row}};
          },
      .after =
          [] {
            TIMER0(5);
            blank_cells(30, 0, 10);
          },
  });
}

}  // namespace pk::division

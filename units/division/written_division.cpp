#include "units/division/written_division.h"

#include <memory>

#include "drill_common/cells.h"
#include "drill_common/draw_pool.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "drill_common/step_run.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::division {

namespace {

// The trial lines stand beside the board; the answer under it.
constexpr int kPanelColumn = kBoardSideColumn;
constexpr int kPanelTop = kBoardQuotientRow;
constexpr int kPanelBottom = kBoardSideBottom;
constexpr int kAnswerRow = 13;
constexpr int kMaxSteps = 60;     // more than any division of the units asks
constexpr int kAnswerShown = 20;  // tenths of a second the answer stays (a key ends it sooner)

std::string text_of(int v) { return std::to_string(v); }
int rounded_tens(int divisor) { return (divisor + 5) / 10 * 10; }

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

void clear_panel() {
  blank_corners(16 * kPanelColumn, 33 * kPanelTop, 639, 33 * (kPanelBottom + 1) - 1);
}

// A line of the panel in white; the cursor stays after it.
void panel_line(int row, const std::string& text) {
  set_colour(7);
  print_at(kPanelColumn, row, text);
}

// The product line of a trial, "26×7=182", and what it shows: too large to subtract, right, or
// a remainder as large as the divisor, on the line under it with both named ("あまり28 = わる数28",
// "あまり39 > わる数29"), so that the pupil sees why one more goes in.
void trial_product(int row, int divisor, int t, int partial) {
  const int m = divisor * t;
  panel_line(row, text_of(divisor) + "×" + text_of(t) + "=" + text_of(m) + " ");
  if (m > partial) {
    set_colour(2);
    print_text("大きすぎ", kSemi);
  } else if (partial - m >= divisor) {
    set_colour(2);
    print_at(kPanelColumn, row + 1,
             "あまり" + text_of(partial - m) + (partial - m == divisor ? " = " : " > ") + "わる数" +
                 text_of(divisor));
  } else {
    set_colour(4);
    print_text("○", kSemi);
  }
}

// The lines before a digit's first trial field (the field follows the last of them), or, where
// a rule stands the digit, the lines that say so and no field.
struct TrialHead {
  std::vector<std::string> lines;
  bool asks = true;
};
TrialHead head_of(int partial, int divisor, Estimate estimate) {
  const std::string compared = text_of(partial) + " は " + text_of(divisor);
  if (partial < divisor) return {{compared + " より 小さい", "→ 0 を たてる"}, false};
  const int estimate_divisor =
      estimate == Estimate::CoverOnes ? divisor / 10 : rounded_tens(divisor);
  const int estimate_partial = estimate == Estimate::CoverOnes ? partial / 10 : partial;
  const std::string sum = "見当 " + text_of(estimate_partial) + "÷" + text_of(estimate_divisor);
  const int g = estimate_of(partial, divisor, estimate);
  if (g == 0) {
    // 57 ÷ 60 stands no digit, yet 57 holds 55: first why the estimate fails, then the rule.
    return {{text_of(divisor) + " を " + text_of(estimate_divisor) + " と みると", "商が たたない",
             compared + (partial == divisor ? " と 同じ" : " より 大きい"), "→ 1 を たてる"},
            false};
  }
  // The estimate is not the quotient of the division written: an arrow, as on every estimate
  // line, never "=".
  // The rule in short lines, so that the 9 typed after it stands well inside the screen.
  if (g >= 10)
    return {{sum + " → " + text_of(g), "かりの商が", "10 いじょうなら", "9 を たてる → "}};
  return {{sum + " → "}};
}

// Whether the trial before trial k (from 1) left a remainder as large as the divisor.
bool raised_at(const std::vector<int>& trials, size_t k) { return trials[k] > trials[k - 1]; }

// The head and, for each trial, its product line, the remainder's line where it was too small,
// and the line of the next (a digit 0 has none).
int lines_of(const TrialHead& head, const std::vector<int>& trials) {
  int lines = static_cast<int>(head.lines.size());
  if (trials.empty()) return lines;
  lines += 2 * static_cast<int>(trials.size()) - 1;
  for (size_t k = 1; k < trials.size(); ++k) lines += raised_at(trials, k) ? 1 : 0;
  return lines;
}

// The trial steps of one digit beside the board; the line that accepts the digit is drawn when
// its field on the board opens.
DigitLead trial_lead(const QuotientDigit& w, int divisor, Estimate estimate, TrialPanel& panel) {
  const std::vector<int> trials = trials_of(w.partial, divisor, estimate);
  const TrialHead head = head_of(w.partial, divisor, estimate);
  const int first = panel.block(lines_of(head, trials));
  const int head_rows = static_cast<int>(head.lines.size());
  const auto show_head = [clears = panel.clears(), first, lines = head.lines] {
    if (clears) clear_panel();
    for (size_t k = 0; k < lines.size(); ++k) panel_line(first + static_cast<int>(k), lines[k]);
  };
  DigitLead lead;
  if (head.asks) {
    const int row = first + head_rows - 1;
    lead.steps.push_back(
        {Work::Trial, trials[0], kPanelColumn + text_length(head.lines.back()), row, show_head});
  }
  int row = first + head_rows;  // the product line of the trial before
  for (size_t k = 1; k < trials.size(); ++k) {
    const bool raised = raised_at(trials, k);
    const int again_row = row + (raised ? 2 : 1);
    const std::string again = raised ? "1ふやして → " : "1へらして → ";
    lead.steps.push_back({Work::Trial, trials[k], kPanelColumn + text_length(again), again_row,
                          [=, t = trials[k - 1], p = w.partial] {
                            trial_product(row, divisor, t, p);
                            panel_line(again_row, again);
                          }});
    row = again_row + 1;
  }
  if (trials.empty()) {
    lead.then = show_head;  // a digit 0: the lines that stand it
    return lead;
  }
  const int last_row = row;
  lead.then = [=, asks = head.asks, t = trials.back(), p = w.partial] {
    if (!asks) show_head();
    trial_product(last_row, divisor, t, p);
  };
  return lead;
}

// Whether every digit's trials fit beside the board.
bool fits_beside(const Division& d, Estimate estimate) {
  if (estimate == Estimate::None) return true;
  for (const QuotientDigit& w : working_of(d)) {
    if (w.digit == 0) continue;
    const int lines = lines_of(head_of(w.partial, d.divisor, estimate),
                               trials_of(w.partial, d.divisor, estimate));
    if (lines > kPanelBottom - kPanelTop + 1) return false;
  }
  return true;
}

void show_question(const Division& d) {
  set_colour(7);
  print_at(2, 2, text_of(d.dividend) + " ÷ " + text_of(d.divisor) + " を ひっ算で");
  draw_division_board(d);
}

void show_answer(const Division& d) {
  const int r = d.dividend % d.divisor;
  set_colour(6);
  print_at(2, kAnswerRow,
           "答え " + text_of(d.dividend / d.divisor) + (r > 0 ? " あまり " + text_of(r) : ""));
}

}  // namespace

std::vector<Division> draw_set(const WrittenDivisionUnit& unit, std::vector<Division> pool, int row,
                               int n) {
  std::vector<Division> set;
  if (unit.fixed_for_everyone && shared.UserNumber == kEveryone) {
    const Division fixed = unit.fixed_for_everyone(row);
    std::erase(pool, fixed);
    set.push_back(fixed);
  }
  draw_apart(
      pool, n - static_cast<int>(set.size()), [](const Division& d) { return d.divisor; }, set);
  return set;
}

int estimate_of(int partial, int divisor, Estimate estimate) {
  switch (estimate) {
    case Estimate::CoverOnes:
      return (partial / 10) / (divisor / 10);
    case Estimate::RoundDivisor:
      return partial / rounded_tens(divisor);
    default:
      return partial / divisor;
  }
}

bool by_rule(int partial, int divisor, Estimate estimate) {
  if (estimate == Estimate::None || partial < divisor) return false;
  const int g = estimate_of(partial, divisor, estimate);
  return g == 0 || g >= 10;
}

std::vector<int> trials_of(int partial, int divisor, Estimate estimate) {
  const int right = partial / divisor;
  if (right == 0) return {};
  if (estimate == Estimate::None) return {right};
  const int g = estimate_of(partial, divisor, estimate);
  int t = g >= 10 ? 9 : (g == 0 ? 1 : g);
  std::vector<int> trials{t};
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
  if (estimate == Estimate::None) return pk::column_steps(d);
  auto panel = std::make_shared<TrialPanel>();
  return pk::column_steps(d, [d, estimate, panel](const QuotientDigit& w) {
    return trial_lead(w, d.divisor, estimate, *panel);
  });
}

std::vector<Division> divisions(int dividend_from, int dividend_to, int divisor_from,
                                int divisor_to, const std::function<bool(const Division&)>& fits) {
  std::vector<Division> all;
  for (int a = dividend_from; a <= dividend_to; ++a)
    for (int b = divisor_from; b <= divisor_to; ++b)
      if (b > 0 && a >= 2 * b && fits({a, b})) all.push_back({a, b});
  return all;
}

std::vector<Division> pool_of(const WrittenDivisionUnit& unit, int row, int level) {
  std::vector<Division> pool = unit.questions(row, level);
  std::erase_if(pool, [&unit](const Division& d) { return !fits_beside(d, unit.estimate); });
  return pool;
}

void run_written_division(const WrittenDivisionUnit& unit) {
  start_run(9);
  const SetPlace place = set_place(shared.Selection);
  const int n = table_cell(unit.counts, place.sel);
  const std::vector<Division> set =
      draw_set(unit, pool_of(unit, place.row, place.level), place.row, n);
  if (set.empty()) return;
  Division d;
  std::vector<ColumnStep> steps;
  size_t next = 0;
  run_steps({
      .place = place,
      .questions = n,
      .steps = kMaxSteps,
      .more = [n](int q) { return q <= n; },
      .head_ends =
          [] {
            // NG0 tells a wrong digit too large or too small.
            shared.RetryPrompt = 0;
            if (run_ends_at_head()) return true;
            blank_corners(0, 0, 639, 469);
            return false;
          },
      .step =
          [&](int counter, int q) {
            if (counter == kMaxSteps) {
              d = set[static_cast<size_t>(q - 1) % set.size()];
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
      // A right digit takes a miss's hint away (OK0), so that "大きい" stands beside no right
      // digit and no finished board.
      .praise = Praise::OK0,
      .after =
          [] {
            TIMER0(kAnswerShown);
            blank_cells(30, 0, 10);
          },
  });
}

}  // namespace pk::division

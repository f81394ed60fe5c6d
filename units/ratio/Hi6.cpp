// HI6 "比" (ratio), grade 6.
//
// [1] writes two groups of pictures as a ratio a : b, [2] their ratio value as a division and [3]
// as a reduced fraction (then, when its denominator is 1, as a whole number); [4] an equal ratio
// and [5] a simpler one, each drawn as a rectangle that shares the given one's diagonal; [6] and
// [7] the missing term of a proportion; [8] a length divided in a ratio, with the pupil's cut
// marked on the tape. No challenge set.
//
// Departures from the template:
// - pairs and fractions are typed into the unit's own two-field editor (arrows move between the
//   fields, Enter accepts); a pair with a 0 ("入力不足"), the given pair typed back ("別の答を")
//   and a fraction that can still be reduced (" 約分を ") are refused without a miss, the
//   message area blanked first so that no earlier hint is left half shown;
// - RetryPrompt 1; the picture sheet "ZU" for the run; every typed answer is drawn before the
//   verdict; [3] asks the whole number as a second step, its misses counting with the first;
// - a 0.3 s pause after a right answer and after each question.
#include "drill_common/cells.h"
#include "drill_common/keys.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk {

namespace {

const std::string kCounts = " 3 4 5 6 3 4 5 6 3 4 5 6 4 5 6 7 4 5 6 7 4 5 6 7 4 5 6 7 2 3 3 4";
constexpr int kRetryLimit = 2;

enum class Outcome { Judged, FurtherStep, Escaped, GivenUp };

// The key instructions on row 11, the arrow and Enter signs in their gaps.
void key_help() {
  set_colour(5);
  print_at(0, 11, "[         で選択→数値入力→   で確定]");
  shared.AnswerColour = 15;
  shared.GlyphY = 363;
  shared.GlyphX = 18;
  UY0();
  shared.GlyphX = 54;
  DY0();
  shared.GlyphX = 90;
  LY0();
  shared.GlyphX = 126;
  RY0();
  shared.GlyphX = 459;
  RK0();
  shared.AnswerColour = 7;
}

// A ratio (p, r) drawn as a rectangle from (x0, y0) at u pixels a unit: p the height, r the
// width; and its diagonal, dotted.
void ratio_box(double p, double r, double u, double x0, double y0, int colour) {
  draw_box(at(x0, y0), at(x0 + u * r, y0 - u * p), colour);
}
void ratio_diagonal(double p, double r, double u, double x0, double y0, int colour) {
  draw_line(at(x0, y0), at(x0 + u * r, y0 - u * p), colour, kStyleDotted);
}

// The two-field answer editor: two numbers side by side (pair), or a numerator over a
// denominator (fraction), typed at most two characters a field.
class PairEditor {
 public:
  enum class Mode { Pair, Fraction };
  void start(Mode mode, int column, int row, int first_field) {
    mode_ = mode;
    c0_ = column;
    r0_ = row;
    field_ = first_field;
    value_[0] = value_[1] = 0;
  }
  void select(int field) { field_ = field; }
  // Reads keys until Enter (true) or Esc (false).
  bool edit();
  float first() const { return value_[0]; }
  float second() const { return value_[1]; }
  // A pair with a 0 in it is not complete.
  bool incomplete() const { return value_[0] * value_[1] == 0; }

 private:
  int field_column() const { return mode_ == Mode::Pair ? c0_ + 5 + 6 * field_ : c0_ + 5; }
  int field_row() const { return mode_ == Mode::Pair ? r0_ : field_ == 0 ? r0_ - 1 : r0_ + 1; }
  void restart();
  void store(const std::string& typed) {
    if (!typed.empty()) value_[field_] = static_cast<float>(to_number(typed));
  }

  Mode mode_ = Mode::Pair;
  int c0_ = 0, r0_ = 0;
  int field_ = 0;  // 0 the first term or numerator, 1 the second or denominator
  float value_[2] = {};
};

void PairEditor::restart() {
  // The cursor marks of both fields go, and the current field gets its own.
  draw_line(at(64, 33 * r0_), step(400, 0), 0, kStyleSolid);
  draw_line(at(320, 33 * (r0_ + 1)), step(320, 0), 0, kStyleSolid);
  draw_line(at(64, 33 * (r0_ + 2)), step(400, 0), 0, kStyleSolid);
  draw_line(at(16 * field_column(), 33 * (field_row() + 1)), step(30, 0), 11, kStyleDotted);
  locate_cursor(field_column(), field_row());
}

bool PairEditor::edit() {
  std::string typed;
  restart();
  for (;;) {
    const int key = next_key_code();
    if (key == kKeyEsc) return false;
    if (key == kKeyEnter) {
      store(typed);
      return true;  // with nothing typed the stored values stand
    }
    if (key >= kKeyRight && key <= kKeyDown) {
      store(typed);
      if (mode_ == Mode::Pair) {
        if (key == kKeyRight) field_ = 1;
        if (key == kKeyLeft) field_ = 0;
      } else {
        field_ = key == kKeyDown ? 1 : 0;
      }
    } else if (text_length(typed) >= 2) {  // a third character clears the field
      value_[field_] = 0;
      blank_cells(field_column(), field_row(), text_length(typed));
    } else if (key < 42 || key > 57) {
      // The typed text is dropped; the cells show it until the next character replaces it.
    } else {
      typed += static_cast<char>(key);
      blank_cells(field_column(), field_row(), 2);
      print_using("&&", typed, kSemi);
      continue;
    }
    typed.clear();
    restart();
  }
}

// A refusal that costs no miss, in the message area over the hint that stood there.
void refuse(const char* words, int colour, int pause) {
  set_colour(colour);
  blank_cells(30, 0, 10);
  print_text(words, kSemi);
  TIMER0(pause);
}

class RatioRun {
 public:
  RatioRun() : place_(set_place(shared.Selection)) {}
  void run();

 private:
  int row() const { return place_.row; }
  int level() const { return place_.level; }
  Outcome question();
  // The editor until it hands over a pair without a 0 (false: Esc). A pair with a 0 is refused
  // with "入力不足", no miss, and typed again from the field that was current, or from
  // `restart_field`.
  bool complete_pair(int restart_field = -1) {
    for (;;) {
      if (!editor_.edit()) return false;
      if (!editor_.incomplete()) return true;
      refuse("入力不足", 2, 1);
      if (restart_field >= 0) editor_.select(restart_field);
    }
  }
  bool misses_over() {
    if (shared.MissCount <= kRetryLimit) return false;
    X0LMT("");
    return true;
  }

  void picture_groups(int left_tile, int right_tile, int top);
  Outcome picture_ratio();
  Outcome fraction_value();
  Outcome whole_value();
  Outcome equal_ratio();
  Outcome proportion();
  Outcome divided_length();

  const SetPlace place_;
  Bitmap sheet_;
  PairEditor editor_;
  int q_ = 1;
  int n_ = 0;
  int a_ = 0, b_ = 0, k_ = 0;  // the question's terms and factor
  bool whole_step_ = false;    // row 3: the fraction was right and reduced to a denominator 1
  float numerator_ = 0;        // row 3: the fraction it was
  float denominator_ = 1;
};

// Two groups of pictures of the sheet's top row: a of the left tile, b of the right one, five a
// row and the rest on a row 70 pixels lower.
void RatioRun::picture_groups(int left_tile, int right_tile, int top) {
  for (int k = 1; k <= a_; ++k) {
    const int x = k <= 5 ? 20 + 40 * k : 40 * k - 180;
    copy_bitmap_piece(x, k <= 5 ? top : top + 70, 34, 34, sheet_, 40 * left_tile + 3, 3);
  }
  PI0();
  for (int k = 1; k <= b_; ++k) {
    const int x = k <= 5 ? 300 + 40 * k : 100 + 40 * k;
    copy_bitmap_piece(x, k <= 5 ? top : top + 70, 34, 34, sheet_, 40 * right_tile + 3, 3);
  }
  PI0();
  set_colour(7);
}

// --- Rows 1 to 3: pictures -----------------------------------------------------------------------

// Rows 1 and 2: the ratio a : b, or its value a ÷ b, as a pair.
Outcome RatioRun::picture_ratio() {
  const bool division = row() == 2;
  editor_.start(PairEditor::Mode::Pair, 17, 2, 0);
  if (q_ >= 2) clear_screen();
  NO0(place_.r, place_.level, q_, n_);
  set_colour(7);
  print_at(6, 2, division ? "比の値は           ÷    " : "比で表すと         :       ");
  WAKU0(34);
  key_help();
  if (division) {
    picture_groups(3, 1, 160);
  } else {
    picture_groups(4, 2, 160);
  }
  for (;;) {
    if (misses_over()) return Outcome::GivenUp;
    if (division) editor_.select(0);  // every try of a division starts on its first field
    if (!complete_pair(division ? 0 : -1)) return Outcome::Escaped;
    // Every pair of the same ratio counts, reduced or not.
    const float typed = editor_.first() / editor_.second();
    const float right = static_cast<float>(a_) / static_cast<float>(b_);
    if (typed == right) {
      OK0();
      return Outcome::Judged;
    }
    NG0(typed, right);
  }
}

// Row 3, step 1: the ratio value as a reduced fraction.
Outcome RatioRun::fraction_value() {
  if (whole_step_) return whole_value();
  if (q_ >= 2) clear_screen();
  editor_.start(PairEditor::Mode::Fraction, 17, 3, 1);
  NO0(place_.r, place_.level, q_, n_);
  key_help();
  print_at(6, 3, "比の値");  // in the cyan the key help leaves
  set_colour(7);
  print_at(4, 1, repeat_char(32, "="));
  print_at(4, 5, repeat_char(32, "="));
  picture_groups(5, 6, 230);
  for (int y : {231, 264}) draw_circle(at(297, y), 3, 14, 1, 0, 0, true);  // the colon
  bool refused = false;
  for (;;) {
    if (misses_over()) return Outcome::GivenUp;
    print_at(17, 3, "＝");
    draw_line(at(340, 115), step(40, 0), 14, kStyleSolid);
    if (!refused) editor_.select(1);  // every try starts on the denominator
    refused = false;
    if (!complete_pair()) return Outcome::Escaped;
    const float num = editor_.first(), den = editor_.second();
    const float right = static_cast<float>(a_) / static_cast<float>(b_);
    if (num / den != right) {
      NG0(num / den, right);
      continue;
    }
    OK0();
    bool reducible = false;
    for (int d = 2; d <= 9; ++d) {
      if (int_mod(num, d) == 0 && int_mod(den, d) == 0) reducible = true;
    }
    if (reducible) {
      refuse(" 約分を ", 6, 0);  // the chime has sounded: no pause
      set_colour(7);
      refused = true;
      continue;
    }
    if (den != 1) return Outcome::Judged;
    whole_step_ = true;
    numerator_ = num;
    denominator_ = den;
    return Outcome::FurtherStep;
  }
}

// Row 3, step 2: the fraction with the denominator 1 as a whole number.
Outcome RatioRun::whole_value() {
  print_at(27, 3, " = ");  // in the answer colour the frame has set for the step
  const float right = numerator_ / denominator_;
  for (;;) {
    if (misses_over()) return Outcome::GivenUp;
    IN0(31, 3, 2, "");
    if (shared.TypedText == kEscText) return Outcome::Escaped;
    const double v = to_number(shared.TypedText);
    if (v == right) {
      OK0();
      return Outcome::Judged;
    }
    NG0(v, right);
  }
}

// --- Rows 4 and 5: equal and simpler ratios ------------------------------------------------------

Outcome RatioRun::equal_ratio() {
  const bool simpler = row() == 5;
  clear_screen();
  editor_.start(PairEditor::Mode::Pair, 20, 2, 0);
  NO0(place_.r, place_.level, q_, n_);
  set_colour(7);
  // Row 4 asks a ratio equal to a : b, row 5 a simpler one than A : B.
  const double p = simpler ? a_ * k_ : a_, r = simpler ? b_ * k_ : b_;
  const double scale = simpler ? 6 : 10;
  if (simpler) {
    print_using_at(3, 2, "### :###を簡単な比に     :     ", p, r);
  } else {
    print_using_at(3, 2, "## :## と等しい比は      :     ", p, r);
  }
  WAKU0(34);
  key_help();
  ratio_box(p, r, scale, 80, 330, 3);
  if (simpler) ratio_diagonal(p, r, scale, 80, 330, 14);
  for (;;) {
    if (misses_over()) return Outcome::GivenUp;
    if (!editor_.edit()) return Outcome::Escaped;
    if (!simpler) {
      CLE0();
      ratio_diagonal(p, r, scale, 80, 330, 3);
    }
    const float first = editor_.first(), second = editor_.second();
    ratio_box(first, second, scale, 80, 330, attempt_colour());
    ratio_diagonal(first, second, scale, 80, 330, attempt_colour());
    if (editor_.incomplete()) {
      refuse("入力不足", 2, 1);
      continue;
    }
    if (first == p && second == r) {
      refuse("別の答を", 6, 7);
      continue;
    }
    const float typed = first / second, right = static_cast<float>(p) / static_cast<float>(r);
    if (typed == right && (!simpler || first < p)) {
      OK0();
      return Outcome::Judged;
    }
    NG0(typed, right);
  }
}

// --- Rows 6 and 7: the missing term of a proportion ----------------------------------------------

// The four ways of asking a term of a : b ＝ A : B: the line, the column of the drawn x, and the
// term missing (0 a, 1 b, 2 A, 3 B).
struct ProportionLine {
  int column;
  const char* tmpl;  // the three known terms in their order
  int gap;
  int missing;
};
const ProportionLine kProportionLines[] = {
    {4, "## :##  ＝   : ##  の", 14, 2},  // row 6, levels 1 and 2: a : b ＝ x : B
    {4, "## :##  ＝ ## :    の", 19, 3},  // row 6, levels 3 and 4: a : b ＝ A : x
    {5, "  :##  ＝ ## : ##  の", 4, 0},   // row 7, levels 1 and 2: x : b ＝ A : B
    {5, "## :   ＝ ## : ##  の", 9, 1},   // row 7, levels 3 and 4: a : x ＝ A : B
};

Outcome RatioRun::proportion() {
  clear_screen();
  NO0(place_.r, place_.level, q_, n_);
  const double terms[4] = {static_cast<double>(a_), static_cast<double>(b_),
                           static_cast<double>(a_ * k_), static_cast<double>(b_ * k_)};
  const ProportionLine& line = kProportionLines[2 * (row() - 6) + (level() <= 2 ? 0 : 1)];
  double known[3] = {};
  for (int t = 0, i = 0; t < 4; ++t) {
    if (t != line.missing) known[i++] = terms[t];
  }
  set_colour(5);
  print_using_at(line.column, 2, line.tmpl, known[0], known[1], known[2]);
  set_colour(5);
  locate_cursor(line.gap, 2);
  shared.AnswerColour = 11;
  PT0();
  X0();
  shared.AnswerColour = 15;
  locate_cursor(27, 2);
  PT0();
  X0();
  set_colour(7);
  print_at(30, 2, "＝");
  WAKU0(34);
  // The given rectangle is the pair without the missing term; the answer's is the other pair
  // with the typed term in its place.
  const int asked_pair = line.missing < 2 ? 0 : 2, given_pair = 2 - asked_pair;
  ratio_box(terms[given_pair], terms[given_pair + 1], 10, 80, 380, 3);
  ratio_diagonal(terms[given_pair], terms[given_pair + 1], 10, 80, 380, 14);
  const double right = terms[line.missing];
  for (;;) {
    if (misses_over()) return Outcome::GivenUp;
    IN0(33, 2, 2, "");
    if (shared.TypedText == kEscText) return Outcome::Escaped;
    const double v = to_number(shared.TypedText);
    CLE0();
    double pair[2] = {terms[asked_pair], terms[asked_pair + 1]};
    pair[line.missing - asked_pair] = v;
    ratio_box(pair[0], pair[1], 10, 80, 380, attempt_colour());
    ratio_diagonal(pair[0], pair[1], 10, 80, 380, attempt_colour());
    if (v == right) {
      OK0();
      return Outcome::Judged;
    }
    NG0(v, right);
  }
}

// --- Row 8: a length divided in a ratio ----------------------------------------------------------

Outcome RatioRun::divided_length() {
  const int big_a = a_ * k_, big_b = b_ * k_;
  editor_.start(PairEditor::Mode::Pair, 23, 2, 0);
  clear_screen();
  key_help();
  NO0(place_.r, place_.level, q_, n_);
  set_colour(5);
  print_using_at(3, 2, "###cmを## :## に分けると   cmと  cm", big_a + big_b, a_, b_);
  WAKU0(34);
  fill_box(at(48, 180), at(448, 260), 11, 3);
  draw_line(at(48 + 400.0 * big_a / (big_a + big_b), 181), step(0, 78), 15, kStyleSolid);
  for (;;) {
    if (misses_over()) return Outcome::GivenUp;
    editor_.select(0);  // every try starts on the first field
    if (!complete_pair()) return Outcome::Escaped;
    CLE0();
    const float first = editor_.first(), second = editor_.second();
    // The pupil's cut; two terms that add up to 0 have no place on the tape.
    if (first + second != 0) {
      const double x = 48 + 400.0 * first / (first + second);
      draw_polygon(at(x, 272), {at(x - 12, 308), at(x + 12, 308), at(x, 272)}, attempt_colour());
    }
    if (first == big_a && second == big_b) {
      OK0();
      return Outcome::Judged;
    }
    NG0(first, big_a);
  }
}

// --- The run -------------------------------------------------------------------------------------

Outcome RatioRun::question() {
  const int q = q_;
  a_ = shared.Shuffle1[q + 1];
  b_ = shared.Shuffle3[q + 1];
  k_ = shared.Shuffle2[q + 1] % (row() == 5 ? 7 : 5) + 2;
  switch (row()) {
    case 1:
    case 2:
      return picture_ratio();
    case 3:
      return fraction_value();
    case 4:
    case 5:
      return equal_ratio();
    case 6:
    case 7:
      return proportion();
    default:
      return divided_length();
  }
}

void RatioRun::run() {
  shared.RetryPrompt = 1;
  shared.SessionMode = "";
  new_bitmap(sheet_);
  load_bitmap(sheet_, "ZU");
  n_ = table_cell(kCounts, place_.sel);
  shared.RunStart = timer_seconds();
  RND0(9);

  while (q_ <= n_) {
    shared.AnswerColour = 5;
    if (run_ends_at_head()) break;
    shared.MissCount = 0;
    whole_step_ = false;
    Outcome o = Outcome::FurtherStep;
    while (o == Outcome::FurtherStep) {
      blank_cells(20, 0, 20);
      o = question();
      if (o == Outcome::GivenUp) break;
      CLE0();
      set_colour(shared.AnswerColour);
      if (o == Outcome::Escaped) {
        shared.EndStatus = kEscText;
        set_colour(7, 0);
        return;
      }
    }
    if (o == Outcome::Judged) wait_ticks(30);
    ++q_;
    TIMER0(3);
    blank_cells(30, 0, 16);
  }
  set_colour(7, 0);
}

}  // namespace

void HI6T() {
  shared.UnitTitle = "         比";
  shared.MenuLines[1] = "[1] 比 ---------------";
  shared.MenuLines[2] = "[2] 比  の  値 (1) ----";
  shared.MenuLines[3] = "[3] 比  の  値 (2) ----";
  shared.MenuLines[4] = "[4] 等  し  い  比 ----";
  shared.MenuLines[5] = "[5] 比を かんたんに ---";
  shared.MenuLines[6] = "[6] ３：２＝Ｘ：８ ----";
  shared.MenuLines[7] = "[7] Ｘ：20＝５：４ ----";
  shared.MenuLines[8] = "[8] 比 で 分 け る ----";
  shared.ChallengeMark = "";
  shared.HelpKey = "比";
}

void HI6M() {
  RatioRun run;
  run.run();
}

}  // namespace pk

// IKUTU1 "いくつといくつ" (splitting numbers), grade 1.
//
// A whole N stands as a row of N pictures (apples, oranges, bananas, melons by level) with the
// sentence "N は A と ..." and, at the higher levels, a number bond (the whole in a box above two
// boxes for the parts). Rows 1 to 4 (図) are answered by moving a divider between the pictures
// with the arrow keys until A pictures stand left of it; rows 5 to 8 (数) by typing the missing
// part. Rows 1 and 5 split 5, rows 2 and 6 split 3 to 6, rows 3 and 7 split 6 to 9, rows 4 and 8
// split 10. No challenge set.
//
// Departures from the template:
// - rows 1 to 4 answer with a divider of its own (no SEC0), which keeps its place between tries;
// - PIPO0 praises; RetryPrompt 0 at every question;
// - every answer is drawn as a dividing line through the pictures before it is judged, in the
//   try's colour, and the lines of earlier tries stay.
#include "drill_common/cells.h"
#include "drill_common/keys.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/numbers/number_pictures.h"

namespace pk {

namespace {

using namespace numbers;

const std::string kCounts = " 5 7 8 9 5 7 8 9 5 7 8 9 5 7 8 9 5 7 8 9 5 7 8 9 5 7 8 9 5 7 8 9";
constexpr int kRetryLimit = 2;
const std::string kPointerDown = "   ▼   ";
const std::string kPointerUp = "   ▲   ";

class SplittingRun {
 public:
  SplittingRun() : place_(set_place(shared.Selection)) {}
  void run();

 private:
  bool picture_row() const { return place_.row <= 4; }
  int level() const { return place_.level; }

  void pictures() const {
    for (int i = 1; i <= whole_; ++i) sheet_.draw(level() + 1, 40 + 48 * i, 240);
  }
  void numbers_of(int q);
  void ask_with_pictures(int q);
  void ask_with_numbers(int q);
  void key_hint() const;
  void draw_pointers() const;
  void show_live_counts() const;
  void divider_entry();
  void mark_answer(double w) const;

  const SetPlace place_;
  PictureSheet sheet_;
  int whole_ = 0;  // N
  int given_ = 0;  // A
  int form_ = 1;   // rows 5 to 8: 1 and 2 ask the second part, 3 the first
  int divider_ = 0;
  int field_column_ = 18;
};

// The bond diagram: the whole above its two parts, dotted, in blue.
void bond_diagram() {
  outline_box(400, 50, 200, 60, 3, kStyleDotted);
  outline_box(400, 110, 101, 60, 3, kStyleDotted);
  outline_box(498, 110, 102, 60, 3, kStyleDotted);
}

// N and A of question q. The wholes run 3 to 6 in rows 2 and 6 and 6 to 9 in rows 3 and 7: one
// below the lowest their menu lines name when Shuffle2 is 4 or 8.
void SplittingRun::numbers_of(int q) {
  const int kind = (place_.row - 1) % 4 + 1;  // 1: 5, 2: 3 to 6, 3: 6 to 9, 4: 10
  const int s2 = shared.Shuffle2[q];
  whole_ = kind == 1 ? 5 : kind == 2 ? s2 % 4 + 3 : kind == 3 ? s2 % 4 + 6 : 10;
  given_ = shared.Shuffle3[q] % whole_;
  if (given_ == 0) given_ = 1;
}

void SplittingRun::ask_with_pictures(int q) {
  if (q == 1) {
    WAKU0(18);
  } else {
    blank_cells(18, 2, 2);
    blank_corners(0, 130, 799, 400);
  }
  set_colour(7);
  numbers_of(q);
  blank_cells(6, 2, 13);
  print_using("## は ## と", whole_, given_, kSemi);
  if (level() <= 2) print_over(17, 2, 3, whole_ - given_);
  if (level() == 1) {
    blank_cells(6, 4, 13);
    print_using("## は  0 と##", whole_, whole_, kSemi);
  } else {
    print_over(30, 2, 2, whole_);
    if (level() == 4) print_over(27, 4, 2, given_);
    if (level() <= 3) print_at(28, 4, "0");
    if (level() == 2) {
      blank_cells(33, 4, 2);
      print_using("##", whole_, kSemi);
    }
    bond_diagram();
  }
  pictures();
  set_colour(5);
  divider_ = 0;
  draw_pointers();
}

void SplittingRun::ask_with_numbers(int q) {
  if (q == 1) {
    WAKU0(18);
  } else {
    blank_corners(0, 130, 799, 400);
  }
  form_ = level() <= 3 ? level() : shared.Shuffle1[q] % 2 == 0 ? 2 : 3;
  set_colour(7);
  numbers_of(q);
  outline_box(56, 208, 48 * whole_ + 40, 100, 3, kStyleDotted);
  blank_cells(6, 2, 16);
  if (form_ == 3) {
    print_text(whole_, "は    と", given_, kSemi);
  } else {
    print_text(whole_, "は", given_, "と", kSemi);
  }
  if (form_ != 1) {
    print_over(30, 2, 2, whole_);
    if (form_ == 2) {
      print_using_at(28, 4, "#", given_);
      print_over(34, 4, 1, "?");
    } else {
      print_over(28, 4, 1, "?");
      blank_cells(34, 4, 1);
      print_using("#", given_, kSemi);
    }
    bond_diagram();
  }
  pictures();
  field_column_ = form_ == 3 ? 13 : 18;
}

// Before every try of the picture rows: which keys move and which one confirms the divider.
void SplittingRun::key_hint() const {
  print_at(8, 11, "(       でわけて   )");
  shared.AnswerColour = 15;
  struct Key {
    int column;
    void (*glyph)();
  };
  for (const Key& key : {Key{10, LY0}, Key{13, RY0}, Key{24, RK0}}) {
    locate_cursor(key.column, 11);
    PT0();
    key.glyph();
  }
}

// The two pointers at the gap after `divider_` pictures; the eight cells blanked under each also
// wipe where it stood before.
void SplittingRun::draw_pointers() const {
  print_over(3 * divider_ + 1, 6, 8, kPointerDown);
  print_over(3 * divider_ + 1, 9, 8, kPointerUp);
}

void SplittingRun::show_live_counts() const {
  if (level() == 1) {
    blank_cells(12, 4, 2);
    print_using("##", divider_, kSemi);
    blank_cells(17, 4, 2);
    print_using("##", whole_ - divider_, kSemi);
  } else if (level() <= 3) {
    blank_cells(27, 4, 2);
    print_using("##", divider_, kSemi);
    if (level() == 2) {
      blank_cells(33, 4, 2);
      print_using("##", whole_ - divider_, kSemi);
    }
  }
}

// The divider of rows 1 to 4: Left and Right move it within 0 to N; Enter, Up or Down give it.
void SplittingRun::divider_entry() {
  for (;;) {
    const int k = next_key_code();
    if (k == kKeyEsc) {
      shared.TypedText = kEscText;
      return;
    }
    if (k == kKeyEnter || k == kKeyUp || k == kKeyDown) {
      shared.TypedText = to_text(divider_);
      return;
    }
    if (k == kKeyRight) {
      if (divider_ < whole_) ++divider_;
    } else if (k == kKeyLeft && divider_ > 0) {
      --divider_;
    } else {
      continue;
    }
    draw_pointers();
    show_live_counts();
  }
}

// The dividing line of an answer w through the pictures, in the try's colour.
void SplittingRun::mark_answer(double w) const {
  set_colour(shared.AnswerColour);
  if (picture_row()) {
    draw_line(at(81 + 48 * w, 240), step(0, 48), attempt_colour(), kStyleDotted);
    if (level() >= 3) {  // the second part follows from where the divider stands, right or not
      print_over(18, 2, 2, whole_ - w);
      print_over(33, 4, 2, whole_ - w);
    }
    return;
  }
  if (w > 10) return;
  const double x = form_ == 3 ? 80 + 48 * w : 80 + 48 * (whole_ - w);
  draw_line(at(x, 212), step(0, 94), attempt_colour(), kStyleDotted);
  if (form_ == 2) print_over(33, 4, 2, w);
  if (form_ == 3) print_over(27, 4, 2, w);
}

void SplittingRun::run() {
  int q = 1;
  int n = table_cell(kCounts, place_.sel);
  start_run(10);

  for (;;) {
    if (run_ends_at_head()) break;
    NO0(place_.r, place_.level, q, n);
    shared.RetryPrompt = 0;
    shared.MissCount = 0;
    blank_cells(20, 0, 20);
    if (picture_row()) {
      ask_with_pictures(q);
    } else {
      ask_with_numbers(q);
    }
    const int right = picture_row() ? given_ : whole_ - given_;

    // The tries. The hint of the keys stands in the colour of the try before.
    bool escaped = false;
    for (;;) {
      if (shared.MissCount > kRetryLimit) {
        X0LMT(to_text(right));
        break;
      }
      if (picture_row()) key_hint();
      CLE0();
      set_colour(shared.AnswerColour);
      if (picture_row()) {
        divider_entry();
      } else {
        IN0(field_column_, 2, 2, "");
      }
      if (shared.TypedText == kEscText) {
        shared.EndStatus = kEscText;
        escaped = true;
        break;
      }
      const double w = to_number(shared.TypedText);
      mark_answer(w);
      if (w == right) {
        PIPO0();
        break;
      }
      NG0(w, right);
    }
    if (escaped) break;

    set_colour(7);
    if (!next_question(q, n)) break;
  }
}

}  // namespace

void IKUTU1T() {
  shared.UnitTitle = "    いくつといくつ";
  shared.MenuLines[1] = "[1] ５   は (図)  ------";
  shared.MenuLines[2] = "[2] 4,5,6は (図)  ------";
  shared.MenuLines[3] = "[3] 7,8,9は (図)  ------";
  shared.MenuLines[4] = "[4] １０ は (図)  ------";
  shared.MenuLines[5] = "[5] ５   は (数)  ------";
  shared.MenuLines[6] = "[6] 4,5,6は (数)  ------";
  shared.MenuLines[7] = "[7] 7,8,9は (数)  ------";
  shared.MenuLines[8] = "[8] １０ は (数)  ------";
  shared.ChallengeMark = "";
  shared.HelpKey = "いくつと いくつ";
}

void IKUTU1M() {
  SplittingRun run;
  run.run();
}

}  // namespace pk

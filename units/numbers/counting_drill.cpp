#include "units/numbers/counting_drill.h"

#include <algorithm>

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

namespace pk::numbers {

namespace {

constexpr int kMostPictures = 10;

// One run of the drill: the set, the pictures and the count of the picture-count entry.
class CountingRun {
 public:
  explicit CountingRun(const CountingUnit& unit)
      : unit_(unit), place_(set_place(shared.Selection)) {
    tile_ = place_.level + 1;  // apple, orange, banana, watermelon
  }

  void run();

 private:
  // Picture i (1 to 10) of the row, and its place blanked.
  void picture(int i) const { sheet_.draw(tile_, 30 + 48 * i, 150); }
  void pictures(int count) const {
    for (int i = 1; i <= count; ++i) picture(i);
  }
  void unpicture(int i) const { blank_corners(30 + 48 * i, 150, 64 + 48 * i, 184); }

  void ask_press_the_number(int q, int v);
  void ask_how_many(int q, int v);
  void ask_with_pictures(int v);
  void count_entry();
  void answer_field();
  Judgement mark_answer();

  const CountingUnit& unit_;
  const SetPlace place_;
  PictureSheet sheet_;
  int tile_ = 0;
  int right_ = 0;
  int field_column_ = 25;
  int c_ = 0;  // pictures on the screen in rows 5 to 8
};

void show_number_strip() {
  set_colour(6);
  print_at(5, 6, kNumberStrip);
}

// The Enter key's glyph at the cursor, in the glyph colour of these screens.
void enter_key_here() {
  shared.AnswerColour = 14;
  PT0();
  RK0();
}

void enter_key_at(int column, int row) {
  locate_cursor(column, row);
  enter_key_here();
}

// Rows 1 and 2: the number in full-width digits, to be pressed.
void CountingRun::ask_press_the_number(int q, int v) {
  WAKU0(0);
  blank_cells(0, 8, 40);
  right_ = v;
  blank_cells(8, 2, 24);
  set_colour(q % 5 + 2);
  if (unit_.one_digit) {
    print_text(to_full_width(to_text(v)), "を おして  ", kSemi);
  } else {
    print_text(to_full_width(to_text(v)), "を おして        ", kSemi);
    enter_key_here();
  }
  show_number_strip();
  if (place_.row == 2 && q == 1) {
    set_colour(7);
    pictures(kMostPictures);
  }
}

// Rows 3 and 4: v pictures to be counted.
void CountingRun::ask_how_many(int q, int v) {
  for (int r : {8, 6, 4, 5}) blank_cells(0, r, 40);
  WAKU0(0);
  right_ = v;
  set_colour(q % 5 + 2);
  print_at(10, 2, "いくつ？");
  if (place_.row == 3) show_number_strip();
  set_colour(7);
  pictures(v);
}

// Rows 5 to 8: pictures added with "+" and taken away with "-" until there are as many as asked.
void CountingRun::ask_with_pictures(int v) {
  WAKU0(0);
  blank_corners(0, 132, 639, 328);
  set_colour(7);
  if (place_.row != 8) {
    print_at(8, 11, "(おおすぎたら → － )");
    outline_box(141, 64, 36, 36, 14);  // around the sign that starts the question
  }
  outline_box(397, 363, 36, 36, 14);  // around the "－" of the hint line
  right_ = v;
  c_ = 0;
  switch (place_.row) {
    case 5:
      field_column_ = 30;
      set_colour(6);
      print_at(9, 2, "＋ を");
      BOX0(24, 0);
      print_text(v, "かいおして          ", kSemi);
      break;
    case 6:
    case 7:
      field_column_ = 28;
      set_colour(6);
      print_at(9, 2, place_.row == 6 ? "＋ で" : "－ で");
      BOX0(20, 0);
      print_text(v, place_.row == 6 ? "にして" : "にして          ", kSemi);
      enter_key_at(24, 2);
      if (place_.row == 7) {
        c_ = kMostPictures;
        pictures(kMostPictures);
      }
      break;
    default: {
      field_column_ = 26;
      c_ = v;
      pictures(v);
      const int d = (v % 3 + 1) * (v > 5 ? -1 : 1);
      right_ = v + d;
      blank_cells(9, 2, 20);
      set_colour(6);
      print_text(right_, "にして          ", kSemi);
      enter_key_at(20, 2);
      print_at(8, 10, "( おおくする  → ＋ )");
      outline_box(397, 330, 36, 36, 14);
      print_at(8, 11, "(すくなくする → － )");
      outline_box(397, 363, 36, 36, 14);
    }
  }
}

// The picture-count entry of rows 5 to 8: the count c_ is the answer.
void CountingRun::count_entry() {
  for (;;) {
    // In row 5 the mark stands under the last try's count of presses, which reads whole above it.
    print_at(field_column_, 2, "_");
    for (;;) {
      const int k = next_key_code();
      if (k == kKeyEsc) {
        shared.TypedText = kEscText;
        return;
      }
      if (k == '+' || k == kKeyRight || k == kKeyUp) {
        c_ = std::min(c_ + 1, kMostPictures);
        picture(c_);
      } else if (k == '-' || k == kKeyLeft || k == kKeyDown) {
        unpicture(c_);
        c_ = std::max(c_ - 1, 0);
      } else if (k == kKeyEnter || k == ' ') {
        shared.TypedText = to_text(c_);  // so that no Esc of an earlier field stays in it
        return;
      } else if (place_.row == 5) {
        set_colour(3);
        print_at(7, 9, "( ＋ － ↑ ↓ をおして )");
        for (int x : {141, 189, 237, 285}) outline_box(x, 295, 36, 36, 5);
      } else {
        break;  // the cursor mark again
      }
    }
  }
}

void CountingRun::answer_field() {
  if (place_.row >= 5) {
    count_entry();
    return;
  }
  if (unit_.one_digit) {
    IN0S(25, 2, "");
  } else {
    IN0(25, 2, 2, "");
  }
  if (place_.row == 1) pictures(right_);  // the pictures of the number, whatever was typed
}

// The mark of an answer, then its judgement.
Judgement CountingRun::mark_answer() {
  const double given = place_.row >= 5 ? c_ : to_number(shared.TypedText);
  if (place_.row == 5) {
    print_over(29, 2, 8, c_, "かい");  // " 10 かい" over the try before
  } else {
    set_colour(4 + static_cast<int>(shared.MissCount));
    // A typed value outside the strip has no place under it (a minus sign can be typed).
    if (given >= 0 && given <= kMostPictures) {
      // The second try shows the strip again, and its mark stands in the strip's colour.
      if (shared.MissCount == 1) show_number_strip();
      print_at(2 + 3 * given, 8, "▲");
    }
  }
  return {given == right_, given, static_cast<double>(right_)};
}

void CountingRun::run() {
  int q = 1;
  int n = table_cell(unit_.counts, place_.sel);
  start_run(unit_.order_size);

  for (;;) {
    if (run_ends_at_head()) break;
    NO0(place_.r, place_.level, q, n);
    shared.MissCount = 0;
    blank_cells(30, 0, 10);
    if (place_.row == 1) blank_corners(78, 150, 558, 186);
    int v = shared.Shuffle1[q];
    if (place_.row <= 5 && place_.level == 1) v = q;
    if (place_.row <= 5 && place_.level == 2) v = 9 - q;
    if (place_.row <= 2) {
      ask_press_the_number(q, v);
    } else if (place_.row <= 4) {
      ask_how_many(q, v);
    } else {
      ask_with_pictures(v);
    }

    if (!answer_then_next(
            to_text(right_), [this] { answer_field(); }, [this] { return mark_answer(); }, q, n))
      break;
  }
}

}  // namespace

void counting_prepare(const CountingUnit& unit) {
  shared.UnitTitle = unit.title;
  shared.MenuLines[1] = "[1] ○を おして(1) -----";
  shared.MenuLines[2] = "[2] ○を おして(2) -----";
  shared.MenuLines[3] = "[3] い く つ   (1) -----";
  shared.MenuLines[4] = "[4] い く つ   (2) -----";
  shared.MenuLines[5] = "[5] ○かい おして  -----";
  shared.MenuLines[6] = "[6] ○ に し て (1) ----";
  shared.MenuLines[7] = "[7] ○ に し て (2) ----";
  shared.MenuLines[8] = "[8] ○ に し て (3) ----";
  shared.ChallengeMark = "";
  shared.HelpKey = unit.help_key;
}

void counting_drill(const CountingUnit& unit) {
  CountingRun run(unit);
  run.run();
}

}  // namespace pk::numbers

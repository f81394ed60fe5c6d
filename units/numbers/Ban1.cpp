// BAN1 "なんばんめ" (ordinal position), grade 1.
//
// Ten different pictures stand in a row (rows 1, 2 and 5) or a column (rows 3, 4 and 6), placed
// once per run by Shuffle2. [1] point at a position counted from the left, [2] from the right,
// [3] from the top, [4] from the bottom, with a pointer moved by the arrow keys and confirmed with
// Enter (levels 1 and 2 name a picture and count live, levels 3 and 4 name a position); [5] type
// the position of a named picture in the row, [6] in the column; [7] the missing number of six
// counting up, [8] counting down, every number also drawn as a stack of bars. No challenge set.
//
// Question q asks about position Shuffle2(q); the picture named is Shuffle3(q), the one standing
// there, because RND0's orders satisfy Shuffle3(k) = Shuffle2(Shuffle2(k)).
//
// Departures from the template:
// - the question counts are one digit per set (character 2k of the count text), not cells;
// - no RetryPrompt of its own; PIPO0 praises;
// - rows 1 to 4 answer with a pointer of their own (no SEC0); its count stays from one question to
//   the next, so Enter before any move submits the count of the question before;
// - every answer is marked before it is judged: position numbers at the second try, a ▲ or → at
//   the position typed, or the typed number's bars in the try's colour.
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

namespace pk {

namespace {

using namespace numbers;

const std::string kCounts = " 5,7,7,7 6,7,8,9 5,7,7,7 6,7,8,9 5,7,7,7 6,7,8,9 5,7,7,7 6,7,8,9";

// Set k's count: the one digit at character 2k.
int question_count(int selection) {
  return static_cast<int>(to_number(substring(kCounts, 2 * selection, 1)));
}

class OrdinalRun {
 public:
  OrdinalRun() : place_(set_place(shared.Selection)) {}
  void run();

 private:
  int row() const { return place_.row; }
  int level() const { return place_.level; }
  // Whether the question counts from the left or the top (else from the right or the bottom).
  bool from_start() const { return row() <= 4 ? row() % 2 == 1 : level() <= 2; }
  // The count of position p in the question's direction.
  int count_of(int p) const { return from_start() ? p : 11 - p; }

  void picture(int k, double x, double y) const { sheet_.draw(k + 1, x, y); }
  void row_of_pictures(int y0) const {
    for (int p = 1; p <= 10; ++p) picture(shared.Shuffle2[p], 30 + 48 * p, y0);
  }
  void column_of_pictures() const {
    for (int p = 1; p <= 10; ++p) picture(shared.Shuffle2[p], 480, 33 * p);
  }
  void draw_pointer() const;
  void pointer_input();
  void show_live_count() const;

  void ask_in_the_row(int q, int t);
  void ask_in_the_column(int q, int t);
  void ask_position_in_the_row(int q, int t);
  void ask_position_in_the_column(int q, int t);
  void ask_missing_number(int q);
  void answer_field();
  Judgement mark_answer();

  const SetPlace place_;
  PictureSheet sheet_;
  int right_ = 0;
  int field_column_ = 0;
  int field_row_ = 0;
  int p_ = 0;            // the pointer: 0 before the first picture, 11 after the last
  int c_ = 0;            // its count, kept from question to question
  int blank_place_ = 0;  // rows 7 and 8: which of the six numbers is missing
  std::string strip_;    // row 5: the number strip of the level
};

// The rules of the column screens.
void column_rules() {
  set_colour(7);
  print_at(1, 1, "  ===============");
  print_at(1, 5, "  ===============");
}

// A key glyph with its origin at (x, y).
void key_at(int x, int y, void (*glyph)()) {
  shared.GlyphX = static_cast<int16_t>(x);
  shared.GlyphY = static_cast<int16_t>(y);
  glyph();
}

void OrdinalRun::draw_pointer() const {
  if (row() <= 2) {
    blank_corners(0, 210, 600, 234);
    filled_triangle(at(50 + 48 * p_, 210), at(34 + 48 * p_, 234), at(66 + 48 * p_, 234), 14, 3);
  } else {
    blank_corners(430, 0, 454, 480);
    filled_triangle(at(430, 33 * p_), at(454, 33 * p_ + 16), at(430, 33 * p_ + 32), 14, 3);
  }
}

void OrdinalRun::show_live_count() const {
  set_colour(4);
  if (row() <= 2) {
    print_at(8, 8, row() == 1 ? "[ ひだりから    ばんめ ]" : "[ みぎ　から　　ばんめ ]");
    set_colour(7);
    blank_cells(21, 8, 2);
  } else {
    print_at(0, 7, row() == 3 ? "[ うえから    ばんめ ]" : "[ したから　　ばんめ ]");
    set_colour(7);
    blank_cells(11, 7, 2);
  }
  print_using("##", c_, kSemi);
}

// The pointer of rows 1 to 4: the arrow keys of its direction move it, Enter gives its count.
void OrdinalRun::pointer_input() {
  const bool across = row() <= 2;
  for (;;) {
    const int k = next_key_code();
    if (k == kKeyEnter) {
      shared.TypedText = to_text(c_);  // so that no Esc of an earlier field stays in it
      return;
    }
    if (k == kKeyEsc) {
      shared.TypedText = kEscText;
      return;
    }
    if (k < kKeyRight || k > kKeyDown) continue;
    bool moved = false;
    const int forward = across ? kKeyRight : kKeyDown;
    const int back = across ? kKeyLeft : kKeyUp;
    if (k == forward && (across || p_ != 11)) {
      p_ = std::min(p_ + 1, 10);  // from 11, the start of a row counted back, to 10
      moved = true;
    } else if (k == back && p_ != 0) {
      p_ = std::max(p_ - 1, 1);
      moved = true;
    }
    if (moved) {
      draw_pointer();
      c_ = count_of(p_);
    }
    if (p_ >= 1 && p_ <= 10 && level() <= 2) show_live_count();
  }
}

// Rows 1 and 2: point at the named picture (levels 1, 2) or the a-th position (levels 3, 4).
void OrdinalRun::ask_in_the_row(int q, int t) {
  void (*move_key)() = row() == 1 ? RY0 : LY0;
  right_ = count_of(t);
  if (q == 1) WAKU0(0);
  shared.AnswerColour = 15;
  set_colour(6);
  if (level() <= 2) {
    blank_corners(0, 210, 600, 234);
    key_at(140, 68, move_key);
    print_at(12, 2, "で");
    print_at(19, 2, "をさして ");
    PT0();
    RK0();
    picture(shared.Shuffle3[q], 240, 66);
  } else {
    key_at(56, 68, move_key);
    print_at(6, 2, "で", row() == 1 ? "ひだりから" : "みぎから");
    BOX0(2, 0);
    print_using("##ばんめをさして", right_, kSemi);
    PT0();
    RK0();
  }
  blank_cells(4, 8, 40);
  blank_corners(0, 210, 600, 234);
  if (q == 1) row_of_pictures(150);
  print_at(8, 11, "(  もどすとき →　   )");
  key_at(408, 364, row() == 1 ? LY0 : RY0);
  p_ = row() == 1 ? 0 : 11;
  draw_pointer();
}

// Rows 3 and 4: the same in the column.
void OrdinalRun::ask_in_the_column(int q, int t) {
  void (*move_key)() = row() == 3 ? DY0 : UY0;
  right_ = count_of(t);
  shared.AnswerColour = 15;
  if (q == 1) column_rules();
  if (level() <= 2) {
    key_at(72, 66, move_key);
    set_colour(7);
    print_at(8, 2, "で");
    print_at(14, 2, "を");
    print_at(6, 4, "さして");
    picture(shared.Shuffle3[q], 180, 66);
    shared.GlyphX = 210;
    shared.GlyphY = 134;
  } else {
    key_at(58, 66, move_key);
    set_colour(7);
    print_at(6, 2, "で ", row() == 3 ? "うえから" : "したから");
    set_colour(6);
    print_over(4, 3, 14, right_, "ばんめを ");
    set_colour(7);
    print_at(7, 4, "さして");
    shared.GlyphX = 220;
    shared.GlyphY = 134;
  }
  RK0();
  for (int r = 1; r <= 10; ++r) blank_cells(34, r, 2);
  if (q == 1) column_of_pictures();
  blank_corners(430, 0, 454, 480);
  blank_corners(544, 33, 576, 363);
  set_colour(7);
  print_at(2, 10, "( もどす →　   )");
  key_at(232, 330, row() == 3 ? UY0 : DY0);
  p_ = row() == 3 ? 0 : 11;
  draw_pointer();
}

// Row 5: the position of the named picture in the row.
void OrdinalRun::ask_position_in_the_row(int q, int t) {
  if (q == 1) {
    WAKU0(0);
  } else {
    blank_cells(5, 4, 36);
  }
  strip_ = from_start() ? kNumberStrip : kNumberStripFromRight;
  picture(shared.Shuffle3[q], 80, 64);
  set_colour(7);
  print_at(8, 2, "は", from_start() ? " ひだりから" : " みぎから", "なんばんめ");
  BOX0(10, 0);
  blank_cells(4, 7, 36);
  if (q == 1) row_of_pictures(170);
  if (level() % 2 == 1) print_at(5, 4, strip_);  // levels 2 and 4 show it only as a hint
  right_ = count_of(t);
  field_column_ = 33;
  field_row_ = 2;
}

// Row 6: the position of the named picture in the column.
void OrdinalRun::ask_position_in_the_column(int q, int t) {
  shared.AnswerColour = 15;
  if (q == 1) {
    column_rules();
  } else {
    for (int r = 1; r <= 10; ++r) blank_cells(34, r, 2);
  }
  set_colour(7);
  print_at(6, 2, "は", from_start() ? " うえから" : " したから");
  print_at(5, 4, "なんばんめ");
  BOX0(10, 0);
  picture(shared.Shuffle3[q], 60, 66);
  for (int r = 1; r <= 12; ++r) blank_cells(26, r, 2);
  if (q == 1) column_of_pictures();
  if (level() % 2 == 1) {  // levels 2 and 4 show the numbers only as a hint
    for (int r = 1; r <= 10; ++r) print_using_at(34, r, "##", count_of(r));
  }
  right_ = count_of(t);
  field_column_ = 16;
  field_row_ = 4;
}

// Bars of the number v at place i of rows 7 and 8 (a stack growing up from y 380).
void bars(double x, double v, int colour) {
  for (int j = 1; j <= v; ++j) filled_box(x, 400 - 20 * j, 32, 2, colour);
}

// Rows 7 and 8: six numbers counting up or down, one of them missing.
void OrdinalRun::ask_missing_number(int q) {
  if (q == 1) {
    WAKU0(0);
  } else {
    blank_corners(60, 180, 600, 444);
  }
  print_at(12, 2, "□に はいるのは");
  blank_place_ = shared.Shuffle1[q] % 6 + 1;
  const int o = shared.Shuffle3[q] % 4;
  for (int i = 1; i <= 6; ++i) {
    const int v = row() == 7 ? o + i : 10 - o - i;
    if (i == blank_place_) {
      right_ = v;
    } else {
      set_colour(7);
      blank_cells(5 * i + 1, 4, 3);
      print_using("## ", v, kSemi);
      bars(78 * i + 32, v, 15);
    }
    outline_box(80 * i + 10, 128, 62, 43, 3);
    draw_line(at(80 * i + 72, 151), step(18, 0), 3);
  }
  field_column_ = 5 * blank_place_ + 2;
  field_row_ = 4;
}

void OrdinalRun::answer_field() {
  if (row() <= 4) {
    pointer_input();
  } else {
    IN0(field_column_, field_row_, 2, "");
  }
}

// The hint an answer leaves before it is judged.
Judgement OrdinalRun::mark_answer() {
  const int misses = static_cast<int>(shared.MissCount);
  double v = row() <= 4 ? c_ : to_number(shared.TypedText);
  if (row() <= 4) {
    // The numbering of the positions comes with the second answer.
    if (level() >= 3 && misses == 1) {
      for (int p = 1; p <= 10; ++p) {
        if (row() <= 2) {
          print_at(1 + 3 * p, 8, count_of(p));
        } else {
          print_at(33, p, count_of(p));
        }
      }
    }
  } else if (row() <= 6) {
    set_colour(5 - misses);
    // A typed value outside 0 to 10 has no picture to point at (a minus sign can be typed).
    if (v >= 0 && v <= 10) {
      if (row() == 5) {
        print_at(from_start() ? 2 + 3 * v : 35 - 3 * v, 7, "▲");
        if (misses == 1) print_at(5, 4, strip_);
      } else {
        print_at(26, from_start() ? v : 11 - v, "→");
        if (misses == 1) {
          for (int r = 1; r <= 10; ++r) print_using_at(34, r, "##", count_of(r));
        }
      }
    }
  } else {
    v = std::min(v, 11.0);
    bars(78 * blank_place_ + 32 + 4 * misses, v, 9 - 2 * misses);
  }
  return {v == right_, v, static_cast<double>(right_)};
}

void OrdinalRun::run() {
  int q = 1;
  int n = question_count(place_.sel);
  start_run(10);

  for (;;) {
    if (run_ends_at_head()) break;
    NO0(place_.r, place_.level, q, n);
    shared.MissCount = 0;
    blank_cells(20, 0, 20);
    const int t = shared.Shuffle2[q];
    if (row() <= 2) {
      ask_in_the_row(q, t);
    } else if (row() <= 4) {
      ask_in_the_column(q, t);
    } else if (row() == 5) {
      ask_position_in_the_row(q, t);
    } else if (row() == 6) {
      ask_position_in_the_column(q, t);
    } else {
      ask_missing_number(q);
    }

    if (!answer_then_next(
            to_text(right_), [this] { answer_field(); }, [this] { return mark_answer(); }, q, n))
      break;
  }
}

}  // namespace

void BAN1T() {
  shared.UnitTitle = "    なんばんめ";
  shared.MenuLines[1] = "[1] ひ だ り か ら -----";
  shared.MenuLines[2] = "[2] み ぎ か ら --------";
  shared.MenuLines[3] = "[3] う え か ら --------";
  shared.MenuLines[4] = "[4] し た か ら --------";
  shared.MenuLines[5] = "[5] なんばんめ(1) ------";
  shared.MenuLines[6] = "[6] なんばんめ(2) ------";
  shared.MenuLines[7] = "[7] □は なに?(1) ------";
  shared.MenuLines[8] = "[8] □は なに?(2) ------";
  shared.ChallengeMark = "";
  shared.HelpKey = "なんばんめ";
}

void BAN1M() {
  OrdinalRun run;
  run.run();
}

}  // namespace pk

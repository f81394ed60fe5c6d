// GEN11 "ひきざん(1)", grade 1: differences from numbers up to 10, the subtraction twin of KA11 on
// the run of up_to_ten.h.
//
// Rows: [1] "のこりは" the taken items crossed out; [2] "あげると" the given items lifted away at
// once; [3] "とると" the taken items lifted one by one; [4] "ちがいは" two rows of pictures, the
// answer the top pictures beyond the bottom row; [5] and [6] written differences whose items are
// crossed out after the first answer; [7] and [8] the race; set 33 the challenge (a + b) - b.
// Each level shows its own fruit (apples, mandarins, bananas, watermelons).
//
// Departures from the template: as the run's; besides, every question (the race's too) ends with
// a pause of 0.3 s that no key shortens, and row 4 numbers its marks.
#include <string>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/bitmap.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/addsub/race/up_to_ten.h"

namespace pk {

namespace {

using addsub::disc;
using addsub::Scene;

// The level's item (apple, mandarin orange, banana, watermelon) at (x, y).
void item(const Scene& s, double x, double y) {
  copy_bitmap_piece(x, y, 34, 34, s.sheet, 42 + 40 * s.place.level, 3);
}

// The minuend's m items on the picture row (discs in the race rows).
void minuend_items(const Scene& s) {
  for (int k = 1; k <= s.ops.total; ++k) {
    if (s.place.row >= 7) {
      disc(50 + 48 * k, 218, 11, 3);
    } else {
      item(s, 30 + 48 * k, 200);
    }
  }
}

// Ten silver lines over the items after the difference: the ones taken.
void cross_out_taken(const Scene& s) {
  minuend_items(s);
  if (s.place.row == 1) {
    beep();
  } else {
    wait_ticks(10);
  }
  const int d = s.ops.rest();
  for (int i = 0; i <= 9; ++i) {
    draw_line(at(74 + 48 * d, 200 + 4 * i), at(74 + 48 * s.ops.total, 200 + 4 * i), 14,
              kStyleSolid);
  }
}

void frame_items(const Scene& s) {
  minuend_items(s);
  draw_box(at(60, 184), at(92 + 48 * s.ops.total, 252), 14, kStyleSolid);
}

// The given items stand 60 pixels higher, all at once.
void give_away(const Scene& s) {
  frame_items(s);
  TIMER0(5);
  const int d = s.ops.rest();
  fill_box(at(80 + 48 * d, 200), at(80 + 48 * s.ops.total, 240), 0);
  for (int k = d + 1; k <= s.ops.total; ++k) item(s, 30 + 48 * k, 140);
  PI0();
}

// The taken items go up one at a time, a beep each.
void take_one_by_one(const Scene& s) {
  frame_items(s);
  TIMER0(2);
  for (int k = s.ops.rest() + 1; k <= s.ops.total; ++k) {
    filled_box(32 + 48 * k, 200, 44, 40, 0);
    item(s, 30 + 48 * k, 140);
    PI0();
    wait_ticks(5);
  }
}

// m pictures on top, s of another kind under them.
void two_rows(const Scene& s) {
  for (int k = 1; k <= s.ops.total; ++k) {
    copy_bitmap_piece(30 + 48 * k, 172, 34, 34, s.sheet, 42 + 80 * s.place.level, 3);
  }
  for (int k = 1; k <= s.ops.part; ++k) {
    copy_bitmap_piece(30 + 48 * k, 232, 34, 34, s.sheet, 82 + 80 * s.place.level, 3);
  }
}

void story_pictures(const Scene& s) {
  switch (s.place.row) {
    case 1:
      cross_out_taken(s);
      break;
    case 2:
      give_away(s);
      break;
    case 3:
      take_one_by_one(s);
      break;
    default:
      two_rows(s);
  }
}

void first_answer(const Scene& s) {
  if (s.place.row >= 5) cross_out_taken(s);
}

// Row 4: mark k under the top picture s + k, numbered above it, and on the second try its last
// digit under it; the marks stop after the first one beyond column 35.
void difference_marks(const Scene& s, double typed) {
  if (typed == 0) return;
  set_colour(shared.AnswerColour);
  for (int k = 1;; ++k) {
    const int c = 3 * (k + s.ops.part) + 2;
    print_at(c, 8, "▲");
    const std::string number = trim_text(to_text(k));
    print_at(c, 7, to_full_width(number));
    if (shared.MissCount == 1) print_at(c, 9, to_full_width(right_text(number, 1)));
    if (c > 35 || k + 1 > typed) break;
  }
}

const addsub::UpToTen kGen11{
    .title = "    ひきざん (1)",
    .menu_lines = {"[1] の こ り は  -------", "[2] あ げ る と  -------",
                   "[3] と  る   と  -------", "[4] ち が い は  -------",
                   "[5] ５ － ２ ＝  -------", "[6] ７ － ４ ＝  -------",
                   "[7] れんしゅう(1) ------", "[8] れんしゅう(2) ------"},
    .help_key = "ひきざん (1)",
    .operation = addsub::Operation::kSubtraction,
    .stories = {"のこりは いくつ ？", "あげると いくつ ？", "とると いくつ ？",
                "ちがいは いくつ ？"},
    .story_area = {.cleared = {0, 0, 638, 330}, .outline = {4, 48, 620, 330}},
    .race_area = {.cleared = {0, 0, 638, 330}, .outline = {4, 48, 620, 330}},
    .own_index_up_to = 10,
    .later_orders = 9,
    .story_pictures = story_pictures,
    .first_answer = first_answer,
    .row4_marks = difference_marks,
    .strip_after_twelve_marks = false,
    .pause = addsub::Pause::kFixed,
    .race_pauses = true,
    .challenge_ends_with_pause = true,
    .track = {.post = {560, 410, 562, 360},
              .flag = {562, 362, 574, 374},
              .car_at_start = true,
              .car_x0 = 40,
              .car_run = 480,
              .car_y = 340,
              .car_piece = 34,
              .car_size = 68,
              .car_strip = {10, 340, addsub::kCarToLeft, 405}},
    .challenge = {.tmpl = "## ##=",
                  .sign_x = 48,
                  .sign_y = 16,
                  .minus_width = 6,
                  .minus_height = 1,
                  .field_offset = 7,
                  .digits_only = true,
                  .list_clear = {0, 33, 638, 478},
                  .seconds_shown = false,
                  .praise = Praise::PIPO0,
                  .esc_without_best = false},
};

}  // namespace

void GEN11T() { addsub::up_to_ten_prepare(kGen11); }

void GEN11M() { addsub::up_to_ten_run(kGen11); }

}  // namespace pk

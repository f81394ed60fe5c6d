// KA11 "たしざん(1)", grade 1: sums up to 10, on the run of up_to_ten.h.
//
// Rows: [1] to [4] story sums ("みんなで", "あわせて", "たして", "ふえると"), blue umbrellas for
// the first addend and red ones for the second joined by "と", "＋" or "に"; [5] sums of 5 to 8 and
// [6] of 7 to 10 written at (9, 3); [7] and [8] the race with sums of 7 to 10; set 33 the challenge
// of the 66 sums up to 10.
//
// Departures from the template: as the run's; besides, after the first answer the last umbrella
// (or disc) of the second group moves over the joiner, so the two groups stand as one row.
#include "drill_common/cells.h"
#include "drill_common/shapes.h"
#include "platform/bitmap.h"
#include "platform/events.h"
#include "platform/screen.h"
#include "units/addsub/race/up_to_ten.h"

namespace pk {

namespace {

using addsub::disc;
using addsub::Scene;

// The umbrellas in the sheet's last column: the first addend's blue one, the second's red one.
constexpr double kUmbrellaX = 442;
constexpr double kBlueUmbrellaY = 3;
constexpr double kRedUmbrellaY = 43;

void umbrella(const Scene& s, double x, double sheet_y) {
  copy_bitmap_piece(x, 200, 34, 34, s.sheet, kUmbrellaX, sheet_y);
}

// The first addend, the joiner at (5 + 3a, 6) and the second addend on the picture row; the race
// rows draw discs.
void addends(const Scene& s, const char* joiner) {
  const int a = s.ops.part;
  const int b = s.ops.rest();
  const bool discs = s.place.row >= 7;
  for (int k = 1; k <= a; ++k) {
    if (discs) {
      disc(50 + 48 * k, 216, 11, 3);
    } else {
      umbrella(s, 40 + 48 * k, kBlueUmbrellaY);
    }
  }
  print_at(5 + 3 * a, 6, joiner);
  for (int k = 1; k <= b; ++k) {
    if (discs) {
      disc(98 + 48 * (a + k), 216, 7, 5);
    } else {
      umbrella(s, 72 + 48 * (a + k), kRedUmbrellaY);
    }
  }
}

void story_pictures(const Scene& s) {
  const char* const kJoiners[] = {"と", "と", "＋", "に"};
  addends(s, kJoiners[s.place.row - 1]);
}

// The written sums show their pictures now; then the last picture of the second group goes over
// the joiner.
void first_answer(const Scene& s) {
  if (s.place.row >= 5) {
    addends(s, "＋");
    wait_ticks(40);
  }
  const int a = s.ops.part;
  filled_box(72 + 48 * s.ops.total, 200, 48, 40, 0);
  if (s.place.row >= 7) {
    disc(98 + 48 * a, 216, 7, 5);
  } else {
    umbrella(s, 80 + 48 * a, kRedUmbrellaY);
  }
}

const addsub::UpToTen kKa11{
    .title = "    たしざん (1)",
    .menu_lines = {"[1] み ん な で   ------", "[2] あ わ せ て   ------",
                   "[3] た  し   て   ------", "[4] ふ え る と   ------",
                   "[5] ５ ＋ ２ ＝   ------", "[6] ６ ＋ ３ ＝   ------",
                   "[7] れんしゅう(1) ------", "[8] れんしゅう(2) ------"},
    .help_key = "たしざん (1)",
    .operation = addsub::Operation::kAddition,
    .stories = {"みんなで いくつ ？", "あわせて いくつ ？", "たして いくつ ？",
                "ふえると いくつ ？"},
    .story_area = {.cleared = {0, 0, 638, 400}, .outline = {8, 48, 620, 330}},
    .race_area = {.cleared = {0, 0, 638, 330}, .outline = {8, 48, 620, 330}},
    .own_index_up_to = 9,
    .later_orders = 10,
    .story_pictures = story_pictures,
    .first_answer = first_answer,
    .row4_marks = nullptr,
    .strip_after_twelve_marks = true,
    .pause = addsub::Pause::kKeyEndsIt,
    .race_pauses = false,
    .challenge_ends_with_pause = false,
    .track = {.post = {560, 400, 562, 350},
              .flag = {562, 352, 574, 364},
              .car_at_start = true,
              .car_x0 = 20,
              .car_run = 480,
              .car_y = 338,
              .car_piece = 34,
              .car_size = 68,
              .car_strip = {10, 340, addsub::kCarToLeft, 405}},
    .challenge = {.tmpl = "##  ##=",
                  .sign_x = 48,
                  .sign_y = 16,
                  .minus_width = 0,
                  .minus_height = 0,
                  .field_offset = 7,
                  .digits_only = true,
                  .list_clear = {0, 34, 638, 478},
                  .seconds_shown = false,
                  .praise = Praise::PIPO0,
                  .esc_without_best = false},
};

}  // namespace

void KA11T() { addsub::up_to_ten_prepare(kKa11); }

void KA11M() { addsub::up_to_ten_run(kKa11); }

}  // namespace pk

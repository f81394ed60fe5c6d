#include "units/addsub/column/column_board.h"

#include "drill_common/cells.h"
#include "drill_common/run_click.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::addsub {

namespace {

constexpr int kLabelColour = 3;  // blue: the "1", "10" and "百" on the items
constexpr int kFrameColour = 1;  // grey: the challenge frame
constexpr int kPileColour = 13;  // yellow
constexpr int kPileLabel = 1;    // grey "1" on the pile's discs
constexpr int kItemHeight = 36;

}  // namespace

void draw_disc(double x, double top, int colour) {
  draw_circle(at(x, top + 17), 14, colour, 1.2, 0, 0, true, colour);
  draw_text("1", x - 8, top, 1, 1, kLabelColour);
}

void draw_square(const ItemPlaces& places, Item kind, double x, double top, int colour) {
  filled_box(x, top, 30, kItemHeight, colour);
  if (kind == Item::Hundred) {
    draw_text("百", x, top, 1, 1, kLabelColour);
  } else {
    draw_text("10", x + places.ten_label_x, top, 1, 1, kLabelColour);
  }
}

void draw_item(const ItemPlaces& places, Item kind, int k, double top, int colour) {
  if (kind == Item::One) {
    draw_disc(34 * k + places.disc_x, top, colour);
  } else {
    draw_square(places, kind, 34 * k + places.square_x, top, colour);
  }
}

void draw_items(const ItemPlaces& places, Item kind, int first, int count, double top, int colour) {
  for (int k = first; k < first + count; ++k) draw_item(places, kind, k, top, colour);
}

void count_frame(double x, double y, double v, double height, int style) {
  outline_box(x, y, 34 * v, height, attempt_colour(), style);
}

void carry_animation(const Carry& carry) {
  const int dx = carry.items.disc_x;
  RunClick click({.alias = "wave0",
                  .from = 7,
                  .to = 8,
                  .retry_under_record_folder = carry.reopen_under_record_folder});
  for (int j = 1; j <= 10; ++j) {
    filled_box(34 * j + dx - 16, 360, 30, kItemHeight, 0);
    draw_circle(at(240, 301 - 6 * j), 14, 0, 1.2, 0, 0, true, 0);
    draw_circle(at(240, 300 - 6 * j), 14, kPileColour, 1.2, 0, 0, true, kPileColour);
    draw_text("1", 232, 284 - 6 * j, 1, 1, kPileLabel);
    click.click();
  }
  wait_ticks(40);
  click.close();
  const int ten_left = 16 + dx;
  filled_box(ten_left, 355, 340, 42, 0);
  outline_box(ten_left, 355, 340, 43, kPileColour);
  blank_corners(226, 222, 258, 312);
  draw_square(carry.items, Item::Ten, 176 + dx, 360, kCarriedItem);
  std::vector<Point> mark = {at(126, 142), at(126, 160)};
  if (carry.closed_mark) mark.push_back(at(122, 146));
  draw_polygon(at(122, 146), mark, kPileColour);
  beep();
  wait_ticks(50);
}

ListPlace list_place(const ListChallenge& list, int k) {
  const int ten = (k - 1) / 10 % list.columns;
  return {list.column_width * ten, (k - 1) % 10 + 2};
}

ListPlace next_list_place(const ListChallenge& list, int k) {
  const ListPlace place = list_place(list, k);
  if (place.column == 0 && place.row == 2) blank_corners(0, 33, 463, list.list_bottom);
  return place;
}

void print_list_entry(const ListChallenge& list, ListPlace place, double first, double second) {
  set_colour(7, 0);
  locate_cursor(place.column, place.row);
  print_using(list.entry, first, second, kSemi);
}

void print_list_sum(const ListChallenge& list, ListPlace place, double sum) {
  set_colour(shared.AnswerColour);
  locate_cursor(place.column + text_length(list.entry), place.row);
  print_using(list.sum, sum, kSemi);
}

void draw_challenge_frame(const ListChallenge& list) {
  draw_box(at(list.frame.x1, list.frame.y1), at(list.frame.x2, list.frame.y2), kFrameColour,
           kStyleDotted);
  blank_corners(list.inside.x1, list.inside.y1, list.inside.x2, list.inside.y2);
}

bool beats_best(const ListChallenge& list, int score) {
  return (list.rate_half_score ? score / 2 : score) > shared.BestScore;
}

void show_record_line(const ListChallenge& list, int score) {
  show_challenge_line(score, list.score_cells,
                      beats_best(list, score) ? ScoreMark::NewRecord : ScoreMark::Plain);
}

void draw_blocks(const AdditionBoard& unit, Item kind, int first, int second,
                 CarriedBlock carried) {
  const Box& strip = unit.strip_before_squares;
  if (kind != Item::One) {
    blank_corners(strip.x1, strip.y1, strip.x2, strip.y2);
  } else if (unit.strip_blanked_for_discs) {
    blank_corners(0, 340, 639, 448);
  }
  const ItemPlaces& places = unit.board.items;
  draw_items(places, kind, 1, first, 360, kFirstItems);
  draw_items(places, kind, first + 1, second, 360, kSecondItems);
  if (carried == CarriedBlock::Shown)
    draw_item(places, kind, first + second + 1, 360, kCarriedItem);
}

void typed_count_frame(const AdditionBoard& unit, int v, PlaceTotal total) {
  const int x = unit.frame_x;
  const int y = unit.frame_y;
  const int h = unit.frame_height;
  if (total == PlaceTotal::BelowTen) {
    count_frame(x, y, v, h);
  } else if (unit.full_ten == FullTen::FrameAfterTen) {
    count_frame(356, y, v, h);
  } else {
    outline_box(x, y, 340, h, attempt_colour());
    count_frame(x, y, v + 10, h);
  }
}

}  // namespace pk::addsub

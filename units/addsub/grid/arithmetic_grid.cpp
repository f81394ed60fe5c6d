#include "units/addsub/grid/arithmetic_grid.h"

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "state/shared_state.h"

namespace pk::addsub {

void make_column_numbers(const ColumnNumbers& how, GridValues& v) {
  const int s = how.shuffle_size;
  const int m = how.run_length;
  v.cells[0] = 0;
  for (int i = 1; i <= 40; ++i) {
    if (i % m == 1) RND0(s);
    if (v.cells[i - 1] == 0) RND0(s);
    const int element = i % m + 1;
    const int left = v.cells[i - 1];
    int value = 0;
    if (element > s) {
      // A shuffle of nine never fills element 10, so retaking the shuffle could not change this
      // cell: its number is drawn from the unit's range by itself, apart from its left neighbour.
      // The next cell keeps apart from it by the usual rule.
      do {
        value = how.offset + 1 + random_below(s);
      } while (value == left);
    } else {
      value = shared.Shuffle3[element] + how.offset;
      while (value == left) {
        RND0(s);
        value = shared.Shuffle3[element] + how.offset;
      }
    }
    v.cells[i] = value;
  }
  if (!how.row_numbers) return;
  RND0(9);
  for (int g = 1; g <= 4; ++g) v.rows[g] = shared.Shuffle1[g];
}

namespace {

// The ten header places of the row are blanked and each number printed by `print` at its place.
template <class Print>
void column_headers(const GridValues& v, const GridCell& c, Print print) {
  for (int col = 1; col <= 10; ++col) {
    fill_box(at(24 + 48 * col, 33 * c.r0), at(72 + 48 * col, 33 * c.r0 + 31), 0);
    set_colour(c.row_colour);
    locate_cursor(2 + 3 * col, c.r0);
    print(v.cells[10 * (c.g - 1) + col]);
  }
}

}  // namespace

void show_column_numbers(const GridValues& v, const GridCell& c) { show_column_multiples(v, c, 1); }

void show_column_multiples(const GridValues& v, const GridCell& c, int times) {
  column_headers(v, c, [times](int b) { print_using("##", times * b, kSemi); });
}

void show_plain_column_numbers(const GridValues& v, const GridCell& c) {
  column_headers(v, c, [](int b) { print_text(b, kSemi); });
}

void show_row_number(const GridCell& c, int number) {
  blank_cells(1, c.r0 + c.g, 2);
  set_colour(7);
  print_text(number, kSemi);
}

void show_cell_row_number(GridCell& c) { show_row_number(c, c.row_number); }

void print_inks(int column, int row, std::initializer_list<Ink> parts) {
  locate_cursor(column, row);
  for (const Ink& p : parts) {
    set_colour(p.colour);
    print_text(p.item, kSemi);
  }
}

void print_problem(const GridCell& c, int column, std::initializer_list<Ink> parts) {
  blank_cells(column, c.r0 + 5, 3 * c.k + 3);
  print_inks(column, c.r0 + 5, parts);
}

void print_sum(const GridCell& c) {
  print_problem(c, 3 * c.k + 2, {{c.row_number, 7}, {"＋", 6}, {c.value, c.row_colour}});
}

int sum(const GridCell& c) { return c.row_number + c.value; }

int difference(const GridCell& c) { return c.value - c.row_number; }

void print_marks(const char* mark, int colour, int first, int last, int column0, int per, int row) {
  set_colour(colour);
  for (int i = first; i <= last; ++i) print_at(column0 + per * i, row, mark);
}

void attempt_box(int x1, int y1, int x2, int y2) {
  draw_box(at(x1, y1), at(x2, y2), attempt_colour());
}

void thick_box(int x1, int y1, int x2, int y2, int colour) {
  set_pen_width(2);
  draw_box(at(x1, y1), at(x2, y2), colour);
  set_pen_width(1);
}

void circles_hint(const GridCell& c, double typed, int circles) {
  const int b = c.value;
  const int v = static_cast<int>(round_whole(typed));
  print_marks("●", 6, 1, circles, 2, 3, 9);
  draw_box(at(72, 288), at(72 + 48 * b, 339), 14);
  attempt_box(72 + 48 * b, 339, 72 + 48 * b + 48 * v, 288);
}

void block(int column, int level, int colour) {
  fill_box(at(76 + 48 * column, 367 - 15 * level), at(115 + 48 * column, 356 - 15 * level), colour);
}

}  // namespace pk::addsub

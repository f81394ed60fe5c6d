#include "units/typing/timed_typing.h"

#include <algorithm>

#include "drill_common/pkw.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/typing/keyboard_picture.h"
#include "units/typing/romaji.h"
#include "units/typing/typing_run.h"
#include "units/typing/word_lists.h"

namespace pk::typing {

void set_test_menu_lines() {
  shared.MenuLines[1] = "[1] １字 ４,５,６,７問-";
  shared.MenuLines[2] = "[2] １字 ８,10,12,14問-";
  shared.MenuLines[3] = "[3] １字 16,18,20,22問-";
  shared.MenuLines[4] = "[4] １字 24,26,28,30問-";
  shared.MenuLines[5] = "[5] ２字 10,10,11,12問-";
  shared.MenuLines[6] = "[6] ２字 13,14,15,16問-";
  shared.MenuLines[7] = "[7] ３字 ９,10,11,12問-";
  shared.MenuLines[8] = "[8] ４字 ７,８,９,10問-";
}

std::vector<const char*> test_items(int sel) {
  if (sel <= 16 || sel == 33) {
    std::vector<const char*> items(romaji_kana().begin(), romaji_kana().begin() + 71);
    if (sel == 33) items.insert(items.end(), items.begin(), items.end());
    return items;
  }
  if (sel <= 24) return kTestTwoKana;
  return sel <= 28 ? kTestThreeKana : kTestFourKana;
}

std::vector<int> item_order(int m) {
  std::vector<int> order(m + 1);
  for (int i = 1; i <= m; ++i) order[i] = i;
  shuffle_positions(order, m);
  return order;
}

void show_test_item(const std::string& kana) {
  fill_box(at(0, 33), step(640, 99), 0);
  fill_box(at(60, 33), step(280, 65), 1);
  draw_text(kana, 16 * (12 - text_length(kana)), 33, 2, 2, 15);
}

Track::Track(RunHolder& run) : sheet_(run.load("ZU")) {}

void Track::draw() const {
  draw_line(at(60, 180), at(541, 180), 8);
  fill_box(at(541, 180), at(539, 132), 10);  // the pole
  fill_box(at(539, 132), at(527, 144), 5);   // the flag
}

void Track::car_at(double x) const {
  fill_box(at(40, 150), step(470, 29), 0);
  copy_bitmap_piece(x, 148, 34, 32, sheet_, 42, 43);
}

void Track::car_after(int keys, int set_keys, int items_done, int items) const {
  car_at(60 + 440.0 * keys / set_keys + 440.0 * items_done / items);
}

void WeakKeys::count(const std::string& key) {
  if (layout_position(key) < 0) return;
  ++counts_[static_cast<unsigned char>(upper_case(key)[0])];
}

void show_weak_keys(RunHolder& run, const std::string& pairs, const WeakKeys& counts,
                    const ChartScale& scale) {
  fill_box(at(0, 0), step(640, 480), 1);
  set_colour(6, 0);
  print_at(10, 0, "［苦手を練習！］");
  const int rows = char_count(pairs) / 2;
  for (int e = 0; e < rows; ++e) {
    const int s = e / 10 * 18, r = e % 10 + 1;
    const std::string pair = substring_chars(pairs, 2 * e + 1, 2);
    set_colour(7, 0);
    print_at(s + 1, r, pair);
    const int x = (s + 5) * 16;
    draw_box(at(x, 33 * r), step(scale.box_width, 30), 14);
    const int n = counts.of(pair[0]);
    const int bar = scale.pixels_per_count * std::min(n, scale.most_counts);
    // A count is `pixels_per_count` pixels of bar, exactly.
    if (bar > 0) fill_box(at(x + 1, 33 * r + 1), at(x + bar, 33 * r + 28), 7);
    if (n > 0) {
      set_colour(1, 0);
      locate_cursor(s + scale.number_column, r);
      print_text(n, kSemi);
    }
  }
  set_colour(7);
  print_at(12, 11, "(０：もどる)");
  TIMER0(200);
  run.close();
}

}  // namespace pk::typing

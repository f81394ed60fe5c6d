// What the two one-minute typing tests (ROME63, SHIP42) share: the items of a set and their order,
// the item shown large, the track with its car that runs towards the flag as the keys are typed,
// the counts of the keys pressed wrongly, and the chart of them that ends every run
// ("［苦手を練習！］").
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "units/typing/typing_run.h"

namespace pk::typing {

// Items per set of the two tests (set k is cell k), and the keys of a nominal item, by which the
// car moves: 2 for single kana, 4, 6 and 8 for words of two, three and four kana.
inline const std::string kTestItemCounts =
    " 4 5 6 7 810121416182022242628301010111213141516 9101112 7 8 910";
inline const std::string kTestNominalKeys =
    " 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 4 4 4 4 4 4 4 4 6 6 6 6 8 8 8 8";
// The menu lines of the two tests: the kana and items per set of each row.
void set_test_menu_lines();

// The items a set draws from: the 71 single kana of the romaji table in sets 1 to 16 (written
// twice for the challenge, set 33), the words of two kana in sets 17 to 24, of three in 25 to 28,
// of four in 29 to 32.
std::vector<const char*> test_items(int sel);
// Positions 1 to m in a random order (element 0 is not used).
std::vector<int> item_order(int m);
// The item in large white kana on a grey panel centred on x = 192, over what the item before left.
void show_test_item(const std::string& kana);

// The track over the keyboard: a green line from (60, 180) to (541, 180), a teal pole at its end
// and a red flag; the car is the 34 x 32 piece at (42, 43) of the picture sheet "ZU".
class Track {
 public:
  explicit Track(RunHolder& run);
  void draw() const;
  // The strip above the line cleared and the car standing on the line with its left edge at x.
  void car_at(double x) const;
  // The car after `keys` keys of the item in hand and `items_done` of the set's `items`, where
  // `set_keys` is the keys of the set's nominal items: it runs 440 pixels over the set's keys and
  // as far again over its items.
  void car_after(int keys, int set_keys, int items_done, int items) const;

 private:
  const Bitmap& sheet_;
};

// How often each key was pressed when another was expected, by the character code of its capital
// (or sign). Only keys of the keyboard picture are counted, so every index lies within 1 to 100.
class WeakKeys {
 public:
  void count(const std::string& key);  // the key as typed; a key off the picture is not counted
  int of(char key) const { return counts_[static_cast<unsigned char>(key)]; }

 private:
  std::array<int, 101> counts_{};
};

// The chart's shape: rows of a key, its kana and a bar in a box, ten rows a column and columns 18
// cells apart; the box `box_width` wide from column 5 of its column, the bar `pixels_per_count`
// a count up to `most_counts`, the real count printed at `number_column` of its column.
struct ChartScale {
  int box_width;
  int pixels_per_count;
  int most_counts;
  int number_column;
};

// The chart at the end of a run: the window grey, "［苦手を練習！］", one row per key-and-kana pair
// of `pairs` ("Aあ", "Gあ" ... written one after the other), "(０：もどる)", then up to 20 seconds
// (a key ends it sooner), and the click closed.
void show_weak_keys(RunHolder& run, const std::string& pairs, const WeakKeys& counts,
                    const ChartScale& scale);

}  // namespace pk::typing

// The run of the two one-minute typing tests, ROME63 and SHIP42: its head, items, keys, close and
// chart, with the track, the car and the weak-key counts it draws them with.
#include "units/typing/timed_typing.h"

#include <algorithm>
#include <array>

#include "drill_common/pkw.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/typing/keyboard_picture.h"
#include "units/typing/romaji.h"
#include "units/typing/typing_run.h"
#include "units/typing/word_lists.h"

namespace pk::typing {

namespace {

// Items per set (set k is cell k), and the keys of a nominal item, by which the car moves: 2 for
// single kana, 4, 6 and 8 for words of two, three and four kana.
const std::string kItemCounts = " 4 5 6 7 810121416182022242628301010111213141516 9101112 7 8 910";
const std::string kNominalKeys = " 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 4 4 4 4 4 4 4 4 6 6 6 6 8 8 8 8";
constexpr int kSkipLimit = 4;  // the fifth miss on an item skips it

// Positions 1 to m in a random order (element 0 is not used).
std::vector<int> item_order(int m) {
  std::vector<int> order(m + 1);
  for (int i = 1; i <= m; ++i) order[i] = i;
  shuffle_positions(order, m);
  return order;
}

// The track over the keyboard: a green line from (60, 180) to (541, 180), a teal pole at its end
// and a red flag; the car is the 34 x 32 piece at (42, 43) of the picture sheet "ZU".
class Track {
 public:
  explicit Track(RunHolder& run) : sheet_(run.load("ZU")) {}
  void draw() const {
    draw_line(at(60, 180), at(541, 180), 8);
    fill_box(at(541, 180), at(539, 132), 10);  // the pole
    fill_box(at(539, 132), at(527, 144), 5);   // the flag
  }
  // The car after `keys` keys of the item in hand and `items_done` of the set's `items`, where
  // `set_keys` is the keys of the set's nominal items: it runs 440 pixels over the set's keys and
  // as far again over its items. The strip above the line is cleared first.
  void car_after(int keys, int set_keys, int items_done, int items) const {
    fill_box(at(40, 150), step(470, 29), 0);
    copy_bitmap_piece(60 + 440.0 * keys / set_keys + 440.0 * items_done / items, 148, 34, 32,
                      sheet_, 42, 43);
  }

 private:
  const Bitmap& sheet_;
};

// How often each key was pressed when another was expected, by the character code of its capital
// (or sign). Only keys of the keyboard picture are counted, so every index lies within 1 to 100.
class WeakKeys {
 public:
  void count(const std::string& key) {  // the key as typed; a key off the picture is not counted
    if (layout_position(key) < 0) return;
    ++counts_[static_cast<unsigned char>(upper_case(key)[0])];
  }
  int of(char key) const { return counts_[static_cast<unsigned char>(key)]; }

 private:
  std::array<int, 101> counts_{};
};

// The chart at the end of a run: the window grey, "［苦手を練習！］", one row per key-and-kana pair
// of `pairs`, "(０：もどる)", then up to 20 seconds (a key ends it sooner), and the click closed.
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

// One run: its head, then the items one after the other, each key asked until it is typed, the
// item skipped or the run ended; the chart.
class TimedRun {
 public:
  TimedRun(RunHolder& run, const TimedTest& unit) : run_(run), unit_(unit), track_(run) {
    test_.challenge = shared.Selection == 33;
    test_.place = set_place(shared.Selection);
  }

  void run() {
    start();
    while (test_.done < test_.asked && !ended_) {
      if (!item_head()) break;
      ask_item();
      if (ended_) break;
      close_item();
    }
    if (unit_.marks_session) shared.SessionMode = kSessionOver;
    show_weak_keys(run_, unit_.chart_pairs(), weak_, unit_.chart);
  }

 private:
  // What ended the tries at one key.
  enum class KeyEnd { kRight, kSkipped, kEnded };

  void start();
  bool item_head();
  void ask_item();
  KeyEnd tries(char expected, int column);
  void close_item();

  RunHolder& run_;
  const TimedTest& unit_;
  const Track track_;
  TestPlace test_;
  int set_keys_ = 0;  // the keys the car runs over
  int listed_ = 0;    // the items listed
  std::vector<int> order_;
  int position_ = 1;  // in the order
  bool ended_ = false;
  WeakKeys weak_;
};

void TimedRun::start() {
  shared.SessionMode = "";
  test_.asked = table_cell(kItemCounts, test_.place.sel);
  int nominal = table_cell(kNominalKeys, test_.place.sel);
  if (test_.challenge) {
    test_.asked = unit_.challenge_count;
    nominal = 1;
    shared.RunTimeLimit = 60;
  }
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);  // the clock mixed into the generator, so that a program start draws no fixed order
  listed_ = unit_.list_items();
  order_ = item_order(listed_);
  shared.MissCount = 0;
  set_keys_ = test_.asked * nominal;
  if (unit_.marks_session) shared.SessionMode = kSessionCarMinute;
  track_.draw();
  track_.car_after(0, set_keys_, test_.done, test_.asked);
}

// The item's head: false when the run ends here.
bool TimedRun::item_head() {
  shared.AnswerColour = 5;
  if (test_.challenge) {
    if (challenge_time_up() || position_ > listed_) {
      end_challenge(test_.score, unit_.challenge_end);
      return false;
    }
  } else {
    if (run_ends_at_head()) return false;
    if (position_ > listed_) position_ = 1;  // skipped so many that the order ran out
  }
  if (unit_.marks_session) shared.SessionMode = kSessionCarMinute;
  return true;
}

void TimedRun::ask_item() {
  const TestItem item = unit_.item(order_[position_]);
  const int keys = static_cast<int>(item.keys.size());
  const int b = text_length(item.text);
  for (int j = 1; j <= keys; ++j) {
    const int column = j + 13 - b;  // on row 3
    unit_.key_step(test_, item, j);
    const KeyEnd end = tries(item.keys[j - 1], column);
    if (end == KeyEnd::kEnded) ended_ = true;
    if (end != KeyEnd::kRight) return;
    run_.click();
    track_.car_after(j, set_keys_, test_.done, test_.asked);
    if (unit_.after_right) unit_.after_right(item, j, column);
    if (j == keys) ++test_.done;
  }
}

// The tries at one key, typed at `column` of row 3, until it is right, the item is skipped or the
// run ends.
TimedRun::KeyEnd TimedRun::tries(char expected, int column) {
  const std::string expected_key(1, expected);
  for (;;) {
    if (shared.MissCount < 0) shared.MissCount = 0;
    if (shared.MissCount > kSkipLimit) {
      if (test_.challenge) --test_.score;
      return KeyEnd::kSkipped;
    }
    const std::string key = answer_key(column, 3, Cell::kNarrow, upper_case);
    if (unit_.switches_hand && unit_.switches_hand(key)) {
      order_ = item_order(listed_);  // the items after this one come from a new order
      continue;
    }
    const Taken taken = backspace_or_esc(key);
    if (taken == Taken::kBackspace) continue;
    if (taken == Taken::kEsc) return KeyEnd::kEnded;
    if (key == expected_key) return KeyEnd::kRight;
    shared.RetryPrompt = 1;
    unit_.miss(test_, key, expected);
    weak_.count(key);
  }
}

// The item's end, typed through or skipped.
void TimedRun::close_item() {
  ++position_;
  shared.MissCount = 0;
  if (test_.challenge) {
    shared.RunResult = "";
    ++test_.score;
  }
  blank_cells(30, 0, 16);
  set_colour(7, 0);
}

}  // namespace

void prepare_timed_test(const char* title, const char* help_key) {
  shared.UnitTitle = title;
  shared.MenuLines[1] = "[1] １字 ４,５,６,７問-";
  shared.MenuLines[2] = "[2] １字 ８,10,12,14問-";
  shared.MenuLines[3] = "[3] １字 16,18,20,22問-";
  shared.MenuLines[4] = "[4] １字 24,26,28,30問-";
  shared.MenuLines[5] = "[5] ２字 10,10,11,12問-";
  shared.MenuLines[6] = "[6] ２字 13,14,15,16問-";
  shared.MenuLines[7] = "[7] ３字 ９,10,11,12問-";
  shared.MenuLines[8] = "[8] ４字 ７,８,９,10問-";
  shared.ChallengeMark = "33_1m";
  shared.HelpKey = help_key;
  shared.SessionMode = kSessionCarMinute;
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

void show_test_item(const std::string& kana) {
  fill_box(at(0, 33), step(640, 99), 0);
  fill_box(at(60, 33), step(280, 65), 1);
  draw_text(kana, 16 * (12 - text_length(kana)), 33, 2, 2, 15);
}

void timed_test(RunHolder& run, const TimedTest& unit) { TimedRun(run, unit).run(); }

}  // namespace pk::typing

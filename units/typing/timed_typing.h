// The run of the two one-minute typing tests, ROME63 (romaji, letter by letter) and SHIP42 (the
// one-handed kana, a row key and a vowel key a kana): twins that differ in their keyboards, their
// hints and the keys they chart. A set asks its items in a random order and is passed by typing
// them all within the minute; set 33 is the one-minute challenge over the single kana. A red car
// runs along the track towards the flag as the keys are typed, and every run ends with the chart
// of the keys pressed wrongly ("［苦手を練習！］").
//
// The run: its head (the set's count and keys, the order drawn after the clock is mixed into the
// generator, the track and the car at its start); at each item the minute's check (T0LMT in sets
// 1 to 32, the challenge's own check in set 33, so that an item begun in time can still be
// finished); the item's keys, each asked until it is typed (a click and the car moved on), the
// fifth miss on the item skipping it, or Esc ending the run; the item's close (the challenge
// scores an item typed through); the chart. A learner who skips so many items that the order runs
// out goes on from its first position; the challenge ends as at its minute when its list runs out.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "drill_common/pkw.h"
#include "units/typing/typing_run.h"

namespace pk::typing {

// The prepare operation of a test: its title and help key, the menu lines (the kana and items per
// set of each row), the one-minute challenge's mark "33_1m" and SessionMode "CAR1m".
void prepare_timed_test(const char* title, const char* help_key);

// The items a set draws from: the 71 single kana of the romaji table in sets 1 to 16 (written
// twice for the challenge, set 33), the words of two kana in sets 17 to 24, of three in 25 to 28,
// of four in 29 to 32.
std::vector<const char*> test_items(int sel);
// The item in large white kana on a grey panel centred on x = 192, over what the item before left.
void show_test_item(const std::string& kana);

// Where a run stands, for the parts each unit fills.
struct TestPlace {
  bool challenge = false;  // set 33
  SetPlace place;
  int asked = 0;  // the items the set asks
  int done = 0;   // the items typed through
  int score = 0;  // the challenge's: the items typed through less those skipped
};

// An item in hand: what is shown and its keys in the order they are typed (capitals and signs).
struct TestItem {
  std::string text;
  std::string keys;
};

// The weak-key chart's shape: rows of a key, its kana and a bar in a box, ten rows a column and
// columns 18 cells apart; the box `box_width` wide from column 5 of its column, the bar
// `pixels_per_count` a count up to `most_counts`, the real count printed at `number_column` of
// its column.
struct ChartScale {
  int box_width;
  int pixels_per_count;
  int most_counts;
  int number_column;
};

// What one test does differently, a named field a difference.
struct TimedTest {
  int challenge_count;         // the items set 33 asks
  ChallengeEnd challenge_end;  // "［時間です］" and the score at the challenge's end
  bool marks_session;          // SessionMode "CAR1m" from the track's drawing and at every item's
                               // head, "終" when the run is over
  ChartScale chart;
  // The set's items, made once the clock is mixed into the generator and before their order is
  // drawn (with what the unit builds for them): how many are listed.
  std::function<int()> list_items;
  // The item at entry k of the list (1 to the count listed).
  std::function<TestItem(int k)> item;
  // What stands before key j of the item is asked: the header, the item (at its first key), the
  // keyboard.
  std::function<void(const TestPlace&, const TestItem&, int j)> key_step;
  // A key taken before the others; true for a hand switch, after which the items after the one in
  // hand come from a new order. None where empty.
  std::function<bool(const std::string& key)> switches_hand;
  // A miss on the expected key: its count, its hint and the wrong key's frame (the run counts the
  // weak key itself).
  std::function<void(const TestPlace&, const std::string& key, char expected)> miss;
  // After right key j of the item, typed at `column` of row 3. Nothing where empty.
  std::function<void(const TestItem&, int j, int column)> after_right;
  // The chart's rows, key-and-kana pairs written one after the other ("Aあ", "Gあ" ...).
  std::function<std::string()> chart_pairs;
};

// The run operation, on the run's click and pictures.
void timed_test(RunHolder& run, const TimedTest& unit);

}  // namespace pk::typing

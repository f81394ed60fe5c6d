// SHIP42 "かた手かな(テスト)": the one-minute test of the one-handed kana input (kana_keys.h).
// Every set lists items of one to four kana, drawn at random; the pupil types each kana as its row
// key and vowel key with the hand TypingHand names and passes by typing all of the set's items in
// the minute.
//
// Rows: [1] to [4] single kana, 4 to 30 a set; [5], [6] two kana; [7] three; [8] four. Set 33 is
// the one-minute challenge over the single kana. A red car runs along the track towards the flag
// as the keys are typed; every run ends with the chart of the hand's row keys pressed wrongly.
//
// The run is the one of timed_typing.h, twin of ROME63's; this file fills in what differs:
// the two-row keyboard and the hand, the key step, the hand switch, the miss with NG0.
//
// Departures from the template:
// - keys are read with read_key in the unit's own loop; each miss on an item shows one more hint
//   (the hand, the finger, the key's name, the key and its kana on the cap) and the fifth abandons
//   the item; the time limit is looked at only at an item's start;
// - Right and Left switch the hand at any key; the item in hand keeps its keys and the order of
//   the items after it is drawn again with the new hand;
// - a pupil who abandons so many items that the order runs out goes on from its first position;
//   the challenge ends as at its minute when its 142 items are used up, and tests its minute only
//   with its own check (no T0LMT there).
#include <string>
#include <vector>

#include "drill_common/pkw.h"
#include "platform/events.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/typing/kana_keys.h"
#include "units/typing/keyboard_picture.h"
#include "units/typing/one_hand_keyboard.h"
#include "units/typing/timed_typing.h"
#include "units/typing/typing_run.h"
#include "units/typing/word_lists.h"

namespace pk {

namespace {

using namespace typing;

constexpr int kChallengeCount = 200;
// The chart's rows: the hand's ten row keys with their rows' kana.
const char* const kLeftChart = "GあFかDさSたAなTはRまEやWらQわ";
const char* const kRightChart = "HあJかKさLた;なYはUまIやOらPわ";

// The set's items (the single kana are those of the romaji units; the words in hiragana).
std::vector<std::string> set_list(int sel) {
  std::vector<std::string> items;
  for (const char* item : test_items(sel)) items.push_back(in_hiragana(item));
  return items;
}

// The small letter the third hint shows before the key name: the right hand's keys only.
std::string small_letter(char key) { return left_half(key) ? "" : lower_case(std::string(1, key)); }

// The hint of the miss that made MissCount what it is now, for the expected key.
void miss_hint(const OneHandKeyboard& kb, char key, bool challenge) {
  const KeyHint& h = key_hint(key);
  switch (static_cast<int>(shared.MissCount)) {
    case 1:
      hand_picture(key);
      set_colour(left_half(key) ? 12 : 1);
      print_at(23, 1, "<<左手");
      set_colour(left_half(key) ? 1 : 12);
      print_at(30, 1, "右手>>");
      break;
    case 2:
      set_colour(7);
      print_at(25, 2, h.finger);
      break;
    case 3:
      set_colour(6);
      print_at(25, 3, "(" + small_letter(key) + h.key_name + ")");
      set_colour(h.finger_colour);
      print_at(h.column + 1, h.row, h.finger_initial());
      break;
    case 4:
      set_colour(h.finger_colour + 8);
      print_at(h.column + 1, h.row - 1, to_full_width(std::string(1, key)));
      set_colour(h.finger_colour);
      print_at(h.column + 1, h.row, h.finger_initial());
      if (!challenge) {
        // The kana the key gives now, over its letter.
        kb.finger_mark(key);
      }
      break;
    default:
      break;
  }
}

// A wrong key of the keyboard's thirty, framed where it stands (the bottom row below the
// picture).
void frame(const std::string& key) {
  const int p = layout_position(key);
  if (p < 0) return;
  const int column = p % 10, row = p / 10;
  frame_wrong_key(52 + 48 * column + 16 * row, 270 + 66 * row);
}

// The item at entry k of the list, its keys in the hand it begins with.
TestItem hand_item(const std::vector<std::string>& list, int k) {
  TestItem item{list[k - 1], ""};
  int bad = 0;
  item.keys = key_text(item.text, typing_hand(), &bad);
  if (bad != 0) {
    // A character with no key pair: the lists hold none (a test checks them).
    set_colour(7);
    print_at(0, 0, substring_chars(item.text, bad, 1) + "<<<<<<<<<<<<");
    stop_program();
  }
  return item;
}

// A hand switch; every other key puts the bright colours back.
bool hand_switched(const std::string& key) {
  if (switch_hand(key)) return true;
  bright_colours();
  return false;
}

// After a vowel key (j even), the kana finished over its two keys on row 3.
void kana_finished(const TestItem& item, int j, int column) {
  if (j % 2 != 0) return;
  blank_cells(column - 1, 3, 2);
  print_text(substring_chars(item.text, j / 2, 1), kSemi);
}

// What SHIP42 holds for its run: the two-row keyboard and the set's list; the skeleton of
// timed_typing.h runs it.
class Ship42Run {
 public:
  Ship42Run() : kb_(run_) {}

  void run() {
    timed_test(
        run_,
        {
            .challenge_count = kChallengeCount,
            .challenge_end = {.score_cells = 4},  // a score of 100 takes four cells
            .marks_session = true,
            .chart =
                {.box_width = 482, .pixels_per_count = 32, .most_counts = 15, .number_column = 20},
            .list_items = [this] { return list_items(); },
            .item = [this](int k) { return hand_item(list_, k); },
            .key_step = [this](const TestPlace& test, const TestItem& item,
                               int j) { key_step(test, item, j); },
            .switches_hand = hand_switched,
            .miss =
                [this](const TestPlace& test, const std::string& key, char expected) {
                  NG0(0, 0);
                  miss_hint(kb_, expected, test.challenge);
                  frame(key);
                },
            .after_right = kana_finished,
            .chart_pairs = [] { return typing_hand() == Hand::kLeft ? kLeftChart : kRightChart; },
        });
  }

 private:
  int list_items() {
    settle_typing_hand();
    side_panel();
    list_ = set_list(shared.Selection);
    return static_cast<int>(list_.size());
  }

  // The key step of key j: the challenge's score, the item, the header, the keyboard and the
  // labels.
  void key_step(const TestPlace& test, const TestItem& item, int j) {
    if (test.challenge) show_challenge_score(test.score, 1, 4);  // a score of 100 takes four cells
    if (j == 1) {
      set_colour(7);
      show_test_item(item.text);
    }
    fill_box(at(0, 198), step(592, 231), 0);
    NO0(test.challenge ? 0 : 9 - test.place.row, test.place.level, test.done + 1, test.asked);
    kb_.show_layout(j % 2 == 1 ? row_layout() : vowel_layout(item.keys[j - 2]));
    set_colour(7);
    fill_box(at(0, 396), step(592, 66), 0);
    side_panel();
    set_colour((test.done + 1) % 7 + 1);
    print_at(2, 12, "「ホームポジションにかえって」");
    step_labels(j % 2 == 1 ? 1 : 2);
  }

  RunHolder run_;
  OneHandKeyboard kb_;
  std::vector<std::string> list_;
};

}  // namespace

void SHIP42T() { prepare_timed_test("  かた手かな(テスト)", "かた手かな(テスト)"); }

void SHIP42M() { Ship42Run().run(); }

}  // namespace pk

// SHIP42 "かた手かな(テスト)": the one-minute test of the one-handed kana input (kana_keys.h).
// Every set lists items of one to four kana, drawn at random; the pupil types each kana as its row
// key and vowel key with the hand TypingHand names and passes by typing all of the set's items in
// the minute.
//
// Rows: [1] to [4] single kana, 4 to 30 a set; [5], [6] two kana; [7] three; [8] four. Set 33 is
// the one-minute challenge over the single kana. A red car runs along the track towards the flag
// as the keys are typed; every run ends with the chart of the hand's row keys pressed wrongly.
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
#include "platform/clock.h"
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
constexpr int kAbandonLimit = 4;                        // the fifth miss on an item abandons it
const ChallengeEnd kChallengeEnd = {.score_cells = 4};  // a score of 100 takes four cells
// The chart's rows: the hand's ten row keys with their rows' kana.
const char* const kLeftChart = "GあFかDさSたAなTはRまEやWらQわ";
const char* const kRightChart = "HあJかKさLた;なYはUまIやOらPわ";
const ChartScale kChartScale = {
    .box_width = 482, .pixels_per_count = 32, .most_counts = 15, .number_column = 20};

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
// picture) and counted.
void frame_and_count(const std::string& key, WeakKeys& weak) {
  const int p = layout_position(key);
  if (p < 0) return;
  const int column = p % 10, row = p / 10;
  frame_wrong_key(52 + 48 * column + 16 * row, 270 + 66 * row);
  weak.count(key);
}

// One run: the items of the set one after the other, each typed key by key with the car
// running along the track.
class Ship42Run {
 public:
  Ship42Run()
      : track_(run_),
        kb_(run_),
        sel_(shared.Selection),
        challenge_(sel_ == 33),
        place_(set_place(sel_)) {}

  void run();

 private:
  // What ended the tries at one key.
  enum class KeyEnd { kRight, kAbandoned, kEnded };

  void start();
  bool item_head();
  void ask_item();
  void key_step(int j);
  KeyEnd tries(char expected_key);
  void close_item();

  RunHolder run_;
  const Track track_;
  OneHandKeyboard kb_;
  const int sel_;
  const bool challenge_;
  const SetPlace place_;
  int q_ = 1;
  int asked_ = 0;  // the items the set asks
  int nominal_ = 0;
  int score_ = 0;
  WeakKeys weak_;
  std::vector<std::string> list_;
  int listed_ = 0;  // the items listed
  std::vector<int> order_;
  int keys_of_set_ = 0;  // the keys the car runs over
  int p_ = 1;            // the position in the order
  bool ended_ = false;
  // The item in hand: its text, its keys in the hand it began with, and the column of its first
  // key on row 3.
  std::string item_;
  std::string keys_;
  int column_ = 0;
};

void Ship42Run::run() {
  start();
  while (q_ <= asked_ && !ended_) {
    if (!item_head()) break;
    ask_item();
    if (ended_) break;
    close_item();
  }
  shared.SessionMode = kSessionOver;
  show_weak_keys(run_, typing_hand() == Hand::kLeft ? kLeftChart : kRightChart, weak_, kChartScale);
}

void Ship42Run::start() {
  shared.SessionMode = "";
  asked_ = table_cell(kTestItemCounts, sel_);
  nominal_ = table_cell(kTestNominalKeys, sel_);
  if (challenge_) {
    asked_ = kChallengeCount;
    nominal_ = 1;
    shared.RunTimeLimit = 60;
  }
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);
  settle_typing_hand();
  side_panel();
  list_ = set_list(sel_);
  listed_ = static_cast<int>(list_.size());
  order_ = item_order(listed_);
  shared.MissCount = 0;
  keys_of_set_ = asked_ * nominal_;
  shared.SessionMode = kSessionCarMinute;
  track_.draw();
  track_.car_after(0, keys_of_set_, q_ - 1, asked_);
}

// The item's head: false when the run ends here.
bool Ship42Run::item_head() {
  shared.AnswerColour = 5;
  if (challenge_) {
    if (challenge_time_up() || p_ > listed_) {
      end_challenge(score_, kChallengeEnd);
      return false;
    }
  } else {
    T0LMT();
    if (shared.RunResult == kFailed || shared.EndStatus == kEndTimeUp) return false;
    if (p_ > listed_) p_ = 1;  // abandoned so many that the order ran out
  }
  shared.SessionMode = kSessionCarMinute;
  return true;
}

void Ship42Run::ask_item() {
  item_ = list_[order_[p_] - 1];
  int bad = 0;
  keys_ = key_text(item_, typing_hand(), &bad);
  if (bad != 0) {
    // A character with no key pair: the lists hold none (a test checks them).
    set_colour(7);
    print_at(0, 0, substring_chars(item_, bad, 1) + "<<<<<<<<<<<<");
    stop_program();
  }
  const int b = text_length(item_);
  bool abandoned = false;
  for (int j = 1; j <= static_cast<int>(keys_.size()) && !ended_ && !abandoned; ++j) {
    const char expected_key = keys_[j - 1];
    if (challenge_) show_challenge_score(score_, 1, 4);  // a score of 100 takes four cells
    column_ = j + 13 - b;                                // on row 3
    key_step(j);
    const KeyEnd end = tries(expected_key);
    if (end == KeyEnd::kEnded) ended_ = true;
    if (end == KeyEnd::kAbandoned) abandoned = true;
    if (ended_ || abandoned) break;
    run_.click();
    track_.car_after(j, keys_of_set_, q_ - 1, asked_);
    if (j % 2 == 0) {
      // A kana finished: over its two keys on row 3.
      blank_cells(column_ - 1, 3, 2);
      print_text(substring_chars(item_, j / 2, 1), kSemi);
    }
    if (j == static_cast<int>(keys_.size())) ++q_;
  }
}

// The key step of key j: the item, the header, the keyboard and the labels.
void Ship42Run::key_step(int j) {
  if (j == 1) {
    set_colour(7);
    show_test_item(item_);
  }
  fill_box(at(0, 198), step(592, 231), 0);
  NO0(challenge_ ? 0 : 9 - place_.row, place_.level, q_, asked_);
  kb_.show_layout(j % 2 == 1 ? row_layout() : vowel_layout(keys_[j - 2]));
  set_colour(7);
  fill_box(at(0, 396), step(592, 66), 0);
  side_panel();
  set_colour(q_ % 7 + 1);
  print_at(2, 12, "「ホームポジションにかえって」");
  step_labels(j % 2 == 1 ? 1 : 2);
}

// The tries at one key until it is typed, the item is abandoned or the run ends.
Ship42Run::KeyEnd Ship42Run::tries(char expected_key) {
  const std::string expected(1, expected_key);
  for (;;) {
    if (shared.MissCount < 0) shared.MissCount = 0;
    if (shared.MissCount > kAbandonLimit) {
      --score_;
      return KeyEnd::kAbandoned;
    }
    const std::string key = answer_key(column_, 3, Cell::kNarrow, upper_case);
    if (switch_hand(key)) {
      order_ = item_order(listed_);  // the items after this one come from a new order
      continue;
    }
    bright_colours();
    const Taken taken = backspace_or_esc(key);
    if (taken == Taken::kBackspace) continue;
    if (taken == Taken::kEsc) return KeyEnd::kEnded;
    if (key == expected) return KeyEnd::kRight;
    shared.RetryPrompt = 1;
    NG0(0, 0);
    miss_hint(kb_, expected_key, challenge_);
    frame_and_count(key, weak_);
  }
}

// The item's end, typed through or abandoned.
void Ship42Run::close_item() {
  ++p_;
  shared.MissCount = 0;
  if (challenge_) {
    shared.RunResult = "";
    ++score_;
  }
  blank_cells(30, 0, 16);
  set_colour(7, 0);
}

}  // namespace

void SHIP42T() {
  shared.UnitTitle = "  かた手かな(テスト)";
  set_test_menu_lines();
  shared.ChallengeMark = "33_1m";
  shared.HelpKey = "かた手かな(テスト)";
  shared.SessionMode = kSessionCarMinute;
}

void SHIP42M() { Ship42Run().run(); }

}  // namespace pk

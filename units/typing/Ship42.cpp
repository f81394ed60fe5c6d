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
constexpr int kAbandonLimit = 4;  // the fifth miss on an item abandons it
const ChallengeEnd kChallengeEnd = {.score_cells = 3};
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

}  // namespace

void SHIP42T() {
  shared.UnitTitle = "  かた手かな(テスト)";
  set_test_menu_lines();
  shared.ChallengeMark = "33_1m";
  shared.HelpKey = "かた手かな(テスト)";
  shared.SessionMode = kSessionCarMinute;
}

void SHIP42M() {
  RunHolder run;
  const Track track(run);
  OneHandKeyboard kb(run);
  const int sel = shared.Selection;
  const bool challenge = sel == 33;
  const SetPlace place = set_place(sel);
  int q = 1;
  shared.SessionMode = "";
  int n = table_cell(kTestItemCounts, sel);
  int nominal = table_cell(kTestNominalKeys, sel);
  int score = 0;
  WeakKeys weak;
  if (challenge) {
    n = kChallengeCount;
    nominal = 1;
    shared.RunTimeLimit = 60;
  }
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);
  settle_typing_hand();
  side_panel();
  const std::vector<std::string> list = set_list(sel);
  const int m = static_cast<int>(list.size());
  std::vector<int> order = item_order(m);
  shared.MissCount = 0;
  const int keys_of_set = n * nominal;  // the keys the car runs over
  shared.SessionMode = kSessionCarMinute;
  track.draw();
  track.car_after(0, keys_of_set, q - 1, n);

  int p = 1;  // the position in the order
  bool ended = false;
  while (q <= n && !ended) {
    shared.AnswerColour = 5;
    if (challenge) {
      if (challenge_time_up() || p > m) {
        end_challenge(score, kChallengeEnd);
        break;
      }
    } else {
      T0LMT();
      if (shared.RunResult == kFailed || shared.EndStatus == kEndTimeUp) break;
      if (p > m) p = 1;  // abandoned so many that the order ran out
    }
    shared.SessionMode = kSessionCarMinute;
    const std::string& item = list[order[p] - 1];
    int bad = 0;
    const std::string keys = key_text(item, typing_hand(), &bad);
    if (bad != 0) {
      // A character with no key pair: the lists hold none (a test checks them).
      set_colour(7);
      print_at(0, 0, substring_chars(item, bad, 1) + "<<<<<<<<<<<<");
      stop_program();
    }
    const int b = text_length(item);
    bool abandoned = false;
    for (int j = 1; j <= static_cast<int>(keys.size()) && !ended && !abandoned; ++j) {
      const char expected_key = keys[j - 1];
      const std::string expected(1, expected_key);
      if (challenge) show_challenge_score(score, 1, 3);
      // The key step.
      if (j == 1) {
        set_colour(7);
        show_test_item(item);
      }
      fill_box(at(0, 198), step(592, 231), 0);
      NO0(challenge ? 0 : 9 - place.row, place.level, q, n);
      kb.show_layout(j % 2 == 1 ? row_layout() : vowel_layout(keys[j - 2]));
      const int column = j + 13 - b;  // on row 3
      set_colour(7);
      fill_box(at(0, 396), step(592, 66), 0);
      side_panel();
      set_colour(q % 7 + 1);
      print_at(2, 12, "「ホームポジションにかえって」");
      step_labels(j % 2 == 1 ? 1 : 2);

      for (;;) {
        if (shared.MissCount < 0) shared.MissCount = 0;
        if (shared.MissCount > kAbandonLimit) {
          --score;
          abandoned = true;
          break;
        }
        const std::string key = answer_key(column, 3, Cell::kNarrow, upper_case);
        if (switch_hand(key)) {
          order = item_order(m);  // the items after this one come from a new order
          continue;
        }
        bright_colours();
        const Taken taken = backspace_or_esc(key);
        if (taken == Taken::kBackspace) continue;
        if (taken == Taken::kEsc) {
          ended = true;
          break;
        }
        if (key == expected) break;
        shared.RetryPrompt = 1;
        NG0(0, 0);
        miss_hint(kb, expected_key, challenge);
        frame_and_count(key, weak);
      }
      if (ended || abandoned) break;
      run.click();
      track.car_after(j, keys_of_set, q - 1, n);
      if (j % 2 == 0) {
        // A kana finished: over its two keys on row 3.
        blank_cells(column - 1, 3, 2);
        print_text(substring_chars(item, j / 2, 1), kSemi);
      }
      if (j == static_cast<int>(keys.size())) ++q;
    }
    if (ended) break;
    ++p;
    shared.MissCount = 0;
    if (challenge) {
      shared.RunResult = "";
      ++score;
    }
    blank_cells(30, 0, 16);
    set_colour(7, 0);
  }
  shared.SessionMode = kSessionOver;
  show_weak_keys(run, typing_hand() == Hand::kLeft ? kLeftChart : kRightChart, weak, kChartScale);
}

}  // namespace pk

// ROME63 "ローマ字入力(テスト)", grade 6: the one-minute romaji test. Every set asks a number of
// items drawn at random from its block (single kana, words of two, three or four kana) and is
// passed by typing them all, romaji letter by letter (romaji.h), within the minute.
//
// Rows: [1] to [4] single kana, 4 to 30 a set; [5], [6] two kana; [7] three; [8] four. Set 33 is
// the one-minute challenge over the single kana. A red car runs along a track towards the flag as
// the letters are typed; every run ends with the chart of the keys pressed wrongly.
//
// The run is the one of timed_typing.h, twin of SHIP42's; this file fills in what differs:
// the keyboard with every letter, the romaji table, the letter step and the silent miss.
//
// Departures from the template:
// - keys are read with read_key in the unit's own loop; a miss makes no sound and shows no message:
//   each further miss on an item reveals one more hint (the hands and which hand, the finger, the
//   key's name and the finger's initial, the key on its cap), and the fifth skips the item;
// - the minute is tested only at an item's start (T0LMT in sets 1 to 32, the challenge's own check
//   in set 33), so an item begun in time can still be finished;
// - the clock is mixed into the generator (RND0) before the order is drawn, so that the first run
//   after a start does not always ask the same items;
// - a learner who skips so many items that the order runs out goes on from its first position;
//   the challenge ends as at its minute when its 142 items are used up.
#include <string>
#include <vector>

#include "drill_common/pkw.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/typing/keyboard_picture.h"
#include "units/typing/romaji.h"
#include "units/typing/timed_typing.h"
#include "units/typing/typing_run.h"

namespace pk {

namespace {

using namespace typing;

constexpr int kChallengeCount = 150;

// The 19 keys that start a kana row, each with its row's kana.
const std::string kWeakKeyPairs = "AあIいUうEえOおKかSさTたNなHはMまYやRらWわGがZざDだBばPぱ";

// The hint of the miss that made MissCount what it is now, for the expected key.
void miss_hint(const KeyboardPicture& kb) {
  const KeyFinger& k = kb.key();
  switch (static_cast<int>(shared.MissCount)) {
    case 1:
      kb.draw_guide_hands();
      set_colour(k.left_hand() ? 12 : 1);
      print_at(23, 1, "<<左手");
      set_colour(k.left_hand() ? 1 : 12);
      print_at(30, 1, "右手>>");
      break;
    case 2:
      set_colour(7);
      print_at(25, 2, k.finger_word);
      break;
    case 3:
      set_colour(6);
      print_at(25, 3, "(" + std::string(k.small_letter) + k.spoken_name + ")");
      set_colour(k.finger_colour);
      print_at(k.cell_column, k.cell_row, k.finger_initial());
      break;
    case 4:
      set_colour(k.finger_colour + 8);
      print_at(k.cell_column, k.cell_row - 1, to_full_width(k.key));
      break;
    default:
      break;
  }
}

// What ROME63 holds for its run: the keyboard with every letter on its caps and the set's romaji
// table; the skeleton of timed_typing.h runs it.
class Rome63Run {
 public:
  Rome63Run() : kb_(run_) {}

  void run() {
    timed_test(run_,
               {
                   .challenge_count = kChallengeCount,
                   .challenge_end = {.blank_first = true, .score_row = 0},  // over the record line
                   .marks_session = false,
                   .chart = {.box_width = 192,
                             .pixels_per_count = 19,
                             .most_counts = 10,
                             .number_column = 10},
                   .list_items = [this] { return list_items(); },
                   .item =
                       [this](int k) {
                         return TestItem{table_[k].kana, table_[k].romaji};
                       },
                   .key_step = [this](const TestPlace& test, const TestItem& item,
                                      int p) { letter_step(test, item, p); },
                   .switches_hand = nullptr,
                   .miss =
                       [this](const TestPlace&, const std::string& key, char) {
                         shared.MissCount = shared.MissCount + 1;  // no sound, no message
                         miss_hint(kb_);
                         if (layout_position(key) >= 0) kb_.mark_wrong_key(key);
                       },
                   .after_right = nullptr,
                   .chart_pairs = [] { return kWeakKeyPairs; },
               });
  }

 private:
  int list_items() {
    table_ = romaji_table(test_items(shared.Selection));
    kb_.build(all_letter_labels(), KeyboardPicture::BackspaceKey::kLeftOut);
    return static_cast<int>(table_.size()) - 1;
  }

  // The step of letter p: the record line, the item, the header, the keyboard.
  void letter_step(const TestPlace& test, const TestItem& item, int p) {
    if (test.challenge) {
      set_colour(6);
      locate_cursor(4, 0);
      print_using("［あなたのきろくは ## →    ］", shared.BestScore, kSemi);
      show_challenge_score(test.score, 0);
    }
    if (p == 1) {
      show_test_item(item.text);
    }
    if (!test.challenge) NO0(test.place.r, test.place.level, test.done + 1, test.asked);
    kb_.show();
    kb_.find_key(item.keys.substr(p - 1, 1));
    set_colour(7);
    fill_box(at(360, 33), step(240, 99), 0);  // the hints of the letter before
  }

  RunHolder run_;
  KeyboardPicture kb_;
  RomajiTable table_;
};

}  // namespace

void ROME63T() { prepare_timed_test("ローマ字入力(テスト)", "ローマ字入力(2)"); }

void ROME63M() { Rome63Run().run(); }

}  // namespace pk

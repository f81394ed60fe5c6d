// ROME63 "ローマ字入力(テスト)", grade 6: the one-minute romaji test. Every set asks a number of
// items drawn at random from its block (single kana, words of two, three or four kana) and is
// passed by typing them all, romaji letter by letter (romaji.h), within the minute.
//
// Rows: [1] to [4] single kana, 4 to 30 a set; [5], [6] two kana; [7] three; [8] four. Set 33 is
// the one-minute challenge over the single kana. A red car runs along a track towards the flag as
// the letters are typed; every run ends with the chart of the keys pressed wrongly.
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
#include "platform/clock.h"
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

// Items per set, and the letters of a nominal item (for the car); the challenge: 150 and 1.
const std::string kCounts = " 4 5 6 7 810121416182022242628301010111213141516 9101112 7 8 910";
const std::string kLettersPerItem =
    " 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 4 4 4 4 4 4 4 4 6 6 6 6 8 8 8 8";
constexpr int kChallengeCount = 150;
constexpr int kSkipLimit = 4;  // the fifth miss on an item skips it

// The 19 keys that start a kana row, each with its row's kana.
const std::string kWeakKeyPairs = "AあIいUうEえOおKかSさTたNなHはMまYやRらWわGがZざDだBばPぱ";
const ChartScale kChartScale = {
    .box_width = 192, .pixels_per_count = 19, .most_counts = 10, .number_column = 10};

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

// One run: the items of the set one after the other, each typed letter by letter with the car
// running along the track.
class Rome63Run {
 public:
  Rome63Run()
      : track_(run_),
        kb_(run_),
        sel_(shared.Selection),
        challenge_(sel_ == 33),
        place_(set_place(sel_)) {}

  void run();

 private:
  void start();
  bool item_head();
  void ask_item();
  void letter_step(int p);
  // What ended the tries at one letter.
  enum class LetterEnd { kRight, kSkipped, kEnded };
  LetterEnd tries(int p, int column);
  void close_item();

  RunHolder run_;
  const Track track_;
  KeyboardPicture kb_;
  const int sel_;
  const bool challenge_;
  const SetPlace place_;
  int done_ = 0;   // items typed through
  int asked_ = 0;  // the items the set asks
  int per_item_ = 0;
  WeakKeys weak_;
  int score_ = 0;
  RomajiTable table_;
  int listed_ = 0;  // the items listed
  std::vector<int> order_;
  int letters_ = 0;  // the letters the car runs over
  int position_ = 1;
  bool ended_ = false;
  const RomajiEntry* item_ = nullptr;  // the item in hand
};

void Rome63Run::run() {
  start();
  while (done_ < asked_ && !ended_) {
    if (!item_head()) break;
    ask_item();
    if (ended_) break;
    close_item();
  }
  show_weak_keys(run_, kWeakKeyPairs, weak_, kChartScale);
}

void Rome63Run::start() {
  shared.SessionMode = "";
  asked_ = table_cell(kTestItemCounts, sel_);
  per_item_ = table_cell(kTestNominalKeys, sel_);
  if (challenge_) {
    asked_ = kChallengeCount;
    per_item_ = 1;
    shared.RunTimeLimit = 60;
  }
  shared.RunStart = static_cast<float>(timer_seconds());
  table_ = romaji_table(test_items(sel_));
  listed_ = static_cast<int>(table_.size()) - 1;
  RND0(9);
  order_ = item_order(listed_);
  shared.MissCount = 0;
  letters_ = asked_ * per_item_;
  kb_.build(all_letter_labels(), KeyboardPicture::BackspaceKey::kLeftOut);
  track_.draw();
  track_.car_after(0, letters_, done_, asked_);
}

// The item's head: false when the run ends here.
bool Rome63Run::item_head() {
  shared.AnswerColour = 5;
  if (challenge_) {
    if (challenge_time_up() || position_ > listed_) {
      end_challenge(score_, {.blank_first = true, .score_row = 0});  // over the record line
      return false;
    }
  } else {
    T0LMT();
    if (shared.RunResult == kFailed || shared.EndStatus == kEndTimeUp) return false;
    if (position_ > listed_) position_ = 1;  // skipped so many that the order ran out
  }
  return true;
}

void Rome63Run::ask_item() {
  item_ = &table_[order_[position_]];
  const int length = static_cast<int>(item_->romaji.size());
  const int b = text_length(item_->kana);
  bool skipped = false;
  for (int p = 1; p <= length && !ended_ && !skipped; ++p) {
    letter_step(p);
    const LetterEnd end = tries(p, p + 13 - b);  // on row 3
    if (end == LetterEnd::kSkipped) skipped = true;
    if (end == LetterEnd::kEnded) ended_ = true;
  }
}

// The step of letter p: the record line, the item, the header, the keyboard.
void Rome63Run::letter_step(int p) {
  if (challenge_) {
    set_colour(6);
    locate_cursor(4, 0);
    print_using("［あなたのきろくは ## →    ］", shared.BestScore, kSemi);
    show_challenge_score(score_, 0);
  }
  if (p == 1) {
    show_test_item(item_->kana);
  }
  if (!challenge_) NO0(place_.r, place_.level, done_ + 1, asked_);
  kb_.show();
  kb_.find_key(item_->romaji.substr(p - 1, 1));
  set_colour(7);
  fill_box(at(360, 33), step(240, 99), 0);  // the hints of the letter before
}

// The tries at letter p, typed at `column` of row 3, until it is right, skipped or the run ends.
Rome63Run::LetterEnd Rome63Run::tries(int p, int column) {
  const std::string letter = item_->romaji.substr(p - 1, 1);
  const int length = static_cast<int>(item_->romaji.size());
  for (;;) {
    if (shared.MissCount < 0) shared.MissCount = 0;
    if (shared.MissCount > kSkipLimit) {
      if (challenge_) --score_;
      return LetterEnd::kSkipped;
    }
    const std::string key = answer_key(column, 3, Cell::kNarrow, upper_case);
    const Taken taken = backspace_or_esc(key);
    if (taken == Taken::kBackspace) continue;
    if (taken == Taken::kEsc) return LetterEnd::kEnded;
    if (key == letter) {
      run_.click();
      track_.car_after(p, letters_, done_, asked_);
      if (p == length) ++done_;
      return LetterEnd::kRight;
    }
    shared.RetryPrompt = 1;
    shared.MissCount = shared.MissCount + 1;
    miss_hint(kb_);
    // Only keys of the picture are framed and counted.
    if (layout_position(key) >= 0) {
      kb_.mark_wrong_key(key);
      weak_.count(key);
    }
  }
}

// The item's end, typed through or skipped.
void Rome63Run::close_item() {
  ++position_;
  shared.MissCount = 0;
  if (challenge_) {
    shared.RunResult = "";
    ++score_;
  }
  blank_cells(30, 0, 16);
  set_colour(7, 0);
}

}  // namespace

void ROME63T() {
  shared.UnitTitle = "ローマ字入力(テスト)";
  set_test_menu_lines();
  shared.ChallengeMark = "33_1m";
  shared.HelpKey = "ローマ字入力(2)";
  shared.SessionMode = kSessionCarMinute;
}

void ROME63M() { Rome63Run().run(); }

}  // namespace pk

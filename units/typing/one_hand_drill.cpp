#include "units/typing/one_hand_drill.h"

#include <utility>

#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/typing/keyboard_picture.h"
#include "units/typing/one_hand_keyboard.h"
#include "units/typing/typing_run.h"

namespace pk::typing {

namespace {

constexpr int kChallengeCount = 200;
constexpr int kMissLimit = 2;  // the third miss on a set fails it
const char* const kChallengeHint = "「ホームポジションにかえって」";
// The challenge's score stands over three blanked cells.
const ChallengeEnd kChallengeEnd = {.score_cells = 4};  // a score of 100 takes four cells

// A wrong key of the left half is framed on its cap; the right half's keys never are.
void frame_left_key(const std::string& key) {
  const size_t x = std::string("qwertasdfg").find(lower_case(key));
  if (key.size() != 1 || x == std::string::npos) return;
  const int column = static_cast<int>(x % 5), row = static_cast<int>(x / 5);
  frame_wrong_key(48 * column + 16 * row + 50, 66 * row + 271);
}

}  // namespace

HandItem table_item(int entry) {
  return {kana_key_table(Hand::kLeft)[entry].text, kana_key_table(Hand::kLeft)[entry].keys,
          kana_key_table(Hand::kRight)[entry].keys};
}

HandItem kana_item(const std::string& kana) {
  return {kana, key_text(kana, Hand::kLeft), key_text(kana, Hand::kRight)};
}

std::vector<HandItem> entry_items(const EntrySequence& s) {
  std::vector<int> entries(1);
  for (const char* d = s.sequence; *d; ++d) entries.push_back(s.base + (*d - '0') + s.shift);
  const int n = static_cast<int>(entries.size()) - 1;
  if (s.shuffled) shuffle_positions(entries, n);
  std::vector<HandItem> items(1);
  for (int i = 1; i <= n; ++i) items.push_back(table_item(entries[i]));
  return items;
}

EntrySequence level_sequence(int base, int level, Level4 level4) {
  static const char* const kSequences[3] = {"012340123401234", "00010203041011121314",
                                            "202122232430313233344041424344"};
  if (level < 4) return {.base = base, .sequence = kSequences[level - 1]};
  if (level4 == Level4::kWithRowBefore)
    return {.base = base, .sequence = "567890123456789", .shift = -5, .shuffled = true};
  return {.base = base, .sequence = kSequences[0], .shuffled = true};
}

std::vector<HandItem> kana_row_challenge() {
  std::vector<int> order(kChallengeCount + 1, 0);
  for (int p = 0; p < 120; ++p) order[p] = p % 40;
  for (int i = 0; i <= 100; ++i) {
    const int j = random_below(119) + 1;
    std::swap(order[i], order[j]);
  }
  std::vector<HandItem> items(1);
  for (int p = 1; p <= kChallengeCount; ++p) items.push_back(table_item(order[p]));
  return items;
}

namespace {

// One run of a one-handed unit: the items of the set one after the other, each typed key by key.
class OneHandRun {
 public:
  explicit OneHandRun(const OneHandDrill& unit)
      : unit_(unit),
        kb_(run_),
        sel_(shared.Selection),
        challenge_(sel_ == 33),
        place_(set_place(sel_)),
        k_(challenge_ ? 0 : 9 - place_.row),
        row_(unit.rows + (place_.row - 1)) {}

  void run();

 private:
  // What ended the tries at one key.
  enum class KeyEnd { kRight, kFailed, kEnded };

  void start();
  bool item_head();
  void ask_item();
  void key_step(int i);
  KeyEnd tries(int i);
  bool next_key(std::string& key);
  void miss(const std::string& key, char key_expected) const;
  void close_item();

  const OneHandDrill& unit_;
  RunHolder run_;
  OneHandKeyboard kb_;
  const int sel_;
  const bool challenge_;
  const SetPlace place_;
  const int k_;            // NO0's first argument
  const OneHandRow* row_;  // one past the rows in the challenge, which shows none
  int q_ = 1;
  int n_ = 0;
  int score_ = 0;
  std::vector<HandItem> items_;
  std::string hint_;
  bool fingers_ = false;  // the finger positions of menu row 1
  bool whole_ = false;    // the item alone on row 2
  OneHandKeyboard::KeyName key_name_ = OneHandKeyboard::KeyName::kShown;
  bool time_up_ = false;  // the challenge's minute passed in a key wait (for everyone together)
  bool ended_ = false;
  // The item in hand: its keys in the hand it began with, the items listed when it began, and
  // the position of the key asked (the arrow and the input mark stand by it).
  HandItem item_;
  std::string keys_;
  int listed_ = 0;
  int a_ = 0;
  int mark_ = 0;
  bool failed_ = false;
};

void OneHandRun::run() {
  start();
  while (item_head()) {
    ask_item();
    if (ended_) break;
    close_item();
  }
  set_colour(7, 0);
}

void OneHandRun::start() {
  backspace_key();
  shared.SessionMode = "";
  if (challenge_) shared.RunTimeLimit = 60;
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);
  settle_typing_hand();
  side_panel();
  items_ = unit_.items(sel_);
  n_ = challenge_ ? kChallengeCount : static_cast<int>(items_.size()) - 1;
  shared.MissCount = 0;
  hint_ = challenge_ ? kChallengeHint : row_->hint;
  set_colour(4);
  if (!challenge_ && row_->title) print_at(6, 1, "=== " + std::string(row_->title) + " ===");
  fingers_ = unit_.finger_position_row && !challenge_ && place_.row == 1;
  whole_ = unit_.line == ItemLine::kWholeItem;
  key_name_ = unit_.key_name_blank_at_level_4 && !challenge_ && place_.row >= 2 && place_.level == 4
                  ? OneHandKeyboard::KeyName::kBlank
                  : OneHandKeyboard::KeyName::kShown;
}

// The item's head: false when the run ends here.
bool OneHandRun::item_head() {
  shared.AnswerColour = 5;
  if (time_up_) return false;
  listed_ = static_cast<int>(items_.size()) - 1;
  if (q_ > n_ || q_ > listed_) {
    // A challenge whose items are all asked before the minute ends as at the minute.
    if (challenge_) end_challenge(score_, kChallengeEnd);
    return false;
  }
  if (!challenge_ && run_ends_at_head()) return false;
  shared.SessionMode = challenge_ ? kSessionChallenge : "";
  return true;
}

void OneHandRun::ask_item() {
  item_ = items_[q_];
  keys_ = item_.keys(typing_hand());  // a hand switch leaves them as they are
  const int length = static_cast<int>(keys_.size());
  failed_ = false;
  a_ = 0;
  for (int i = 1; i <= length && !ended_ && !failed_; ++i) {
    key_step(i);
    const KeyEnd end = tries(i);
    if (end == KeyEnd::kEnded) ended_ = true;
    if (end == KeyEnd::kFailed) failed_ = true;
    if (ended_ || failed_) break;
    if (whole_ && i % 2 == 0) {
      // A kana finished: under its place in the item.
      blank_cells(i + 6, 4, 2);
      print_text(substring_chars(item_.text, i / 2, 1), kSemi);
    }
  }
}

// The key step of key i: the item line, the header, the keyboard, the hints.
void OneHandRun::key_step(int i) {
  const char key_expected = keys_[i - 1];
  if (challenge_) show_challenge_line(score_, 4);
  if (fingers_ || (whole_ && i == 1)) {
    set_colour(5);
    blank_cells(0, 2, 40);
    print_at(8, 2, item_.text);
    blank_cells(0, 4, 40);
  } else if (!fingers_ && !whole_ && i == 1 && q_ % 10 == 1) {
    set_colour(5);
    blank_cells(0, 2, 40);
    for (int j = 1; j <= 10 && q_ - 1 + j <= n_ && q_ - 1 + j <= listed_; ++j)
      print_at(2 + 3 * j, 2, items_[q_ - 1 + j].text);
    blank_cells(0, 4, 40);
  }
  fill_box(at(0, 165), step(unit_.clear_width, 264), 0);
  NO0(k_, place_.level, q_, n_);
  if (fingers_) {
    kb_.show_layout(letter_layout());
  } else {
    kb_.show_layout(i % 2 == 1 ? row_layout() : vowel_layout(keys_[i - 2]));
  }
  a_ = fingers_ ? i + 3 : whole_ ? i : (q_ - 1) % 10 * 3 + i;
  const int arrow = whole_ ? i + 7 : a_ + 3;
  mark_ = whole_ ? i + 7 : a_ + 4;
  kb_.show_key_hint(key_expected, arrow, a_, key_name_);
  fill_box(at(0, 396), step(592, 66), 0);
  side_panel();
  if (!challenge_ || unit_.finger_mark_in_challenge) kb_.finger_mark(key_expected);
  set_colour(q_ % 7 + 1);
  print_at(17 - text_length(hint_) / 2, 12, hint_);
  if (!fingers_) step_labels(i % 2 == 1 ? 1 : 2);
}

// The tries at key i until it is typed, the misses are used up or the run ends.
OneHandRun::KeyEnd OneHandRun::tries(int i) {
  const char key_expected = keys_[i - 1];
  const std::string expected(1, key_expected);
  for (;;) {
    if (shared.MissCount < 0) shared.MissCount = 0;
    if (shared.MissCount > kMissLimit) {
      X0LMT(expected);
      --score_;
      return KeyEnd::kFailed;
    }
    CLE0();
    set_colour(shared.AnswerColour);
    move_pen(at(mark_ * 16, 132));
    BOX0(1, 0);
    print_at(mark_, 4, "_");
    fill_box(at((mark_ - 1) * 16, 162), step(16, 1), 0);
    std::string key;
    if (!next_key(key)) return KeyEnd::kEnded;
    key = upper_case(key);
    shared.TypedText = key;
    blank_cells(mark_, 4, 1);
    print_text(key, kSemi);
    if (switch_hand(key)) {
      if (unit_.new_order_on_switch) items_ = unit_.items(sel_);
      continue;
    }
    bright_colours();
    const Taken taken = backspace_or_esc(key);
    if (taken == Taken::kBackspace) continue;
    if (taken == Taken::kEsc) return KeyEnd::kEnded;
    if (key == expected) {
      run_.click();
      return KeyEnd::kRight;
    }
    miss(key, key_expected);
  }
}

// Polls for the next key; false when the time ends the run first.
bool OneHandRun::next_key(std::string& key) {
  for (;;) {
    key = read_key();
    // The time limit at every poll: in sets 1 to 32 as T0LMT ends a run, in the challenge as its
    // minute (everyone together goes on to the end of the item in hand).
    bool stop = false;
    if (!challenge_) {
      T0LMT();
      stop = shared.EndStatus == kEndTimeUp;
    } else if (challenge_time_up()) {
      end_challenge(score_, kChallengeEnd);
      time_up_ = true;
      stop = shared.EndStatus == kEndChallengeOver;
    }
    if (stop) return false;
    if (!key.empty()) return true;
  }
}

// A miss: counted, the finger named on the expected key, a left-half key framed.
void OneHandRun::miss(const std::string& key, char key_expected) const {
  shared.RetryPrompt = 1;
  NG0(0, 0);
  const KeyHint& h = key_hint(key_expected);
  set_colour(h.finger_colour);
  print_at(h.column + 1, h.row, h.finger_initial());
  if (!challenge_) print_at(16, 0, "「BS」なおし ");
  frame_left_key(key);
}

void OneHandRun::close_item() {
  if (!failed_ && !whole_) {
    // The item under its place on row 2 (a finger position from column 7).
    blank_cells(a_ + 3, 4, 2);
    print_text(item_.text, kSemi);
  }
  ++q_;
  if (challenge_) {
    shared.MissCount = 0;
    shared.RunResult = "";
    ++score_;
  }
  blank_cells(30, 0, 16);
  set_colour(7, 0);
}

}  // namespace

void one_hand_drill(const OneHandDrill& unit) { OneHandRun(unit).run(); }

}  // namespace pk::typing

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
const ChallengeEnd kChallengeEnd = {.score_cells = 3};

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

void one_hand_drill(const OneHandDrill& unit) {
  RunHolder run;
  OneHandKeyboard kb(run);
  backspace_key();
  const int sel = shared.Selection;
  const bool challenge = sel == 33;
  const SetPlace place = set_place(sel);
  const int k = challenge ? 0 : 9 - place.row;  // NO0's first argument
  int q = 1;
  shared.SessionMode = "";
  int score = 0;
  if (challenge) shared.RunTimeLimit = 60;
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);
  settle_typing_hand();
  side_panel();
  std::vector<HandItem> items = unit.items(sel);
  const int n = challenge ? kChallengeCount : static_cast<int>(items.size()) - 1;
  shared.MissCount = 0;
  const OneHandRow& row = unit.rows[place.row - 1];
  const std::string hint = challenge ? kChallengeHint : row.hint;
  set_colour(4);
  if (!challenge && row.title) print_at(6, 1, "=== " + std::string(row.title) + " ===");
  const bool fingers = unit.finger_position_row && !challenge && place.row == 1;
  const bool whole = unit.line == ItemLine::kWholeItem;
  const OneHandKeyboard::KeyName key_name =
      unit.key_name_blank_at_level_4 && !challenge && place.row >= 2 && place.level == 4
          ? OneHandKeyboard::KeyName::kBlank
          : OneHandKeyboard::KeyName::kShown;

  bool time_up = false;  // the challenge's minute passed in a key wait (for everyone together)
  bool ended = false;
  for (;;) {
    shared.AnswerColour = 5;
    if (time_up) break;
    const int listed = static_cast<int>(items.size()) - 1;
    if (q > n || q > listed) {
      // A challenge whose items are all asked before the minute ends as at the minute.
      if (challenge) end_challenge(score, kChallengeEnd);
      break;
    }
    if (!challenge) {
      T0LMT();
      if (shared.RunResult == kFailed || shared.EndStatus == kEndTimeUp) break;
    }
    shared.SessionMode = challenge ? kSessionChallenge : "";
    const HandItem item = items[q];
    const std::string keys = item.keys(typing_hand());  // a hand switch leaves them as they are
    const int length = static_cast<int>(keys.size());
    bool failed = false;
    int a = 0;  // the key's position; the arrow and the input mark stand by it
    for (int i = 1; i <= length && !ended && !failed; ++i) {
      const char key_expected = keys[i - 1];
      const std::string expected(1, key_expected);
      // The key step.
      if (challenge) show_challenge_line(score, 3);
      if (fingers || (whole && i == 1)) {
        set_colour(5);
        blank_cells(0, 2, 40);
        print_at(8, 2, item.text);
        blank_cells(0, 4, 40);
      } else if (!fingers && !whole && i == 1 && q % 10 == 1) {
        set_colour(5);
        blank_cells(0, 2, 40);
        for (int j = 1; j <= 10 && q - 1 + j <= n && q - 1 + j <= listed; ++j)
          print_at(2 + 3 * j, 2, items[q - 1 + j].text);
        blank_cells(0, 4, 40);
      }
      fill_box(at(0, 165), step(unit.clear_width, 264), 0);
      NO0(k, place.level, q, n);
      if (fingers) {
        kb.show_layout(letter_layout());
      } else {
        kb.show_layout(i % 2 == 1 ? row_layout() : vowel_layout(keys[i - 2]));
      }
      a = fingers ? i + 3 : whole ? i : (q - 1) % 10 * 3 + i;
      const int arrow = whole ? i + 7 : a + 3;
      const int mark = whole ? i + 7 : a + 4;
      kb.show_key_hint(key_expected, arrow, a, key_name);
      fill_box(at(0, 396), step(592, 66), 0);
      side_panel();
      if (!challenge || unit.finger_mark_in_challenge) kb.finger_mark(key_expected);
      set_colour(q % 7 + 1);
      print_at(17 - text_length(hint) / 2, 12, hint);
      if (!fingers) step_labels(i % 2 == 1 ? 1 : 2);

      // The tries at this key.
      for (;;) {
        if (shared.MissCount < 0) shared.MissCount = 0;
        if (shared.MissCount > kMissLimit) {
          X0LMT(expected);
          --score;
          failed = true;
          break;
        }
        CLE0();
        set_colour(shared.AnswerColour);
        move_pen(at(mark * 16, 132));
        BOX0(1, 0);
        print_at(mark, 4, "_");
        fill_box(at((mark - 1) * 16, 162), step(16, 1), 0);
        std::string key;
        bool stop = false;
        for (;;) {
          key = read_key();
          // The time limit at every poll: in sets 1 to 32 as T0LMT ends a run, in the challenge
          // as its minute (everyone together goes on to the end of the item in hand).
          if (!challenge) {
            T0LMT();
            stop = shared.EndStatus == kEndTimeUp;
          } else if (challenge_time_up()) {
            end_challenge(score, kChallengeEnd);
            time_up = true;
            stop = shared.EndStatus == kEndChallengeOver;
          }
          if (stop || !key.empty()) break;
        }
        if (stop) {
          ended = true;
          break;
        }
        key = upper_case(key);
        shared.TypedText = key;
        blank_cells(mark, 4, 1);
        print_text(key, kSemi);
        if (switch_hand(key)) {
          if (unit.new_order_on_switch) items = unit.items(sel);
          continue;
        }
        bright_colours();
        const Taken taken = backspace_or_esc(key);
        if (taken == Taken::kBackspace) continue;
        if (taken == Taken::kEsc) {
          ended = true;
          break;
        }
        if (key == expected) {
          run.click();
          break;
        }
        // A miss: counted, the finger named on the expected key, a left-half key framed.
        shared.RetryPrompt = 1;
        NG0(0, 0);
        const KeyHint& h = key_hint(key_expected);
        set_colour(h.finger_colour);
        print_at(h.column + 1, h.row, h.finger_initial());
        if (!challenge) print_at(16, 0, "「BS」なおし ");
        frame_left_key(key);
      }
      if (ended || failed) break;
      if (whole && i % 2 == 0) {
        // A kana finished: under its place in the item.
        blank_cells(i + 6, 4, 2);
        print_text(substring_chars(item.text, i / 2, 1), kSemi);
      }
    }
    if (ended) break;
    if (!failed && !whole) {
      // The item under its place on row 2 (a finger position from column 7).
      blank_cells(a + 3, 4, 2);
      print_text(item.text, kSemi);
    }
    ++q;
    if (challenge) {
      shared.MissCount = 0;
      shared.RunResult = "";
      ++score;
    }
    blank_cells(30, 0, 16);
    set_colour(7, 0);
  }
  set_colour(7, 0);
}

}  // namespace pk::typing

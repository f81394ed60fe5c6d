#include "units/typing/romaji_drill.h"

#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/typing/keyboard_picture.h"
#include "units/typing/romaji.h"
#include "units/typing/typing_run.h"

namespace pk::typing {

namespace {

// The key is shown on its cap for the questions numbered below a set's value.
const std::string kHintLimits = "1114201210142012101420121414201210142012101420121014201214142010";
constexpr int kChallengeHintLimit = 20;
constexpr int kChallengeCount = 200;
constexpr int kMissLimit = 2;  // the third miss gives a kana up
const RomajiRow kChallengeRow = {"", "", "「ホームポジションにかえって」",
                                 "QWERTYUIOPASDFGHJKLZXCVBNM"};

// The table entry of each question, position 1 first.
std::vector<int> order_list(const SetOrder& o) {
  std::vector<int> list(1);
  for (const char* d = o.sequence; *d; ++d) list.push_back(o.base + (*d - '0'));
  if (o.shuffled) shuffle_positions(list, static_cast<int>(list.size()) - 1);
  return list;
}

// The challenge's entries four times over, the first positions shuffled.
std::vector<int> challenge_list(const RomajiDrill& unit) {
  std::vector<int> list(1);
  for (int t = 0; t < 4; ++t)
    for (int e = unit.challenge_first; e <= unit.challenge_last; ++e) list.push_back(e);
  shuffle_positions(list, unit.challenge_swaps);
  return list;
}

void print_instruction(const RomajiRow& row, int q) {
  set_colour(q % 7 + 1);
  print_at(7, 12, row.instruction);
}

}  // namespace

SetOrder level_order(int base, int level) {
  static const char* const kSequences[4] = {"123451234512345", "11121314152122232425",
                                            "313233343541424344455152535455", "123451234512345"};
  return {base, kSequences[level - 1], level == 4};
}

void romaji_drill(const RomajiDrill& unit) {
  RunHolder run;
  KeyboardPicture kb(run);
  const int sel = shared.Selection;
  const bool challenge = sel == 33;
  const SetPlace place = set_place(sel);
  const RomajiRow& row = challenge ? kChallengeRow : unit.rows[place.row - 1];
  int hint_limit = table_cell(kHintLimits, sel);
  int score = 0;
  if (challenge) {
    hint_limit = kChallengeHintLimit;
    shared.RunTimeLimit = 60;
  }
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);
  const RomajiTable table = romaji_table(
      std::vector<const char*>(romaji_kana().begin(), romaji_kana().begin() + unit.entries));
  const std::vector<int> order = challenge ? challenge_list(unit) : order_list(unit.set_order(sel));
  const int listed = static_cast<int>(order.size()) - 1;
  const int count = challenge ? kChallengeCount : listed;
  shared.MissCount = 0;
  if (!challenge) {
    set_colour(4);
    print_at(6, 1, "=== " + std::string(row.title) + " ===");
  }
  kb.build(cap_labels(row.labelled));
  backspace_key_texts(7, 1);
  const bool words = !challenge && place.row >= unit.word_rows_from;

  bool ended = false;
  for (int q = 1; q <= count && !ended; ++q) {
    shared.AnswerColour = 5;
    if (challenge) {
      // The challenge's own check is its only time test; it also ends when its list runs out.
      if (challenge_time_up() || q > listed) {
        end_challenge(score, unit.time_up);
        break;
      }
    } else {
      T0LMT();
      if (shared.RunResult == kFailed || shared.EndStatus == kEndTimeUp) break;
    }
    const RomajiEntry& entry = table[order[q]];
    const int length = static_cast<int>(entry.romaji.size());
    bool given_up = false;
    int column = 0;
    for (int left = length; left > 0 && !ended && !given_up;) {
      // The typing step of one letter.
      if (challenge) show_challenge_line(score, 4);
      const int p = length - left + 1;
      if (words) {
        if (p == 1) {
          set_colour(5);
          blank_cells(0, 4, 40);
          blank_cells(8, 2, 30);
          print_text(entry.kana, kSemi);
        }
      } else if (q % 10 == 1 && p == 1) {
        fill_box(at(0, 66), step(608, 99), 0);
        if (!challenge) print_at(0, 2, spaces(40));
        set_colour(5);
        for (int k = 1; k <= 10 && q - 1 + k <= count && q - 1 + k <= listed; ++k)
          print_at(3 * k + 2, 2, table[order[q - 1 + k]].kana);
      }
      if (!challenge) NO0(place.r, place.level, q, count);
      kb.show();
      print_naosi();
      const std::string letter = entry.romaji.substr(p - 1, 1);
      column = words ? p + 7 : (q - 1) % 10 * 3 + p + 4;
      blank_cells(0, 3, 40);
      if (q < 6 && *row.home_key && left == 2) {
        // The first letter of a two-letter kana: the home key first; other keys are dropped.
        blank_cells(column, 3, 10);
        set_colour(6);
        print_text(row.home_key, kSemi);
        set_colour(7);
        print_text("←おして! ", kSemi);
        set_colour(14);
        print_at(10, 12, " (ホームポジション)");
        for (;;) {
          const std::string key = read_key();
          T0LMT();
          // A time-out here ends the run as Esc does.
          if (shared.EndStatus == kEndTimeUp || key_code(key) == kKeyEsc) {
            shared.EndStatus = kEscText;
            ended = true;
            break;
          }
          if (!key.empty() && upper_case(key) == row.home_key) break;
        }
        if (ended) break;
      }
      kb.find_key(letter);
      kb.show_key_hint(column);
      blank_cells(0, 12, 40);
      print_instruction(row, q);
      kb.draw_guide_hands();
      if (q < hint_limit) {
        kb.mark_key_to_press(letter);
        if (unit.instruction_over_hands) print_instruction(row, q);
      }

      // The key loop.
      for (;;) {
        if (shared.MissCount < 0) shared.MissCount = 0;
        if (shared.MissCount > kMissLimit) {
          X0LMT(letter);
          given_up = true;
          break;
        }
        const std::string key = answer_key(column, 4, Cell::kNarrow, upper_case);
        if (!challenge) blank_cells(16, 0, 12);  // "「BS」なおし " of the last miss
        const Taken taken = backspace_or_esc(key);
        if (taken == Taken::kBackspace) continue;
        if (taken == Taken::kEsc) {
          ended = true;
          break;
        }
        if (key == letter) {
          run.click();
          --left;
          break;
        }
        // A miss: counted, the finger named, the typed key framed.
        shared.RetryPrompt = 1;
        NG0(0, 0);
        const KeyFinger& k = kb.key();
        set_colour(k.finger_colour);
        if (unit.finger_at_every_miss) print_at(k.cell_column, k.cell_row, k.finger_initial());
        if (!challenge) print_at(16, 0, "「BS」なおし ");
        if (!unit.frame_only_picture_keys || layout_position(key) >= 0) kb.mark_wrong_key(key);
      }
    }
    if (ended) break;
    if (!given_up) {
      // The kana over its typed romaji: under its last letter, or from one column left of it.
      set_colour(shared.AnswerColour);
      blank_cells(length == 1 ? column : column - 1, 4, 2);
      print_text(entry.kana, kSemi);
    }
    if (challenge) {
      shared.MissCount = 0;
      shared.RunResult = "";
      if (!given_up) ++score;
    }
    blank_cells(30, 0, 16);
    set_colour(7, 0);
  }
  set_colour(7, 0);
}

}  // namespace pk::typing

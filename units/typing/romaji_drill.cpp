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

namespace {

// One run of a romaji unit: the questions of the set one after the other, each kana typed letter
// by letter.
class RomajiRun {
 public:
  explicit RomajiRun(const RomajiDrill& unit)
      : unit_(unit),
        kb_(run_),
        sel_(shared.Selection),
        challenge_(sel_ == 33),
        place_(set_place(sel_)),
        row_(challenge_ ? kChallengeRow : unit.rows[place_.row - 1]) {}

  void run();

 private:
  // What ended the key loop of one letter.
  enum class LetterEnd { kRight, kGivenUp, kEnded };

  void start();
  bool question_head();
  void ask_question();
  bool letter_step(int p, int left, const std::string& letter);
  void show_kana(int p) const;
  bool home_key_first() const;
  LetterEnd key_loop(const std::string& letter);
  void close_question();

  const RomajiDrill& unit_;
  RunHolder run_;
  KeyboardPicture kb_;
  const int sel_;
  const bool challenge_;
  const SetPlace place_;
  const RomajiRow& row_;
  int hint_limit_ = 0;
  int score_ = 0;
  RomajiTable table_;
  std::vector<int> order_;
  int listed_ = 0;
  int count_ = 0;
  bool words_ = false;
  bool ended_ = false;
  // The question in hand.
  int q_ = 1;
  const RomajiEntry* entry_ = nullptr;
  bool given_up_ = false;
  int column_ = 0;  // where the letter asked is typed, on row 4
};

void RomajiRun::run() {
  start();
  for (q_ = 1; q_ <= count_ && !ended_; ++q_) {
    if (!question_head()) break;
    ask_question();
    if (ended_) break;
    close_question();
  }
  set_colour(7, 0);
}

void RomajiRun::start() {
  hint_limit_ = table_cell(kHintLimits, sel_);
  if (challenge_) {
    hint_limit_ = kChallengeHintLimit;
    shared.RunTimeLimit = 60;
  }
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);
  table_ = romaji_table(
      std::vector<const char*>(romaji_kana().begin(), romaji_kana().begin() + unit_.entries));
  order_ = challenge_ ? challenge_list(unit_) : order_list(unit_.set_order(sel_));
  listed_ = static_cast<int>(order_.size()) - 1;
  count_ = challenge_ ? kChallengeCount : listed_;
  shared.MissCount = 0;
  if (!challenge_) {
    set_colour(4);
    print_at(6, 1, "=== " + std::string(row_.title) + " ===");
  }
  kb_.build(cap_labels(row_.labelled));
  backspace_key_texts(7, 1);
  words_ = !challenge_ && place_.row >= unit_.word_rows_from;
}

// The question's head: false when the run ends here.
bool RomajiRun::question_head() {
  shared.AnswerColour = 5;
  if (challenge_) {
    // The challenge's own check is its only time test; it also ends when its list runs out.
    if (challenge_time_up() || q_ > listed_) {
      end_challenge(score_, unit_.time_up);
      return false;
    }
  } else {
    if (run_ends_at_head()) return false;
  }
  return true;
}

void RomajiRun::ask_question() {
  entry_ = &table_[order_[q_]];
  const int length = static_cast<int>(entry_->romaji.size());
  given_up_ = false;
  column_ = 0;
  for (int left = length; left > 0 && !ended_ && !given_up_;) {
    const int p = length - left + 1;
    const std::string letter = entry_->romaji.substr(p - 1, 1);
    if (!letter_step(p, left, letter)) {
      ended_ = true;
      break;
    }
    switch (key_loop(letter)) {
      case LetterEnd::kRight:
        --left;
        break;
      case LetterEnd::kGivenUp:
        given_up_ = true;
        break;
      case LetterEnd::kEnded:
        ended_ = true;
        break;
    }
  }
}

// The typing step of letter p, `left` letters of the kana still to type: the kana, the header,
// the keyboard and the hints. False when the run ends at the home key.
bool RomajiRun::letter_step(int p, int left, const std::string& letter) {
  if (challenge_) show_challenge_line(score_, 4);
  show_kana(p);
  if (!challenge_) NO0(place_.r, place_.level, q_, count_);
  kb_.show();
  print_naosi();
  column_ = words_ ? p + 7 : (q_ - 1) % 10 * 3 + p + 4;
  blank_cells(0, 3, 40);
  if (q_ < 6 && *row_.home_key && left == 2 && !home_key_first()) return false;
  kb_.find_key(letter);
  kb_.show_key_hint(column_);
  blank_cells(0, 12, 40);
  print_instruction(row_, q_);
  kb_.draw_guide_hands();
  if (q_ < hint_limit_) {
    kb_.mark_key_to_press(letter);
    if (unit_.instruction_over_hands) print_instruction(row_, q_);
  }
  return true;
}

// The word alone (at its first letter), or the row of ten kana that begins with this question.
void RomajiRun::show_kana(int p) const {
  if (words_) {
    if (p == 1) {
      set_colour(5);
      blank_cells(0, 4, 40);
      blank_cells(8, 2, 30);
      print_text(entry_->kana, kSemi);
    }
  } else if (q_ % 10 == 1 && p == 1) {
    fill_box(at(0, 66), step(608, 99), 0);
    if (!challenge_) print_at(0, 2, spaces(40));
    set_colour(5);
    for (int k = 1; k <= 10 && q_ - 1 + k <= count_ && q_ - 1 + k <= listed_; ++k)
      print_at(3 * k + 2, 2, table_[order_[q_ - 1 + k]].kana);
  }
}

// The first letter of a two-letter kana: the home key first; other keys are dropped. False when
// the run ends there.
bool RomajiRun::home_key_first() const {
  blank_cells(column_, 3, 10);
  set_colour(6);
  print_text(row_.home_key, kSemi);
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
      return false;
    }
    if (!key.empty() && upper_case(key) == row_.home_key) return true;
  }
}

// The keys typed for one letter until it is right, given up or the run ends.
RomajiRun::LetterEnd RomajiRun::key_loop(const std::string& letter) {
  for (;;) {
    if (shared.MissCount < 0) shared.MissCount = 0;
    if (shared.MissCount > kMissLimit) {
      X0LMT(letter);
      return LetterEnd::kGivenUp;
    }
    const std::string key = answer_key(column_, 4, Cell::kNarrow, upper_case);
    if (!challenge_) blank_cells(16, 0, 12);  // "「BS」なおし " of the last miss
    const Taken taken = backspace_or_esc(key);
    if (taken == Taken::kBackspace) continue;
    if (taken == Taken::kEsc) return LetterEnd::kEnded;
    if (key == letter) {
      run_.click();
      return LetterEnd::kRight;
    }
    // A miss: counted, the finger named, the typed key framed.
    shared.RetryPrompt = 1;
    NG0(0, 0);
    const KeyFinger& k = kb_.key();
    set_colour(k.finger_colour);
    if (unit_.finger_at_every_miss) print_at(k.cell_column, k.cell_row, k.finger_initial());
    if (!challenge_) print_at(16, 0, "「BS」なおし ");
    if (!unit_.frame_only_picture_keys || layout_position(key) >= 0) kb_.mark_wrong_key(key);
  }
}

void RomajiRun::close_question() {
  if (!given_up_) {
    // The kana over its typed romaji: under its last letter, or from one column left of it.
    const int length = static_cast<int>(entry_->romaji.size());
    set_colour(shared.AnswerColour);
    blank_cells(length == 1 ? column_ : column_ - 1, 4, 2);
    print_text(entry_->kana, kSemi);
  }
  if (challenge_) {
    shared.MissCount = 0;
    shared.RunResult = "";
    if (!given_up_) ++score_;
  }
  blank_cells(30, 0, 16);
  set_colour(7, 0);
}

}  // namespace

void romaji_drill(const RomajiDrill& unit) { RomajiRun(unit).run(); }

}  // namespace pk::typing

// ABC52 "ＡＢＣ練習(2)", grade 5: single alphabet keys in random order on the drawn keyboard, one
// key a question.
//
// Rows: [1] the home row; [2] the upper row; [3] the lower row; [4] the index and middle
// fingers' columns; [5] the ring and little fingers' columns; [6] both index fingers' two columns;
// [7] and [8] all 26 letters. The first questions of a set show the key on its cap (those below
// the set's guidance value). Set 33 is the one-minute challenge over the 26 letters.
//
// Departures from the template:
// - keys are read one at a time with read_key in the unit's own loop (no answer field, no SEC0);
// - misses add up over the whole set (cleared once), each Backspace takes one back, and the third
//   miss not taken back gives the key up (the set fails; in the challenge the key scores nothing);
// - Up or Down as the first key of a run switches LetterCase and draws question 1 again;
// - a wrong key is framed on its cap before NG0 counts it (frames cyan, yellow, magenta, red);
// - the challenge tests its minute only with its own check before each key (no T0LMT there), so
//   the minute passing between the two cannot turn a finished challenge into a failure; after
//   its 200 keys it ends as at the minute, with the score kept.
#include <array>
#include <string>
#include <vector>

#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/typing/alphabet_keys.h"
#include "units/typing/keyboard_picture.h"
#include "units/typing/typing_run.h"

namespace pk {

namespace {

using namespace typing;

constexpr int kMissLimit = 2;  // the third miss gives a key up
constexpr int kChallengeKeys = 200;

// Questions per set, and the guidance value: the key is shown on its cap below it.
const std::string kCounts = "1616162416161624161616241624162416241624162416241620222426283032";
const std::string kGuidance = "1210 8161210 8161010 8161216101612161016121610161214141618201818";

const char* const kLetters = "QWERTYUIOPASDFGHJKLZXCVBNM";

// The keys a set's questions are drawn from.
std::string set_keys(int sel) {
  static const std::array<const char*, 24> kKeys = {
      "GFDSA",          "HJKL;",          "GFDSAHJKL;",     "GFDSAHJKL;",   "TFREWFQ",
      "YJUIOJP",        "TRFEWFQYJUIJOP", "TRFEWFQYJUIJOP", "BFVCXFZ",      "NJM,.J/",
      "BVFCXFZNJM,J./", "BVFCXFZNJM,J./", "RFVUJM",         "RFVUJM",       "EDCIK,",
      "EDCIK,",         "WSXOL.",         "WSXOL.",         "QAZP;/",       "QAZP;/",
      "RFVTGB",         "UJMYHN",         "RFVTGBUJMYHN",   "RFVTGBUJMYHN",
  };
  return sel <= 24 ? kKeys[sel - 1] : kLetters;
}

// The set's title on row 0 and the keys labelled on the caps.
struct SetText {
  const char* title;
  const char* labelled;
};
SetText set_text(int sel) {
  if (sel <= 4) return {"=ホームポジション=", "ASDFGHJKL;"};
  if (sel <= 8) return {"== 上のだん ==", "QWERTYUIOP"};
  if (sel <= 12) return {"== 下のだん ==", "ZXCVBNM,./"};
  if (sel <= 14) return {"=人さし指(たて)=", "RUFJVM"};
  if (sel <= 16) return {"== 中指(たて) ==", "EIDKC,"};
  if (sel <= 18) return {"== 薬指(たて) ==", "WOSLX."};
  if (sel <= 20) return {"== 小指(たて) ==", "QPA;Z/"};
  if (sel <= 24) return {"=人さし指(全部)=", "RTYUFGHJVBNM"};
  return {"== 練習(全部) ==", kLetters};
}

// The question list: key(i) is character (i MOD L) + 1 of the set's keys (so the keys repeat in
// turn, the second first), asked in a random order.
struct Questions {
  std::vector<std::string> key;  // key(1..N), as the table writes it
  std::vector<int> order;        // order(1..N)
  const std::string& asked(int q) const { return key[order[q]]; }
};
Questions make_questions(const std::string& keys, int n) {
  const int length = static_cast<int>(keys.size());
  Questions qs;
  qs.key.resize(n + 1);
  qs.order.resize(n + 1);
  for (int i = 1; i <= n; ++i) {
    qs.key[i] = keys.substr(i % length, 1);
    qs.order[i] = i;
  }
  shuffle_positions(qs.order, n);
  return qs;
}

// One run: the set's keys one question after the other.
class Abc52Run {
 public:
  Abc52Run() : kb_(run_), sel_(shared.Selection), challenge_(sel_ == 33) {}

  void run();

 private:
  // What ended the tries at one question's key.
  enum class KeyEnd { kDone, kEnded, kCaseSwitched };

  void start();
  bool question_head();
  void question_step();
  void key_line() const;
  KeyEnd tries();
  bool next_question();
  // The key of the question and its answer column on row 4.
  const std::string& expected() const { return qs_.asked(q_); }
  int column() const { return (q_ - 1) % 16 * 2 + 4; }

  RunHolder run_;
  KeyboardPicture kb_;
  const int sel_;
  const bool challenge_;
  int q_ = 1;
  int n_ = 0;
  int guidance_ = 0;
  int total_ = 0;  // the header's count: 0 in the challenge
  int score_ = 0;
  Questions qs_;
  SetText text_{};
  bool ended_ = false;
};

void Abc52Run::run() {
  start();
  while (!ended_) {
    if (!question_head()) break;
    question_step();
    const KeyEnd end = tries();
    if (end == KeyEnd::kEnded) ended_ = true;
    if (end != KeyEnd::kDone) continue;  // Esc, or question 1 again in the other case
    if (!next_question()) break;
  }
  set_colour(7, 0);
}

void Abc52Run::start() {
  shared.SessionMode = "";
  n_ = table_cell(kCounts, sel_);
  guidance_ = table_cell(kGuidance, sel_);
  total_ = n_;
  if (challenge_) {
    n_ = kChallengeKeys;
    guidance_ = 0;
    shared.RunTimeLimit = 60;
  }
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);
  settle_letter_case();
  qs_ = make_questions(set_keys(sel_), n_);
  text_ = set_text(sel_);
  shared.MissCount = 0;
}

// The question's head: false when the run ends here.
bool Abc52Run::question_head() {
  shared.AnswerColour = 5;
  if (challenge_) {
    if (challenge_time_up()) {
      end_challenge(score_, {.blank_first = true});
      return false;
    }
    shared.SessionMode = kSessionChallenge;
    set_colour(6);
    locate_cursor(4, 1);
    print_using("［あなたのきろくは### →    ］", shared.BestScore, kSemi);
    show_challenge_score(score_);
  } else {
    if (run_ends_at_head()) return false;
    shared.SessionMode = "";
  }
  return true;
}

// The question's screen: the title and the keyboard at question 1, the line of keys, the header,
// the hints.
void Abc52Run::question_step() {
  if (q_ == 1) {
    if (!challenge_) {
      set_colour(4);
      print_at(10, 0, text_.title);
    }
    kb_.build(labels_in_case(cap_labels(text_.labelled)));
  }
  if (q_ % 16 == 1) key_line();
  fill_box(at(0, 0), step(144, 33), 0);
  set_colour(5);
  print_at(1, 0,
           "[" + std::to_string(sel_) + "]" + std::to_string(q_) + "/" + std::to_string(total_));
  kb_.show();
  backspace_key_texts(7, 5);
  kb_.find_key(expected());
  kb_.show_key_hint(column());
  set_colour(q_ % 7 + 1);
  print_at(2, 12, "「ホームポジションに!」");
  if (q_ == 1) print_case_hint();
  kb_.draw_guide_hands();
  if (q_ < guidance_) kb_.mark_key_to_press(in_letter_case(expected()));
}

// Sixteen keys a line; the key of question q stands above its answer column.
void Abc52Run::key_line() const {
  fill_box(at(0, 66), step(608, 99), 0);
  const int first = 16 * (q_ / 16) + 1;
  std::string line;
  for (int i = first; i < first + 16 && i <= n_; ++i) line += qs_.asked(i);
  set_colour(5);
  print_at(4, 2, to_full_width(in_letter_case(line)));
  if (!challenge_) {
    set_colour(1);
    blank_cells(4, 1, 34);
    print_text(to_full_width(in_other_case(line)), kSemi);
  }
}

// The tries at the question's key until it is right or given up, the run ends or the letter case
// is switched.
Abc52Run::KeyEnd Abc52Run::tries() {
  const std::string& expected = this->expected();
  for (;;) {
    if (shared.MissCount < 0) shared.MissCount = 0;
    if (shared.MissCount > kMissLimit) {
      X0LMT(expected);
      --score_;
      return KeyEnd::kDone;
    }
    const std::string key = answer_key(column(), 4, Cell::kWide, in_letter_case);
    if (!challenge_) blank_cells(30, 0, 12);
    const Taken taken = backspace_or_esc(key);
    if (taken == Taken::kBackspace) continue;
    if (taken == Taken::kEsc) return KeyEnd::kEnded;
    if (q_ == 1 && switch_letter_case(key)) return KeyEnd::kCaseSwitched;
    if (upper_case(key) == upper_case(expected)) {
      run_.click();
      return KeyEnd::kDone;
    }
    alphabet_miss(kb_, key);
  }
}

// The next question; false when that was the set's last.
bool Abc52Run::next_question() {
  ++q_;
  if (challenge_) {
    shared.MissCount = 0;
    shared.RunResult = "";
    ++score_;
  }
  blank_cells(30, 0, 16);
  set_colour(7, 0);
  if (q_ > n_) {
    if (challenge_) end_challenge(score_, {.blank_first = true});
    return false;
  }
  return true;
}

}  // namespace

void ABC52T() {
  shared.UnitTitle = "    ＡＢＣ練習(2)";
  shared.MenuLines[1] = "[1] 中 の だ ん -------";
  shared.MenuLines[2] = "[2] 上 の だ ん -------";
  shared.MenuLines[3] = "[3] 下 の だ ん -------";
  shared.MenuLines[4] = "[4] 人さし指,中指 -----";
  shared.MenuLines[5] = "[5] 薬 指, 小 指 ------";
  shared.MenuLines[6] = "[6] 人さし指(二列) ----";
  shared.MenuLines[7] = "[7] 総 合 練 習 (1) ---";
  shared.MenuLines[8] = "[8] 総 合 練 習 (2) ---";
  shared.ChallengeMark = "33";
  shared.HelpKey = "ＡＢＣ練習(2)";
}

void ABC52M() { Abc52Run().run(); }

}  // namespace pk

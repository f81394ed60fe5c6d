// ABC51 "ＡＢＣ練習(1)", grade 5: touch typing of the alphabet keys on the drawn keyboard, three
// or four short strings of keys a set, one key at a time.
//
// Rows: [1] the home position; [2] to [5] each finger's column of keys (index, middle, ring,
// little); [6] the upper row; [7] the lower row; [8] the index finger's inner column. No
// challenge set. The first two strings of a set show the key on its cap; every key shows the hint
// line, the finger word and both hands.
//
// Departures from the template:
// - keys are read one at a time with read_key in the unit's own loop (no answer field, no SEC0);
// - the time limit is tested only before each string; misses count per string, each Backspace
//   takes one back, and the sixth miss not taken back gives the string up (the set fails);
// - Up or Down as the first key of a run switches LetterCase and starts string 1 again;
// - a wrong key is framed on its cap before NG0 counts it (frames cyan, yellow, magenta, red).
#include <sstream>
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

constexpr int kMissLimit = 5;  // the sixth miss on a string gives it up

// The key strings of each set, typed in the order given (set k is row k - 1).
const char* const kStrings[32] = {
    "FDSA FDSA FDSA",
    "JKL; JKL; JKL;",
    "FDSAJKL; FDSAJKL; FDSAJKL;",
    "FJDKSLA; FJDKSLA; FJDKSLA;",
    "FRFVF FRFVF FRFVF",
    "JUJMJ JUJMJ JUJMJ",
    "FRFVF JUJMJ FRFVF JUJMJ",
    "FRFJUJFVFJMJ FRFJUJFVFJMJ FRFJUJFVFJMJ",
    "DEDCD DEDCD DEDCD",
    "KIK,K KIK,K KIK,K",
    "DEDCD KIK,K DEDCD KIK,K",
    "DEDKIKDCDK,K DEDKIKDCDK,K DEDKIKDCDK,K",
    "SWSXS SWSXS SWSXS",
    "LOL.L LOL.L LOL.L",
    "SWSXS LOL.L SWSXS LOL.L",
    "SWSLOLSXSL.L SWSLOLSXSL.L SWSLOLSXSL.L",
    "AQAZA AQAZA AQAZA",
    ";P;/; ;P;/; ;P;/;",
    "AQAZA ;P;/; AQAZA ;P;/;",
    "AQA;P;AZA;/; AQA;P;AZA;/; AQA;P;AZA;/;",
    "FRFEFWFQF FRFEFWFQF FRFEFWFQF",
    "JUJIJOJPJ JUJIJOJPJ JUJIJOJPJ",
    "FRFEFWFQF JUJIJOJPJ FRFEFWFQF JUJIJOJPJ",
    "FRFJUJFEFJIJ FWFJOJFQFJPJ FRFJUJFEFJIJ FWFJOJFQFJPJ",
    "FVFCFXFZF FVFCFXFZF FVFCFXFZF",
    "JMJ,J.J/J JMJ,J.J/J JMJ,J.J/J",
    "FVFCFXFZF JMJ,J.J/J FVFCFXFZF JMJ,J.J/J",
    "FVFJMJFCFJ,J FXFJ.JFZFJ/J FVFJMJFCFJ,J FXFJ.JFZFJ/J",
    "FGFTFGFBF FGFTFGFBF FGFTFGFBF",
    "JHJYJHJNJ JHJYJHJNJ JHJYJHJNJ",
    "FGFTFGFBF JHJYJHJNJ FGFTFGFBF JHJYJHJNJ",
    "FGFTFGFBFRFVFG JHJYJNJHJUJMJ FGFTFGFBFRFVFG JHJYJNJHJUJMJ",
};

// Each menu row's title (shown between "==" on row 0) and the keys labelled on the caps.
struct RowText {
  const char* title;
  const char* labelled;
};
const RowText kRows[8] = {
    {"ホームポジション", "ASDFJKL;"}, {" 人さし指(たて) ", "RUFJVM"},
    {"　中指(たて)　", "EIDKC,"},     {"　薬指(たて)　", "WOSLX."},
    {"　小指(たて)　", "QPA;Z/"},     {"　上のだん　", "QWERUIOPFJ"},
    {"　下のだん　", "FJZXCVM,./"},   {"　人さし指　", "RTYUFGHJVBNM"},
};

std::vector<std::string> set_strings(int sel) {
  std::vector<std::string> strings;
  std::istringstream in(kStrings[sel - 1]);
  for (std::string s; in >> s;) strings.push_back(s);
  return strings;
}

// The screen of a string's first key: header, title, labels, both lines of the string.
void show_string(KeyboardPicture& kb, const SetPlace& place, int s, int n,
                 const std::string& string) {
  const int row = place.row;
  NO0(place.r, place.level, s, n);
  set_colour(4);
  print_at(9, 0, "==" + std::string(kRows[row - 1].title) + "==");
  kb.build(labels_in_case(cap_labels(kRows[row - 1].labelled)));
  fill_box(at(0, 66), step(608, 99), 0);
  set_colour(1);
  locate_cursor(4, 1);
  BOX0(30, 0);
  print_text(to_full_width(in_other_case(string)), kSemi);
  set_colour(5);
  locate_cursor(4, 2);
  BOX0(30, 0);
  print_text(to_full_width(in_letter_case(string)), kSemi);
}

// The hint on row 3 for key k: the arrow over the answer cell, "(" small letter, spoken name ")"
// after it, and the finger word after that or, from the ninth key on, left of the arrow.
void show_hint(const KeyFinger& key, int k) {
  set_colour(7);
  print_at(2 * k + 2, 3, "↓ ");
  set_colour(1);
  print_text("(" + std::string(key.small_letter) + key.spoken_name + ")", kSemi);
  set_colour(key.finger_colour);
  if (k > 8) locate_cursor(2 * k - text_length(key.finger_word), 3);
  print_text(key.finger_word, kSemi);
}

// One run: the set's strings one after the other, each typed key by key.
class Abc51Run {
 public:
  Abc51Run()
      : kb_(run_),
        place_(set_place(shared.Selection)),
        strings_(set_strings(shared.Selection)),
        n_(static_cast<int>(strings_.size())) {}

  void run();

 private:
  // What ended the tries at one key, or at the string.
  enum class KeyEnd { kRight, kGivenUp, kEnded, kCaseSwitched };

  void start();
  bool string_head();
  KeyEnd ask_string();
  void key_step(int k);
  KeyEnd tries(int k);
  void next_string();
  const std::string& string() const { return strings_[s_ - 1]; }
  std::string expected(int k) const { return string().substr(k - 1, 1); }

  RunHolder run_;
  KeyboardPicture kb_;
  const SetPlace place_;
  const std::vector<std::string> strings_;
  const int n_;
  int s_ = 1;
};

void Abc51Run::run() {
  start();
  while (s_ <= n_ && string_head()) {
    const KeyEnd end = ask_string();
    if (end == KeyEnd::kEnded) break;
    if (end == KeyEnd::kCaseSwitched) continue;  // string 1 again in the other case
    next_string();
  }
  set_colour(7, 0);
}

void Abc51Run::start() {
  shared.SessionMode = "";
  shared.RunStart = static_cast<float>(timer_seconds());
  settle_letter_case();
}

// A string's head, the time limit: false when the run ends here.
bool Abc51Run::string_head() {
  shared.AnswerColour = 5;
  if (run_ends_at_head()) return false;
  shared.MissCount = 0;
  return true;
}

// The string's keys until it is typed or given up (kRight and kGivenUp alike go on to the next
// string), the run ends or the letter case is switched.
Abc51Run::KeyEnd Abc51Run::ask_string() {
  const int length = static_cast<int>(string().size());
  for (int k = 1; k <= length; ++k) {
    key_step(k);
    const KeyEnd end = tries(k);
    if (end != KeyEnd::kRight) return end;
  }
  return KeyEnd::kRight;
}

// Key k's screen: the string at its first key, the keyboard, the hint, the hands.
void Abc51Run::key_step(int k) {
  if (k == 1) show_string(kb_, place_, s_, n_, string());
  kb_.show();
  backspace_key_texts(7, 5);
  blank_cells(30, 0, 40);
  blank_cells(0, 3, 40);
  kb_.find_key(expected(k));
  show_hint(kb_.key(), k);
  set_colour(k % 7 + 1);
  print_at(2, 12, "「ホームポジションに!」");
  if (k == 1 && s_ == 1) print_case_hint();
  kb_.draw_guide_hands();
  if (s_ <= 2) kb_.mark_key_to_press(in_letter_case(expected(k)));
}

// The tries at key k until it is right or given up, the run ends or the letter case is switched.
Abc51Run::KeyEnd Abc51Run::tries(int k) {
  const std::string expected = this->expected(k);
  const int column = 2 * k + 2;  // the answer cell on row 4
  for (;;) {
    if (shared.MissCount < 0) shared.MissCount = 0;
    if (shared.MissCount > kMissLimit) {
      X0LMT(expected);
      return KeyEnd::kGivenUp;
    }
    const std::string key = answer_key(column, 4, Cell::kWide, in_letter_case);
    const Taken taken = backspace_or_esc(key);
    if (taken == Taken::kBackspace) continue;
    if (taken == Taken::kEsc) return KeyEnd::kEnded;
    if (k == 1 && s_ == 1 && switch_letter_case(key)) return KeyEnd::kCaseSwitched;
    if (lower_case(key) == lower_case(expected)) {
      run_.click();
      return KeyEnd::kRight;
    }
    alphabet_miss(kb_, key);
  }
}

void Abc51Run::next_string() {
  ++s_;
  blank_cells(30, 0, 16);
  set_colour(7, 0);
}

}  // namespace

void ABC51T() {
  shared.UnitTitle = "    ＡＢＣ練習(1)";
  shared.MenuLines[1] = "[1] ホームポジション --";
  shared.MenuLines[2] = "[2] 人さし指「FRFVF」--";
  shared.MenuLines[3] = "[3] 中指「DEDCD」------";
  shared.MenuLines[4] = "[4] 薬指「SWSXS」------";
  shared.MenuLines[5] = "[5] 小指「AQAZA」------";
  shared.MenuLines[6] = "[6] 上段「REWQTUIOPY」-";
  shared.MenuLines[7] = "[7] 下段「VCXZBM,./N」-";
  shared.MenuLines[8] = "[8] 人さし指「FGFTFBF」";
  shared.ChallengeMark = "";
  shared.HelpKey = "ＡＢＣ練習(1)";
}

void ABC51M() { Abc51Run().run(); }

}  // namespace pk

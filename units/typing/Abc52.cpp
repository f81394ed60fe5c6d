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

void ABC52M() {
  RunHolder run;
  KeyboardPicture kb(run);
  const int sel = shared.Selection;
  const bool challenge = sel == 33;
  int q = 1;
  shared.SessionMode = "";
  int n = table_cell(kCounts, sel);
  int guidance = table_cell(kGuidance, sel);
  const int total = n;  // the header's count: 0 in the challenge
  int score = 0;
  if (challenge) {
    n = kChallengeKeys;
    guidance = 0;
    shared.RunTimeLimit = 60;
  }
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);
  settle_letter_case();
  const Questions qs = make_questions(set_keys(sel), n);
  const SetText text = set_text(sel);
  shared.MissCount = 0;

  bool ended = false;
  while (!ended) {
    shared.AnswerColour = 5;
    if (challenge) {
      if (challenge_time_up()) {
        end_challenge(score, {.blank_first = true});
        break;
      }
      shared.SessionMode = kSessionChallenge;
      set_colour(6);
      locate_cursor(4, 1);
      print_using("［あなたのきろくは### →    ］", shared.BestScore, kSemi);
      show_challenge_score(score);
    } else {
      T0LMT();
      if (shared.RunResult == kFailed || shared.EndStatus == kEndTimeUp) break;
      shared.SessionMode = "";
    }
    if (q == 1) {
      if (!challenge) {
        set_colour(4);
        print_at(10, 0, text.title);
      }
      kb.build(labels_in_case(cap_labels(text.labelled)));
    }
    if (q % 16 == 1) {
      // Sixteen keys a line; the key of question q stands above its answer column.
      fill_box(at(0, 66), step(608, 99), 0);
      const int first = 16 * (q / 16) + 1;
      std::string line;
      for (int i = first; i < first + 16 && i <= n; ++i) line += qs.asked(i);
      set_colour(5);
      print_at(4, 2, to_full_width(in_letter_case(line)));
      if (!challenge) {
        set_colour(1);
        blank_cells(4, 1, 34);
        print_text(to_full_width(in_other_case(line)), kSemi);
      }
    }
    fill_box(at(0, 0), step(144, 33), 0);
    set_colour(5);
    print_at(1, 0,
             "[" + std::to_string(sel) + "]" + std::to_string(q) + "/" + std::to_string(total));
    kb.show();
    backspace_key_texts(7, 5);
    const std::string& expected = qs.asked(q);
    const int column = (q - 1) % 16 * 2 + 4;
    kb.find_key(expected);
    kb.show_key_hint(column);
    set_colour(q % 7 + 1);
    print_at(2, 12, "「ホームポジションに!」");
    if (q == 1) print_case_hint();
    kb.draw_guide_hands();
    if (q < guidance) kb.mark_key_to_press(in_letter_case(expected));

    bool redraw = false;  // the letter case was switched: question 1 again
    for (;;) {
      if (shared.MissCount < 0) shared.MissCount = 0;
      if (shared.MissCount > kMissLimit) {
        X0LMT(expected);
        --score;
        break;
      }
      const std::string key = answer_key(column, 4, Cell::kWide, in_letter_case);
      if (!challenge) blank_cells(30, 0, 12);
      const Taken taken = backspace_or_esc(key);
      if (taken == Taken::kBackspace) continue;
      if (taken == Taken::kEsc) {
        ended = true;
        break;
      }
      if (q == 1 && switch_letter_case(key)) {
        redraw = true;
        break;
      }
      if (upper_case(key) == upper_case(expected)) {
        run.click();
        break;
      }
      alphabet_miss(kb, key);
    }
    if (ended || redraw) continue;
    // The next question.
    ++q;
    if (challenge) {
      shared.MissCount = 0;
      shared.RunResult = "";
      ++score;
    }
    blank_cells(30, 0, 16);
    set_colour(7, 0);
    if (q > n) {
      if (challenge) end_challenge(score, {.blank_first = true});
      break;
    }
  }
  set_colour(7, 0);
}

}  // namespace pk

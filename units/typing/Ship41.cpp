// SHIP41 "かた手かな(練習)": the one-handed kana run of SHIP31 (one_hand_drill.h) on whole words:
// single kana, words of two, three and four kana, and short sentences typed phrase by phrase. An
// item's keys are made from its kana with the hand's table, two keys a kana.
//
// Rows: [1] single kana (あ to の, は to っ, all 80); [2] two-kana words; [3] three-kana words;
// [4], [5] four-kana words; [6] to [8] a sentence a set: the three lines of the いろは poem, then
// nine lines of our own about a school's days. Words are asked in a random order, different
// words in a set; a sentence's phrases in their order. Set 33 is the one-minute challenge on the
// three-kana words.
//
// Departures from SHIP31: no title line; the item stands alone at (8, 2) and each finished kana
// under it; the level-4 sets of rows 2 to 8 show the finger name without the key name; a hand
// switch draws the order of a random set again; the challenge shows no finger initial or kana on
// the caps and ends as at the minute when its 75 words are typed.
#include <string>
#include <vector>

#include "drill_common/pkw.h"
#include "state/shared_state.h"
#include "units/typing/one_hand_drill.h"
#include "units/typing/word_lists.h"

namespace pk {

namespace {

using namespace typing;

// The words of a block in a random order; the set asks the first n of them.
std::vector<HandItem> random_words(const std::vector<std::string>& block, int n) {
  const int m = static_cast<int>(block.size());
  std::vector<int> order(m + 1);
  for (int i = 1; i <= m; ++i) order[i] = i;
  shuffle_positions(order, m);
  std::vector<HandItem> items(1);
  for (int p = 1; p <= n && p <= m; ++p) items.push_back(kana_item(block[order[p] - 1]));
  return items;
}

std::vector<std::string> words(const std::vector<const char*>& list) {
  return std::vector<std::string>(list.begin(), list.end());
}

// Single kana: block A is entries 0 to 44 of the kana table, block B entries 45 to 79.
std::vector<std::string> single_kana(int first, int last) {
  std::vector<std::string> block;
  for (int e = first; e <= last; ++e) block.push_back(kana_key_table(Hand::kLeft)[e].text);
  return block;
}

std::vector<HandItem> set_items(int sel) {
  if (sel == 33)
    return random_words(words(kPracticeThreeKana), static_cast<int>(kPracticeThreeKana.size()));
  if (sel > 20) {
    std::vector<HandItem> items(1);
    for (const char* phrase : kPracticeSentences[sel - 21]) items.push_back(kana_item(phrase));
    return items;
  }
  static const int kCounts[20] = {10, 14, 18, 20, 6, 8, 10, 12, 4, 6, 7, 8, 3, 4, 5, 6, 4, 5, 6, 7};
  const int n = kCounts[sel - 1];
  if (sel == 1) return random_words(single_kana(0, 44), n);
  if (sel == 2) return random_words(single_kana(45, 79), n);
  if (sel <= 4) return random_words(single_kana(0, 79), n);
  if (sel <= 8) return random_words(words(kPracticeTwoKana), n);
  if (sel <= 12) return random_words(words(kPracticeThreeKana), n);
  return random_words(words(kPracticeFourKana), n);
}

const char* const kHint = "「ホームポジションにかえって」";
const OneHandRow kRows[8] = {
    {nullptr, kHint}, {nullptr, kHint}, {nullptr, kHint}, {nullptr, kHint},
    {nullptr, kHint}, {nullptr, kHint}, {nullptr, kHint}, {nullptr, kHint},
};

const OneHandDrill kUnit = {
    .rows = kRows,
    .items = set_items,
    .line = ItemLine::kWholeItem,
    .finger_position_row = false,
    .finger_mark_in_challenge = false,
    .key_name_blank_at_level_4 = true,
    .new_order_on_switch = true,
    .clear_width = 592,
};

}  // namespace

void SHIP41T() {
  shared.UnitTitle = "  かた手かな(練習)";
  shared.MenuLines[1] = "[1] 一文字練習 --------";
  shared.MenuLines[2] = "[2] 二文字練習 --------";
  shared.MenuLines[3] = "[3] 三文字練習 --------";
  shared.MenuLines[4] = "[4] 四文字練習(1) -----";
  shared.MenuLines[5] = "[5] 四文字練習(2) -----";
  shared.MenuLines[6] = "[6] 短文練習(1) -------";
  shared.MenuLines[7] = "[7] 短文練習(2) -------";
  shared.MenuLines[8] = "[8] 短文練習(3) -------";
  shared.ChallengeMark = "33";
  shared.HelpKey = "かた手かな(2)";
}

void SHIP41M() { one_hand_drill(kUnit); }

}  // namespace pk

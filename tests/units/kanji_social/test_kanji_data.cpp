// The kanji units' own question rows, checked in the build so that no pupil meets a faulty row:
// their form (items per row, end rows, field widths), and their facts against the school kanji
// lists and a dictionary (KANJIDIC2 for grades, stroke counts, radicals, SKIP codes and kanji
// readings, EDICT for word readings; both Debian packages, installed by tools/setup.sh --tests).
// The rows are read from the very tables the units run from (units/kanji_social/kanji_rows.h).
//
// A word with context in parentheses is first judged as the whole word a pupil knows, context and
// all: when EDICT has it, the answer is what its reading leaves for the part outside ("(巻き)尺"
// is まきじゃく, so じゃく); context in kana may stand for kanji EDICT writes ("(こん)虫" is
// 昆虫). Otherwise a reading is judged by the strictest judge that knows the
// word: EDICT when it has the word as written, else a joining of EDICT words, the word's own kana
// and the KANJIDIC readings of the kanji EDICT has no word for (with the voicing and small っ of
// joined words), else the same joining with any reading of every kanji. A right answer must pass
// its judge and a wrong one must not. The rows with context that EDICT lacks as a whole word are
// judged without it and listed in the output, for a person to read; where their context is a word
// the kanji joins ("(工作)箱"), a wrong answer the right one voiced (or unvoiced) is refused. A
// kanji asked alone takes no wrong answer that is one of its KANJIDIC readings. A radical's name
// must fit where the radical stands, by the kanji's SKIP code (a へん on the left, a かんむり on
// top ...), and no wrong answer may name the same radical. What no dictionary can judge is in
// kReviewed, each entry with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "drill_common/pkw.h"
#include "platform/errors.h"
#include "platform/input_box.h"
#include "platform/numbers.h"
#include "platform/tables.h"
#include "platform/text.h"
#include "tests/units/kanji_social/kanji_dictionaries.h"
#include "units/kanji_social/kanji_engine.h"
#include "units/kanji_social/kanji_rows.h"

namespace pk {
namespace {

using kanji::Kind;
using namespace kanji_check;

struct GradeData {
  int grade;
  int typed_rows;
  bool radical_row;  // menu row 5 asks radical names
  int blocks_from;   // sets from this one have five blocks each (0: none)
};
const std::vector<GradeData> kGrades = {
    {1, 2, false, 0}, {2, 3, false, 0}, {3, 2, false, 0},
    {4, 2, true, 0},  {5, 2, true, 0},  {6, 2, true, 21},
};

// Kanji the units show or write earlier than KANJIDIC's grades have them: KANJIDIC follows the
// list of 2020, which moved some kanji to later grades; the units follow the list before it, and
// show a few kanji that no grade teaches.
// clang-format off
const std::map<char32_t, int> kUnitGrades = {
    // shown in the units' own words, stroke counts and typed answers
    {U'紀', 3}, {U'粉', 4}, {U'胃', 4}, {U'腸', 4}, {U'得', 4}, {U'告', 4}, {U'毒', 4}, {U'停', 4},
    {U'堂', 4}, {U'型', 4}, {U'救', 4}, {U'脈', 4}, {U'歴', 4}, {U'史', 4}, {U'退', 4}, {U'貯', 4},
    {U'骨', 4}, {U'殺', 4}, {U'賞', 4}, {U'張', 4}, {U'敵', 5}, {U'俵', 5}, {U'承', 5}, {U'預', 5},
    {U'恩', 5}, {U'券', 5}, {U'善', 5}, {U'帝', 6}, {U'堤', 6}, {U'胴', 6}, {U'齢', 6},
    // grades 4 and 5 of that list, behind the units' words はくし, かこむ, いんしょう, こうくう,
    // よろこび and したうち
    {U'士', 4}, {U'囲', 4}, {U'象', 4}, {U'航', 4}, {U'喜', 4}, {U'舌', 5},
};
// clang-format on

// Where a radical stands in a kanji, as its name tells it.
enum class Place {
  Left,       // へん
  Right,      // つくり
  Top,        // かんむり, かしら
  Bottom,     // あし
  Around,     // たれ, にょう, かまえ
  BothSides,  // the かまえ 行, a half on each side
  Own,        // the radical's own name: wherever it stands but on the left, where it is a へん
  Anywhere,
};

// The names of radicals the units use, by classical radical number, with the strokes of the form
// each names. A name's ending tells its place (place_by_ending); `told` gives it where the name
// has no such ending or its ending misleads (にんにょう stands below, ぼくにょう on the right).
struct RadicalName {
  int radical;
  const char* name;
  int strokes;
  std::optional<Place> told = std::nullopt;
};
// clang-format off
const std::vector<RadicalName> kRadicalNames = {
    {8, "なべぶた", 2, Place::Top},
    {9, "にんべん", 2}, {9, "ひと", 2}, {9, "ひとやね", 2, Place::Top},
    {10, "ひとあし", 2}, {10, "にんにょう", 2, Place::Bottom},
    {14, "わかんむり", 2},
    {15, "にすい", 2, Place::Left},
    {18, "かたな", 2}, {18, "りっとう", 2, Place::Right},
    {19, "ちから", 2},
    {24, "じゅう", 2},
    {27, "がんだれ", 2},
    {30, "くち", 3}, {30, "くちへん", 3},
    {31, "くにがまえ", 3},
    {32, "つち", 3}, {32, "つちへん", 3},
    {34, "ふゆがしら", 3},
    {40, "うかんむり", 3},
    {41, "すん", 3},
    {42, "しょう", 3},
    {44, "しかばね", 3, Place::Around},
    {50, "はば", 3}, {50, "はばへん", 3}, {50, "きんべん", 3}, {50, "きん", 3},
    {53, "まだれ", 3},
    {54, "えんにょう", 3},
    {60, "ぎょうにんべん", 3},
    {61, "こころ", 4}, {61, "りっしんべん", 3}, {61, "したごころ", 4, Place::Bottom},
    {62, "ほこづくり", 4},
    {64, "て", 4}, {64, "てへん", 3},
    {66, "のぶん", 4, Place::Right}, {66, "ぼくにょう", 4, Place::Right}, {66, "ぼくづくり", 4},
    {69, "おのづくり", 4},
    {72, "ひ", 4}, {72, "ひへん", 4}, {72, "にちへん", 4},
    {74, "つき", 4}, {74, "つきへん", 4},
    {75, "き", 4}, {75, "きへん", 4},
    {81, "くらべる", 4}, {81, "ならびひ", 4},
    {85, "みず", 4}, {85, "さんずい", 3, Place::Left}, {85, "したみず", 5, Place::Bottom},
    {86, "ひ", 4}, {86, "ひへん", 4}, {86, "れんが", 4, Place::Bottom},
    {86, "れっか", 4, Place::Bottom},
    {91, "かたへん", 4},
    {93, "うし", 4}, {93, "うしへん", 4},
    {94, "いぬ", 4}, {94, "けものへん", 3},
    {104, "やまいだれ", 5},
    {105, "はつがしら", 5},
    {108, "さら", 5},
    {109, "め", 5}, {109, "めへん", 5},
    {112, "いし", 5}, {112, "いしへん", 5},
    {113, "しめす", 5}, {113, "しめすへん", 4}, {113, "ねへん", 4},
    {115, "のぎ", 5}, {115, "のぎへん", 5},
    {116, "あなかんむり", 5},
    {118, "たけ", 6}, {118, "たけかんむり", 6},
    {120, "いと", 6}, {120, "いとへん", 6},
    {122, "あみがしら", 5}, {122, "よこめ", 5, Place::Top},
    {123, "ひつじ", 6},
    {125, "おいかんむり", 4}, {125, "おいがしら", 4},
    {130, "にく", 6}, {130, "にくづき", 4, Place::Anywhere},
    {134, "うす", 6},
    {140, "くさかんむり", 3},
    // SKIP cuts 行 into the left half 彳 and the right half with what it holds.
    {144, "ぎょうがまえ", 3, Place::BothSides}, {144, "ゆきがまえ", 3, Place::BothSides},
    {145, "ころも", 6}, {145, "ころもへん", 5},
    {147, "みる", 7},
    {148, "つの", 7}, {148, "つのへん", 7},
    {149, "ごんべん", 7}, {149, "ことば", 7},
    {151, "まめ", 7},
    {154, "かい", 7}, {154, "かいへん", 7}, {154, "こがい", 7},
    {156, "そうにょう", 7},
    {162, "しんにょう", 3}, {162, "しんにゅう", 3},
    {163, "おおざと", 3, Place::Right},
    {167, "かね", 8}, {167, "かねへん", 8},
    {169, "もんがまえ", 8}, {169, "かどがまえ", 8},
    {170, "こざとへん", 3},
    {175, "あらず", 8},
    {181, "おおがい", 9, Place::Right},
};
// clang-format on

// Names and endings compared as UTF-8, where no character's bytes end another's.
Place place_by_ending(const char* cp932) {
  const std::string name = cp932_to_utf8(cp932);
  const auto any = [&](std::initializer_list<const char*> ends) {
    for (const char* end : ends) {
      const std::string e = cp932_to_utf8(end);
      if (name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0)
        return true;
    }
    return false;
  };
  if (any({"へん", "べん"})) return Place::Left;
  if (any({"つくり", "づくり"})) return Place::Right;
  if (any({"かんむり", "かしら", "がしら"})) return Place::Top;
  if (any({"あし"})) return Place::Bottom;
  if (any({"たれ", "だれ", "にょう", "にゅう", "かまえ", "がまえ"})) return Place::Around;
  return Place::Own;
}

Place place_of(const RadicalName& n) { return n.told ? *n.told : place_by_ending(n.name); }

const char* place_text(Place p) {
  switch (p) {
    case Place::Left:
      return "on the left";
    case Place::Right:
      return "on the right";
    case Place::Top:
      return "on top";
    case Place::Bottom:
      return "at the bottom";
    case Place::Around:
      return "around the rest";
    case Place::BothSides:
      return "on both sides";
    case Place::Own:
      return "anywhere but on the left";
    case Place::Anywhere:
      return "anywhere";
  }
  return "";
}

// The radical stands on the left: its left form is the kanji's left part, and its other forms
// are not the right part (as in 状, where 丬 has the strokes of 犭 and 犬 stands on the right).
bool stands_left(int radical, const Skip& k) {
  if (k.pattern != 1) return false;
  bool left = false, right = false;
  for (const RadicalName& n : kRadicalNames) {
    if (n.radical != radical) continue;
    if (place_of(n) == Place::Left) left = left || n.strokes == k.first;
    if (place_of(n) == Place::Own || place_of(n) == Place::Right)
      right = right || n.strokes == k.second;
  }
  return left && !right;
}

// Whether the name fits where the kanji's SKIP code puts its radical. A form may be the whole of
// its part (a へん, a かまえ) or a piece of it (the つくり 阝 of 郷, the かんむり ⺍ of 営).
bool fits(const RadicalName& n, const Skip& k) {
  switch (place_of(n)) {
    case Place::Left:
    case Place::BothSides:
      return k.pattern == 1 && k.first == n.strokes;
    case Place::Right:
      return k.pattern == 1 && k.second >= n.strokes;
    case Place::Top:
      // 耂 hangs down the left of what it covers: SKIP counts 老 as enclosed.
      return (k.pattern == 2 && k.first >= n.strokes) || (k.pattern == 3 && k.first == n.strokes);
    case Place::Bottom:
      return k.pattern == 2 && k.second >= n.strokes;
    case Place::Around:
      return k.pattern == 3 && k.first == n.strokes;
    case Place::Own:
      return !stands_left(n.radical, k);
    case Place::Anywhere:
      return true;
  }
  return false;
}

const RadicalName* radical_name(int radical, const std::string& cp932) {
  for (const RadicalName& n : kRadicalNames)
    if (n.radical == radical && cp932 == n.name) return &n;
  return nullptr;
}

std::string skip_text(const Skip& k) {
  return std::to_string(k.pattern) + "-" + std::to_string(k.first) + "-" + std::to_string(k.second);
}

// Rows the dictionaries cannot judge: the grade, the word shown, the answer excused and why.
struct Reviewed {
  int grade;
  const char* word;
  const char* answer;
  const char* reason;
};
const std::vector<Reviewed> kReviewed = {
    {1, "おしろい花", "おしろいはな", "the voicing of a joined word: は and ば both join"},
    {2, "いもうとにあう", "妹に合う", "会う and 合う are both あう; the meaning decides"},
    {3, "流れが(はやい)", "早い", "速い and 早い are both はやい; the context decides"},
    {3, "戸をあける", "空ける", "開ける and 空ける are both あける; the context decides"},
    {3, "(おも)な人物", "重", "主 and 重 are both おも; the context decides"},
    {3, "(おも)な人物", "面", "主 and 面 are both おも; the context decides"},
    {4, "(二十一)せいき", "生気", "世紀 and 生気 are both せいき; the context decides"},
    {4, "(二十一)せいき", "正規", "世紀 and 正規 are both せいき; the context decides"},
    {5, "営", "つかんむり", "school dictionaries give 営 the radical つかんむり, KANJIDIC 口"},
    {5, "券", "りっとう", "りっとう names only the form 刀 takes on the right; in 券 it is かたな"},
    {6, "(勇気を)ふるう", "振るう", "奮う and 振るう are both ふるう; the context decides"},
};

// One question row as the units hold it (cp932 items), and where it stands.
struct Row {
  int grade = 0, set = 0, block = 0;
  Kind kind = Kind::Choice;
  bool radical = false;
  std::vector<std::string> items;
};

std::string where(const Row& r) {
  std::string s = "grade " + std::to_string(r.grade) + " set " + std::to_string(r.set);
  if (r.block) s += " block " + std::to_string(r.block);
  return s + " \"" + cp932_to_utf8(r.items.at(0)) + "\"";
}

bool blank_at_an_end(const std::string& t) {
  const U32 u = to_u32(cp932_to_utf8(t));
  const auto blank = [](char32_t c) { return c == U' ' || c == U'　'; };
  return u.empty() || blank(u.front()) || blank(u.back());
}

// Reads every block of every grade; what is not well formed goes into `faults`.
std::vector<Row> read_rows(std::vector<std::string>& faults) {
  std::vector<Row> rows;
  for (const GradeData& g : kGrades) {
    for (int set = 1; set <= 32; ++set) {
      const int menu_row = (set - 1) / 4 + 1, level = (set - 1) % 4 + 1;
      const Kind kind = kanji::kind_of(menu_row, g.typed_rows);
      const int per_row = kanji::items_per_row(kind);
      const int blocks = g.blocks_from && set >= g.blocks_from ? 5 : 1;
      for (int b = 1; b <= blocks; ++b) {
        const std::string at = "grade " + std::to_string(g.grade) + " set " + std::to_string(set) +
                               (blocks > 1 ? " block " + std::to_string(b) : "");
        std::vector<std::string> items;
        try {
          kanji::blocks_of_grade(g.grade).set_read_position(kanji::block_row(set, b));
          while (items.size() <= static_cast<size_t>(11 * per_row)) {
            items.push_back(kanji::blocks_of_grade(g.grade).read_field());
            if (items.back() == "**") break;
          }
        } catch (const PkError& e) {
          faults.push_back(at + ": the table cannot be read there (" + e.what() + ")");
          continue;
        }
        if (items.back() != "**") {
          faults.push_back(at + ": no end row after ten rows");
          continue;
        }
        items.pop_back();
        const size_t extra = items.size() % per_row;
        const int complete = static_cast<int>(items.size() / per_row);
        int asked = complete;
        if (extra == 1) {
          asked = static_cast<int>(to_number(items.back()));
          if (kind != Kind::Choice) faults.push_back(at + ": only a choice block asks n rows");
        } else if (extra != 0) {
          faults.push_back(at + ": a row of " + std::to_string(extra) + " items");
          continue;
        }
        const int least = kind == Kind::Choice ? 3
                          : kind == Kind::Strokes
                              ? table_cell(kanji::kStrokeCounts, level)
                              : table_cell(g.grade == 2 ? " 3 4 4 5" : " 3 4 5 6", level);
        if (complete > 10) faults.push_back(at + ": more than ten rows");
        if (asked < least || asked > complete)
          faults.push_back(at + ": asks " + std::to_string(asked) + " of " +
                           std::to_string(complete) + " rows");
        for (int k = 0; k < complete; ++k) {
          Row r;
          r.grade = g.grade;
          r.set = set;
          r.block = blocks > 1 ? b : 0;
          r.kind = kind;
          r.radical = g.radical_row && menu_row == 5;
          r.items.assign(items.begin() + k * per_row, items.begin() + (k + 1) * per_row);
          rows.push_back(std::move(r));
        }
      }
    }
  }
  return rows;
}

// The form of one row: widths, blanks, right against wrong, kana of typed readings.
void check_form(const Row& r, std::vector<std::string>& faults) {
  const auto fault = [&](const std::string& what) { faults.push_back(where(r) + ": " + what); };
  for (size_t i = 1; i < r.items.size(); ++i)
    if (blank_at_an_end(r.items[i]))
      fault("a blank at an end of \"" + cp932_to_utf8(r.items[i]) + "\"");
  switch (r.kind) {
    case Kind::Choice:
      for (size_t i = 1; i < 4; ++i)
        if (text_length(r.items[i]) > 24) fault(cp932_to_utf8(r.items[i]) + " is over 24 bytes");
      if (r.items[1] == r.items[2] || r.items[1] == r.items[3])
        fault("the right answer stands as a wrong one");
      break;
    case Kind::Strokes:
      if (to_u32(cp932_to_utf8(r.items[0])).size() != 1) fault("not one kanji");
      if (r.items[1].find_first_not_of("0123456789") != std::string::npos)
        fault("the stroke count is not a number");
      break;
    case Kind::Typed: {
      if (text_length(r.items[0]) > kInputBoxLimit || text_length(r.items[1]) > kInputBoxLimit)
        fault("over the input box's 64 bytes");
      const U32 answer = to_u32(cp932_to_utf8(r.items[1]));
      if (r.grade == 2 && r.set > 28 ? !has_kanji(answer) : !all_hiragana(answer))
        fault("the typed answer is not " +
              std::string(r.grade == 2 && r.set > 28 ? "a kanji writing" : "in hiragana"));
      break;
    }
  }
}

TEST(KanjiData, RowsAreWellFormed) {
  std::vector<std::string> faults;
  for (const Row& r : read_rows(faults)) check_form(r, faults);
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

// A word shown, cut into what the answer covers (the text outside the parentheses) and its
// context; context in kana alone goes with the word into the dictionaries, other context is left.
struct Word {
  U32 outside, before, after;
  bool whole = true;                  // no context in kanji was left out
  std::vector<U32> segments;          // every piece, outside or in parentheses
  U32 context_before, context_after;  // all the context, kana or kanji, on either side
  bool has_context() const { return !context_before.empty() || !context_after.empty(); }
};

bool kana_only(const U32& s) {
  for (char32_t c : s)
    if (!(is_hiragana(c) || (c >= 0x30A1 && c <= 0x30FA) || c == U'ー')) return false;
  return true;
}

Word word_of(const std::string& cp932) {
  Word w;
  U32 piece;
  bool inside = false;
  const auto close = [&] {
    if (piece.empty()) return;
    w.segments.push_back(piece);
    if (inside) (w.outside.empty() ? w.context_before : w.context_after) += piece;
    if (!inside) {
      w.outside += piece;
    } else if (kana_only(piece)) {
      (w.outside.empty() ? w.before : w.after) += piece;
    } else {
      w.whole = false;
    }
    piece.clear();
  };
  for (char32_t c : to_u32(cp932_to_utf8(cp932))) {
    if (c == U'(' || c == U')') {
      close();
      inside = c == U'(';
    } else if (c != U' ') {
      piece += c;
    }
  }
  close();
  return w;
}

// Readings as a pupil would read them out: "まきじゃく, まきしゃく".
std::string listed(const std::vector<U32>& readings) {
  std::string out;
  for (const U32& rd : readings) out += (out.empty() ? "" : ", ") + to_utf8(rd);
  return out;
}

// What a choice row asks for: the reading of a word in kanji, or the writing of one in hiragana.
enum class Asks { Reading, Writing };

const char* judge_name(Judge j) {
  return j == Judge::Word     ? "EDICT's word"
         : j == Judge::Joined ? "the joining"
                              : "the loose joining";
}

class DictionaryCheck {
 public:
  DictionaryCheck(const Dictionaries& d, std::vector<std::string>& faults)
      : d_(d), faults_(faults), used_(kReviewed.size(), false) {}

  void check(const Row& r);
  // Reviewed entries that no row needed.
  std::vector<std::string> unused() const;
  // The rows with context that EDICT lacks as a whole word, judged without it: a person reads
  // them once.
  const std::vector<std::string>& judged_alone() const { return judged_alone_; }

 private:
  bool reviewed(const Row& r, const std::string& answer);
  void fault(const Row& r, const std::string& what) { faults_.push_back(where(r) + ": " + what); }
  int grade_of(char32_t c) const;
  void check_grades(const Row& r, const U32& text, const char* what);
  bool check_in_context(const Row& r, const Word& w, const U32& part,
                        const std::vector<std::string>& wrongs, Asks asks);
  void check_reading(const Row& r, const std::vector<std::string>& wrongs);
  void check_writing(const Row& r, const std::vector<std::string>& wrongs);
  void check_radical(const Row& r);
  void check_voicing(const Row& r, const Word& w, const std::vector<std::string>& wrongs);
  void check_kanji_alone(const Row& r, const Word& w, const std::vector<std::string>& wrongs);

  const Dictionaries& d_;
  std::vector<std::string>& faults_;
  std::vector<bool> used_;
  std::vector<std::string> judged_alone_;
};

bool DictionaryCheck::reviewed(const Row& r, const std::string& answer) {
  for (size_t i = 0; i < kReviewed.size(); ++i) {
    const Reviewed& v = kReviewed[i];
    if (v.grade == r.grade && r.items[0] == v.word && answer == v.answer) {
      used_[i] = true;
      return true;
    }
  }
  return false;
}

std::vector<std::string> DictionaryCheck::unused() const {
  std::vector<std::string> out;
  for (size_t i = 0; i < kReviewed.size(); ++i)
    if (!used_[i])
      out.push_back("reviewed entry no row needs: grade " + std::to_string(kReviewed[i].grade) +
                    " \"" + cp932_to_utf8(kReviewed[i].word) + "\" " +
                    cp932_to_utf8(kReviewed[i].answer));
  return out;
}

int DictionaryCheck::grade_of(char32_t c) const {
  const auto it = kUnitGrades.find(c);
  if (it != kUnitGrades.end()) return it->second;
  const KanjiEntry* e = d_.kanji(c);
  return e ? e->grade : 0;
}

void DictionaryCheck::check_grades(const Row& r, const U32& text, const char* what) {
  for (char32_t c : text) {
    if (!is_kanji(c) || c == U'々') continue;
    const int g = grade_of(c);
    if (g < 1 || g > r.grade)
      fault(r, std::string(what) + " " + utf8_of(c) + " is taught in grade " + std::to_string(g) +
                   " (0: not at school)");
  }
}

// The word as a pupil knows it, context and all, when EDICT has it: `answer` must be what its
// reading leaves for the part outside the parentheses ("(巻き)尺" is まきじゃく, so 尺 reads
// じゃく), and no wrong answer may be. `part` is what stands outside there: the word's own part for
// a reading, a writing for a writing, whose reading is then `answer`. False when EDICT has no such
// word and the other judges must do.
bool DictionaryCheck::check_in_context(const Row& r, const Word& w, const U32& part,
                                       const std::vector<std::string>& wrongs, Asks asks) {
  if (!w.has_context()) return false;
  const U32 word = w.context_before + part + w.context_after;
  if (!d_.has_word(word)) return false;
  const size_t from = w.context_before.size();
  const std::string right = cp932_to_utf8(r.items[1]);
  const std::string in = " in " + to_utf8(word) + " (EDICT: " + listed(d_.readings_of(word)) + ")";
  if (asks == Asks::Writing) {
    if (!d_.reads_inside(word, from, from + part.size(), w.outside) && !reviewed(r, r.items[1]))
      fault(r, "the right writing " + right + " does not read " + to_utf8(w.outside) + in);
    for (const std::string& wrong : wrongs) {
      const U32 other = word_of(wrong).outside;
      const U32 word2 = w.context_before + other + w.context_after;
      if (d_.has_word(word2) && d_.reads_inside(word2, from, from + other.size(), w.outside) &&
          !reviewed(r, wrong))
        fault(r, "the wrong writing " + cp932_to_utf8(wrong) + " is a word too: " + to_utf8(word2) +
                     " reads " + to_utf8(w.before + w.outside + w.after));
    }
    return true;
  }
  if (!d_.reads_inside(word, from, from + part.size(), to_u32(right)) && !reviewed(r, r.items[1]))
    fault(r, "the right answer " + right + " is not what stands outside" + in);
  for (const std::string& wrong : wrongs)
    if (d_.reads_inside(word, from, from + part.size(), to_u32(cp932_to_utf8(wrong))) &&
        !reviewed(r, wrong))
      fault(r, "the wrong answer " + cp932_to_utf8(wrong) + " is what stands outside" + in);
  return true;
}

// A kanji asked alone, no context around it: no wrong answer is one of its readings in KANJIDIC
// (on or kun, the kun without its okurigana), which a pupil who knows it might rightly choose.
void DictionaryCheck::check_kanji_alone(const Row& r, const Word& w,
                                        const std::vector<std::string>& wrongs) {
  if (w.has_context() || w.outside.size() != 1 || !is_kanji(w.outside[0])) return;
  const KanjiEntry* e = d_.kanji(w.outside[0]);
  if (!e) return;
  for (const std::string& wrong : wrongs) {
    const U32 a = to_u32(cp932_to_utf8(wrong));
    if (std::find(e->alone.begin(), e->alone.end(), a) != e->alone.end() && !reviewed(r, wrong))
      fault(r, "the wrong answer " + cp932_to_utf8(wrong) + " is a reading of " +
                   to_utf8(w.outside) + " in KANJIDIC");
  }
}

// A word whose context before it ends a word joined to it ("(裁縫)箱", not "(仕事が)済(む)"),
// where EDICT lacks the whole word: its first kana may voice there (さいほうばこ), so a wrong
// answer that is the right one voiced, or the right one unvoiced, could be what the word reads.
void DictionaryCheck::check_voicing(const Row& r, const Word& w,
                                    const std::vector<std::string>& wrongs) {
  static const U32 kParticles = U"がをにはのでとへもや";
  if (w.context_before.empty() || kParticles.find(w.context_before.back()) != U32::npos) return;
  const U32 right = to_u32(cp932_to_utf8(r.items[1]));
  const auto voiced = [](const U32& plain, const U32& other) {
    const std::vector<U32> v = sound_changes(plain, false, false);
    return plain != other && std::find(v.begin(), v.end(), other) != v.end();
  };
  for (const std::string& wrong : wrongs) {
    const U32 a = to_u32(cp932_to_utf8(wrong));
    if ((voiced(right, a) || voiced(a, right)) && !reviewed(r, wrong))
      fault(r, "the wrong answer " + cp932_to_utf8(wrong) + " and the right " +
                   cp932_to_utf8(r.items[1]) + " differ by the voicing a word takes after " +
                   to_utf8(w.context_before) + ": which one it reads needs a person");
  }
}

// A word in kanji: the right reading is what the whole word leaves for it (check_in_context), or
// else passes the strictest judge that knows the word; no wrong one passes that judge.
void DictionaryCheck::check_reading(const Row& r, const std::vector<std::string>& wrongs) {
  const Word w = word_of(r.items[0]);
  check_grades(r, w.outside, "the word's kanji");
  check_kanji_alone(r, w, wrongs);
  if (check_in_context(r, w, w.outside, wrongs, Asks::Reading)) return;
  // Context in kana may write out the rest of a word EDICT writes in kanji: "(こん)虫" is 昆虫.
  if (w.has_context() && w.whole) {
    const std::set<U32> inside = d_.readings_beside(w.before, w.outside, w.after);
    if (!inside.empty()) {
      const std::string them = listed({inside.begin(), inside.end()});
      const auto reads = [&](const std::string& a) {
        return inside.count(to_u32(cp932_to_utf8(a))) > 0;
      };
      if (!reads(r.items[1]) && !reviewed(r, r.items[1]))
        fault(r, "the right answer " + cp932_to_utf8(r.items[1]) +
                     " is not what EDICT's words written so read there (" + them + ")");
      for (const std::string& wrong : wrongs)
        if (reads(wrong) && !reviewed(r, wrong))
          fault(r, "the wrong answer " + cp932_to_utf8(wrong) +
                       " is what EDICT's words written so read there");
      return;
    }
  }
  if (w.has_context()) {
    judged_alone_.push_back(where(r) + ": " + cp932_to_utf8(r.items[1]));
    check_voicing(r, w, wrongs);
  }
  // Context in kana goes with the word: "日(がのぼる)" is judged as 日がのぼる read ひがのぼる.
  const bool bare = w.before.empty() && w.after.empty();
  const U32 writing = w.before + w.outside + w.after;
  const auto read_as = [&](const std::string& answer) {
    const U32 a = to_u32(cp932_to_utf8(answer));
    return bare ? a : w.before + a + w.after;
  };
  // Beside context in kanji ("垂(れ幕)") the word is a piece of a longer one: joinings judge it.
  const Judge j = d_.judge(writing, read_as(r.items[1]), w.whole);
  if (j == Judge::None) {
    if (!reviewed(r, r.items[1]))
      fault(r, "the right answer " + cp932_to_utf8(r.items[1]) + " is no reading of the word");
    return;
  }
  for (const std::string& wrong : wrongs)
    if (d_.reads(j, writing, read_as(wrong)) && !reviewed(r, wrong))
      fault(r, "the wrong answer " + cp932_to_utf8(wrong) + " is a reading by " + judge_name(j));
}

// A word in hiragana: the right writing, of kanji taught by the unit's grade, reads as the text
// outside the parentheses (with the context in kana around it when it needs that), or else as the
// longest piece of the word it can; no wrong writing reads so by the same judge.
void DictionaryCheck::check_writing(const Row& r, const std::vector<std::string>& wrongs) {
  const Word w = word_of(r.items[0]);
  const U32 right = word_of(r.items[1]).outside;
  check_grades(r, right, "the writing's kanji");
  if (check_in_context(r, w, right, wrongs, Asks::Writing)) return;
  // Context in kana may write out the rest of a word EDICT writes in kanji: "(じどう)しゃ" is
  // 自動車, in which 車 reads しゃ.
  if (w.has_context() && w.whole) {
    const std::set<U32> inside = d_.readings_beside(w.before, right, w.after);
    if (!inside.empty()) {
      const std::string them = listed({inside.begin(), inside.end()});
      if (!inside.count(w.outside) && !reviewed(r, r.items[1]))
        fault(r, "the right writing " + cp932_to_utf8(r.items[1]) + " reads " + them +
                     " there in EDICT's words, not " + to_utf8(w.outside));
      for (const std::string& wrong : wrongs)
        if (d_.readings_beside(w.before, word_of(wrong).outside, w.after).count(w.outside) &&
            !reviewed(r, wrong))
          fault(r, "the wrong writing " + cp932_to_utf8(wrong) + " reads " + to_utf8(w.outside) +
                       " in a word EDICT has too");
      return;
    }
  }
  if (w.has_context()) judged_alone_.push_back(where(r) + ": " + cp932_to_utf8(r.items[1]));
  struct Frame {
    U32 before, reading, after;
  };
  std::vector<Frame> frames{{U"", w.outside, U""}};
  if (!w.before.empty() || !w.after.empty()) frames.push_back({w.before, w.outside, w.after});
  std::vector<U32> pieces;
  for (const U32& seg : w.segments)
    for (size_t a = 0; a < seg.size(); ++a)
      for (size_t b = a; b < seg.size() && is_hiragana(seg[b]); ++b)
        pieces.push_back(seg.substr(a, b - a + 1));
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const U32& x, const U32& y) { return x.size() > y.size(); });
  for (const U32& p : pieces) frames.push_back({U"", p, U""});
  for (const Frame& f : frames) {
    const U32 reading = f.before + f.reading + f.after;
    const Judge j = d_.judge(f.before + right + f.after, reading);
    if (j == Judge::None) continue;
    for (const std::string& wrong : wrongs)
      if (d_.reads(j, f.before + word_of(wrong).outside + f.after, reading) && !reviewed(r, wrong))
        fault(r, "the wrong writing " + cp932_to_utf8(wrong) + " reads " + to_utf8(reading) +
                     " too, by " + judge_name(j));
    return;
  }
  if (!reviewed(r, r.items[1]))
    fault(r, "the right writing " + cp932_to_utf8(r.items[1]) + " reads as no part of the word");
}

// The right answer names the kanji's radical in the form its place takes, by the kanji's SKIP
// code; no wrong answer does.
void DictionaryCheck::check_radical(const Row& r) {
  const U32 k = to_u32(cp932_to_utf8(r.items[0]));
  const KanjiEntry* e = k.size() == 1 ? d_.kanji(k[0]) : nullptr;
  if (!e) return fault(r, "not a kanji KANJIDIC knows");
  if (e->skip.pattern == 0) return fault(r, "KANJIDIC gives it no SKIP code");
  const std::string radical = "its radical " + std::to_string(e->radical);
  const std::string right = cp932_to_utf8(r.items[1]);
  const RadicalName* n = radical_name(e->radical, r.items[1]);
  if (!reviewed(r, r.items[1])) {
    if (!n) {
      fault(r, right + " is no name of " + radical);
    } else if (!fits(*n, e->skip)) {
      const Place p = place_of(*n);
      fault(r, right + " names " + radical + " " + place_text(p) + ", and here it stands " +
                   (p == Place::Own ? "on the left" : "elsewhere") + " (SKIP " +
                   skip_text(e->skip) + ")");
    }
  }
  // A wrong answer may name no form of the radical, wherever that form stands: dictionaries
  // differ on which name a place takes (巾 is はば, はばへん and きん).
  for (size_t i = 2; i < 4; ++i) {
    if (radical_name(e->radical, r.items[i]) && !reviewed(r, r.items[i]))
      fault(r, "the wrong answer " + cp932_to_utf8(r.items[i]) + " names " + radical + " too");
  }
}

void DictionaryCheck::check(const Row& r) {
  switch (r.kind) {
    case Kind::Choice: {
      const std::vector<std::string> wrongs{r.items[2], r.items[3]};
      if (r.radical) {
        check_radical(r);
      } else if (has_kanji(to_u32(cp932_to_utf8(r.items[1])))) {
        check_writing(r, wrongs);
      } else {
        check_reading(r, wrongs);
      }
      break;
    }
    case Kind::Strokes: {
      const U32 k = to_u32(cp932_to_utf8(r.items[0]));
      check_grades(r, k, "the kanji");
      const KanjiEntry* e = k.size() == 1 ? d_.kanji(k[0]) : nullptr;
      const int strokes = static_cast<int>(to_number(r.items[1]));
      if (!e || e->strokes != strokes)
        if (!reviewed(r, r.items[1]))
          fault(r, std::to_string(strokes) + " strokes, KANJIDIC gives " +
                       std::to_string(e ? e->strokes : 0));
      break;
    }
    case Kind::Typed:
      if (has_kanji(to_u32(cp932_to_utf8(r.items[1])))) {
        check_writing(r, {});
      } else {
        check_reading(r, {});
      }
      break;
  }
}

// Wrong answers a pupil who knows the kanji could rightly choose: a reading of a kanji asked
// alone, a name of the same radical wherever it stands, the voicing of a word joined after its
// context. Each row makes one fault, and the row judged alone is listed.
TEST(KanjiData, WrongAnswersThatAreRightAreRefused) {
  const auto row = [](int grade, Kind kind, bool radical, std::vector<std::string> items) {
    Row r;
    r.grade = grade;
    r.set = 1;
    r.kind = kind;
    r.radical = radical;
    r.items = std::move(items);
    return r;
  };
  const std::vector<Row> rows = {
      row(1, Kind::Choice, false, {"虫", "むし", "むじ", "ちゅう"}),
      row(6, Kind::Choice, false, {"灰", "はい", "かい", "ばい"}),
      row(4, Kind::Choice, true, {"希", "はば", "はばへん", "のぎへん"}),
      row(4, Kind::Choice, false, {"(工作)箱", "はこ", "ばこ", "ふた"}),
  };
  std::set<char32_t> wanted;
  for (const Row& r : rows)
    for (const std::string& item : r.items)
      for (char32_t c : to_u32(cp932_to_utf8(item))) wanted.insert(c);
  Dictionaries d;
  ASSERT_EQ(d.load(wanted), "");
  std::vector<std::string> faults;
  DictionaryCheck check(d, faults);
  for (const Row& r : rows) check.check(r);
  ASSERT_EQ(faults.size(), 4u);
  const char* const kWrong[] = {"ちゅう", "かい", "はばへん", "ばこ"};
  for (size_t i = 0; i < faults.size(); ++i)
    EXPECT_NE(faults[i].find(cp932_to_utf8(kWrong[i])), std::string::npos) << faults[i];
  ASSERT_EQ(check.judged_alone().size(), 1u);
  EXPECT_NE(check.judged_alone()[0].find(cp932_to_utf8("(工作)箱")), std::string::npos);
}

TEST(KanjiData, RowsAgreeWithTheDictionaries) {
  std::vector<std::string> faults;
  const std::vector<Row> rows = read_rows(faults);
  std::set<char32_t> wanted;
  for (const Row& r : rows)
    for (const std::string& item : r.items)
      for (char32_t c : to_u32(cp932_to_utf8(item))) wanted.insert(c);
  Dictionaries d;
  const std::string missing = d.load(wanted);
  ASSERT_EQ(missing, "") << "the dictionaries are missing; tools/setup.sh --tests installs them";
  DictionaryCheck check(d, faults);
  for (const Row& r : rows) check.check(r);
  for (const std::string& u : check.unused()) faults.push_back(u);
  std::printf("Rows judged without their context, which EDICT lacks as a whole word (%zu):\n",
              check.judged_alone().size());
  for (const std::string& a : check.judged_alone()) std::printf("  %s\n", a.c_str());
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

}  // namespace
}  // namespace pk

// The two dictionaries the kanji data is checked against, as Debian ships them: KANJIDIC2 (school
// grade, stroke count, classical radical, SKIP code, on and kun readings of each kanji) and EDICT
// (words with their readings). Text here is UTF-32; the units' cp932 rows are converted before they
// are asked.
#pragma once
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace pk::kanji_check {

using U32 = std::u32string;

U32 to_u32(const std::string& utf8);
std::string to_utf8(const U32& s);  // a character at a time through platform's utf8_of

bool is_kanji(char32_t c);  // 々 counts as one
bool is_hiragana(char32_t c);
bool all_hiragana(const U32& s);
bool has_kanji(const U32& s);

// Halpern's SKIP code: how a kanji divides, and the strokes of its parts. Pattern 1 is a left part
// of `first` strokes beside a right part of `second`; 2 a top part over a bottom part; 3 an
// enclosing part around what it encloses; 4 a kanji that does not divide (0: no code).
struct Skip {
  int pattern = 0, first = 0, second = 0;
};

struct KanjiEntry {
  int grade = 0;  // 1 to 6 for the school kanji, 0 for others
  int strokes = 0;
  int radical = 0;            // classical radical number
  Skip skip;                  // the code itself, not one of the misclassifications
  std::vector<U32> readings;  // hiragana: on readings, kun stems and kun readings whole
  std::vector<U32> alone;     // what it reads with no okurigana: on readings and kun stems
};

// The reading with the sound changes of a kanji or word inside a longer one: the first kana voiced
// (は also as ぱ) after the start, the last つ ち く き made a small っ before more follows; the
// reading itself first.
std::vector<U32> sound_changes(const U32& r, bool at_start, bool more_follows);

// How a reading was judged, from the strictest judge to the loosest.
enum class Judge {
  None,    // no judge knows it
  Word,    // EDICT has the word and gives this reading
  Joined,  // a joining of EDICT words, kana and (where EDICT has no word) kanji readings
  Loose,   // a joining in which every kanji may take any of its KANJIDIC readings
};

class Dictionaries {
 public:
  // Paths of the files; `wanted` limits EDICT to words made of these characters and kana.
  static constexpr const char* kKanjidic = "/usr/share/edict/kanjidic2.xml.gz";
  static constexpr const char* kEdict = "/usr/share/edict/edict";
  // Empty when both files were read, else what is missing.
  std::string load(const std::set<char32_t>& wanted);

  const KanjiEntry* kanji(char32_t c) const;
  bool has_word(const U32& writing) const { return words_.count(writing) > 0; }
  // EDICT's readings of a word (none when it lacks the word).
  std::vector<U32> readings_of(const U32& writing) const {
    const auto it = words_.find(writing);
    return it == words_.end() ? std::vector<U32>{} : it->second;
  }

  // The strictest judge that reads `writing` as `reading`; for a word EDICT has, only EDICT, unless
  // the writing is a piece of a longer word (`whole` false), which the joinings judge.
  Judge judge(const U32& writing, const U32& reading, bool whole = true) const;
  // Whether that judge reads `writing` as `reading`.
  bool reads(Judge judge, const U32& writing, const U32& reading) const;
  // Whether EDICT has the word `word` with a reading in which its characters from `from` to `to`
  // read `piece` exactly, the rest of the word joining around it: what a part of a word reads
  // inside the word, voicing and small っ as the word has them.
  bool reads_inside(const U32& word, size_t from, size_t to, const U32& piece) const;
  // What `piece` reads in the words EDICT writes in kanji where a row writes kana `before` and
  // `after` it: こん虫 is EDICT's 昆虫 こんちゅう, so 虫 reads ちゅう there. Empty when EDICT has
  // no such word.
  std::set<U32> readings_beside(const U32& before, const U32& piece, const U32& after) const;

 private:
  // Characters from `from` to `to` that read exactly `reading`, whatever else they could read.
  struct Pinned {
    size_t from = 0, to = 0;
    U32 reading;
  };
  bool joins(const U32& writing, const U32& reading, bool loose,
             const Pinned* pinned = nullptr) const;
  std::unordered_map<char32_t, KanjiEntry> kanji_;
  std::unordered_map<U32, std::vector<U32>> words_;
  std::vector<std::pair<U32, U32>> spelt_out_;  // writing and reading
  size_t longest_word_ = 1;
};

}  // namespace pk::kanji_check

#include "tests/units/kanji_social/kanji_dictionaries.h"

#include <iconv.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "platform/text.h"

namespace pk::kanji_check {

U32 to_u32(const std::string& s) {
  U32 out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    for (int k = 1; k < n && i + k < s.size(); ++k) c = (c << 6) | (s[i + k] & 0x3F);
    out += c;
    i += n;
  }
  return out;
}

std::string to_utf8(const U32& s) {
  std::string out;
  for (char32_t c : s) out += utf8_of(c);
  return out;
}

bool is_kanji(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == U'々';
}
bool is_hiragana(char32_t c) { return c >= 0x3041 && c <= 0x3096; }
bool all_hiragana(const U32& s) {
  for (char32_t c : s)
    if (!is_hiragana(c)) return false;
  return !s.empty();
}
bool has_kanji(const U32& s) {
  for (char32_t c : s)
    if (is_kanji(c)) return true;
  return false;
}

namespace {

char32_t katakana_to_hiragana(char32_t c) { return c >= 0x30A1 && c <= 0x30F6 ? c - 0x60 : c; }

U32 hiragana_of(const U32& s) {
  U32 out;
  for (char32_t c : s)
    if (c != U'-') out += katakana_to_hiragana(c);
  return out;
}

// The text between the first '>' and the next '<' of an XML line.
std::string element_text(const std::string& line) {
  const size_t a = line.find('>');
  const size_t b = line.find('<', a);
  return a == std::string::npos || b == std::string::npos ? "" : line.substr(a + 1, b - a - 1);
}

}  // namespace

std::vector<U32> sound_changes(const U32& r, bool at_start, bool more_follows) {
  static const U32 kPlain = U"かきくけこさしすせそたちつてとはひふへほ";
  static const U32 kVoiced = U"がぎぐげござじずぜぞだぢづでどばびぶべぼ";
  std::vector<U32> heads{r};
  if (!at_start && !r.empty()) {
    const size_t k = kPlain.find(r[0]);
    if (k != U32::npos) {
      heads.push_back(kVoiced[k] + r.substr(1));
      if (k >= 15) heads.push_back(static_cast<char32_t>(kVoiced[k] + 1) + r.substr(1));
    }
  }
  std::vector<U32> out = heads;
  if (more_follows && r.size() >= 2) {
    const char32_t last = r.back();
    if (last == U'つ' || last == U'ち' || last == U'く' || last == U'き')
      for (const U32& h : heads) out.push_back(h.substr(0, h.size() - 1) + U'っ');
  }
  return out;
}

std::string Dictionaries::load(const std::set<char32_t>& wanted) {
  std::string missing;
  gzFile gz = gzopen(kKanjidic, "rb");
  if (!gz) {
    missing += std::string(kKanjidic) + " (Debian package kanjidic-xml) ";
  } else {
    char buf[4096];
    KanjiEntry* cur = nullptr;
    while (gzgets(gz, buf, sizeof buf)) {
      const std::string line(buf);
      if (line.find("<literal>") != std::string::npos) {
        const U32 lit = to_u32(element_text(line));
        cur = lit.size() == 1 ? &kanji_[lit[0]] : nullptr;
      } else if (!cur) {
        continue;
      } else if (line.find("qc_type=\"skip\"") != std::string::npos &&
                 line.find("skip_misclass") == std::string::npos) {
        Skip& k = cur->skip;
        std::sscanf(element_text(line).c_str(), "%d-%d-%d", &k.pattern, &k.first, &k.second);
      } else if (line.find("rad_type=\"classical\"") != std::string::npos) {
        cur->radical = std::stoi(element_text(line));
      } else if (line.find("<grade>") != std::string::npos) {
        cur->grade = std::stoi(element_text(line));
      } else if (line.find("<stroke_count>") != std::string::npos) {
        if (cur->strokes == 0) cur->strokes = std::stoi(element_text(line));
      } else if (line.find("r_type=\"ja_on\"") != std::string::npos) {
        cur->readings.push_back(hiragana_of(to_u32(element_text(line))));
        cur->alone.push_back(cur->readings.back());
      } else if (line.find("r_type=\"ja_kun\"") != std::string::npos) {
        const U32 kun = hiragana_of(to_u32(element_text(line)));
        const size_t dot = kun.find(U'.');
        cur->alone.push_back(kun.substr(0, dot));
        if (dot == U32::npos) {
          cur->readings.push_back(kun);
        } else {
          cur->readings.push_back(kun.substr(0, dot));
          cur->readings.push_back(kun.substr(0, dot) + kun.substr(dot + 1));
        }
      }
    }
    gzclose(gz);
  }

  std::ifstream edict(kEdict, std::ios::binary);
  if (!edict) {
    missing += std::string(kEdict) + " (Debian package edict) ";
    return missing;
  }
  iconv_t cd = iconv_open("UTF-8", "EUC-JP");
  std::string line;
  while (std::getline(edict, line)) {
    // "WRITING [READING] /glosses/"; lines of kana alone name no writing.
    const size_t open = line.find(" [");
    const size_t close = line.find("] ", open);
    if (open == std::string::npos || close == std::string::npos) continue;
    std::string in = line.substr(0, close + 1);
    std::string out(in.size() * 2 + 8, '\0');
    char* ip = in.data();
    char* op = out.data();
    size_t il = in.size(), ol = out.size();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1)) continue;
    out.resize(out.size() - ol);
    const U32 u = to_u32(out);
    const size_t sp = u.find(U" [");
    const U32 writing = u.substr(0, sp);
    const U32 reading = u.substr(sp + 2, u.size() - sp - 3);
    bool keep = is_kanji(writing[0]), some = false;
    for (char32_t c : writing) {
      keep = keep && (wanted.count(c) || !is_kanji(c));
      some = some || (is_kanji(c) && wanted.count(c));
    }
    // Short words with other kanji too, for the words a row writes partly in kana.
    if (some && writing.size() <= 6) spelt_out_.push_back({writing, reading});
    if (!keep) continue;
    words_[writing].push_back(reading);
    longest_word_ = std::max(longest_word_, writing.size());
  }
  iconv_close(cd);
  return missing;
}

const KanjiEntry* Dictionaries::kanji(char32_t c) const {
  const auto it = kanji_.find(c);
  return it == kanji_.end() ? nullptr : &it->second;
}

// Whether `reading` is `writing` read piece by piece: kana as they stand, a word EDICT has by one
// of its readings, or a kanji by one of its KANJIDIC readings, with the sound changes of a joined
// word. The strict joining takes at each kanji the longest EDICT word that starts there, and the
// kanji's own readings only where no EDICT word starts. A pinned piece reads as it is told, and no
// word reaches into it.
bool Dictionaries::joins(const U32& writing, const U32& reading, bool loose,
                         const Pinned* pinned) const {
  const size_t w = writing.size(), r = reading.size();
  std::vector<signed char> memo((w + 1) * (r + 1), -1);
  std::function<bool(size_t, size_t)> go = [&](size_t i, size_t j) -> bool {
    if (i == w) return j == r;
    signed char& m = memo[i * (r + 1) + j];
    if (m >= 0) return m;
    m = 0;
    const char32_t c = writing[i];
    const auto fits = [&](const U32& v, size_t next) {
      return reading.compare(j, v.size(), v) == 0 && go(next, j + v.size());
    };
    if (pinned && i == pinned->from) return (m = fits(pinned->reading, pinned->to)) != 0;
    if (!is_kanji(c)) return (m = j < r && reading[j] == c && go(i + 1, j + 1)) != 0;
    const size_t end = pinned && i < pinned->from ? pinned->from : w;
    // The strict joining takes only the longest word that starts here.
    bool word_here = false;
    for (size_t len = std::min(longest_word_, end - i); len >= 1; --len) {
      const auto it = words_.find(writing.substr(i, len));
      if (it == words_.end() || (word_here && !loose)) continue;
      word_here = true;
      for (const U32& rd : it->second)
        for (const U32& v : sound_changes(rd, i == 0, i + len < w))
          if (fits(v, i + len)) return (m = 1) != 0;
    }
    if (word_here && !loose) return false;
    const char32_t k = c == U'々' && i > 0 ? writing[i - 1] : c;
    if (const KanjiEntry* e = kanji(k))
      for (const U32& rd : e->readings)
        for (const U32& v : sound_changes(rd, i == 0, i + 1 < w))
          if (fits(v, i + 1)) return (m = 1) != 0;
    return false;
  };
  return go(0, 0);
}

bool Dictionaries::reads_inside(const U32& word, size_t from, size_t to, const U32& piece) const {
  const auto it = words_.find(word);
  if (it == words_.end()) return false;
  const Pinned pinned{from, to, piece};
  for (const U32& rd : it->second)
    if (joins(word, rd, true, &pinned)) return true;
  return false;
}

std::set<U32> Dictionaries::readings_beside(const U32& before, const U32& piece,
                                            const U32& after) const {
  std::set<U32> out;
  for (const auto& [word, reading] : spelt_out_) {
    const size_t at = word.find(piece);
    if (at == U32::npos) continue;
    const size_t rest = word.size() - at - piece.size();
    // The kana stand for what the word writes around the piece, a kana or more a character.
    if ((at == 0) != before.empty() || at > before.size()) continue;
    if ((rest == 0) != after.empty() || rest > after.size()) continue;
    if (reading.size() <= before.size() + after.size()) continue;
    if (reading.compare(0, before.size(), before) != 0) continue;
    if (reading.compare(reading.size() - after.size(), after.size(), after) != 0) continue;
    const U32 middle = reading.substr(before.size(), reading.size() - before.size() - after.size());
    const Pinned pinned{at, at + piece.size(), middle};
    if (joins(word, reading, true, &pinned)) out.insert(middle);
  }
  return out;
}

Judge Dictionaries::judge(const U32& writing, const U32& reading, bool whole) const {
  if (whole && has_word(writing))
    return reads(Judge::Word, writing, reading) ? Judge::Word : Judge::None;
  if (joins(writing, reading, false)) return Judge::Joined;
  if (joins(writing, reading, true)) return Judge::Loose;
  return Judge::None;
}

bool Dictionaries::reads(Judge judge, const U32& writing, const U32& reading) const {
  switch (judge) {
    case Judge::Word: {
      const auto it = words_.find(writing);
      if (it == words_.end()) return false;
      for (const U32& rd : it->second)
        if (rd == reading) return true;
      return false;
    }
    case Judge::Joined:
      return joins(writing, reading, false);
    case Judge::Loose:
      return joins(writing, reading, true);
    case Judge::None:
      return false;
  }
  return false;
}

}  // namespace pk::kanji_check

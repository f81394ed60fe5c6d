// Reading large numbers off the screen as the pupil of the SU3 and SU4 tests does.
#pragma once
#include <string>

#include "platform/numbers.h"
#include "platform/text.h"

namespace pk {

// The digits of a kanji numeral up to 兆 (二千三十万四百五 gives "20300405").
inline std::string digits_of_kanji(const std::string& kanji) {
  const std::string digit_words = "〇一二三四五六七八九";
  long long total = 0, group = 0, digit = 0;
  bool have_digit = false;
  for (size_t i = 0; i + 1 < kanji.size() + 1 && i < kanji.size(); i += 2) {
    const std::string c = kanji.substr(i, 2);
    const size_t at = digit_words.find(c);
    if (at != std::string::npos && at % 2 == 0) {
      digit = static_cast<long long>(at / 2);
      have_digit = true;
      continue;
    }
    long long place = 0;
    if (c == "十") place = 10;
    if (c == "百") place = 100;
    if (c == "千") place = 1000;
    if (place != 0) {
      group += (have_digit ? digit : 1) * place;
      have_digit = false;
      continue;
    }
    long long unit = 0;
    if (c == "万") unit = 10000LL;
    if (c == "億") unit = 100000000LL;
    if (c == "兆") unit = 1000000000000LL;
    if (unit != 0) {
      total += (group + (have_digit ? digit : 0)) * unit;
      group = 0;
      have_digit = false;
    }
  }
  return std::to_string(total + group + (have_digit ? digit : 0));
}

// The number after `word` in a half-width text (0 when the word is missing).
inline double number_after(const std::string& text, const std::string& word) {
  const size_t at = text.find(to_half_width(word));
  return at == std::string::npos ? 0 : to_number(text.substr(at + to_half_width(word).size()));
}

}  // namespace pk

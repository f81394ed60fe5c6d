#include "units/numbers/kanji_numerals.h"

#include <array>

namespace pk::numbers {

namespace {

const std::array<const char*, 10> kDigitWords = {"",   "一", "二", "三", "四",
                                                 "五", "六", "七", "八", "九"};
// Within a group of four: index (p - 1) MOD 4 from the group's ones.
const std::array<const char*, 4> kPlaceWords = {"", "十", "百", "千"};
// Closing each group of four, from the ones group up.
const std::array<const char*, 4> kGroupWords = {"", "万", "億", "兆"};

}  // namespace

std::string kanji_numeral(const std::string& digits) {
  std::string out;
  const int length = static_cast<int>(digits.size());
  bool group_has_digit = false;
  for (int i = 0; i < length; ++i) {
    const int p = length - i;  // position from the right, 1 the ones
    const int c = digits[i] - '0';
    const int in_group = (p - 1) % 4;
    if (c > 0 && c <= 9) {
      group_has_digit = true;
      if (c > 1 || in_group == 0) out += kDigitWords[c];
      out += kPlaceWords[in_group];
    }
    if (in_group == 0) {
      const int group = (p - 1) / 4;
      if (group_has_digit && group < static_cast<int>(kGroupWords.size()))
        out += kGroupWords[group];
      group_has_digit = false;
    }
  }
  return out;
}

}  // namespace pk::numbers

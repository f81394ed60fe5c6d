// The kanji numerals to 兆 and the digit string that the large-number units share.
#include <gtest/gtest.h>

#include <set>

#include "platform/random.h"
#include "platform/text.h"
#include "units/numbers/kanji_numerals.h"
#include "units/numbers/large_numbers.h"

namespace pk {

using numbers::digit_string;
using numbers::kanji_numeral;
namespace {

TEST(KanjiNumerals, ReadPlacesAndGroups) {
  struct Case {
    const char* digits;
    const char* kanji;
  };
  const Case cases[] = {
      {"100", "百"},
      {"101", "百一"},
      {"110", "百十"},
      {"111", "百十一"},
      {"210", "二百十"},
      {"305", "三百五"},
      {"820", "八百二十"},
      {"999", "九百九十九"},
      {"1000", "千"},
      {"1111", "千百十一"},
      {"2305", "二千三百五"},
      {"5090", "五千九十"},
      {"10000", "一万"},
      {"11111", "一万千百十一"},
      {"20300405", "二千三十万四百五"},
      {"100000000", "一億"},
      {"100010000", "一億一万"},
      {"1000000000000", "一兆"},
      // A 万 group of 0000 gets no 万.
      {"9876543200000000", "九千八百七十六兆五千四百三十二億"},
      {"1234567890000000", "千二百三十四兆五千六百七十八億九千万"},
      {"0", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp932_to_utf8(kanji_numeral(c.digits)), cp932_to_utf8(c.kanji)) << c.digits;
  }
}

TEST(DigitString, NineDistinctDigitsNeverStartingWithZero) {
  reset_random();
  bool saw_nine_first = false;
  for (int i = 0; i < 300; ++i) {
    const std::string s = digit_string();
    ASSERT_EQ(s.size(), 9u);
    EXPECT_NE(s[0], '0') << s;
    EXPECT_EQ(std::set<char>(s.begin(), s.end()).size(), 9u) << s;
    if (s[0] == '9') saw_nine_first = true;  // the leading 0 made 9
  }
  EXPECT_TRUE(saw_nine_first);
}

}  // namespace
}  // namespace pk

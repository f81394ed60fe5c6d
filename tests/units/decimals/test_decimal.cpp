// The decimal value type: what a pupil's text reads as, exact sums, differences, products and
// moves of the point with the places worked as on paper, comparison by value, and how a decimal
// is written back (as its value, or with all its places).
#include <gtest/gtest.h>

#include <string>

#include "units/decimals/decimal.h"

namespace pk::decimals {
namespace {

Decimal d(const std::string& text) { return parse_decimal(text).value(); }

TEST(Decimal, ReadsWhatAPupilTypesAndNothingElse) {
  struct Case {
    const char* text;
    bool valid;
    const char* as_written;   // the value, shortest
    const char* with_places;  // the places as typed
  };
  const Case cases[] = {
      {"0.3", true, "0.3", "0.3"},
      {"12", true, "12", "12"},
      {".5", true, "0.5", "0.5"},
      {"3.", true, "3", "3"},
      {"2.50", true, "2.5", "2.50"},
      {"3.60", true, "3.6", "3.60"},
      {"007", true, "7", "7"},
      {"0.025", true, "0.025", "0.025"},
      {"0.6", true, "0.6", "0.6"},
      {".6", true, "0.6", "0.6"},
      {"6.", true, "6", "6"},
      {"24", true, "24", "24"},
      {"123456789012345", true, "123456789012345", "123456789012345"},
      {"1234567890123456", false, "", ""},  // beyond any answer
      {"1.2.3", false, "", ""},
      {"1..2", false, "", ""},
      {".", false, "", ""},
      {"", false, "", ""},
      {"1x5", false, "", ""},
      {"2x", false, "", ""},
      {" 3", false, "", ""},
      {" 3.60 ", false, "", ""},
      {"-2", false, "", ""},
      {"=", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto v = parse_decimal(c.text);
    ASSERT_EQ(v.has_value(), c.valid);
    if (c.valid) {
      EXPECT_EQ(decimal_text(*v), c.as_written);
      EXPECT_EQ(text_with_places(*v), c.with_places);
    }
  }
}

TEST(Decimal, ArithmeticIsExactWithThePlacesWorkedAsOnPaper) {
  struct Case {
    Decimal got;
    const char* shown;        // the value, shortest
    const char* with_places;  // a sum at the longer number's places, a product at both
  };
  const Case cases[] = {
      {d("0.1") + d("0.2"), "0.3", "0.3"},
      {d("3.4") + d("1.25"), "4.65", "4.65"},
      {d("1.25") + d("2.35"), "3.6", "3.60"},
      {d("0.75") + d("1.25"), "2", "2.00"},
      {d("0.7") + d("0.3"), "1", "1.0"},
      {d("3") - d("0.25"), "2.75", "2.75"},
      {d("4") - d("1.26"), "2.74", "2.74"},
      {d("5.3") - d("4.8"), "0.5", "0.5"},
      {d("2.35") - d("2.35"), "0", "0.00"},
      {d("0.3") - d("0.5"), "-0.2", "-0.2"},
      {d("1.05") - d("0.5"), "0.55", "0.55"},
      {d("1.5") * d("0.4"), "0.6", "0.60"},
      {d("0.3") * d("0.2"), "0.06", "0.06"},
      {d("0.25") * d("0.4"), "0.1", "0.100"},
      {d("2.5") * d("1.2"), "3", "3.00"},
      {d("12.5") * d("0.08"), "1", "1.000"},
      {d("0.001") * d("253"), "0.253", "0.253"},
      {d("0.3") * d("24") + d("0.2"), "7.4", "7.4"},
      // 7.5 ÷ 2.5 is 3: the dividend is built as 2.5 x 3, and worked as 75 ÷ 25
      {d("2.5") * d("3"), "7.5", "7.5"},
      {d("7.5") * d("10"), "75", "75.0"},
      {d("2.5") * d("10"), "25", "25.0"},
      {d("3.15") * d("10"), "31.5", "31.50"},
      {shifted(d("0.034"), 2), "3.4", "3.4"},
      {shifted(d("47"), -3), "0.047", "0.047"},
      {shifted(d("5.2"), 3), "5200", "5200"},
      {at_places(d("3.6"), 3), "3.6", "3.600"},
      {at_places(d("3.60"), 1), "3.6", "3.60"},  // never fewer places than its own
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decimal_text(c.got), c.shown);
    EXPECT_EQ(text_with_places(c.got), c.with_places);
  }
  EXPECT_EQ(compare(d("0.1") + d("0.2"), d("0.3")), 0);
  EXPECT_TRUE(d("2.5") == d("2.50"));
  EXPECT_TRUE(d("3.60") == d("3.6"));
  EXPECT_FALSE((Decimal{36, 1} == Decimal{36, 2}));
  EXPECT_EQ(text_with_places({6, 3}), "0.006");
  EXPECT_LT(compare(d("0.38"), d("0.4")), 0);
  EXPECT_GT(compare(d("1.2"), d("1.19")), 0);
  EXPECT_TRUE(d("0.99") < d("1"));
  EXPECT_FALSE(d("1.0") < d("1"));
}

TEST(Decimal, DigitOfAPlace) {
  const Decimal v = d("73.285");
  EXPECT_EQ(digit_at(v, 1), 7);
  EXPECT_EQ(digit_at(v, 0), 3);
  EXPECT_EQ(digit_at(v, -1), 2);
  EXPECT_EQ(digit_at(v, -3), 5);
  EXPECT_EQ(digit_at(v, -4), 0);  // past its last place
  EXPECT_EQ(digit_at(v, 2), 0);
  EXPECT_EQ(digit_at(d("0.06"), -2), 6);
}

}  // namespace
}  // namespace pk::decimals

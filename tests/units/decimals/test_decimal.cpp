// The decimal value type: what a pupil's text reads as, exact sums, products and moves of the
// point, and how a decimal is written back.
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
    const char* as_written;
  };
  const Case cases[] = {{"0.3", true, "0.3"},     {"12", true, "12"},    {".5", true, "0.5"},
                        {"3.", true, "3"},        {"2.50", true, "2.5"}, {"007", true, "7"},
                        {"0.025", true, "0.025"}, {"1.2.3", false, ""},  {".", false, ""},
                        {"", false, ""},          {"1x5", false, ""},    {" 3", false, ""},
                        {"-2", false, ""},        {"=", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto v = parse_decimal(c.text);
    ASSERT_EQ(v.has_value(), c.valid);
    if (c.valid) {
      EXPECT_EQ(decimal_text(*v), c.as_written);
    }
  }
}

TEST(Decimal, ArithmeticIsExact) {
  struct Case {
    Decimal got;
    const char* want;
  };
  const Case cases[] = {
      {d("0.1") + d("0.2"), "0.3"},     {d("1.5") * d("0.4"), "0.6"},
      {d("3") - d("0.25"), "2.75"},     {d("0.7") + d("0.3"), "1"},
      {d("2.35") - d("2.35"), "0"},     {d("0.3") - d("0.5"), "-0.2"},
      {d("1.05") - d("0.5"), "0.55"},   {shifted(d("0.034"), 2), "3.4"},
      {shifted(d("47"), -3), "0.047"},  {shifted(d("5.2"), 3), "5200"},
      {d("0.001") * d("253"), "0.253"}, {d("12.5") * d("0.08"), "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(decimal_text(c.got), c.want);
  EXPECT_EQ(compare(d("0.1") + d("0.2"), d("0.3")), 0);
  EXPECT_TRUE(d("2.5") == d("2.50"));
  EXPECT_LT(compare(d("0.38"), d("0.4")), 0);
  EXPECT_GT(compare(d("1.2"), d("1.19")), 0);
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

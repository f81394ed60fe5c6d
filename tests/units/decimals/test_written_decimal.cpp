// The exact decimals the written decimal units judge by: sums, differences and products without
// a binary fraction's error, the texts of their answers, and what a typed answer reads as.
#include <gtest/gtest.h>

#include "units/decimals/written_decimal.h"

namespace pk::decimals::written {

namespace {

struct Worked {
  const char* what;
  Decimal got;
  const char* shown;  // its text without the zeros at the end of its places
};

TEST(WrittenDecimal, WorksExactly) {
  const Worked cases[] = {
      {"0.1 + 0.2", sum({1, 1}, {2, 1}), "0.3"},
      {"3.4 + 1.25", sum({34, 1}, {125, 2}), "4.65"},
      {"1.25 + 2.35", sum({125, 2}, {235, 2}), "3.6"},
      {"0.75 + 1.25", sum({75, 2}, {125, 2}), "2"},
      {"5.3 - 4.8", difference({53, 1}, {48, 1}), "0.5"},
      {"4 - 1.26", difference({4, 0}, {126, 2}), "2.74"},
      {"1.5 x 0.4", product({15, 1}, {4, 1}), "0.6"},
      {"0.3 x 0.2", product({3, 1}, {2, 1}), "0.06"},
      {"0.25 x 0.4", product({25, 2}, {4, 1}), "0.1"},
      {"2.5 x 1.2", product({25, 1}, {12, 1}), "3"},
      {"0.3 x 24 + 0.2", sum(times({3, 1}, 24), {2, 1}), "7.4"},
      // 7.5 ÷ 2.5 is 3: the dividend is built as 2.5 x 3, and worked as 75 ÷ 25
      {"2.5 x 3", product({25, 1}, {3, 0}), "7.5"},
      {"7.5 x 10", times({75, 1}, 10), "75"},
      {"2.5 x 10", times({25, 1}, 10), "25"},
      {"3.15 x 10", times({315, 2}, 10), "31.5"},
  };
  for (const Worked& c : cases) EXPECT_EQ(decimal_text(shortest(c.got)), c.shown) << c.what;
  EXPECT_TRUE(same_value(sum({1, 1}, {2, 1}), {3, 1}));
  EXPECT_TRUE(same_value({360, 2}, {36, 1}));
  EXPECT_FALSE(same_value({36, 1}, {36, 2}));
  EXPECT_EQ(decimal_text({360, 2}), "3.60");
  EXPECT_EQ(decimal_text({6, 3}), "0.006");
  EXPECT_TRUE(less_than({99, 2}, {1, 0}));
}

TEST(WrittenDecimal, ReadsTypedAnswers) {
  struct Typed {
    const char* text;
    bool read;
    Decimal value;
  };
  const Typed cases[] = {
      {"0.6", true, {6, 1}},      {".6", true, {6, 1}},  {"6.", true, {6, 0}},
      {" 3.60 ", true, {360, 2}}, {"24", true, {24, 0}}, {"1.2.3", false, {}},
      {"1..2", false, {}},        {"", false, {}},       {".", false, {}},
      {"-1", false, {}},          {"2x", false, {}},     {"1234567890123456", false, {}},
  };
  for (const Typed& c : cases) {
    Decimal d{-1, -1};
    EXPECT_EQ(read_decimal(c.text, d), c.read) << c.text;
    if (c.read) {
      EXPECT_TRUE(same_value(d, c.value) && d.places == c.value.places) << c.text;
    }
  }
}

}  // namespace

}  // namespace pk::decimals::written

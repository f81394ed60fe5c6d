#include <gtest/gtest.h>

#include <cmath>

#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "tests/platform/error_of.h"

namespace pk {
namespace {

TEST(Rounding, WholeNumbersTakeHalvesAwayFromZero) {
  const std::pair<double, long> cases[] = {
      {2.5, 3}, {-2.5, -3}, {0.5, 1}, {-0.5, -1}, {1.4999, 1}, {152.5, 153}, {-7.6, -8}, {0, 0},
  };
  for (const auto& [x, whole] : cases) EXPECT_EQ(round_whole(x), whole) << x;
  EXPECT_EQ(error_of([] { round_whole(1e300); }), kErrOverflow);
  EXPECT_EQ(error_of([] { round_whole(std::nan("")); }), kErrOverflow);
}

TEST(Rounding, StoredSixteenBitValuesTakeHalvesToEven) {
  const std::pair<double, int> cases[] = {
      {152.5, 152},
      {187.5, 188},
      {-2.5, -2},
      {0.5, 0},
      {1.5, 2},
      {-0.5, 0},
      {2.4, 2},
      {2.6, 3},
      {32767.4, 32767},
      {-32768.5, -32768},
      {(120 + 2) * (1 + 5 / 20.0), 152},  // a time limit: 152.5 seconds
  };
  for (const auto& [x, stored] : cases) EXPECT_EQ(store_int16(x), stored) << x;
  for (double x : {32767.5, -32769.0, 40000.0, 1e10})
    EXPECT_EQ(error_of([x] { store_int16(x); }), kErrOverflow) << x;
  EXPECT_EQ(store_int32(2.5), 2);
  EXPECT_EQ(store_int32(100000.5), 100000);
  EXPECT_EQ(error_of([] { store_int32(3e9); }), kErrOverflow);
}

TEST(Rounding, IntegerDivisionAndModRoundTheirOperandsFirst) {
  struct Case {
    double a, b;
    long quotient, remainder;
  };
  const Case cases[] = {
      {7.5, 2, 4, 0},                                     // 8 \ 2
      {-7, 3, -2, -1},                                    // the remainder takes the dividend's sign
      {7, -3, -2, 1},   {-7, -3, 2, -1}, {6.5, 4, 1, 3},  // 7 \ 4
      {2.5, 1.5, 1, 1},                                   // 3 \ 2
      {9, 10, 0, 9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(int_div(c.a, c.b), c.quotient) << c.a << " \\ " << c.b;
    EXPECT_EQ(int_mod(c.a, c.b), c.remainder) << c.a << " MOD " << c.b;
  }
  // Hundredths compared through (v x 1000 + 5) \ 10.
  EXPECT_EQ(int_div(57.004 * 1000 + 5, 10), int_div(57.0 * 1000 + 5, 10));
  EXPECT_NE(int_div(57.006 * 1000 + 5, 10), int_div(57.0 * 1000 + 5, 10));
  // A divisor that rounds to 0 divides by zero.
  EXPECT_EQ(error_of([] { int_div(1, 0); }), kErrDivisionByZero);
  EXPECT_EQ(error_of([] { int_mod(8, 0.3); }), kErrDivisionByZero);
  EXPECT_EQ(error_message(kErrDivisionByZero), "0 で除算しました。");
}

TEST(Numbers, Functions) {
  EXPECT_EQ(floor(-2.5), -3);
  EXPECT_EQ(floor(2.9), 2);
  EXPECT_EQ(truncate(-2.5), -2);
  EXPECT_EQ(power(-1, 3), -1);
  EXPECT_EQ(power(-1, 4), 1);
  EXPECT_EQ(power(2, 10), 1024);
  EXPECT_DOUBLE_EQ(power(9, 0.5), 3);
  EXPECT_EQ(absolute(-3.5), 3.5);
  EXPECT_DOUBLE_EQ(square_root(2.25), 1.5);
  EXPECT_NEAR(sine(3.14159265358979 / 2), 1, 1e-12);
  EXPECT_NEAR(cosine(3.14159265358979), -1, 1e-12);
  EXPECT_EQ(error_of([] { power(-8, 1.0 / 3); }), kErrIllegalCall);
  EXPECT_EQ(error_of([] { square_root(-1); }), kErrIllegalCall);
}

TEST(Numbers, DecimalPrecisionWorksOnTheDecimalValue) {
  EXPECT_EQ(decimal_precision(0.1 + 0.2), 0.3);
  EXPECT_EQ(decimal_precision(1.0 / 3), 0.333333333333333);
  EXPECT_EQ(decimal_divide(0.3, 0.1), 3);  // 2.9999999999999996 in binary
  EXPECT_EQ(decimal_divide(1, 8), 0.125);
  EXPECT_EQ(error_of([] { decimal_divide(1, 0); }), kErrDivisionByZero);
}

TEST(NumberText, Doubles) {
  const std::pair<double, const char*> cases[] = {
      {0, " 0"},
      {0.5, " .5"},
      {-0.25, "-.25"},
      {1.5, " 1.5"},
      {100, " 100"},
      {0.1 + 0.2, " .3"},
      {9.0 * 1000000, " 9000000"},
      {123456789012345.0, " 123456789012345"},
      {1e15, " 1E+15"},
      {1.0 / 3, " .333333333333333"},
      {2.0 / 3, " .666666666666667"},
      {1e-15, " .000000000000001"},
      {1e-16, " 1E-16"},
      {-7.0 / 100, "-.07"},
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(to_text(x), text) << x;
}

TEST(NumberText, SinglesShowSixDigitsAndTheExponentFormBeyondThem) {
  const std::pair<float, const char*> cases[] = {
      {10.0f / 3, " 3.33333"},
      {0.1f, " .1"},
      {0.734012f, " .734012"},  // the digit text of a shuffle
      {0.5f, " .5"},
      {-2.5f, "-2.5"},
      {999999.0f, " 999999"},
      {999999.5f, " 1E+06"},  // rounds up into seven places
      {1000000.0f, " 1E+06"},
      {81000000.0f, " 8.1E+07"},
      {24000000.0f, " 2.4E+07"},
      {1234567.0f, " 1.23457E+06"},
      {-1234565.0f, "-1.23457E+06"},  // an exact half rounds away from zero
      {1e-6f, " .000001"},
      {1e-7f, " 1E-07"},
      {1.5e-6f, " 1.5E-06"},  // seven places in plain form
      {0.012345f, " .012345"},
      {0.0123456f, " 1.23456E-02"},
      {1e-20f, " 1E-20"},
      {3e38f, " 3E+38"},
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(to_text(x), text) << x;
}

TEST(NumberText, WholeNumbersAndPrintForm) {
  EXPECT_EQ(to_text(7), " 7");
  EXPECT_EQ(to_text(-5L), "-5");
  EXPECT_EQ(to_text(int16_t{-32768}), "-32768");
  EXPECT_EQ(to_text(0), " 0");
  EXPECT_EQ(PrintArg(7).print_form(), " 7 ");
  EXPECT_EQ(PrintArg(-3L).print_form(), "-3 ");
  EXPECT_EQ(PrintArg(2.5f).print_form(), " 2.5 ");
  EXPECT_EQ(PrintArg(0.1 + 0.2).print_form(), " .3 ");
  EXPECT_EQ(PrintArg("合").print_form(), "合");
}

TEST(NumberText, ToNumber) {
  const std::pair<const char*, double> cases[] = {
      {" 7", 7},       {"7=", 7},
      {"01", 1},       {"-", 0},
      {".5", 0.5},     {"12,3", 12},
      {"1\x8B", 1},    {"", 0},
      {"÷", 0},        {"2*3", 2},
      {"288÷12", 288}, {"-3", -3},
      {"+4", 4},       {"1.5", 1.5},
      {"1.2.3", 1.2},  {".", 0},
      {"-.5", -0.5},   {"6 ", 6},
      {"  - 5", 0},    {"1 2", 1},
      {"1E3", 1000},   {"2.5e-2", 0.025},
      {"2E", 2},       {"3E+", 3},
      {"&H10", 0},     {" 8.1E+07", 81000000},
      {"1E-400", 0},   {"ａ", 0},
      {"１", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(to_number(text), value) << cp932_to_utf8(text);
  EXPECT_EQ(error_of([] { to_number("1E400"); }), kErrOverflow);
  for (double x : {1.0 / 3, -2.0 / 7, 123456.789, 1e-9, 6.02e23})
    EXPECT_EQ(to_number(to_text(x)), decimal_precision(x)) << x;
}

// One value through a template.
struct UsingCase {
  const char* tmpl;
  PrintArg value;
  const char* out;
};

void expect_using(std::initializer_list<UsingCase> cases) {
  for (const UsingCase& c : cases)
    EXPECT_EQ(format_using(c.tmpl, {c.value}), c.out)
        << cp932_to_utf8(c.tmpl) << " with " << cp932_to_utf8(c.value.number_text());
}

TEST(PrintUsing, NumberFields) {
  expect_using({
      {"##", 7, " 7"},
      {"###", 0, "  0"},
      {"##", 2.5, " 3"},
      {"##", -2.5, "-3"},
      {"##", 0.5, " 1"},
      {"##", 0.4, " 0"},
      {"##", 100, "%100"},  // too wide: all its digits and "%"
      {"###円", 1080, "%1080円"},
      {"#", 12.5, "%13"},
      {"##", -15, "%-15"},
      {"#.#", 0.4, "0.4"},
      {"#.#", 0.0, "0.0"},
      {"#.#", -0.4, "-.4"},
      {"##.#", -0.4, "-0.4"},
      {"#.#", -0.04, "0.0"},
      {"##.#", 4.25, " 4.3"},
      {"##.#", 4.35, " 4.4"},   // 4.3499999999999996 in binary, 4.35 as a double
      {"##.#", 5.35f, " 5.4"},  // 5.3499999 in binary, 5.35 as a single
      {"##.#", 16.0f / 3, " 5.3"},
      {"#.##", 0.07, "0.07"},
      {".##", 0.5, ".50"},
      {"##.", 3, " 3."},
      {"#########.##", 1234.5, "     1234.50"},
      {"#######", 1234567.0f, "1234567"},
      {"####", 9.996, "  10"},
      {"#.##", 9.996, "%10.00"},
      {"##", "12", "12"},  // a text in a number field is read as a number
  });
}

TEST(PrintUsing, TextFields) {
  expect_using({
      {"&&", "1", "1 "},
      {"&&", "123", "12"},
      {"& &", "", "   "},
      {"&    &", "さんいち", "さんい"},
      {"&   &", "あいう", "あい\x82"},  // cut by bytes
      {"!", "あいう", "あ"},            // a double-byte first character comes out whole
      {"!", "3年", "3"},
      {"!", "", " "},
      {"&  &", 5, " 5  "},  // a number in a text field is its to_text
      {"A&B", "x", "A&B"},  // a lone "&" is a plain character
  });
}

TEST(PrintUsing, TemplatesOfTheProgram) {
  EXPECT_EQ(format_using(" !年##組    ", {"3", 5}), " 3年 5組    ");
  EXPECT_EQ(format_using("い ま は  &&年 &&組 ", {"4", "12"}), "い ま は  4 年 12組 ");
  EXPECT_EQ(format_using("あなたに ちょうせん ---- 33(###)", {12}),
            "あなたに ちょうせん ---- 33( 12)");
  EXPECT_EQ(format_using("(# ＋ #)＋ #  = # ＋(# ＋ #)", {1, 2, 3, 1, 2, 3}),
            "(1 ＋ 2)＋ 3  = 1 ＋(2 ＋ 3)");
  EXPECT_EQ(format_using("+##)÷#=##.#", {5, 3, 16.0f / 3}), "+ 5)÷3= 5.3");
  EXPECT_EQ(format_using("&    & &    & &    &", {"　１", "　２", "１０"}), "　１   　２   １０  ");
  EXPECT_EQ(format_using("#.## を百分率に→ 　", {37 / 100.0f}), "0.37 を百分率に→ 　");
}

TEST(PrintUsing, ValuesAndFieldsOutOfStep) {
  EXPECT_EQ(format_using("##", {1, 2, 3}), " 1 2 3");  // the template is used again
  EXPECT_EQ(format_using("x#;", {1, 2}), "x1;x2;");
  EXPECT_EQ(format_using("a#b#c", {1}), "a1b");  // stops at the first field without a value
  EXPECT_EQ(format_using("組##", {}), "組");
  EXPECT_EQ(format_using("no fields", {1, 2}), "no fields");
}

}  // namespace
}  // namespace pk

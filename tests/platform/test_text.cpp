#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/errors.h"
#include "platform/text.h"
#include "tests/platform/error_of.h"

namespace pk {
namespace {

// Texts are cp932 bytes; a failure shows them as UTF-8 as well.
#define EXPECT_TEXT(actual, expected)                                                            \
  do {                                                                                           \
    const std::string a_ = (actual), e_ = (expected);                                            \
    EXPECT_EQ(a_, e_) << "  actual " << cp932_to_utf8(a_) << ", expected " << cp932_to_utf8(e_); \
  } while (0)

std::string from_utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

TEST(Text, LiteralsAreCp932) {
  EXPECT_EQ(text_length("合"), 2);
  EXPECT_EQ(std::string("合"), "\x8D\x87");
  EXPECT_EQ(std::string("\\"), "\x5C");
}

TEST(Text, ByteFamilyCountsBytesAndMayCutACharacter) {
  EXPECT_TEXT(substring("あいう", 3, 2), "い");
  EXPECT_TEXT(substring("abc", 2), "bc");
  EXPECT_TEXT(substring("abc", 2, 0), "");
  EXPECT_TEXT(substring("abc", 4, 1), "");
  EXPECT_TEXT(left_text("あい", 3), "\x82\xA0\x82");  // "あ" and the lead byte of "い"
  EXPECT_TEXT(left_text("ab", 5), "ab");
  EXPECT_TEXT(right_text("あい", 2), "い");
  EXPECT_TEXT(right_text("ab", 5), "ab");
  EXPECT_EQ(text_length(" 秒 "), 4);
  EXPECT_EQ(text_length("ﾁｪｯｸ"), 4);  // half-width katakana are one byte each
}

TEST(Text, FitTextFillsAFieldWithoutSplittingACharacter) {
  EXPECT_TEXT(fit_text("あい", 3), "あ ");  // "い" would be split: a blank in its place
  EXPECT_TEXT(fit_text("さくら", 9), "さくら   ");
  EXPECT_TEXT(fit_text("abcdef", 4), "abcd");
  EXPECT_TEXT(fit_text("a\x82", 3), "a\x82 ");  // a lone lead byte is one byte of its own
  EXPECT_TEXT(fit_text("あ", 0), "");
}

TEST(Text, FindTextIsByteWiseFindCharsOnCharacterBoundaries) {
  struct Case {
    int start;
    const char* text;
    const char* pattern;
    int bytes;  // find_text
    int chars;  // find_chars
  };
  const Case cases[] = {
      {1, "abcabc", "bc", 2, 2},
      {3, "abcabc", "bc", 5, 5},
      {7, "abcabc", "bc", 0, 0},
      {1, "aあいう", "い", 4, 3},
      {3, "aあいう", "い", 4, 3},
      {4, "aあいう", "い", 4, 0},  // char 4 is "う"
      {1, "表示", "\\", 2, 0},     // 0x5C is the trail byte of "表"
      {1, "c:\\pk\\menu", "\\pk", 3, 3},
      {1, "abc", "", 1, 1},
      {2, "abc", "", 2, 2},
      {1, "", "", 0, 0},
      {1, "ab", "abc", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(cp932_to_utf8(c.text) + " / " + cp932_to_utf8(c.pattern));
    EXPECT_EQ(find_text(c.start, c.text, c.pattern), c.bytes);
    EXPECT_EQ(find_chars(c.start, c.text, c.pattern), c.chars);
  }
  EXPECT_EQ(find_text("abcabc", "ca"), 3);
}

TEST(Text, CharsFamilyNeverSplitsACharacter) {
  EXPECT_TEXT(substring_chars("aあbい", 2, 2), "あb");
  EXPECT_TEXT(substring_chars("aあbい", 4), "い");
  EXPECT_TEXT(substring_chars("aあbい", 5), "");
  EXPECT_TEXT(left_chars("あいう", 2), "あい");
  EXPECT_TEXT(left_chars("あいう", 0), "");
  EXPECT_TEXT(right_chars("あいう", 1), "う");
  EXPECT_TEXT(right_chars("あいう", 9), "あいう");
  EXPECT_EQ(char_count("aあｱ"), 3);
  EXPECT_EQ(char_count(""), 0);
  EXPECT_EQ(char_count("1\x8B"), 2);   // a lone lead byte at the end is a character
  EXPECT_EQ(char_count("\x82 a"), 3);  // a lead byte before a blank is one too
  EXPECT_TEXT(left_chars("1\x8B", 1), "1");
}

TEST(Text, BadArgumentsAreError5) {
  const std::function<void()> calls[] = {
      [] { substring("abc", 0); },
      [] { substring("abc", 1, -2); },
      [] { left_text("abc", -1); },
      [] { fit_text("abc", -1); },
      [] { right_text("abc", -1); },
      [] { find_text(0, "abc", "a"); },
      [] { substring_chars("abc", 0); },
      [] { left_chars("abc", -1); },
      [] { find_chars(0, "abc", "a"); },
      [] { char_code(""); },
      [] { char_from_code(256); },
      [] { char_from_code(-1); },
      [] { repeat_char(2, ""); },
      [] { repeat_char(-1, "a"); },
      [] { spaces(-1); },
  };
  for (size_t k = 0; k < std::size(calls); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(error_of(calls[k]), kErrIllegalCall);
  }
}

TEST(Text, CodesRepeatsAndBlanks) {
  EXPECT_EQ(char_code("A"), 65);
  EXPECT_EQ(char_code("あ"), 0x82);  // the first byte only
  EXPECT_EQ(char_code("\x1b"), 27);
  EXPECT_EQ(char_from_code(27), "\x1b");
  EXPECT_EQ(char_from_code(0xB1), "ｱ");
  EXPECT_TEXT(repeat_char(3, "あい"), "あああ");
  EXPECT_TEXT(repeat_char(2, "=-"), "==");
  EXPECT_TEXT(repeat_char(0, "x"), "");
  EXPECT_EQ(spaces(3), "   ");
}

TEST(Text, TrimCutsHalfAndFullWidthBlanksOnly) {
  EXPECT_TEXT(trim_text("　 山田　 "), "山田");
  EXPECT_TEXT(trim_text("   　　　角"), "角");
  EXPECT_TEXT(trim_text("花 子"), "花 子");
  EXPECT_TEXT(trim_text("　"), "");
  EXPECT_TEXT(trim_text(""), "");
  // "刀" is 0x93 0x81; with the "@" after it the last two bytes read 0x81 0x40 like a blank.
  EXPECT_TEXT(trim_text("刀@"), "刀@");
}

TEST(Text, CaseChangesAsciiLettersOnly) {
  // "ア" is 0x83 0x41: its trail byte is an "A" that must stay.
  EXPECT_TEXT(lower_case("ABCｱアＡz1"), "abcｱアＡz1");
  EXPECT_TEXT(upper_case("abcｱぁａZ1"), "ABCｱぁａZ1");
  EXPECT_TEXT(lower_case("C:\\PK"), "c:\\pk");
}

TEST(Text, FullWidth) {
  const std::pair<const char*, const char*> cases[] = {
      {"5", "５"},
      {" 12", "　１２"},
      {"A-z+(x)", "Ａ－ｚ＋（ｘ）"},
      {"\\~", "￥￣"},
      {"!\"#$%&'*,./:;<=>?@[]^_`{|}", "！”＃＄％＆’＊，．／：；＜＝＞？＠［］＾＿｀｛｜｝"},
      {"ｱｲｳｰｯ", "アイウーッ"},
      {"｡｢｣､･", "。「」、・"},
      {"ｶﾞｷﾞﾄﾞﾊﾞﾎﾟｳﾞ", "ガギドバポヴ"},
      {"ｶﾟﾜﾞﾞ", "カ゜ワ゛゛"},  // no single character for these pairs
      {"てﾞ", "て゛"},
      {"×÷あ漢", "×÷あ漢"},
      {"\x08\x1c\x1d", "\x08\x1c\x1d"},  // control keys pass unchanged
  };
  for (const auto& [half, full] : cases) EXPECT_TEXT(to_full_width(half), full);
  EXPECT_EQ(to_full_width("-"), "\x81\x7C");
  EXPECT_EQ(to_full_width("\\"), "\x81\x8F");
}

TEST(Text, HalfWidth) {
  const std::pair<const char*, const char*> cases[] = {
      {"１２．５", "12.5"},
      {"＋－，：；／", "+-,:;/"},
      {"　Ａｂ", " Ab"},
      {"×÷", "×÷"},
      {"タロウ", "ﾀﾛｳ"},
      {"ガパヴ", "ｶﾞﾊﾟｳﾞ"},
      {"ヶヵヮ", "ヶヵヮ"},  // no half-width form
      {"ひらがな漢字", "ひらがな漢字"},
      {"￥＼～", "\\\\~"},
      {"。「」、・ー゛゜", "｡｢｣､･ｰﾞﾟ"},
  };
  for (const auto& [full, half] : cases) EXPECT_TEXT(to_half_width(full), half);
  // Half-width, small, full-width again: letters come back small, "・" and the signs unchanged.
  EXPECT_TEXT(to_full_width(lower_case(to_half_width("ＡＢ・；"))), "ａｂ・；");
}

TEST(Text, SingleByteOnlyDropsDoubleByteCharacters) {
  EXPECT_TEXT(single_byte_only("1あ2ｱ漢"), "12ｱ");
  EXPECT_TEXT(single_byte_only("ab\x82"), "ab");
}

TEST(Text, ReplaceSubstringKeepsTheLength) {
  struct Case {
    int position;
    const char* text;
    int length;
    const char* result;
  };
  const Case cases[] = {
      {2, "XY", -1, "aXYdef"}, {5, "XYZ", -1, "abcdXY"},       {2, "XYZ", 1, "aXcdef"},
      {6, "", -1, "abcdef"},   {1, "0123456789", 3, "012def"},
  };
  for (const Case& c : cases) {
    std::string var = "abcdef";
    replace_substring(var, c.position, c.text, c.length);
    EXPECT_EQ(var, c.result);
  }
  std::string var = "abc";
  EXPECT_EQ(error_of([&] { replace_substring(var, 0, "x"); }), kErrIllegalCall);
  EXPECT_EQ(error_of([&] { replace_substring(var, 4, "x"); }), kErrIllegalCall);
  EXPECT_EQ(error_of([&] { replace_substring(var, 1, "x", -2); }), kErrIllegalCall);
  EXPECT_EQ(var, "abc");
}

TEST(Text, Utf8ConversionUsesTheMicrosoftTable) {
  EXPECT_EQ(cp932_to_utf8("合格"), from_utf8(u8"合格"));
  EXPECT_EQ(cp932_to_utf8("c:\\pk"), "c:\\pk");  // 0x5C stays a backslash
  EXPECT_EQ(cp932_to_utf8("\x81\x60"), from_utf8(u8"～"));
  EXPECT_EQ(cp932_to_utf8("ｷｬﾝｾﾙ"), from_utf8(u8"ｷｬﾝｾﾙ"));
  EXPECT_EQ(cp932_to_utf8("a\x82"), from_utf8(u8"a\uFFFD"));
  EXPECT_EQ(utf8_to_cp932(from_utf8(u8"はなこ")), "はなこ");
  EXPECT_EQ(utf8_to_cp932(from_utf8(u8"〜")), "\x81\x60");  // wave dash as typed on Linux
  EXPECT_EQ(utf8_to_cp932(from_utf8(u8"a\U0001F600b")), "a?b");
  EXPECT_EQ(utf8_to_cp932("a\xFF"
                          "b"),
            "a?b");
  const std::string long_text(1000, 'x');
  EXPECT_EQ(utf8_to_cp932(cp932_to_utf8(long_text + "漢")), long_text + "漢");
}

// A file is UTF-8 to the judge when all of its lines are and it holds more than ASCII or opens
// with the byte-order mark; a kanji in cp932 is no valid UTF-8.
TEST(Text, Utf8JudgeTellsAFileSavedAsUtf8) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    bool utf8;
  };
  const Case cases[] = {
      {"cp932", {"[基本設定]", "01記録=c:\\pk"}, false},
      {"UTF-8", {cp932_to_utf8("01記録=c:\\pk"), cp932_to_utf8("03年=1")}, true},
      {"ASCII alone", {"01=c:\\pk", "03=1"}, false},
      {"ASCII after the mark", {std::string("\xEF\xBB\xBF") + "01=c:\\pk"}, true},
      {"a mark past the first line", {"01=a", "\xEF\xBB\xBF"}, true},
      {"one cp932 line among UTF-8", {cp932_to_utf8("はな"), "はな"}, false},
      {"overlong", {"\xC0\x80"}, false},
      {"a surrogate", {"\xED\xA0\x80"}, false},
      {"cut short", {"\xE3\x81"}, false},
      {"above U+10FFFF", {"\xF4\x90\x80\x80"}, false},
      {"four bytes", {"\xF0\x9F\x98\x80"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Utf8Judge judge;
    for (const std::string& line : c.lines) judge.add(line);
    EXPECT_EQ(judge.is_utf8(), c.utf8);
  }
  EXPECT_EQ(cp932_of_utf8_text("\xEF\xBB\xBF" + cp932_to_utf8("03年=1")), "03年=1");
}

// A line of a file that mixes encodings: Japanese in UTF-8 is three-byte characters, which
// half-width katakana in cp932 never spell; a three-byte character cut off at the end is a copy
// that stopped.
TEST(Text, EachLineOfAMixedFileIsJudgedOnItsOwn) {
  const std::string hanako = cp932_to_utf8("10101=はなこ");
  struct Case {
    const char* name;
    std::string line;
    LineEncoding encoding;
  };
  const Case cases[] = {
      {"ASCII", "10101=abc", LineEncoding::kUtf8},
      {"UTF-8", hanako, LineEncoding::kUtf8},
      {"UTF-8 after the mark", "\xEF\xBB\xBF" + hanako, LineEncoding::kUtf8},
      {"four bytes", "\xF0\x9F\x98\x80", LineEncoding::kUtf8},
      {"cp932", "10101=はなこ", LineEncoding::kCp932},
      {"half-width katakana that spell UTF-8", "10101=ﾐｶ", LineEncoding::kCp932},
      {"two-byte UTF-8 that spells half-width katakana", from_utf8(u8"10101=ä"),
       LineEncoding::kCp932},
      {"two-byte UTF-8 that is no cp932", from_utf8(u8"10101=×"), LineEncoding::kUtf8},
      {"cut after one byte", hanako.substr(0, hanako.size() - 2), LineEncoding::kCutShort},
      {"cut after two bytes", hanako.substr(0, hanako.size() - 1), LineEncoding::kCutShort},
      {"a three-byte lead alone at the end", "10101=\xE3", LineEncoding::kCutShort},
      {"a cp932 lead byte alone", "10101=\x82", LineEncoding::kUnreadable},
      {"neither", "10101=\xFF\xFE", LineEncoding::kUnreadable},
  };
  for (const Case& c : cases) EXPECT_EQ(line_encoding(c.line), c.encoding) << c.name;
  EXPECT_EQ(cp932_of_utf8_text(from_utf8(u8"−〜")), "－～");
}

}  // namespace
}  // namespace pk

// Text functions on cp932 bytes. Positions start at 1. The plain family counts bytes; the
// _chars family (and char_count) counts a double-byte character as one and never cuts one in
// half. A position below 1 or a negative count is error 5, as is an empty text for char_code.
#pragma once
#include <string>

namespace pk {

// A byte that starts a double-byte cp932 character (0x81-0x9F, 0xE0-0xFC).
bool is_lead_byte(unsigned char b);
// A byte that can end one (0x40-0x7E, 0x80-0xFC). A lead byte without one after it counts as a
// character of its own.
bool is_trail_byte(unsigned char b);

std::string substring(const std::string& text, int start, int length = -1);  // -1: to the end
std::string left_text(const std::string& text, int n);
std::string right_text(const std::string& text, int n);
// Byte position of pattern in text at or after start; 0 when absent.
int find_text(int start, const std::string& text, const std::string& pattern);
int find_text(const std::string& text, const std::string& pattern);
int text_length(const std::string& text);
// The text in exactly width bytes, for a fixed field: cut where a double-byte character would be
// split (a blank takes its place) or at width, blank-padded. A negative width is error 5.
std::string fit_text(const std::string& text, int width);

std::string substring_chars(const std::string& text, int start, int length = -1);
std::string left_chars(const std::string& text, int n);
std::string right_chars(const std::string& text, int n);
int find_chars(int start, const std::string& text, const std::string& pattern);
int char_count(const std::string& text);

std::string char_from_code(int code);    // one byte; code 0-255
int char_code(const std::string& text);  // code of the first byte; error 5 on an empty text
std::string repeat_char(int n, const std::string& text);  // n copies of the first character
std::string spaces(int n);
std::string trim_text(const std::string& text);   // half- and full-width blanks at both ends
std::string upper_case(const std::string& text);  // ASCII letters only
std::string lower_case(const std::string& text);
// Half-width ASCII (the blank included; 0x5C, the yen cell, becomes "￥") and half-width
// katakana become full-width; a kana with a following voiced or semi-voiced mark becomes one
// character ("ｶﾞ" -> "ガ") where cp932 has it.
std::string to_full_width(const std::string& text);
// The way back: full-width ASCII-range characters and katakana become half-width ("ガ" -> "ｶﾞ");
// characters without a half-width form ("×", "÷", "ヶ", hiragana, kanji) stay.
std::string to_half_width(const std::string& text);
std::string single_byte_only(const std::string& text);  // drops the double-byte characters
// Overwrites bytes of var from position on (the length of var never changes); at most
// length bytes of text when length >= 0.
void replace_substring(std::string& var, int position, const std::string& text, int length = -1);

// Diagnostics and tests: cp932 bytes to UTF-8 and back (text from outside the program).
std::string cp932_to_utf8(const std::string& cp932);
std::string utf8_to_cp932(const std::string& utf8);
// One character code as UTF-8 (the printer's text for its fonts, the tests' messages).
std::string utf8_of(char32_t code);

// Files a Linux editor saved (a settings file, a names file) are UTF-8 where ours are cp932. The
// judge takes a file's lines one by one: it is UTF-8 when every line is valid UTF-8 and the file
// holds more than ASCII or opens with the byte-order mark. A cp932 line that holds a kanji or a
// kana is almost never valid UTF-8, and plain ASCII reads the same either way.
struct Utf8Judge {
  void add(const std::string& line);
  bool is_utf8() const { return valid_ && (beyond_ascii_ || marked_); }

 private:
  bool first_ = true;
  bool valid_ = true;
  bool beyond_ascii_ = false;
  bool marked_ = false;
};
// For a file whose lines may differ (a UTF-8 list with a line pasted in from a cp932 one, or cut
// off by a copy that stopped): how one line is read. UTF-8 when it is valid UTF-8 holding a
// character of three or four bytes (Japanese), or plain ASCII; cut short when it is UTF-8 but for
// such a character cut off at its end; else cp932 when it is valid cp932 (half-width katakana
// among it, which can spell two-byte UTF-8 by chance); else UTF-8 when it is valid UTF-8 all the
// same; else unreadable. A byte-order mark before it is no part of the judgment.
enum class LineEncoding { kUtf8, kCp932, kCutShort, kUnreadable };
LineEncoding line_encoding(const std::string& line);
// A line or an item of such a file in cp932: the byte-order mark dropped, "?" for what cp932
// lacks (Unicode's spellings of cp932's own characters, "〜" U+301C, "−" U+2212, are cp932's).
std::string cp932_of_utf8_text(const std::string& utf8);

}  // namespace pk

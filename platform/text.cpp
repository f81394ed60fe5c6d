#include "platform/text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/errors.h"

namespace pk {

// Every length in the program is a cp932 byte count; a build whose literals are not cp932
// would count wrong everywhere without failing anywhere.
static_assert(sizeof("合") == 3,
              "narrow literals must be compiled to cp932 (-fexec-charset=CP932)");

namespace {

unsigned char byte_at(const std::string& s, size_t i) { return static_cast<unsigned char>(s[i]); }

// Bytes of the character that starts at byte i.
size_t char_bytes(const std::string& s, size_t i) {
  return is_lead_byte(byte_at(s, i)) && i + 1 < s.size() && is_trail_byte(byte_at(s, i + 1)) ? 2
                                                                                             : 1;
}

// Byte offset of every character, and the text's length after the last one.
std::vector<size_t> char_starts(const std::string& s) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < s.size(); i += char_bytes(s, i)) starts.push_back(i);
  starts.push_back(s.size());
  return starts;
}

void check_position(int position, const char* what) {
  if (position < 1) raise_error(kErrIllegalCall, std::string(what) + ": position below 1");
}

void check_count(int n, const char* what) {
  if (n < 0) raise_error(kErrIllegalCall, std::string(what) + ": negative count");
}

// The length argument of substring: -1 means "to the end".
size_t length_or_rest(int length, const char* what) {
  if (length < -1) raise_error(kErrIllegalCall, std::string(what) + ": negative length");
  return length < 0 ? std::string::npos : static_cast<size_t>(length);
}

// Half-width 0x20-0x7E in full width. 0x5C and 0x7E are the yen and overline cells of the
// Japanese character set, so they become "￥" and "￣".
constexpr std::string_view kFullAscii =
    "　！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？"
    "＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿"
    "｀ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝￣";
// Half-width katakana 0xA1-0xDF in full width.
constexpr std::string_view kFullKana =
    "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
    "ハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
// Voiced forms of ｶ-ﾄ (0xB6-0xC4) and ﾊ-ﾎ (0xCA-0xCE), semi-voiced forms of ﾊ-ﾎ.
constexpr std::string_view kVoicedKaTo = "ガギグゲゴザジズゼゾダヂヅデド";
constexpr std::string_view kVoicedHaHo = "バビブベボ";
constexpr std::string_view kSemiVoicedHaHo = "パピプペポ";
constexpr std::string_view kVoicedU = "ヴ";
constexpr unsigned char kVoicedMark = 0xDE;
constexpr unsigned char kSemiVoicedMark = 0xDF;

static_assert(kFullAscii.size() == 2 * 95 && kFullKana.size() == 2 * 63);

std::string_view two_bytes(std::string_view table, size_t index) {
  return table.substr(2 * index, 2);
}

int code_of(std::string_view two) {
  return static_cast<unsigned char>(two[0]) << 8 | static_cast<unsigned char>(two[1]);
}

// The full-width form of the half-width character at s[i], consuming a following voiced mark
// where the pair has one full-width character. Empty when the byte has no full-width form.
std::string_view full_form(const std::string& s, size_t& i) {
  const unsigned char b = byte_at(s, i);
  if (b >= 0x20 && b <= 0x7E) return two_bytes(kFullAscii, b - 0x20);
  if (b < 0xA1 || b > 0xDF) return {};
  const unsigned char mark = i + 1 < s.size() ? byte_at(s, i + 1) : 0;
  std::string_view voiced;
  if (mark == kVoicedMark && b >= 0xB6 && b <= 0xC4) voiced = two_bytes(kVoicedKaTo, b - 0xB6);
  if (mark == kVoicedMark && b >= 0xCA && b <= 0xCE) voiced = two_bytes(kVoicedHaHo, b - 0xCA);
  if (mark == kSemiVoicedMark && b >= 0xCA && b <= 0xCE)
    voiced = two_bytes(kSemiVoicedHaHo, b - 0xCA);
  if (mark == kVoicedMark && b == 0xB3) voiced = kVoicedU;
  if (!voiced.empty()) {
    ++i;
    return voiced;
  }
  return two_bytes(kFullKana, b - 0xA1);
}

// Full-width code -> half-width bytes, for to_half_width.
struct HalfWidthTable {
  std::unordered_map<int, std::string> half;
  HalfWidthTable() {
    for (size_t k = 0; k < 95; ++k)
      half[code_of(two_bytes(kFullAscii, k))] = std::string(1, static_cast<char>(0x20 + k));
    for (size_t k = 0; k < 63; ++k)
      half[code_of(two_bytes(kFullKana, k))] = std::string(1, static_cast<char>(0xA1 + k));
    auto voiced = [&](std::string_view table, unsigned char base, unsigned char mark) {
      for (size_t k = 0; k < table.size() / 2; ++k)
        half[code_of(two_bytes(table, k))] = {static_cast<char>(base + k), static_cast<char>(mark)};
    };
    voiced(kVoicedKaTo, 0xB6, kVoicedMark);
    voiced(kVoicedHaHo, 0xCA, kVoicedMark);
    voiced(kSemiVoicedHaHo, 0xCA, kSemiVoicedMark);
    voiced(kVoicedU, 0xB3, kVoicedMark);
    // Other full-width forms of the same cells: backslash, tilde and the straight quotes.
    half[0x815F] = "\\";
    half[0x8160] = "~";
    half[0xFA57] = "\"";
    half[0xFA56] = "'";
  }
};

// One converter per direction, opened on first use and kept for the program's lifetime.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts in; a byte sequence that cannot be converted is skipped by `skip` bytes and
  // stands as `replacement` in the result. `replaced` (when given) tells whether any did.
  std::string run(const std::string& in, std::string_view replacement, size_t skip_unit,
                  bool* replaced = nullptr) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) raise_error(kErrIllegalCall, "iconv CP932 missing");
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (replaced != nullptr) *replaced = false;
    std::string out;
    std::vector<char> src(in.begin(), in.end());
    char* p = src.data();
    size_t left = src.size();
    char buf[256];
    while (left > 0) {
      char* o = buf;
      size_t room = sizeof buf;
      const size_t r = iconv(cd_, &p, &left, &o, &room);
      out.append(buf, o - buf);
      if (r == static_cast<size_t>(-1) && errno != E2BIG) {
        if (replaced != nullptr) *replaced = true;
        out += replacement;
        const size_t skip = std::min(left, skip_unit == 0 ? utf8_length(*p) : skip_unit);
        p += skip;
        left -= skip;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    return out;
  }

  // Whether the whole of `in` converts, with no sequence the target lacks and none cut short.
  bool converts(const std::string& in) {
    bool replaced = false;
    run(in, "", 1, &replaced);
    return !replaced;
  }

 private:
  static size_t utf8_length(char lead) {
    const auto b = static_cast<unsigned char>(lead);
    if (b >= 0xF0 && b < 0xF8) return 4;
    if (b >= 0xE0) return b < 0xF0 ? 3 : 1;
    if (b >= 0xC0) return 2;
    return 1;
  }
  iconv_t cd_;
};

}  // namespace

bool is_lead_byte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

bool is_trail_byte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

std::string substring(const std::string& text, int start, int length) {
  check_position(start, "substring");
  const size_t n = length_or_rest(length, "substring");
  if (static_cast<size_t>(start) > text.size()) return {};
  return text.substr(start - 1, n);
}

std::string left_text(const std::string& text, int n) {
  check_count(n, "left_text");
  return text.substr(0, n);
}

std::string fit_text(const std::string& text, int width) {
  check_count(width, "fit_text");
  const size_t w = static_cast<size_t>(width);
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const size_t n =
        is_lead_byte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    if (out.size() + n > w) break;
    out.append(text, i, n);
    i += n;
  }
  out.resize(w, ' ');
  return out;
}

std::string right_text(const std::string& text, int n) {
  check_count(n, "right_text");
  const size_t k = std::min(text.size(), static_cast<size_t>(n));
  return text.substr(text.size() - k);
}

int find_text(int start, const std::string& text, const std::string& pattern) {
  check_position(start, "find_text");
  if (text.empty() || static_cast<size_t>(start) > text.size()) return 0;
  const size_t at = text.find(pattern, start - 1);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

int find_text(const std::string& text, const std::string& pattern) {
  return find_text(1, text, pattern);
}

int text_length(const std::string& text) { return static_cast<int>(text.size()); }

std::string substring_chars(const std::string& text, int start, int length) {
  check_position(start, "substring_chars");
  const size_t n = length_or_rest(length, "substring_chars");
  const std::vector<size_t> starts = char_starts(text);
  const size_t count = starts.size() - 1;
  const size_t first = static_cast<size_t>(start) - 1;
  if (first >= count) return {};
  const size_t last = std::min(count, n == std::string::npos ? count : first + n);
  return text.substr(starts[first], starts[last] - starts[first]);
}

std::string left_chars(const std::string& text, int n) {
  check_count(n, "left_chars");
  return n == 0 ? std::string() : substring_chars(text, 1, n);
}

std::string right_chars(const std::string& text, int n) {
  check_count(n, "right_chars");
  const std::vector<size_t> starts = char_starts(text);
  const size_t count = starts.size() - 1;
  const size_t k = std::min(count, static_cast<size_t>(n));
  return text.substr(starts[count - k]);
}

int find_chars(int start, const std::string& text, const std::string& pattern) {
  check_position(start, "find_chars");
  const std::vector<size_t> starts = char_starts(text);
  const size_t count = starts.size() - 1;
  if (text.empty() || static_cast<size_t>(start) > count) return 0;
  if (pattern.empty()) return start;
  // A match must begin and end on character boundaries: "\\" inside "表" is no match.
  size_t end_index = start - 1;
  for (size_t k = start - 1; k < count; ++k) {
    if (text.compare(starts[k], pattern.size(), pattern) != 0) continue;
    const size_t end = starts[k] + pattern.size();
    while (end_index < count && starts[end_index] < end) ++end_index;
    if (starts[end_index] == end) return static_cast<int>(k) + 1;
  }
  return 0;
}

int char_count(const std::string& text) { return static_cast<int>(char_starts(text).size()) - 1; }

std::string char_from_code(int code) {
  if (code < 0 || code > 255) raise_error(kErrIllegalCall, "char_from_code: code outside 0-255");
  return std::string(1, static_cast<char>(code));
}

int char_code(const std::string& text) {
  if (text.empty()) raise_error(kErrIllegalCall, "char_code: empty text");
  return byte_at(text, 0);
}

std::string repeat_char(int n, const std::string& text) {
  check_count(n, "repeat_char");
  if (text.empty()) raise_error(kErrIllegalCall, "repeat_char: empty text");
  const std::string one = text.substr(0, char_bytes(text, 0));
  std::string out;
  out.reserve(one.size() * n);
  for (int k = 0; k < n; ++k) out += one;
  return out;
}

std::string spaces(int n) {
  check_count(n, "spaces");
  return std::string(n, ' ');
}

std::string trim_text(const std::string& text) {
  auto is_blank = [&](size_t at, size_t bytes) {
    return (bytes == 1 && text[at] == ' ') ||
           (bytes == 2 && byte_at(text, at) == 0x81 && byte_at(text, at + 1) == 0x40);
  };
  const std::vector<size_t> starts = char_starts(text);
  size_t first = 0;
  size_t last = starts.size() - 1;  // one past the last character kept
  while (first < last && is_blank(starts[first], starts[first + 1] - starts[first])) ++first;
  while (last > first && is_blank(starts[last - 1], starts[last] - starts[last - 1])) --last;
  return text.substr(starts[first], starts[last] - starts[first]);
}

namespace {
// Applies f to every single-byte character, leaving double-byte characters as they are.
template <typename F>
std::string map_single_bytes(const std::string& text, F f) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); i += char_bytes(out, i))
    if (char_bytes(out, i) == 1) out[i] = f(out[i]);
  return out;
}
}  // namespace

std::string upper_case(const std::string& text) {
  return map_single_bytes(text, [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
}

std::string lower_case(const std::string& text) {
  return map_single_bytes(text, [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
}

std::string to_full_width(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t bytes = char_bytes(text, i);
    if (bytes == 2) {
      out.append(text, i, 2);
      ++i;
      continue;
    }
    const std::string_view full = full_form(text, i);
    if (full.empty())
      out += text[i];
    else
      out += full;
  }
  return out;
}

std::string to_half_width(const std::string& text) {
  static const HalfWidthTable table;
  std::string out;
  for (size_t i = 0; i < text.size(); i += char_bytes(text, i)) {
    const size_t bytes = char_bytes(text, i);
    const auto half = bytes == 2 ? table.half.find(code_of(std::string_view(text).substr(i, 2)))
                                 : table.half.end();
    if (half != table.half.end())
      out += half->second;
    else
      out.append(text, i, bytes);
  }
  return out;
}

std::string single_byte_only(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); i += char_bytes(text, i))
    if (!is_lead_byte(byte_at(text, i))) out += text[i];
  return out;
}

void replace_substring(std::string& var, int position, const std::string& text, int length) {
  check_position(position, "replace_substring");
  if (static_cast<size_t>(position) > var.size())
    raise_error(kErrIllegalCall, "replace_substring: position past the end");
  if (length < -1) raise_error(kErrIllegalCall, "replace_substring: negative length");
  size_t n = std::min(text.size(), var.size() - (position - 1));
  if (length >= 0) n = std::min(n, static_cast<size_t>(length));
  var.replace(position - 1, n, text, 0, n);
}

namespace {

Converter& from_cp932() {
  static Converter converter("UTF-8", "CP932");
  return converter;
}

Converter& to_cp932() {
  static Converter converter("CP932", "UTF-8");
  return converter;
}

}  // namespace

std::string cp932_to_utf8(const std::string& cp932) {
  return from_cp932().run(cp932, "\xEF\xBF\xBD", 1);  // U+FFFD for a byte cp932 does not have
}

std::string utf8_of(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

std::string utf8_to_cp932(const std::string& utf8) {
  return to_cp932().run(utf8, "?", 0);  // "?" for a character cp932 does not have
}

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Valid UTF-8; or valid but for a character of three or four bytes cut off at the end (a
// copy that stopped in the middle of it); or not.
enum class Utf8Reading { kValid, kCutAtEnd, kInvalid };

Utf8Reading read_utf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t follow = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the first continuation byte
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      follow = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      follow = 2;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      follow = 3;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return Utf8Reading::kInvalid;
    }
    const size_t present = std::min(follow, text.size() - i - 1);
    for (size_t k = 1; k <= present; ++k) {
      const unsigned char b = static_cast<unsigned char>(text[i + k]);
      const unsigned char lo = k == 1 ? low : 0x80;
      const unsigned char hi = k == 1 ? high : 0xBF;
      if (b < lo || b > hi) return Utf8Reading::kInvalid;
    }
    if (present < follow) return follow >= 2 ? Utf8Reading::kCutAtEnd : Utf8Reading::kInvalid;
    i += follow + 1;
  }
  return Utf8Reading::kValid;
}

bool valid_utf8(std::string_view text) { return read_utf8(text) == Utf8Reading::kValid; }

}  // namespace

void Utf8Judge::add(const std::string& line) {
  std::string_view rest = line;
  if (first_ && rest.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
    marked_ = true;
    rest.remove_prefix(kUtf8Mark.size());
  }
  first_ = false;
  if (!valid_) return;
  if (std::any_of(rest.begin(), rest.end(), [](char c) { return (c & 0x80) != 0; }))
    beyond_ascii_ = true;
  if (!valid_utf8(rest)) valid_ = false;
}

std::string cp932_of_utf8_text(const std::string& utf8) {
  std::string text =
      utf8.compare(0, kUtf8Mark.size(), kUtf8Mark) == 0 ? utf8.substr(kUtf8Mark.size()) : utf8;
  return utf8_to_cp932(text);
}

LineEncoding line_encoding(const std::string& line) {
  std::string_view text = line;
  if (text.substr(0, kUtf8Mark.size()) == kUtf8Mark) text.remove_prefix(kUtf8Mark.size());
  const Utf8Reading reading = read_utf8(text);
  if (reading == Utf8Reading::kCutAtEnd) return LineEncoding::kCutShort;
  // Japanese in UTF-8 is characters of three bytes. A cp932 line of half-width katakana can spell
  // UTF-8 of two-byte characters by chance ("ﾐｶ" spells a Cyrillic letter), never that.
  const bool japanese_utf8 =
      reading == Utf8Reading::kValid &&
      std::any_of(text.begin(), text.end(), [](char c) { return (c & 0xF0) >= 0xE0; });
  if (japanese_utf8 ||
      std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }))
    return LineEncoding::kUtf8;
  if (from_cp932().converts(line)) return LineEncoding::kCp932;
  return reading == Utf8Reading::kValid ? LineEncoding::kUtf8 : LineEncoding::kUnreadable;
}

}  // namespace pk

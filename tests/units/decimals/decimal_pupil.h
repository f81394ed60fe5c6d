// A pupil of the decimal units who reads the question on row 2 (and the number line under it)
// and works out the answer, the way a pupil does it on paper: the numbers of the text, the
// words between them, the line's labels and its marker.
#pragma once
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "tests/units/unit_test.h"
#include "units/decimals/decimal.h"

namespace pk::decimals {

// The numbers of a text in order, and what stands between them ("を", " ＋ ", "倍" ...).
struct Reading {
  std::vector<Decimal> numbers;
  std::vector<std::string> words;  // words[i] stands before numbers[i]; words.back() after all
  bool has(const std::string& w) const {
    for (const auto& x : words)
      if (x.find(w) != std::string::npos) return true;
    return false;
  }
};

inline Reading read_text(const std::string& text) {
  Reading r;
  std::string word;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isdigit(c) || (c == '.' && i + 1 < text.size() && std::isdigit(text[i + 1]))) {
      size_t j = i;
      while (j < text.size() &&
             (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.'))
        ++j;
      r.words.push_back(word);
      word.clear();
      r.numbers.push_back(*parse_decimal(text.substr(i, j - i)));
      i = j;
      continue;
    }
    const size_t n = c >= 0x80 && !(c >= 0xA1 && c <= 0xDF) ? 2 : 1;  // cp932 lead bytes
    word += text.substr(i, n);
    i += n;
  }
  r.words.push_back(word);
  return r;
}

// k with d x 10^k == e (k -3 to 3).
inline int power_between(Decimal d, Decimal e) {
  for (int k = -3; k <= 3; ++k)
    if (shifted(d, k) == e) return k;
  ADD_FAILURE() << "no power of ten between " << decimal_text(d) << " and " << decimal_text(e);
  return 0;
}

// A measure's size in its smallest unit of the same kind.
inline Decimal unit_size(const std::string& w) {
  const auto has = [&](const char* u) { return w.find(u) != std::string::npos; };
  if (has("km")) return make_decimal(1000000);
  if (has("mm")) return make_decimal(1);
  if (has("cm")) return make_decimal(10);
  if (has("mL")) return make_decimal(1);
  if (has("dL")) return make_decimal(100);
  if (has("kg")) return make_decimal(1000);
  if (has("L")) return make_decimal(1000);
  if (has("m")) return make_decimal(1000);
  if (has("g")) return make_decimal(1);
  ADD_FAILURE() << "no unit in " << w;
  return make_decimal(1);
}

// The value the number line's marker points at: the labels on row 9 at the long ticks, the
// marker's tip between them.
inline Decimal line_value() {
  std::vector<int> long_ticks;
  for (int x = 30; x < 610; ++x)
    if (pixel(x, 270) == 15) long_ticks.push_back(x);
  Extent marker = extent_of(13, 20, 236, 600, 30);
  EXPECT_TRUE(marker.found && long_ticks.size() >= 2);
  if (!marker.found || long_ticks.size() < 2) return {};
  const Reading labels = read_text(half_seen(9, 0, 40));
  const Decimal left = labels.numbers[0], right = labels.numbers[1];
  const double between = long_ticks[1] - long_ticks[0];
  const int tenths =
      static_cast<int>((marker.x0 + marker.x1) / 2.0 - long_ticks[0] >= 0
                           ? ((marker.x0 + marker.x1) / 2.0 - long_ticks[0]) / between * 10 + 0.5
                           : 0);
  return left + shifted((right - left) * make_decimal(tenths), -1);
}

// The answer of the question on row 2.
inline Decimal worked_answer() {
  const std::string text = half_seen(2, 0, 40);
  const Reading r = read_text(text);
  const auto& n = r.numbers;
  const auto& w = r.words;
  const Decimal one = make_decimal(1);
  if (r.has("目もり")) return line_value();
  if (r.has("位の数字")) {
    // "Xの 1/100の位の数字は" or "Xの 一の位の数字は"
    if (n.size() == 3) return make_decimal(digit_at(n[0], power_between(n[2], n[1])));
    return make_decimal(digit_at(n[0], w[1].find("十") != std::string::npos ? 1 : 0));
  }
  if (r.has("大きいのは")) return compare(n[0], n[1]) > 0 ? n[0] : n[1];
  if (r.has("何倍すると")) return make_decimal(1, -power_between(n[0], n[1]));
  if (r.has("の 何倍")) return make_decimal(1, -power_between(n[1], n[0]));  // "Bは Aの 何倍"
  if (r.has("にすると")) return make_decimal(1, power_between(n[0], n[2]));  // "Xを 1/□にすると Y"
  if (r.has("何こ")) {
    // "Xは 0.1を 何こ 集めた数" or "Xは 1を12こと 0.1を何こ"
    Decimal rest = n[0];
    for (size_t i = 1; i + 1 < n.size(); i += 2) rest = rest - n[i] * n[i + 1];
    return shifted(rest, power_between(n.back(), one));
  }
  if (r.has("を") && r.has("こ")) {
    // "Uを Nこ", once, twice or three times
    Decimal sum = make_decimal(0);
    for (size_t i = 0; i + 1 < n.size(); i += 2) sum = sum + n[i] * n[i + 1];
    return sum;
  }
  if (r.has("は 何")) {
    // "1L 4dL は 何L": the measure in its smallest unit, then in the unit asked
    Decimal size = make_decimal(0);
    for (size_t i = 0; i < n.size(); ++i)
      size = size + n[i] * unit_size(w[i + 1].substr(0, w[i + 1].find("は")));
    const Decimal target = unit_size(w.back().substr(w.back().find("何")));
    return shifted(size, -power_between(one, target));
  }
  if (r.has("倍した数は")) return shifted(n[0], power_between(one, n[1]));
  if (r.has("の数の")) {
    // "Xの 10倍の数の 1/100": each move in turn
    Decimal d = n[0];
    for (size_t i = 1; i < n.size(); ++i) {
      if (n[i] == one && i + 1 < n.size() && w[i + 1] == "/") {
        d = shifted(d, -power_between(one, n[i + 1]));
        ++i;
      } else {
        d = shifted(d, power_between(one, n[i]));
      }
    }
    return d;
  }
  if (n.size() == 3 && w[2] == "/")
    return shifted(n[0], -power_between(one, n[2]));  // "Xの 1/100は"
  if (r.has("□")) {
    // "A + □ = B", "A - □ = B"; "□ - A = B", "□ × 10 = B", "□ ÷ 10 = B"
    if (text.find("□") > text.find_first_of("0123456789"))
      return r.has("+") ? n[1] - n[0] : n[0] - n[1];
    if (r.has("×")) return shifted(n[1], -power_between(one, n[0]));
    if (r.has("÷")) return shifted(n[1], power_between(one, n[0]));
    return n[0] + n[1];
  }
  if (r.has("+")) return n[0] + n[1];
  if (r.has("-")) return n[0] - n[1];
  if (r.has("×")) return shifted(n[0], power_between(one, n[1]));
  if (r.has("÷")) return shifted(n[0], -power_between(one, n[1]));
  ADD_FAILURE() << "no answer for " << text;
  return {};
}

// The keys of the right answer.
inline std::string right_keys() { return decimal_text(worked_answer()) + "<Enter>"; }

// The fixture of the three units: the unit prepared, and its 32 sets played by the pupil who
// works the answers out (five questions at levels 1 and 2, six at 3 and 4), each on row 2 with
// its field and answer within the row.
class DecimalUnitTest : public UnitTest {
 protected:
  static int questions_in(int sel) { return (sel - 1) % 4 < 2 ? 5 : 6; }

  // The field on row 2 and within it, with room for the answer.
  static void expect_room(int column, int row, const std::string& answer) {
    EXPECT_EQ(row, 2);
    EXPECT_LE(column + 6, 40);
    EXPECT_LE(answer.size(), 6u) << answer;
  }

  // What a pupil takes for the same question: row 2 and the number line's labels; a comparison
  // by its two numbers, in either order.
  static std::string question_key() {
    const std::string text = half_seen(2, 0, 40);
    const Reading r = read_text(text);
    if (text.find("大きいのは") != std::string::npos && r.numbers.size() == 2) {
      const bool in_order = compare(r.numbers[0], r.numbers[1]) <= 0;
      return "compared " + decimal_text(r.numbers[in_order ? 0 : 1]) + " " +
             decimal_text(r.numbers[in_order ? 1 : 0]);
    }
    return text + "|" + half_seen(9, 0, 40);
  }

  // Every set played `plays` times by the pupil: no question twice in a play (its text, the
  // number line's labels and the value asked, as the pupil sees them; a comparison in either
  // order), and over the plays more
  // questions than a set asks, so that two plays differ, and more than one answer.
  void expect_no_question_twice(int plays) {
    for (int sel = 1; sel <= 32; ++sel) {
      SCOPED_TRACE(sel);
      std::set<std::string> met, answers;
      for (int play = 0; play < plays; ++play) {
        std::set<std::string> in_set;
        run_set(sel, [&](int column, int row) {
          const std::string answer = decimal_text(worked_answer());
          expect_room(column, row, answer);
          const std::string seen_question = question_key() + "|" + answer;
          EXPECT_TRUE(in_set.insert(seen_question).second) << "asked again: " << seen_question;
          met.insert(seen_question);
          answers.insert(answer);
          return answer + "<Enter>";
        });
        EXPECT_TEXT(shared.RunResult, kPassed);
        EXPECT_EQ(in_set.size(), static_cast<size_t>(questions_in(sel)));
      }
      EXPECT_GT(met.size(), static_cast<size_t>(questions_in(sel)));
      EXPECT_GT(answers.size(), 1u);
    }
  }

  void expect_every_set_passes() {
    for (int sel = 1; sel <= 32; ++sel) {
      SCOPED_TRACE(sel);
      expect_pass({sel, questions_in(sel)}, [](int column, int row) {
        expect_room(column, row, decimal_text(worked_answer()));
        return right_keys();
      });
    }
  }
};

}  // namespace pk::decimals

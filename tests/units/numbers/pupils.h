// The scripted pupils of the number-unit tests: what they read off the pictures, and each unit's
// right answer for the open field, read off the screen (its text and its pictures) as a pupil
// would.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "drill_common/pkw.h"
#include "state/shared_state.h"
#include "tests/units/numbers/reading_numbers.h"
#include "tests/units/unit_test.h"
#include "units/numbers/kanji_numerals.h"
#include "units/numbers/large_numbers.h"

namespace pk {

using numbers::kanji_numeral;
using numbers::zeros;

// Whether the 34 x 34 place at (x, y) shows a picture of the sheet (anything but black).
inline bool picture_at(int x, int y) { return !all_colour(x, y, 34, 34, 0); }
// Pictures standing in the places (x0 + step i, y) for i = 1 to 10, from the first one on.
inline int pictures_from(int x0, int step, int y) {
  int k = 0;
  while (k < 10 && picture_at(x0 + step * (k + 1), y)) ++k;
  return k;
}
// Blocks of a picture counted by a probe of block k (1 to 9), present ones first.
inline int count_blocks(const std::function<bool(int)>& present) {
  int k = 0;
  while (k < 9 && present(k + 1)) ++k;
  return k;
}
// The middle of the run of pixels of colour c on line y between x1 and x2 (-1 when none).
inline double middle_of(int c, int y, int x1, int x2) {
  int first = -1, last = -1;
  for (int x = x1; x <= x2; ++x) {
    if (pixel(x, y) != c) continue;
    if (first < 0) first = x;
    last = x;
  }
  return first < 0 ? -1 : (first + last) / 2.0;
}

// The pupils both number-line units share.
// Answers every field with the number read() reads off the screen, keeping the numbers in order.
inline Pupil reading_pupil(int (*read)(), std::vector<int>& asked) {
  return [read, &asked](int, int) {
    asked.push_back(read());
    return keys_for(asked.back());
  };
}
// Types 0 at every field.
inline std::string typing_zero(int, int) { return "0<Enter>"; }
// Every number from low to high, and none the same as the one before.
inline void expect_fresh_in_range(const std::vector<int>& asked, int low, int high) {
  for (size_t i = 0; i < asked.size(); ++i) {
    EXPECT_GE(asked[i], low);
    EXPECT_LE(asked[i], high);
    if (i > 0) {
      EXPECT_NE(asked[i], asked[i - 1]);
    }
  }
}
// The question numbers a run met, as a set.
inline std::set<int> met(const std::vector<int>& questions) {
  return std::set<int>(questions.begin(), questions.end());
}

// The answers both number-line units share.
// Row 6: the largest of the three numbers on row 2 (the field on row 5), else the smallest.
inline double largest_or_smallest(int row) {
  std::istringstream in(half_seen(2, 10, 25));
  std::set<int> values;
  for (int v; in >> v;) values.insert(v);
  return row == 5 ? *values.rbegin() : *values.begin();
}
// Rows 7 and 8: the number read off the zoomed scale, or 100 (odd levels) or 10 more or less
// than the given number (`digits` wide from column 4 of row 2) or the marked one.
inline double number_line(const SetPlace& p, int (*zoomed_value)(int), int digits) {
  const bool marked = p.row == 8 && p.level >= 3;
  if (p.row == 7 && p.level <= 2) return zoomed_value(p.level);
  const int v = marked ? zoomed_value(p.level) : static_cast<int>(number_at(2, 4, digits));
  const int d = p.level % 2 == 1 ? 100 : 10;
  return half_seen(2, 4, 30).find(to_half_width("大きい")) != std::string::npos ? v + d : v - d;
}

// Rows 7 and 8: the number a zoomed number line marks, the first label (row 5 from column
// `label_column`) and `per` for each 16-pixel division from x0 to the zoom marker's tip (in
// `colour`, found from y `tip_y`).
inline int zoomed_mark(int colour, int tip_y, int x0, int label_column, int per) {
  const double tip = middle_of(colour, tip_y, 150, 460);
  const int m = static_cast<int>((tip - x0) / 16 + 0.5);
  return static_cast<int>(number_at(5, label_column, 8)) + m * per;
}

namespace su1000 {

// A block's top-left corner in a ruled picture: the two lines meet there over the fill.
inline bool corner(int x, int y, int line) {
  const int inside = window().canvas.get(x + 1, y + 1);
  return window().canvas.get(x, y) == line && window().canvas.get(x + 1, y) == line &&
         window().canvas.get(x, y + 1) == line && inside != line && inside != 0;
}

// The number the grid-style block picture shows.
inline int grid_value() {
  const int h = count_blocks([](int k) {
    const int i = (k - 1) % 5, j = (k - 1) / 5;
    return corner(20 + 14 * i + 88 * j, 220 - 10 * i - 14 * j, 15);
  });
  const int t = count_blocks([](int k) {
    const int i = (k - 1) % 5, j = (k - 1) / 5;
    return corner(400 + 14 * i + 92 * j, 220 - 10 * i - 14 * j, 15);
  });
  const int u = count_blocks([](int k) {
    const int i = (k - 1) % 5, j = (k - 1) / 5;
    return pixel(610, 388 - 26 * i - 140 * j) == 3;
  });
  return 100 * h + 10 * t + u;
}

// The number the zoomed number line marks: the first label and the zoom marker's place.
inline int zoomed_value(int level) { return zoomed_mark(3, 233, 47, 1, level % 2 == 1 ? 10 : 1); }

// The right answer of the open field at (column, row), read off the screen as a pupil would.
inline double answer(int column, int row, std::map<int, int>& value_of) {
  const SetPlace p = set_place(shared.Selection);
  const int q = header_question();
  switch (p.row) {
    case 1:
      return grid_value();
    case 2:
    case 3: {
      if (!value_of.count(q)) value_of[q] = p.row == 2 ? grid_value() : number_at(1, 1, 5);
      const int v = value_of[q];
      return column == 29 ? v / 100 : column == 32 ? v / 10 % 10 : v % 10;
    }
    case 4: {
      const std::string kanji = seen(2, 7, 10);
      for (int v = 100; v <= 999; ++v)
        if (kanji_numeral(std::to_string(v)) == kanji) return v;
      ADD_FAILURE() << "no number reads " << cp932_to_utf8(kanji);
      return -1;
    }
    case 5: {
      const int steps[5] = {0, 100, 10, 1, -5};
      for (int gap = 1; gap <= 5; ++gap)
        if (half_seen(4, 6 * gap + 4, 2) == " ?")
          return number_at(5, 6 * gap - 2, 3) + steps[p.level];
      ADD_FAILURE() << "no gap";
      return -1;
    }
    case 6:
      return largest_or_smallest(row);
    default:
      return number_line(p, zoomed_value, 4);
  }
}

}  // namespace su1000

namespace su10000 {

// The top-left corner of a plate or bar ruled in silver over its blue fill.
inline bool silver_corner(int x, int y) {
  const Canvas& c = window().canvas;
  return c.get(x, y) == 14 && c.get(x + 1, y) == 14 && c.get(x, y + 1) == 14 &&
         c.get(x + 1, y + 1) == 3;
}

// The number the grid-style block picture shows (each thousand's top plate is its last).
inline int grid_value() {
  const int T = count_blocks([](int k) {
    const int i = (k - 1) % 3, j = (k - 1) / 3;
    return silver_corner(88 * j + 50, 110 * i - 10 * j + 74);
  });
  const int H = count_blocks([](int k) {
    const int i = (k - 1) % 5, j = (k - 1) / 5;
    return silver_corner(300 + 5 * i + 38 * j, 324 - 18 * i - 94 * j);
  });
  const int t = count_blocks([](int k) {
    const int i = (k - 1) % 5, j = (k - 1) / 5;
    return silver_corner(512 + 10 * i, 324 - 7 * i - 134 * j);
  });
  const int u =
      count_blocks([](int k) { return pixel(607, 385 - 20 * (k - 1) - (k > 5 ? 20 : 0)) == 3; });
  return 1000 * T + 100 * H + 10 * t + u;
}

inline int zoomed_value(int level) { return zoomed_mark(5, 263, 60, 2, level % 2 == 1 ? 100 : 10); }

inline double answer(int column, int row, std::map<int, int>& value_of) {
  const SetPlace p = set_place(shared.Selection);
  const int q = header_question();
  switch (p.row) {
    case 1:
      return grid_value();
    case 2: {
      if (!value_of.count(q)) value_of[q] = grid_value();
      const int places[4] = {1000, 100, 10, 1};
      return value_of[q] / places[(column - 22) / 3] % 10;
    }
    case 3: {
      std::string kanji = seen(1, 20, 20);
      kanji = kanji.substr(0, kanji.size() - 2);  // "を"
      for (int v = 1000; v <= 5999; ++v)
        if (kanji_numeral(std::to_string(v)) == kanji) return v;
      ADD_FAILURE() << "no number reads " << cp932_to_utf8(kanji);
      return -1;
    }
    case 4:
    case 5: {
      int gap = 0;
      std::map<int, double> known;
      for (int i = 0; i <= 5; ++i) {
        if (half_seen(4, 6 * i + 3, 2) == " ?") {
          gap = i;
        } else {
          known[i] = number_at(5, 6 * i + 3, 4);
        }
      }
      const auto first = known.begin(), second = std::next(first);
      const double step = (second->second - first->second) / (second->first - first->first);
      return first->second + step * (gap - first->first);
    }
    case 6:
      return largest_or_smallest(row);
    default:
      return number_line(p, zoomed_value, 5);
  }
}

}  // namespace su10000

// The answers both large-number units share.
// Row 5: the tape's length in small divisions of 12 pixels from x0, measured on line y.
inline int tape_length(int x0, int y) {
  int last = x0;
  while (pixel(last + 1, y) == 10 || pixel(last + 1, y) == 11) ++last;
  return (last - x0 + 6) / 12;
}
// The power of ten v is.
inline int power_of(double v) { return static_cast<int>(std::log10(v) + 0.5); }
// Row 1: the digit of the place a name such as "百万" or "十兆" gives, in digits of two groups of
// four, the first of them the group `first`.
inline std::string digit_in_named_place(const std::string& digits, const std::string& name,
                                        const std::string& first) {
  const std::string names = "千百十一";
  const int in_group = static_cast<int>(names.find(name.substr(0, 2))) / 2;
  return digits.substr((name.substr(2, 2) == first ? 0 : 4) + in_group, 1);
}
// Row 8 at levels 3 and 4: hundreds of 億 divided by a power of ten, as row 2 asks.
inline std::string oku_divided() {
  const std::string q = half_seen(2, 2, 24);
  return digits(to_number(q) / 100) + zeros(10 - power_of(number_after(q, "億を")));
}
// Row 6: the line in brackets (b is 1 to 7) is one division above the line before it.
inline std::string missing_in_sequence() {
  const double step = number_after(half_seen(8, 2, 20), "目もり");
  int b = 1;
  while (b < 7 && half_seen(b + 1, 10 + 2 * b, 14).find('[') == std::string::npos) ++b;
  return digits(to_number(half_seen(b, 8 + 2 * b, 14).substr(2)) + step);
}
// Row 7: 1 when the right number is larger, 2 when the left one is, 3 when they are equal.
inline std::string comparison() {
  const double left = number_at(2, 6, 10), right = number_at(2, 20, 10);
  return left < right ? "1" : left > right ? "2" : "3";
}

namespace su3 {

// The right answer text of the open field, read off the screen.
inline std::string answer(int, int row) {
  const SetPlace p = set_place(shared.Selection);
  switch (p.row) {
    case 1: {
      return digit_in_named_place(half_seen(3, 1, 16), seen(3, 18, 4), "万");
    }
    case 2: {
      const std::string digits = half_seen(4, 1, 16);
      return row == 7 ? digits.substr(0, 4) : std::to_string(std::stoi(digits.substr(4, 4)));
    }
    case 3: {
      const std::string line = seen(1, 0, 40);
      return digits_of_kanji(line.substr(0, line.find("を")));
    }
    case 4: {
      const std::string q = half_seen(3, 1, 30);
      const long s1 = static_cast<long>(to_number(q));
      const double factor = number_after(q, "万の");
      const bool divide = q.find(to_half_width("でわると")) != std::string::npos;
      const int k = static_cast<int>(std::log10(factor) + 0.5);
      return std::to_string(s1) + zeros(divide ? 4 - k : k + 4);
    }
    case 5: {
      return digits(tape_length(60, 310) * number_after(half_seen(5, 8, 30), "目もり"));
    }
    case 6:
      return missing_in_sequence();
    case 7:
      return comparison();
    default: {
      if (p.level <= 2) {
        const std::string q = half_seen(2, 8, 20);
        return digits(to_number(q) * number_after(q, "万の")) + "0000";
      }
      return oku_divided();
    }
  }
}

}  // namespace su3

namespace su4 {

// The right answer text of the open field, read off the screen.
inline std::string answer(int, int row) {
  const SetPlace p = set_place(shared.Selection);
  switch (p.row) {
    case 1: {
      return digit_in_named_place(half_seen(4, 1, 32), seen(6, 1, 4), "兆");
    }
    case 2:
      return digits(to_number(half_seen(4, 1, 32).substr(2 * (row - 7), 4)));
    case 3:
      return digits_of_kanji(seen(2, 1, 39));
    case 4: {
      const std::string q = half_seen(2, 1, 39);
      const int k = power_of(number_after(q, "億を"));
      const bool divide = q.find(to_half_width("でわると")) != std::string::npos;
      return digits(to_number(q)) + zeros(divide ? 8 - k : k + 8);
    }
    case 5: {
      return digits(tape_length(50, 280) * number_after(half_seen(5, 7, 30), "目もり"));
    }
    case 6:
      return missing_in_sequence();
    case 7:
      return comparison();
    default: {
      if (p.level <= 2) {
        const std::string q = half_seen(2, 8, 22);
        return digits(to_number(q) * number_after(q, "億の")) + "00000000";
      }
      return oku_divided();
    }
  }
}

}  // namespace su4

namespace gaisu4 {

// The unit of a place word, as the pupil knows it.
inline double unit_of(const std::string& word) {
  const std::string words = "十百千万";
  return std::pow(10, static_cast<int>(words.find(word)) / 2 + 1);
}
inline double nearest(double x, double u) { return std::floor((x + u / 2) / u) * u; }

// Rows 7 and 8: the amount on a line and the place word after "約何".
inline double amount(int row) { return number_at(row, 1, 8); }
inline double place_unit(int row) {
  const std::string line = seen(row, 1, 30);
  const size_t at = line.find("約何");
  return unit_of(line.substr(at + 4, 2));
}

inline double answer(int column, int row) {
  const SetPlace p = set_place(shared.Selection);
  switch (p.row) {
    case 1:
    case 2:
    case 5:
    case 6: {
      const double u = unit_of(seen(1, 3, 2));
      const double N = number_at(3, 3, 12);
      if (p.row == 1) return std::floor((N + 5 * u) / (10 * u)) * 10 * u;
      if (p.row == 2) return nearest(N, u);
      if (p.row == 5) return std::floor(N / (10 * u)) * 10 * u;
      return (std::floor(N / (10 * u)) + 1) * 10 * u;
    }
    case 3: {
      const double R = number_at(2, 6, 6);
      const double U = p.level <= 2 ? 100 : 1000;
      return column == 8 ? R - U / 2 : R + U / 2 - 1;
    }
    case 4: {
      const int q = header_question();
      return nearest(number_at(1 + 2 * q, 3, 8), unit_of(seen(1, 3, 2)));
    }
    default: {
      const double u = place_unit(4);
      const double a = nearest(amount(4), u);
      if (row == 4) return a;
      const double b = nearest(amount(6), u);
      if (row == 6) return b;
      return p.row == 7 ? a + b : std::abs(a - b);
    }
  }
}

}  // namespace gaisu4

}  // namespace pk

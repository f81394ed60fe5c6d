// What the tests of the capacity units (KASA3, KASA2) share: a pupil who reads each exercise off
// the screen (the texts, the column form, or by counting the cups), the clicks heard so far, and
// where the decilitre cells stand.
#pragma once
#include <string>
#include <vector>

#include "tests/units/measure/measuring_test.h"

namespace pk {

// The exercises of the two units; each unit maps its rows onto them.
enum class Exercise {
  Count,
  LitresToDecilitres,
  DecilitresToLitres,
  LitresAndDecilitres,
  Split,
  Millilitres,
  Larger,
  Add,
  Subtract
};

inline int capacity_level() { return (shared.Selection - 1) % 4 + 1; }

// The cup of decilitre d (from 0) in the cells whose top is `top`, and of counting cup i.
inline int cell_x(int d) {
  const int c = d % 10 + 1;
  return c <= 5 ? 20 + 56 * (c - 1) : 320 + 56 * (c - 6);
}
inline int cell_y(int d, int top = 200) { return top + 48 * (d / 10); }
inline bool counting_cup_filled(int i) {
  const int j = i % 10, r = i / 10;
  return pixel(8 + 58 * j + (j >= 5 ? 16 : 0) + 36, 140 + 60 * r + 36) == 3;
}
// Whether the decilitre cup at (x, y) holds water (its lower right, clear of its marks).
inline bool cup_filled(int x, int y) { return pixel(x + 36, y + 36) == 3; }

// The first whole number from a cell of a row.
inline int first_number(int row, int column, int cells) {
  const std::vector<int> n = numbers_in(row, column, cells);
  return n.empty() ? 0 : n[0];
}

// The column form of rows 7 and 8: a L b dL over c L d dL (a missing digit reads 0).
struct ColumnForm {
  int a, b, c, d;
};
inline ColumnForm column_form() {
  return {first_number(1, 34, 2), first_number(1, 37, 2), first_number(2, 34, 2),
          first_number(2, 37, 2)};
}

// The right answer of the open field of exercise `e`, as a pupil finds it on the screen.
inline double capacity_answer(Exercise e) {
  switch (e) {
    case Exercise::Count: {
      if (capacity_level() <= 2) return first_number(2, 8, 10);
      int cups = 0;
      for (int i = 0; i < 40; ++i) cups += counting_cup_filled(i);
      return cups;
    }
    case Exercise::LitresToDecilitres:
      return 10 * first_number(1, 0, 6);
    case Exercise::DecilitresToLitres:
      return first_number(1, 0, 6) / 10;
    case Exercise::LitresAndDecilitres:
      return 10 * first_number(1, 4, 5) + first_number(1, 10, 3);  // "◎  1 L 3 dL"
    case Exercise::Split:
      // The first step reads "◎ 23 dL は ...", the second "    23 dL は 2 L と ...".
      if (seen(1, 2, 2) == "◎") return first_number(1, 4, 4) / 10;
      return first_number(1, 7, 3) % 10;
    case Exercise::Millilitres: {
      const int n = first_number(1, 0, 8);
      switch (shared.Selection) {
        case 17:
          return 100 * n;
        case 18:
          return n / 100;
        case 19:
          return 1000 * n;
        default:
          return n / 1000;
      }
    }
    case Exercise::Larger: {
      // "◎(1) 2 L 3 dL と, (2) 25 dL 大きいのは"
      const std::vector<int> n = numbers_in(1, 0, 36);
      return 10 * n.at(1) + n.at(2) > n.at(4) ? 1 : 2;
    }
    default: {
      const ColumnForm f = column_form();
      const bool part_one = seen(4, 37, 2).empty();
      if (e == Exercise::Add) return part_one ? (f.b + f.d) % 10 : f.a + f.c + (f.b + f.d) / 10;
      if (part_one) return f.b < f.d ? 10 + f.b - f.d : f.b - f.d;
      return f.a - f.c - (f.b < f.d ? 1 : 0);
    }
  }
}

// The clicks of the animations and counting cups heard so far.
inline int clicks_heard() {
  int n = 0;
  for (const std::string& line : sound_log()) n += line == "play wave0 from 0 to 20 notify wait";
  return n;
}
// Whether every opening of the click file was closed after its clicks, and how many there were.
inline bool clicks_closed(int* openings = nullptr) {
  const std::vector<std::string>& log = sound_log();
  int opened = 0;
  for (size_t i = 0; i < log.size(); ++i) {
    if (log[i].find("\\box\\pi.wav alias wave0") == std::string::npos) continue;
    ++opened;
    size_t j = i + 1;
    while (j < log.size() && log[j] == "play wave0 from 0 to 20 notify wait") ++j;
    if (j == log.size() || log[j] != "close wave0") return false;
  }
  if (openings) *openings = opened;
  return true;
}

}  // namespace pk

// What the tests of the times-table units share: a pupil who reads every question of QQ21, QQ22
// and QQ23 off the screen (the beans, the groups, the pictures, the numbers of the question, the
// challenge lines) and answers it right, and the readers of those pictures.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/units/unit_test.h"

namespace pk {

// The beans below the rules: separate shapes of the bean's colour (graphics colour 4).
inline int beans_seen() {
  std::vector<char> done(640 * 480, 0);
  int shapes = 0;
  for (int y = 133; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (done[y * 640 + x] || pixel(x, y) != 4) continue;
      ++shapes;
      std::vector<std::pair<int, int>> todo{{x, y}};
      done[y * 640 + x] = 1;
      while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        const int near[4][2] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
        for (const auto& n : near) {
          if (n[0] < 0 || n[0] >= 640 || n[1] < 133 || n[1] >= 480) continue;
          char& d = done[n[1] * 640 + n[0]];
          if (!d && pixel(n[0], n[1]) == 4) {
            d = 1;
            todo.push_back({n[0], n[1]});
          }
        }
      }
    }
  }
  return shapes;
}

// The dotted silver lines between the groups of the right bean block: between its columns or
// between its rows.
inline int block_lines(bool between_columns) {
  int lines = 0;
  for (int i = 1; i <= 8; ++i) {
    int silver = 0;
    if (between_columns) {
      for (int y = 310; y <= 400; ++y) silver += pixel(330 + 32 * i, y) == 14;
    } else {
      for (int x = 340; x <= 400; ++x) silver += pixel(x, 400 - 30 * i) == 14;
    }
    if (silver > 10) ++lines;
  }
  return lines;
}

// Whether a thing of the group picture stands at column c (from 0), row h (from 1, the bottom).
inline bool thing_at(int c, int h) {
  for (int y = 420 - 38 * h + 6; y < 420 - 38 * h + 28; ++y)
    for (int x = 84 + 48 * c + 6; x < 84 + 48 * c + 28; ++x)
      if (pixel(x, y) != 0) return true;
  return false;
}
// The things of the picture's bottom row, and of its left column.
inline int things_across() {
  int c = 0;
  while (c < 9 && thing_at(c, 1)) ++c;
  return c;
}
inline int things_up() {
  int h = 0;
  while (h < 9 && thing_at(0, h + 1)) ++h;
  return h;
}

// The digit `digit` written `times` times with "+" between.
inline std::string sum_of(int digit, int times) {
  std::string s = std::to_string(digit);
  for (int i = 1; i < times; ++i) s += "+" + std::to_string(digit);
  return s;
}

// The question of a challenge line whose answer field is at (column, row): "6x7=" (the product),
// "6x   = 42" or "6x  = 42" (the multiplier).
inline int challenge_answer(int column, int row) {
  const std::string line = half_seen(row, 1 + 10 * ((column - 1) / 10), 10);
  const int x = line[0] - '0';
  if (line[2] >= '1' && line[2] <= '9') return x * (line[2] - '0');
  return std::atoi(line.c_str() + line.find('=') + 1) / x;
}

// The right answer of the times-table question whose field is at (column, row), as the keys typed
// ("*" for the "x" of a multiplication); `table` is the learn row's table, which its pictures
// show without a number.
inline std::string times_answer(int column, int row, int table) {
  if (shared.Selection == 33) return keys_for(challenge_answer(column, row));
  const bool learning = seen(1, 0, 12) == "たしざんでは" || seen(1, 0, 12) == "かけざんでは";
  // The learn question: m groups, one a column at odd questions.
  const int m = header_question() % 2 == 1 ? things_across() : things_up();
  if (row == 2) return keys_for(beans_seen());  // the bean counts
  if (row == 1 && column == 22) {               // the size of a group
    const int vertical = block_lines(true);
    const int groups = vertical > 0 ? vertical + 1 : block_lines(false) + 1;
    return keys_for(beans_seen() / groups);
  }
  const std::vector<int> group_words = numbers_in(1, 2, 30);  // "一くみ 5 こで　なんくみ？"
  if (row == 1 && column == 32) return keys_for(beans_seen() / group_words.at(0));
  if (row == 6 && column == 2) {
    return sum_of(group_words.at(0), static_cast<int>(number_at(1, 32, 2))) + "<Enter>";
  }
  if (row == 9 && column == 3) {
    return std::to_string(group_words.at(0)) + "*" +
           std::to_string(static_cast<int>(number_at(1, 32, 2))) + "<Enter>";
  }
  if (learning && column == 15) return sum_of(table, m) + "<Enter>";
  if (learning) return std::to_string(table) + "*" + std::to_string((column - 17) / 2) + "<Enter>";
  if (column == 20) {  // t x m =
    const std::vector<int> q = numbers_in(1, 10, 10);
    return keys_for(q.at(0) * q.at(1));
  }
  if (column == 15 || column == 19) {  // t x _ = p, and the rule of exchange t x m = _ x t
    const std::vector<int> q = numbers_in(1, 10, 14);
    return keys_for(column == 15 ? q.at(1) / q.at(0) : q.at(1));
  }
  if (column == 21) {  // t x m = t x s + ... as a sum
    const std::vector<int> q = numbers_in(1, 1, 19);
    return sum_of(q.at(0), q.at(1) - q.at(3)) + "<Enter>";
  }
  if (column == 29) {  // ... as t x _
    const std::vector<int> q = numbers_in(1, 4, 24);
    return keys_for(q.at(1) - q.at(3));
  }
  return "<Esc>";  // a field the pupil does not know
}

}  // namespace pk

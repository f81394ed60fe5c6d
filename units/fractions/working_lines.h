// The working lines of 分数の計算(1) (BUNJJ61): a calculation written as a column of lines, each
// opened by an equals sign in column 0, with the bar its layout of the fraction grid needs; and
// the two message routines of the calculation units.
#pragma once
#include <string>

namespace pk::fractions {

// Opens a working line whose equals sign stands on row `equals_row` (6 for a question's first
// line, 10 for every later one): "＝" at (0, equals_row) in text colour 7, then the bar of
// `layout` in graphics colour 14 (layout 1: 72 pixels from x 68; 2: 60 from x 104; 3: 220 and
// 6: 240 from x 68; 4: none). The whole-number line (Bar::None) has the sign only.
enum class Bar { Drawn, None };
void open_working_line(int layout, int equals_row, Bar bar = Bar::Drawn);

// A message in the message area: CLE0 and text colour AnswerColour, the area cleared, the text
// at (30, 0).
void show_message(const std::string& text);
// The message area cleared, the text cursor at (30, 0); the colour stays.
void clear_message_area();

}  // namespace pk::fractions

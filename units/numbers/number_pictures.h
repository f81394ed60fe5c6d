// Pictures and helpers shared by the number units: the picture sheet "ZU", boxes given by a corner
// and a size, triangles, blanking and printing at a cell, the attempt colours, the number strip,
// the arrow keys, and the click of the block pictures. Everything is in pk::numbers, so that a
// unit's own helpers in pk never meet these names.
//
// Positions (column, row) are text cells of the drill font (16 x 33 pixels); (x, y) are pixels.
// A box (x, y) w x h runs from (x, y) to (x + w, y + h), both corners inside.
#pragma once
#include <functional>
#include <string>

#include "drill_common/pkw.h"
#include "platform/bitmap.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/sound.h"

namespace pk::numbers {

// --- The picture sheet
// ----------------------------------------------------------------------------

// The picture sheet "ZU" in a bitmap of the unit's own, loaded when the run starts. Top-row tiles
// 0 to 11: bean, chestnut, apple, mandarin orange, banana, watermelon, blue ice cone, grapes,
// mouse face, baseball, blue balloon, blue umbrella.
class PictureSheet {
 public:
  PictureSheet();
  // The 34 x 34 piece of top-row tile `tile` (from (2 + 40 tile, 3) of the sheet) at (x, y).
  void draw(int tile, double x, double y) const;

 private:
  Bitmap sheet_;
};

// --- Boxes, triangles and cells
// -------------------------------------------------------------------

// Box (x, y) w x h: outlined (solid or dotted), filled, or blanked (filled in colour 0).
void outline_box(double x, double y, double w, double h, int colour, int style = kStyleSolid);
void filled_box(double x, double y, double w, double h, int colour);
// Blanks the box between two corners (both inside).
void blank_corners(double x1, double y1, double x2, double y2);
// A triangle through three points: its three sides in `colour`, or filled with `fill` and edged
// in `colour`.
void triangle(Point a, Point b, Point c, int colour);
void filled_triangle(Point a, Point b, Point c, int colour, int fill);

// Blanks `cells` cells from (column, row) with BOX0; the cursor is left at (column, row), so what
// is printed next stands in the blanked cells.
void blank_cells(int column, int row, int cells);
// Prints the items (texts, and numbers with their sign blank and one trailing blank) from
// (column, row); the cursor stays after them.
template <class... A>
void print_at(double column, double row, const A&... items) {
  locate_cursor(column, row);
  print_text(items..., kSemi);
}
// Blanks `cells` cells from (column, row), then prints the items there. Text is drawn without its
// cell background, so what stood there before has to go first.
template <class... A>
void print_over(int column, int row, int cells, const A&... items) {
  blank_cells(column, row, cells);
  print_text(items..., kSemi);
}
// One value through a print_using template from (column, row) ("##" two right-aligned places).
void print_using_at(double column, double row, const std::string& tmpl, double value);

// The start of a run: no challenge set, the set passed until a question fails, a cleared screen,
// the start time, and RND0's orders of 1 to `order_size`.
void start_run(int order_size);

// The close of a question: the message cells from (30, 0) blanked (what NG0 and X0LMT showed) and
// the count q moved on. False when that was the set's last question, after a 30-tick pause where
// `pause`.
bool next_question(int& q, int n, bool pause = true);

// A question's answer cycle (X0LMT shows answer_text), two misses allowed and a right answer
// praised with PIPO0, then its close as next_question closes it. False: the set is over (broken
// off, or its last question done).
bool answer_then_next(const std::string& answer_text, const std::function<void()>& field,
                      const std::function<Judgement()>& judge, int& q, int n);

// --- Colours
// ---------------------------------------------------------------------------------------

// The graphics colour of what the answer just typed draws: 2 x AnswerColour + 1 (markers, lines),
// and 2 x AnswerColour - 1 (the outlines some units use for tapes and bars).
int attempt_colour();
int attempt_outline_colour();

// --- Texts
// -----------------------------------------------------------------------------------------

// The number strip: number k stands at column start + 3 (k - 1), over picture k of a row whose
// pictures are 48 pixels apart; and the same strip counted from the right.
inline const std::string kNumberStrip = "１ ２ ３ ４ ５ ６ ７ ８ ９ 10";
inline const std::string kNumberStripFromRight = "10 ９ ８ ７ ６ ５ ４ ３ ２ １";

// --- Keys
// ------------------------------------------------------------------------------------------

// Codes of the keys the picture entries take (read_key's control characters).
enum KeyCode : int {
  kKeyEnter = 13,
  kKeyEsc = 27,
  kKeyRight = 28,
  kKeyLeft = 29,
  kKeyUp = 30,
  kKeyDown = 31,
};
// Waits for the next key and gives its first byte's code (a double-byte key gives its lead
// byte, which no entry takes). No SEC0 runs meanwhile.
int next_key_code();

// --- The click of the block pictures
// ---------------------------------------------------------------

// The short click after each ten of a block picture, on the unit's own sound device: the file is
// opened once (later opens find the alias open and change nothing), and closed after the picture.
class BlockClick {
 public:
  BlockClick();
  void click();  // opens ProgramFolder\BOX\pi.wav as wave0 and plays 10 ms of it
  void close();  // closes wave0

 private:
  SoundDevice device_;
};

// --- The counting drill of SU10 and SU7 (defined in Su10.cpp)
// ---------------------------------------

// What tells SU7 from SU10; the menu lines are the same in both.
struct CountingUnit {
  const char* title;     // UnitTitle
  const char* help_key;  // HelpKey
  const char* counts;    // the question counts, a table of 32 two-character cells
  int order_size;        // RND0's n: Shuffle1 values run from 1 to it
  bool one_digit;        // rows 1 to 4 answer in IN0S (one key) instead of a two-character IN0
};
void counting_prepare(const CountingUnit& unit);
void counting_drill(const CountingUnit& unit);

}  // namespace pk::numbers

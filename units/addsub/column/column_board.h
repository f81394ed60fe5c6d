// The column board of the written addition and subtraction units KA21, KA22, GEN21 and GEN22;
// KA21 and KA22 run their questions on the step loop of drill_common/step_run.h.
//
// The board: two numbers right-aligned in full-width digits, the sign and a silver rule under
// them, the answer row below; the counting items under the board (discs of one, squares of ten
// and of a hundred); the box around as many items as a typed digit says; ten ones that pile up
// with a click each and become one ten; and the screen of the list challenge (the running list of
// questions on the left, a small board in a dotted frame on the right, the record line). Where
// the units draw these differs, and each unit gives its places in value records filled in its
// own file; the subtraction units write their step loops out and use the drawing only.
#pragma once
#include <functional>
#include <string>

#include "drill_common/column_form.h"
#include "drill_common/pkw.h"
#include "drill_common/step_run.h"
#include "platform/painter.h"
#include "units/addsub/box.h"

namespace pk::addsub {

// A text cell, and the column form (drill_common/column_form.h), which the written division
// draws on too.
using Cell = ColumnCell;
using pk::ColumnForm;
using pk::draw_column_form;
using pk::place_column;
using pk::show_place_digit;

// --- The counting items ---------------------------------------------------------------------

// Their graphics colours: the first number's, the second's, and a carried or borrowed one's.
constexpr int kFirstItems = 9;    // lime
constexpr int kSecondItems = 11;  // cyan
constexpr int kCarriedItem = 13;  // yellow

enum class Item { One, Ten, Hundred };

// Where item k of a row of 34-pixel slots stands: a disc of one is a filled ellipse of radius 14,
// aspect 1.2, centred 17 pixels below the row's top, with a blue "1" from 8 pixels left of its
// centre; a square is a filled box 30 x 36 from the row's top with a blue "10" or "百".
struct ItemPlaces {
  int disc_x = -2;       // disc k centred at x 34k + disc_x
  int square_x = -20;    // square k from x 34k + square_x
  int ten_label_x = -1;  // "10" from the square's left edge + ten_label_x ("百" from the edge)
};
// An item at pixels: a disc centred at x, a square from x; the row's top at `top`.
void draw_disc(double x, double top, int colour);
void draw_square(const ItemPlaces& places, Item kind, double x, double top, int colour);
// Item k of a row, and items k = first to first + count - 1 (none when count is 0 or less).
void draw_item(const ItemPlaces& places, Item kind, int k, double top, int colour);
void draw_items(const ItemPlaces& places, Item kind, int first, int count, double top, int colour);

// The box around v counted items: 34 v pixels wide from (x, y) and `height` high, in the graphics
// colour of the try (2 x AnswerColour + 1). A typed 0 gives a box of width 0.
void count_frame(double x, double y, double v, double height, int style = kStyleDotted);

// --- Ten ones become a ten ------------------------------------------------------------------

// The first ten discs of the row at y 360 vanish one by one, a click each ("pi.wav" from 7 to 8
// milliseconds on a device of the click's own), while a pile of ten yellow discs grows at x 240;
// then a yellow frame stands where the ten were, with one yellow ten in it, the pile goes, and a
// small yellow "1" is drawn over the tens column of the board at (3, 5). Sound commands that fail
// change nothing: without the file the animation runs silently with its pauses.
struct Carry {
  // The row's items. The first ten's place runs 340 pixels from x 16 + disc_x; disc j is blanked
  // from 34j + disc_x - 16, and the ten is drawn from disc_x + 176.
  ItemPlaces items;
  bool reopen_under_record_folder = false;  // a failed open is sent again under RecordFolder
  bool closed_mark = false;                 // the "1" is closed back to its first point
};
void carry_animation(const Carry& carry);

// --- The list challenge ---------------------------------------------------------------------

// Entry k of the list stands on row ((k - 1) MOD 10) + 2 in the column of its ten; after
// `columns` columns the list starts again at the top of column 0, the list area (0, 33) to
// (463, list_bottom) blanked first.
struct ListChallenge {
  std::string entry = "##＋##=";  // the question through this template, white on black
  std::string sum = "##";         // the answer right after the "=", in the answer colour
  int column_width = 10;          // a ten's column is this many columns right of the last
  int columns = 3;
  int list_bottom = 479;
  Box frame;                     // the right-hand board's dotted grey frame,
  Box inside;                    // and what is blanked inside it
  int score_cells = 3;           // cells blanked for the score at (28, 1)
  bool rate_half_score = false;  // the score is magenta once half of it beats BestScore, not
                                 // the score itself
};
struct ListPlace {
  int column = 0;
  int row = 0;
};
ListPlace list_place(const ListChallenge& list, int k);
// Entry k's place, the list area blanked first when k starts the list again.
ListPlace next_list_place(const ListChallenge& list, int k);
void print_list_entry(const ListChallenge& list, ListPlace place, double first, double second);
void print_list_sum(const ListChallenge& list, ListPlace place, double sum);
// The dotted grey frame of the right-hand board, blank inside.
void draw_challenge_frame(const ListChallenge& list);
// The record line with BestScore and the score in magenta or white by the unit's rating.
void show_record_line(const ListChallenge& list, int score);
// Whether the score shows as a new record.
bool beats_best(const ListChallenge& list, int score);

// What the four units' boards have in common.
struct ColumnBoard {
  ColumnForm form;
  ItemPlaces items;
  ListChallenge list;
};

// --- KA21 and KA22: the addition board and the question and step loop -----------------------

// What the frame of a typed ones or tens digit does when the place's total with the carry in is
// ten or more.
enum class FullTen {
  FrameAfterTen,  // the frame starts after the first ten, at x 356
  SolidTenFirst,  // a solid box around the first ten, and the frame 340 pixels longer
};

struct AdditionBoard {
  ColumnBoard board;
  Cell origin;                   // the board of the ordinary rows
  Cell challenge_origin;         // the right-hand board of the list screen
  bool strip_blanked_for_discs;  // (0, 340) to (639, 448) blanked before the discs
  Box strip_before_squares;      // blanked before the squares
  int frame_x = 12;              // the typed-count frame's origin and height
  int frame_y = 356;
  int frame_height = 42;
  FullTen full_ten = FullTen::FrameAfterTen;
};
// The strip's blocks of one place: `first` lime, `second` cyan, and (where shown) the carried
// yellow one after them; ones as discs, tens and hundreds as squares (the strip from y 360).
enum class CarriedBlock { Shown, None };
void draw_blocks(const AdditionBoard& unit, Item kind, int first, int second, CarriedBlock carried);
// The typed-count frame of a digit v: the full-ten rule where the place's total with the carry in
// is ten or more.
enum class PlaceTotal { BelowTen, TenOrMore };
void typed_count_frame(const AdditionBoard& unit, int v, PlaceTotal total);

// The digits of a sum's two addends (a place an addend lacks holds 0) and its carries.
struct Addends {
  int a1 = 0, a10 = 0, a100 = 0;  // the first addend's ones, tens and hundreds
  int b1 = 0, b10 = 0, b100 = 0;  // the second's
  int first() const { return 100 * a100 + 10 * a10 + a1; }
  int second() const { return 100 * b100 + 10 * b10 + b1; }
  bool c1() const { return a1 + b1 >= 10; }            // a carry into the tens
  bool c10() const { return a10 + b10 + c1() >= 10; }  // and into the hundreds
};

}  // namespace pk::addsub

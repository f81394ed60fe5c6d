// The capacity engine of KASA3 and KASA2, twins by design: the litre and decilitre cups, the
// 100-mL squares, the pictures of an empty and a full litre cup, the decilitre cells and grid, the
// litre row and the amount rows, the animations that pour water from one kind of cup into the
// other with a click a decilitre, the column form of the sums, the exercises both units ask, and
// the run. Each unit's file gives its cups, its tables, which exercise each row asks and when its
// water is poured, and the animation after the answer; KASA3 adds its millilitre row.
//
// A run's pictures, squares, window reference and sound device belong to its CapacityRun, made at
// the start of the run and freed however the run ends.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "drill_common/pkw.h"
#include "platform/bitmap.h"
#include "units/measure/measure_kit.h"

namespace pk::measure {

// How the two units' cups differ.
struct CupKit {
  int decilitre_width = 40;    // the decilitre cup: 40 pixels wide, or 48
  int decilitre_marks_dx = 0;  // its numeral and dL sign moved right by this much
  bool squares = true;         // the 100-mL squares are made (KASA3)
};

// What a decilitre cell is given.
enum class CellFill { Cup, Square };

// Whether an exercise pours its water before the answer, or only after it.
enum class Pour { First, AfterAnswer };

// The sign drawn after a typed answer.
enum class Sign { None, Decilitre, Litre, Millilitre };

// IN0's field (no unit text) and the sign drawn after the answer.
struct CupField {
  int column = 0;
  int row = 0;
  int length = 0;
  Sign sign = Sign::None;
};

// One part of a question: its right value and field; without a field the part only shows, and the
// question is over.
struct CupPart {
  double right = 0;
  std::optional<CupField> field = {};
};

// The set a run plays, read from the unit's tables.
struct CupSet {
  SetPlace place;
  int count = 0;  // questions
  int parts = 0;  // answers per question (0: one)
  int range = 0;  // the random range of the rows that draw amounts
};

// The sign helpers: PT0 at the cursor, then the litre or decilitre sign; the text goes on after it.
void litre_sign();
void decilitre_sign();

class CapacityRun {
 public:
  // Makes the run's sound device, the window reference and the pictures: the screen is cleared and
  // an empty, then a full litre cup drawn at (0, 300) and copied out; then the 100-mL squares.
  CapacityRun(const CupKit& kit, const CupSet& set);
  ~CapacityRun();
  CapacityRun(const CapacityRun&) = delete;
  CapacityRun& operator=(const CapacityRun&) = delete;

  const CupSet set;
  int q = 1;
  int row() const { return set.place.row; }
  int level() const { return set.place.level; }

  // Steps of every exercise's first part: the window from (0, 33) down blanked, then the header.
  void clear_question();
  void header();
  // Question texts: text colour 6 and graphics colour 13 for the drawn signs.
  static void question_colours();

  // --- Drawings ---
  enum class Water { Empty, Filled };
  void litre_cup(double x, double y, Water water);
  void decilitre_cup(double x, double y, Water water);
  // A 100-mL square over the decilitre cell whose cup is at (x, y).
  void square(double x, double y, Water water);
  // Decilitre d (from 0) of an amount: row d \ 10, cell d MOD 10 + 1 of the grid whose top is
  // `top`.
  static double cell_x(int d);
  static double cell_y(int d, int top);
  // All 50 cells as empty decilitre cups, with the empty square on each when asked.
  void decilitre_grid(int top, CellFill on_cups = CellFill::Cup);
  // `full` full litre cups on the litre row (y 70), from x 20.
  void full_litre_row(int full);
  // The litre row of five empty litre cups.
  void empty_litre_row();
  // a full litre cups and then one filled to c dL (also when a is 0), on row y.
  void amount_row(int litres, int decilitres, double y);
  // Filled decilitre cups in the cells of decilitres 0 to X - 1 (top 200), without sound; with
  // squares, each after 20 ticks covered by the filled 100-mL square.
  void filled_cups(int decilitres, CellFill fill = CellFill::Cup);

  // --- Animations, a click after each step ---
  // D dL from the litre row into the cells (top 200): cups or filled squares.
  void pour_out(int decilitres, CellFill fill = CellFill::Cup);
  // D dL (a multiple of 10) from the cells back into the litre row, the cells left empty (with the
  // empty square on them when asked).
  void pour_in(int decilitres, CellFill fill = CellFill::Cup);
  // D cells of the grid at top 100 filled, with squares or cups.
  void fill_in(int cells, CellFill fill);
  // The amount the question's animations move (set by the exercises).
  int poured = 0;

  // --- The exercises of both units ---
  // Count the N filled decilitre cups (the number printed at levels 1 and 2).
  CupPart count_cups();
  // N litres as decilitres; the water is poured out first when asked.
  CupPart litres_as_decilitres(Pour pour);
  // 10N decilitres as litres; poured in first (after 70 ticks) when asked.
  CupPart decilitres_as_litres(Pour pour);
  // a L c dL as decilitres (11 and more, never whole litres, never the amount before); poured out
  // first (after 50 ticks) when asked.
  CupPart litres_and_decilitres(Pour pour);
  // D dL split: part 1 the litres, part 2 the decilitres; the whole litres are poured in before
  // part 1 at levels 1 and 2, before part 2 at levels 3 and 4.
  CupPart split(int part);
  // Which of two amounts is larger.
  CupPart larger();
  // Rows 7 and 8: part 1 the decilitres, part 2 the litres, part 3 the result shown.
  CupPart addition(int part);
  CupPart subtraction(int part);

  // A part's field, asked again after every miss until it is right, given up after the third
  // miss of the question (X0LMT with the right value), or broken off with Esc.
  Answer answer(const CupPart& part);

 private:
  const CupKit kit_;
  Surface* window_ = nullptr;
  Bitmap empty_cup_, full_cup_, empty_square_, filled_square_;
  int previous_ = 0;                           // rows 3, 4 and 6: the amount of the question before
  int previous_second_ = 0;                    // row 6: its second amount
  int a_ = 0, b_ = 0, c_ = 0, d_ = 0, e_ = 0;  // rows 7 and 8: a L b dL and c L d dL, e the dL
  int litres_ = 0;                             // rows 7 and 8: the result's litres

  static void reseed();
  // A decilitre amount of 11 or more below 11 + range, never whole litres, never `other`.
  static int decilitres_apart(int range, int other);
  void make_square(Bitmap& b, int ground);
  // One try: CLE0, the text colour, the cells blanked (five more in rows 1 to 4), IN0 with no unit
  // text, the sign after the answer in its hue, then OK0 or NG0.
  Try try_field(const CupField& field, double right);
  void column_form(const char* sign);
  enum class Operation { Adding, Subtracting };
  CupPart column_sum(int part, Operation operation);
};

// A capacity unit as the run takes it, one field a difference.
struct CapacityUnit {
  CupKit cups;
  std::string counts;  // questions per set
  std::string parts;   // answers per question
  std::string ranges;  // the random range of a set, and the size of its orders (9 from 10 up)
  // The exercise of the set's row and the part due (from 1).
  std::function<CupPart(CapacityRun&, int part)> ask;
  // The animation after a question's last right answer, if the set has one.
  std::function<void(CapacityRun&)> after_answer;
};

// One run of the set chosen by Selection. The run's pictures and sound device are made at its
// start and freed however it ends; RetryPrompt is 0 at every question head; the head ends the run
// only on a failed question (the time limit fails one too); nothing is set back at the end.
void capacity_run(const CapacityUnit& unit);

}  // namespace pk::measure

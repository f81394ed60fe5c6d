// The kanji drill that the six kanji units share: eight menu rows of four levels, asking reading
// and writing choices (radical names too), stroke counts and typed answers from one question block
// per set. A grade's unit gives its texts, the number of typed-answer rows, the input box's title,
// the typed rows' question counts and its blocks; grade 6 also chooses the block of a run itself.
#pragma once
#include <array>
#include <string>

namespace pk {

class UnitTable;

namespace kanji {

// What one grade's unit gives the drill.
struct KanjiUnit {
  std::string title;
  std::array<std::string, 9> menu_lines;  // index 1 to 8
  std::string help_key;
  int typed_rows = 2;           // the last menu rows ask typed answers (grade 2: three of them)
  std::string box_title;        // the input box's caption
  std::string typed_counts;     // questions of the typed rows by level, cells of two characters
  bool ten_row_limit = false;   // a block is read to its tenth row at most (grade 6)
  UnitTable* blocks = nullptr;  // the grade's table of blocks (kanji_rows.h)
};

enum class Kind { Choice, Strokes, Typed };

// Menu rows 1 to 7 - T ask choices, row 8 - T stroke counts, the rest typed answers.
Kind kind_of(int menu_row, int typed_rows);
// Text items of one question row of the kind: 4 for a choice, 2 otherwise.
int items_per_row(Kind kind);
// Where the block of a set starts in a unit's table: row 100 x set, and in grade 6 the five blocks
// of a set at 10 x block - 10 after it.
int block_row(int selection, int block = 1);
// The stroke-count rows' questions by level, the same in every unit.
inline const std::string kStrokeCounts = " 3 4 5 6";

// The prepare operation: title, menu lines and help key.
void prepare(const KanjiUnit& unit);
// The run operation for Selection, asking from the block that starts at row `first_row`.
void run(const KanjiUnit& unit, int first_row);

}  // namespace kanji
}  // namespace pk

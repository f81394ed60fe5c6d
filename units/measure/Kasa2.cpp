// KASA2 "水  の  か  さ": the capacity of water in litres and decilitres, grade 2. No slot of the
// catalogue offers it and the dispatch does not hold it; it is a complete unit all the same,
// reached by its tests.
//
// Rows, on KASA3's cups with wider decilitre cups and no millilitres: 1 counts filled decilitre
// cups; 2 turns litres into decilitres and 3 decilitres into litres; 4 turns a L c dL into
// decilitres; 5 splits decilitres into litres and decilitres; 6 asks which of two amounts is
// larger; 7 and 8 add and subtract in litres and decilitres in a column form. Rows 2 to 5 pour
// the water before the answer at levels 1 and 2 (row 5: before its first part) and after a right
// answer at levels 3 and 4 (row 5: between its parts).
//
// The run is KASA3's, the capacity engine's (units/measure/cups.h), with 48-pixel decilitre cups
// and no 100-mL squares.
//
// Departures from the template: those of KASA3, whose run it shares: cells are cleared with BOX0
// there too (printed blanks would erase nothing).
#include <string>

#include "state/shared_state.h"
#include "units/measure/cups.h"

namespace pk {

namespace {

using measure::CapacityRun;
using measure::CupPart;
using measure::Pour;

const std::string kCounts = " 5 6 7 8 3 5 5 5 3 4 5 5 6 7 8 9 6 7 8 9 6 7 8 9 3 5 6 7 3 5 6 7";
const std::string kParts = " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 2 2 2 2 0 0 0 0 3 3 3 3 3 3 3 3";
const std::string kRanges = " 7 9 8 9 3 5 5 5 3 4 5 5223822382238223822382238 4 4 4 4 2 2 2 2";

const measure::CupKit kCups{.decilitre_width = 48, .decilitre_marks_dx = 4, .squares = false};

// The exercise of the set's row and the part due; the water poured before the answer at levels 1
// and 2.
CupPart ask(CapacityRun& run, int part) {
  const Pour pour = run.level() <= 2 ? Pour::First : Pour::AfterAnswer;
  switch (run.row()) {
    case 1:
      return run.count_cups();
    case 2:
      return run.litres_as_decilitres(pour);
    case 3:
      return run.decilitres_as_litres(pour);
    case 4:
      return run.litres_and_decilitres(pour);
    case 5:
      return run.split(part);
    case 6:
      return run.larger();
    case 7:
      return run.addition(part);
    default:
      return run.subtraction(part);
  }
}

// The animation after a question's last right answer.
void after_answer(CapacityRun& run) {
  switch (run.set.place.sel) {
    case 7:
    case 8:
    case 15:
    case 16:
      run.pour_out(run.poured);
      break;
    case 11:
    case 12:
      run.pour_in(run.poured);
      break;
  }
}

const measure::CapacityUnit kKasa2{
    .cups = kCups,
    .counts = kCounts,
    .parts = kParts,
    .ranges = kRanges,
    .ask = ask,
    .after_answer = after_answer,
};

}  // namespace

void KASA2T() {
  shared.UnitTitle = "   水  の  か  さ";
  shared.MenuLines[1] = "[1] な   ん   dl  ------";
  shared.MenuLines[2] = "[2] ○ l →  ○dl ------";
  shared.MenuLines[3] = "[3] ○dl →  ○ l ------";
  shared.MenuLines[4] = "[4] ○l○dl→○dl ------";
  shared.MenuLines[5] = "[5] ○dl→○l○dl ------";
  shared.MenuLines[6] = "[6] 大 き い の は -----";
  shared.MenuLines[7] = "[7] あ わ せ る と -----";
  shared.MenuLines[8] = "[8] ち  が  い  は -----";
  shared.ChallengeMark = "";
  shared.HelpKey = "水  の  か  さ";
}

void KASA2M() { measure::capacity_run(kKasa2); }

}  // namespace pk

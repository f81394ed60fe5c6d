// KASA3 "水  の  か  さ": the capacity of water in litres, decilitres and millilitres, grade 3.
//
// Rows: 1 counts filled decilitre cups; 2 turns litres into decilitres (levels 1-2) and
// decilitres into litres (levels 3-4); 3 turns a L c dL into decilitres; 4 splits decilitres into
// litres and decilitres; 5 converts millilitres, one conversion a level; 6 asks which of two
// amounts is larger; 7 and 8 add and subtract in litres and decilitres in a column form
// (decilitres, litres, then the result shown). Amounts are drawn as litre cups, decilitre cups
// and 100-mL squares, and water is poured from one into the other with a click a decilitre,
// before the answer or after a right one as each set has it. The run is the capacity engine's
// (units/measure/cups.h), which KASA2 shares; this file gives the cups, the tables, each row's
// exercise and the animations after the answer.
//
// Departures from the template:
// - RND0 takes the set's range, or 9 when it is 10 or more; from question s + 1 on, rows 7 and 8
//   read Shuffle1 as the list holds it;
// - RetryPrompt 0 at every question head;
// - questions in parts whose misses add up (rows 4, 7, 8); row 7 and 8's last part only shows;
// - the head ends the run only on a failed question (the time limit fails one too);
// - after a question's last answer its animation and 50 ticks; nothing is set back at the end
//   (the text colour stays), and the run's pictures and sound device are freed.
#include <string>

#include "platform/numbers.h"
#include "platform/screen.h"
#include "state/shared_state.h"
#include "units/measure/cups.h"

namespace pk {

namespace {

using measure::CapacityRun;
using measure::CellFill;
using measure::CupField;
using measure::CupPart;
using measure::Pour;
using measure::Sign;

const std::string kCounts = " 5 6 7 8 3 5 5 5 3 4 5 5 6 7 8 9 5 5 5 5 6 7 8 9 3 5 6 7 3 5 6 7";
const std::string kParts = " 0 0 0 0 0 0 0 0 0 0 0 0 2 2 2 2 0 0 0 0 0 0 0 0 3 3 3 3 3 3 3 3";
const std::string kRanges = " 7 9 8 9 3 5 5 5 3 4 5 5223822381010 5 522382238 4 4 4 4 2 2 2 2";

const measure::CupKit kCups{.decilitre_width = 40, .decilitre_marks_dx = 0, .squares = true};

// Row 5: one conversion a set, N from the order.
CupPart millilitres(CapacityRun& run) {
  run.clear_question();
  run.header();
  const int n = shared.Shuffle1[run.q];
  CapacityRun::question_colours();
  print_text("◎ ", kSemi);
  switch (run.set.place.sel) {
    case 17:  // dL into mL, the squares filled in after the answer
      print_text(to_text(n), kSemi);
      measure::decilitre_sign();
      print_text("は なんm", kSemi);
      measure::litre_sign();
      run.decilitre_grid(100);
      run.poured = n;
      return {.right = 100.0 * n, .field = CupField{24, 1, 4, Sign::Millilitre}};
    case 18:  // mL into dL, the cups filled in after the answer
      print_text(to_text(100 * n), " m", kSemi);
      measure::litre_sign();
      print_text("は なん", kSemi);
      measure::decilitre_sign();
      run.decilitre_grid(100, CellFill::Square);
      run.poured = n;
      return {.right = static_cast<double>(n), .field = CupField{24, 1, 3, Sign::Decilitre}};
    case 19:  // L into mL, poured out into the squares after the answer
      print_text(to_text(n), kSemi);
      measure::litre_sign();
      print_text("は なんm", kSemi);
      measure::litre_sign();
      run.full_litre_row(n);
      run.decilitre_grid(200, CellFill::Square);
      run.poured = 10 * n;
      return {.right = 1000.0 * n, .field = CupField{24, 1, 5, Sign::Millilitre}};
    default:  // 20: mL into L, poured in from the squares after the answer
      print_text(to_text(1000 * n), "m", kSemi);
      measure::litre_sign();
      print_text("は なん", kSemi);
      measure::litre_sign();
      run.empty_litre_row();
      run.filled_cups(10 * n, CellFill::Square);
      run.poured = 10 * n;
      return {.right = static_cast<double>(n), .field = CupField{24, 1, 2, Sign::Litre}};
  }
}

// The exercise of the set's row and the part due; the water poured before the answer where the
// set says so.
CupPart ask(CapacityRun& run, int part) {
  const int level = run.level();
  switch (run.row()) {
    case 1:
      return run.count_cups();
    case 2:
      return level <= 2 ? run.litres_as_decilitres(level == 1 ? Pour::First : Pour::AfterAnswer)
                        : run.decilitres_as_litres(level == 3 ? Pour::First : Pour::AfterAnswer);
    case 3:
      return run.litres_and_decilitres(level <= 2 ? Pour::First : Pour::AfterAnswer);
    case 4:
      return run.split(part);
    case 5:
      return millilitres(run);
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
    case 6:
    case 11:
    case 12:
      run.pour_out(run.poured);
      break;
    case 19:
      run.pour_out(run.poured, CellFill::Square);
      break;
    case 8:
      run.pour_in(run.poured);
      break;
    case 20:
      run.pour_in(run.poured, CellFill::Square);
      break;
    case 17:
      run.fill_in(run.poured, CellFill::Square);
      break;
    case 18:
      run.fill_in(run.poured, CellFill::Cup);
      break;
  }
}

const measure::CapacityUnit kKasa3{
    .cups = kCups,
    .counts = kCounts,
    .parts = kParts,
    .ranges = kRanges,
    .ask = ask,
    .after_answer = after_answer,
};

}  // namespace

void KASA3T() {
  shared.UnitTitle = "   水  の  か  さ";
  shared.MenuLines[1] = "[1] な   ん   dl  ------";
  shared.MenuLines[2] = "[2] ○ l と  ○dl ------";
  shared.MenuLines[3] = "[3] ○l○dl→○dl ------";
  shared.MenuLines[4] = "[4] ○dl→○l○dl ------";
  shared.MenuLines[5] = "[5] ○lと○dlと○ml ----";
  shared.MenuLines[6] = "[6] 大 き い の は -----";
  shared.MenuLines[7] = "[7] あ わ せ る と -----";
  shared.MenuLines[8] = "[8] ち  が  い  は -----";
  shared.ChallengeMark = "";
  shared.HelpKey = "水  の  か  さ";
}

void KASA3M() { measure::capacity_run(kKasa3); }

}  // namespace pk

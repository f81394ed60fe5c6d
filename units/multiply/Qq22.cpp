// QQ22 "九九 (2)", grade 2: the tables of 3, 4, 6 and 7 on the times-table run (times_frame.h).
//
// Rows: each table has a learn row ([1] 3, [3] 4, [5] 6, [7] 7: level 1 the sum and the
// multiplication of each picture, level 2 table questions, levels 3 and 4 a product split in two)
// and a test row of twenty table questions ([2], [4], [6], [8]; levels 3 and 4 mix the tables from
// 2 up to the row's). Set 33: the one-minute challenge, asking the multiplier of a product.
//
// Departures from the template: as the times-table run's, and where it differs from QQ21: the
// sheet is put below the window once (ZU0), circles from question 8, PIPO0 for a right expression
// too, and the challenge asks the multiplier.
#include "state/shared_state.h"
#include "units/multiply/times_frame.h"

namespace pk {

namespace {

using multiply::RowKind;

const multiply::TimesUnit kQq22{
    .counts = " 5 9 9 920202020 5 9 9 920202020 5 9 9 920202020 5 9 9 920202020",
    .steps = " 3 1 1 1 1 1 1 1 3 1 1 1 1 1 1 1 3 1 1 1 1 1 1 1 3 1 1 1 1 1 1 1",
    .rows = {{{RowKind::Learn, 3},
              {RowKind::Test, 3, 2},
              {RowKind::Learn, 4},
              {RowKind::Test, 4, 4},
              {RowKind::Learn, 6},
              {RowKind::Test, 6, 5},
              {RowKind::Learn, 7},
              {RowKind::Test, 7, 6}}},
    .sheet_at_start = true,
    .fruit_until = 7,  // circles from question 8
    .text_praise = PIPO0,
    .challenge = multiply::ChallengeAsks::Multiplier,
};

}  // namespace

void QQ22T() {
  shared.UnitTitle = "    九   九   (2)";
  shared.MenuLines[1] = "[1] ３  の   だ  ん ----";
  shared.MenuLines[2] = "[2] ３のだん(テスト)----";
  shared.MenuLines[3] = "[3] ４  の   だ  ん ----";
  shared.MenuLines[4] = "[4] ４のだん(テスト)----";
  shared.MenuLines[5] = "[5] ６  の   だ  ん ----";
  shared.MenuLines[6] = "[6] ６のだん(テスト)----";
  shared.MenuLines[7] = "[7] ７  の   だ  ん ----";
  shared.MenuLines[8] = "[8] ７のだん(テスト)----";
  shared.ChallengeMark = "33";
  shared.HelpKey = "九   九   (2)";
}

void QQ22M() { multiply::times_run(kQq22); }

}  // namespace pk

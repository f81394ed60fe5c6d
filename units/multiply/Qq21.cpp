// QQ21 "九九 (1)", grade 2: the meaning of multiplication and the tables of 2 and 5, on the
// times-table run (times_frame.h).
//
// Rows: [1] count beans, scattered and then set out in a block; [2] the size of a group and the
// number of groups; [3] the same, then the total as a sum; [4] and as a multiplication; [5] the
// table of 2 learnt (level 1 the sum and the multiplication of each picture, level 2 table
// questions, levels 3 and 4 a product split in two); [6] the table of 2 tested, twenty questions
// (levels 3 and 4 mix the tables 2 to 4); [7], [8] the same for the table of 5 (mixing 2 to 5).
// Set 33: the one-minute challenge over the 81 products.
//
// Departures from the template: as the times-table run's; a right expression gets OK0.
#include "state/shared_state.h"
#include "units/multiply/times_frame.h"

namespace pk {

namespace {

using multiply::RowKind;

const multiply::TimesUnit kQq21{
    .counts = " 3 5 3 5 1 3 4 5 1 2 3 4 1 2 3 4 5 9 9 920202020 5 9 9 920202020",
    .steps = " 2 2 2 2 2 2 2 2 4 4 4 4 5 5 5 5 3 1 1 1 1 1 1 1 3 1 1 1 1 1 1 1",
    .rows = {{{RowKind::Beans},
              {RowKind::Groups},
              {RowKind::GroupsAdded},
              {RowKind::GroupsMultiplied},
              {RowKind::Learn, 2},
              {RowKind::Test, 2, 3},
              {RowKind::Learn, 5},
              {RowKind::Test, 5, 4}}},
    .sheet_at_start = false,
    .fruit_until = 10,  // circles from question 11
    .text_praise = OK0,
    .challenge = multiply::ChallengeAsks::Product,
};

}  // namespace

void QQ21T() {
  shared.UnitTitle = "    九   九   (1)";
  shared.MenuLines[1] = "[1] い  く  つ  ？ -----";
  shared.MenuLines[2] = "[2] ○こずつ ○くみ ----";
  shared.MenuLines[3] = "[3] たしざん では ------";
  shared.MenuLines[4] = "[4] かけざん では ------";
  shared.MenuLines[5] = "[5] ２  の   だ  ん ----";
  shared.MenuLines[6] = "[6] ２のだん(テスト)----";
  shared.MenuLines[7] = "[7] ５  の   だ  ん ----";
  shared.MenuLines[8] = "[8] ５のだん(テスト)----";
  shared.ChallengeMark = "33";
  shared.HelpKey = "九   九   (1)";
}

void QQ21M() { multiply::times_run(kQq21); }

}  // namespace pk

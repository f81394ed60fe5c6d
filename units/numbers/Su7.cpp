// SU7 "いくつ" (how many), grade 1: the counting drill (counting_drill.h) with smaller numbers.
//
// Rows as in SU10: press the number shown, count the pictures, press "+" so many times, make a
// number with "+" and "-". No challenge set.
//
// Departures from SU10: its title, help key and counts; RND0 (7), so the shuffled numbers run
// from 1 to 7; rows 1 to 4 answer in IN0S (one digit, taken at once), so rows 1 and 2 show no
// Enter key. The number strip, the ten pictures of row 7 and the limit of ten are SU10's.
#include "units/numbers/counting_drill.h"

namespace pk {

namespace {

const numbers::CountingUnit kSu7{
    .title = "     い  く  つ",
    .help_key = "いくつ？",
    .counts = " 5 5 6 7 5 5 6 7 5 6 7 7 5 6 7 7 4 5 6 7 5 6 7 7 5 7 7 7 6 7 7 7",
    .order_size = 7,
    .one_digit = true,
};

}  // namespace

void SU7T() { numbers::counting_prepare(kSu7); }

void SU7M() { numbers::counting_drill(kSu7); }

}  // namespace pk

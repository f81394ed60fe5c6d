// SU10 "10までのすう" (numbers to 10), grade 1: the counting drill (counting_drill.h) with the
// numbers 1 to 10.
//
// Rows: press the number shown, count the pictures, press "+" so many times, make a number with
// "+" and "-". No challenge set.
//
// Departures from the template: as the counting drill's.
#include "units/numbers/counting_drill.h"

namespace pk {

namespace {

const numbers::CountingUnit kSu10{
    .title = "     10までのすう",
    .help_key = "10までのすう",
    .counts = " 5 7 7 7 6 7 8 9 5 7 7 7 6 7 8 9 4 5 6 7 6 7 8 9 5 7 7 7 6 7 8 9",
    .order_size = 10,
    .one_digit = false,
};

}  // namespace

void SU10T() { numbers::counting_prepare(kSu10); }

void SU10M() { numbers::counting_drill(kSu10); }

}  // namespace pk

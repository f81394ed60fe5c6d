// The counting drill of SU7 "いくつ" and SU10 "10までのすう", grade 1: twins by design, one run
// told apart by a CountingUnit; the menu lines are the same in both.
//
// Rows: [1] press the number shown, its pictures drawn after the answer; [2] the same with ten
// pictures on the screen; [3] count the pictures, with the number strip; [4] without it;
// [5] press "+" the given number of times; [6] make the number from no pictures with "+";
// [7] make it from ten pictures with "-"; [8] make a nearby number from the pictures shown.
// No challenge set. Each level shows its own kind of object (apples, oranges, bananas, melons).
//
// Departures from the template:
// - no RetryPrompt of its own (NG0 and X0LMT follow what the unit before left); PIPO0 praises;
// - rows 5 to 8 answer with a picture-count entry of their own ("+" and "-", no SEC0);
// - row 1 draws the right number of pictures after every answer, whatever was typed;
// - every answer is marked before it is judged: the ▲ under the number strip, or in row 5 the
//   count of presses, on cells blanked first (a new try's count over the last); the next
//   try's cursor mark stands under the count's first digit, which stays whole.
#pragma once

namespace pk::numbers {

// What tells SU7 from SU10, one field a difference; each unit fills it with designated
// initialisers.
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

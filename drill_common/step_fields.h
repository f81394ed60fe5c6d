// The answer fields of a written calculation's steps: a step names how its answer is typed and
// where, and the field is opened from that. The written multiplication (units/multiply/) and the
// written division (units/division/) ask their steps through them.
#pragma once

namespace pk {

// How a step's answer is typed.
enum class Entry {
  Number,                  // IN0: half-width, ended by Enter
  PushedDigits,            // IN0G "押上": right-aligned digits, each new one behind the others
  OnesFirstDigits,         // IN0G "下位": right-aligned digits typed from the ones
  Key,                     // IN0S: one half-width key, taken without Enter
  FullWidthKey,            // IN0SZ: one key shown full-width
  FullWidthKeyAfterPoint,  // the same right after a point, which its box leaves whole
  FullWidthOnesFirst,      // IN0GZ "下位": full-width digits typed from the ones
};

// A step's answer field: the entry, its cell (the first cell for IN0, the last for the digit
// fields) and the bytes or digits it takes (not used by the one-key fields).
struct AnswerField {
  Entry entry = Entry::Number;
  int column = 0;
  int row = 0;
  int length = 0;
};
// Opens the field with no unit text; the answer comes back in TypedText.
void open_answer_field(const AnswerField& f);

}  // namespace pk

// What the two alphabet units share. LetterCase, the choice of small or capital letters kept for
// the program's life: "小" shows and takes the keys as small letters, "大" as capitals. The first
// run that finds it empty makes it "小"; Up ("大") and Down ("小") switch it at the first key of a
// run. And a wrong key, which both frame before NG0 counts it.
#pragma once
#include <string>

#include "units/typing/keyboard_picture.h"

namespace pk::typing {

// "小" when LetterCase is still empty.
void settle_letter_case();
// The text in the letter case (lower_case for "小", upper_case for "大"), and in the other one.
std::string in_letter_case(const std::string& text);
std::string in_other_case(const std::string& text);
// Full-width labels in the letter case: small full-width letters for "小"; "・" and the signs
// stay as they are.
CapLabels labels_in_case(const CapLabels& labels);
// Up makes LetterCase "大", Down "小"; true when the key was one of them.
bool switch_letter_case(const std::string& key);
// The case hint that follows "「ホームポジションに!」" on row 12 at the first key of a run: the
// arrow that switches to the other case highlighted.
void print_case_hint();

// A wrong key: the Backspace key's texts in red, the key framed on its cap (in the colour of the
// misses before it), then NG0's "もう" "いちど" and the buzzer.
void alphabet_miss(const KeyboardPicture& kb, const std::string& key);

}  // namespace pk::typing

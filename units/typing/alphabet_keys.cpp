#include "units/typing/alphabet_keys.h"

#include "drill_common/pkw.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::typing {

namespace {
bool small_letters() { return shared.LetterCase == "小"; }
}  // namespace

void settle_letter_case() {
  if (shared.LetterCase.empty()) shared.LetterCase = "小";
}

std::string in_letter_case(const std::string& text) {
  return small_letters() ? lower_case(text) : upper_case(text);
}

std::string in_other_case(const std::string& text) {
  return small_letters() ? upper_case(text) : lower_case(text);
}

CapLabels labels_in_case(const CapLabels& labels) {
  return small_letters() ? to_full_width(lower_case(to_half_width(labels))) : labels;
}

bool switch_letter_case(const std::string& key) {
  if (key_code(key) == kKeyUp) {
    shared.LetterCase = "大";
  } else if (key_code(key) == kKeyDown) {
    shared.LetterCase = "小";
  } else {
    return false;
  }
  return true;
}

void print_case_hint() {
  set_colour(1);
  print_text("(", kSemi);
  if (small_letters()) {
    set_colour(15);
    print_text("↑", kSemi);
    set_colour(1);
    print_text("小文字↓", kSemi);
  } else {
    print_text("↑大文字", kSemi);
    set_colour(15);
    print_text("↓", kSemi);
  }
  set_colour(1);
  print_text(")", kSemi);
}

void alphabet_miss(const KeyboardPicture& kb, const std::string& key) {
  backspace_key_texts(2, 2);
  kb.mark_wrong_key(key);
  shared.RetryPrompt = 1;
  NG0(0, 0);
}

}  // namespace pk::typing

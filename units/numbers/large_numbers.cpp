#include "units/numbers/large_numbers.h"

#include <array>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::numbers {

std::string digit_string() {
  std::array<char, 10> list{};
  for (int k = 1; k <= 9; ++k) list[k] = static_cast<char>('0' + k - 1);
  swap_pass(list, 9, to_text(random_number(1)));
  if (list[1] == '0') list[1] = '9';
  return std::string(list.begin() + 1, list.end());
}

std::string digits_of(double v) {
  const std::string t = to_text(v);
  return t.empty() || t[0] != ' ' ? t : t.substr(1);
}

std::string first_digits(int d, double x) {
  const std::string text = digits_of(floor(x * 1e9 + 1));
  return static_cast<int>(text.size()) >= d ? text.substr(0, d) : "";
}

Answer ask_large(const LargeAnswer& a, int limit, const std::function<bool()>& right,
                 const std::function<std::string()>& miss_word) {
  Tries tries;
  tries.limit = limit;
  tries.answer_text = a.answer;
  tries.colour = 6;
  tries.field = [&a] {
    if (a.digit_field) {
      IN0GZ(a.column, a.row, a.length, "", "押上");
    } else {
      IN0(a.column, a.row, a.length, "");
    }
  };
  tries.after_input = a.after_input;
  tries.right = right;
  tries.miss_word = miss_word;
  return answer_tries(tries);
}

std::string zeros(int k) { return std::string(k > 0 ? k : 0, '0'); }

long power10(int e) { return static_cast<long>(power(10, e)); }

std::string place_name(int p, const std::string& group) {
  static const char* const kNames[4] = {"千", "百", "十", "一"};
  return std::string(kNames[(p - 1) % 4]) + (p < 5 ? group : "");
}

void fix_hint(int column, int row, const std::string& text) {
  set_colour(1);
  print_at(column, row, text);
  shared.AnswerColour = 3;
  PT0();
  RY0();
}

void choice_lines() {
  static const char* const kChoices[3] = {"「＜」右が大きい→１", "「＞」左が大きい→２",
                                          "「＝」左右　同じ→３"};
  set_colour(7);
  shared.AnswerColour = 1;
  for (int i = 0; i < 3; ++i) {
    print_at(4, 4 + i, kChoices[i]);
    PT0();
    RK0();
  }
}

void show_choice() {
  static const char* const kSigns[4] = {"", "＜", "＞", "＝"};
  const double v = to_number(shared.TypedText);
  set_colour(shared.AnswerColour);
  blank_cells(16, 2, 2);
  if (v == 1 || v == 2 || v == 3) print_text(kSigns[static_cast<int>(v)], kSemi);
}

void right_aligned(int end, int field_bytes, const std::string& full_width) {
  const std::string field = "&" + spaces(field_bytes - 2) + "&";
  locate_cursor(end - text_length(full_width), 5);
  BOX0(field_bytes, 0);
  print_using(field, full_width, kSemi);
}

}  // namespace pk::numbers

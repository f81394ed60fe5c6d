#include "units/numbers/number_pictures2.h"

#include <array>

#include "drill_common/pkw.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk {

std::string digit_string() {
  std::array<char, 10> list{};
  for (int k = 1; k <= 9; ++k) list[k] = static_cast<char>('0' + k - 1);
  swap_pass(list, 9, to_text(random_number(1)));
  if (list[1] == '0') list[1] = '9';
  return std::string(list.begin() + 1, list.end());
}

void edged_box(double x, double y, double w, double h, int outline, int fill) {
  fill_box(at(x, y), at(x + w, y + h), outline, fill);
}

std::string digits_of(double v) {
  const std::string t = to_text(v);
  return t.empty() || t[0] != ' ' ? t : t.substr(1);
}

std::string first_digits(int d, double x) {
  const std::string text = digits_of(floor(x * 1e9 + 1));
  return static_cast<int>(text.size()) >= d ? text.substr(0, d) : "";
}

Answer answer_tries(const Tries& t) {
  for (;;) {
    if (shared.MissCount > t.limit) {
      X0LMT(t.answer_text);
      return Answer::GivenUp;
    }
    CLE0();
    set_colour(t.colour < 0 ? shared.AnswerColour : t.colour);
    t.field();
    if (shared.TypedText == kEscText) {
      shared.EndStatus = kEscText;
      return Answer::Escaped;
    }
    t.after_input();
    if (t.right()) {
      OK0();
      return Answer::Right;
    }
    BU0();
    shared.MissCount = shared.MissCount + 1;
    blank_cells(30, 0, 10);
    set_colour(shared.MissCount == 1 ? 6 : 2);
    print_text(t.miss_word(), kSemi);
  }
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

void NumberLine::draw(bool labels) const {
  for (int i = 0; i <= 50; ++i) draw_line(at(x0 + 12 * i, small_y), step(0, 8), 15);
  for (int i = 0; i <= 10; ++i) draw_line(at(x0 + 60 * i, small_y - 4), step(0, 12), 13);
  if (labels) {
    print_at(zero_column, 10, "0");
    print_at(35, 10, end_label);
  }
}

void NumberLine::value_marker(double v) const {
  const double x = x_of(v);
  const double base = value_tip_y + value_height;
  filled_triangle(at(x, value_tip_y), at(x - value_half_width, base),
                  at(x + value_half_width, base), value_colour, value_colour);
}

void NumberLine::answer_marker(double w) const {
  const double x = x_of(w);
  const double top = answer_tip_y - answer_height;
  triangle(at(x, answer_tip_y), at(x - answer_half_width, top), at(x + answer_half_width, top),
           attempt_colour());
}

}  // namespace pk

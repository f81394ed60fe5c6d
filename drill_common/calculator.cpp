// IN0C: the on-screen calculator of the upper grades. It works left to right in single precision
// and hands the displayed value back as text; IN0C_double is the same calculator worked in double
// precision.
#include "drill_common/keys.h"
#include "drill_common/pkw.h"
#include "drill_common/pkw_internal.h"
#include "platform/events.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk {

namespace {

bool is_operator(const std::string& key) {
  return key == "/" || key == "*" || key == "-" || key == "+" || key == "=" ||
         key_code(key) == kKeyRight;
}

std::string operator_mark(const std::string& key) {
  if (key == "+") return "＋";
  if (key == "-") return "－";
  if (key == "*") return "×";
  if (key == "/") return "÷";
  return "＝";  // "=" and the Right arrow
}

const std::string kDisplay = "#########.##";

template <class Number>
class Calculator {
 public:
  Calculator(double column, double row) : c_(column), r_(row) {}

  void run() {
    set_ime_mode(2);
    reset();
    for (;;) {
      const std::string key = pkw_detail::wait_for_key({});
      const int code = key_code(key);
      if (code == kKeyEsc) {
        shared.TypedText = kEscText;
        return;
      }
      if (is_operator(key)) {
        take_operator(key);
      } else if (code == kKeyEnter) {
        if (display_ == 0) continue;  // nothing to hand back yet
        if (!pending_.empty()) carry_out();
        pending_.clear();
        redraw();
        shared.TypedText = to_text(display_);
        return;
      } else if (code >= 42 && code <= 57) {  // the digits, "," and "."
        // Nine digits at most, and none that the display cannot show (in single precision nine
        // 9s are 1E+09).
        const std::string longer = number_text_ + key;
        if (text_length(number_text_) < 9 && shows(static_cast<Number>(to_number(longer))))
          number_text_ = longer;
        current_ = static_cast<Number>(to_number(number_text_));
        display_ = current_;
      } else {
        reset();
      }
      redraw();
      previous_key_ = key;
    }
  }

 private:
  void reset() {
    // The title in reversed black on grey; the later lines keep the background they had.
    locate_cursor(c_, r_ - 1);
    const int background = window().background_colour;
    set_colour(8, 1);
    print_text(" [ 電  卓 ] ", kSemi);
    set_colour(-1, background);
    display_ = accumulator_ = current_ = 0;
    number_text_.clear();
    pending_.clear();
    history_.clear();
    previous_key_.clear();
    guide_shown_ = false;
    locate_cursor(c_, r_ + 1);
    BOX0(12, 2);
    show_display();
  }

  void show_display() {
    locate_cursor(c_, r_);
    set_colour(9);
    print_using(kDisplay, display_, kSemi);
  }
  // Whether the display shows v in its twelve cells (a larger one would run past them).
  static bool shows(Number v) {
    return text_length(format_using(kDisplay, {v})) <= text_length(kDisplay);
  }
  // The calculation cannot be done (a division by 0, a result the display cannot show): said on
  // row 0, the display kept as it stands.
  static void refuse() {
    locate_cursor(28, 0);
    BOX0(12, 0);  // over the hint of a miss before
    set_colour(2);
    print_text("できません", kSemi);
  }

  // The history line is drawn after every key, a number alone too, so that the display's reversed
  // blue is never left in force for what the unit prints next; an empty history leaves the navy
  // box of the start as it stands.
  void redraw() {
    show_display();
    const std::string shown = left_text(history_, 10);
    const std::string mark = pending_.empty() ? "" : operator_mark(pending_);
    locate_cursor(c_, r_ + 1);
    BOX0(text_length(shown) + text_length(mark), 2);
    set_colour(7);
    print_text(shown, kSemi);
    set_colour(4);
    print_text(mark, kSemi);
  }

  // Works the pending operation on the current number; refuses a division by 0.
  void carry_out() {
    if (key_code(previous_key_) < 48) return;  // no number since the operator: nothing to do
    const Number operand = current_;
    history_ += operator_mark(pending_);
    Number result = display_;
    if (pending_ == "+") {
      result = accumulator_ + operand;
    } else if (pending_ == "-") {
      result = accumulator_ - operand;
    } else if (pending_ == "*") {
      result = accumulator_ * operand;
    } else if (pending_ == "/") {
      if (operand == 0) {
        refuse();
        return;
      }
      result = accumulator_ / operand;
    }
    if (!shows(result)) {
      refuse();
      return;
    }
    display_ = result;
    accumulator_ = display_;
  }

  void take_operator(const std::string& key) {
    if (pending_.empty()) {
      accumulator_ = current_;
    } else {
      carry_out();
    }
    pending_ = key;
    number_text_.clear();
    if (!guide_shown_) show_guide();
  }

  // The key legend over the title: the operator keys and frames around "*", "/" and the arrow.
  void show_guide() {
    guide_shown_ = true;
    locate_cursor(c_, r_ - 1);
    BOX0(12, 0);
    set_colour(7);
    print_text("×* ÷/ =  ", kSemi);
    const int x = round_whole(c_) * pkw_detail::kCellWidth;
    const int y = round_whole(r_) * pkw_detail::kCellHeight;
    draw_polygon(at(x + 160, y - 18),
                 {step(0, -2), step(8, 0), step(0, -4), step(6, 6), step(-6, 6), step(0, -4),
                  step(-8, 0), step(0, -2)},
                 14);
    for (int left : {28, 92, 156}) draw_box(at(x + left, y - 32), step(23, 27), 14);
  }

  double c_;
  double r_;
  Number display_ = 0;
  Number accumulator_ = 0;
  Number current_ = 0;
  std::string number_text_;
  std::string pending_;
  std::string history_;
  std::string previous_key_;
  bool guide_shown_ = false;
};

}  // namespace

// The system's calculator takes two more arguments, which it never reads.
void IN0C(double column, double row, double /*third*/, double /*fourth*/) {
  Calculator<float>(column, row).run();
}

void IN0C_double(double column, double row) { Calculator<double>(column, row).run(); }

}  // namespace pk

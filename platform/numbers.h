// Numbers as the system writes and reads them, the two rounding rules, and whole-number arithmetic.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pk {

// Rounding rule 1: a number handed to an operation that takes a whole number (a column, a colour,
// an index, an operand of \ or MOD) goes to the nearest integer, halves away from zero.
long round_whole(double x);
// Rounding rule 2: a number stored into a 16-bit field goes to the nearest integer, an exact half
// to the even neighbour (152.5 -> 152, 187.5 -> 188). Outside -32768..32767 it is error 6.
int16_t store_int16(double x);
// The same rule for a 32-bit field.
int32_t store_int32(double x);

// Integer division and remainder with operands rounded by rule 1; division by zero is error 11.
long int_div(double a, double b);
long int_mod(double a, double b);

double floor(double x);                      // largest whole number not above x
double truncate(double x);                   // towards zero
double power(double base, double exponent);  // error 5 for a negative base and a fraction
double absolute(double x);
double sine(double x);
double cosine(double x);
double square_root(double x);        // error 5 below 0
double decimal_precision(double x);  // the value as an exact decimal of 15 significant digits
double decimal_divide(double a, double b);  // a / b taken on the decimal values; error 11 for 0

// Decimal text: sign position (blank or "-"), digits, no 0 before the point, trailing zeros
// dropped, no trailing blank. A single (float) shows at most 6 significant digits, a double 15,
// rounded halves away from zero. A number whose plain form would need more digit places than
// that (1000000 and up as a single, or 1E-07, which needs seven) is written in exponent form:
// " 1E+06", " 8.1E+07", "-1.5E-07".

std::string to_text(double x);
std::string to_text(float x);
std::string to_text(long x);
inline std::string to_text(int x) { return to_text(static_cast<long>(x)); }
inline std::string to_text(int16_t x) { return to_text(static_cast<long>(x)); }

// Value of the number at the start of text: leading blanks skipped, an optional sign, digits with
// at most one point and an optional exponent ("1E3", "2.5e-2"), read up to the first other
// character ("12,3" gives 12, "7=" 7, ".5" 0.5); 0 when none ("-", "", "÷"). No "&H" hex.
// A value beyond the double range is error 6.
double to_number(const std::string& text);

// One item of print_text / print_using / print_to_file: a text or a number.
class PrintArg {
 public:
  enum Kind { kLong, kSingle, kDouble };

  PrintArg(const std::string& t) : is_text_(true), text_(t) {}
  PrintArg(const char* t) : is_text_(true), text_(t) {}
  PrintArg(int v) : number_(v), kind_(kLong) {}
  PrintArg(int16_t v) : number_(v), kind_(kLong) {}
  PrintArg(long v) : number_(static_cast<double>(v)), kind_(kLong) {}
  PrintArg(float v) : number_(v), kind_(kSingle) {}
  PrintArg(double v) : number_(v), kind_(kDouble) {}

  bool is_text() const { return is_text_; }
  const std::string& text() const { return text_; }
  double number() const { return number_; }
  Kind kind() const { return kind_; }
  // How print_text writes it: a text as it stands, a number as to_text and one trailing blank.
  std::string print_form() const;
  // The number as to_text writes it for its kind (a text as it stands).
  std::string number_text() const;

 private:
  bool is_text_ = false;
  std::string text_;
  double number_ = 0;
  Kind kind_ = kDouble;
};

// The text print_using writes for these values through the template: "#" digit places (rounded
// halves away from zero, right-aligned), "." the point, "&...&" a byte field (left-aligned, cut or
// blank-padded), "!" the first character, anything else as it stands.
// - A number field is a run of "#" with at most one "." in or after it (".##" too). The value is
//   taken at its kind's precision (7 digits for a single, 15 for a double) and then rounded to
//   the field's places, so 4.25 in "#.#" is "4.3" and 5.35 as a single "5.4". Below 1 a free
//   place before the point shows "0" ("0.4" in "#.#", "-.4" when the sign needs the place).
//   A number too wide for its places is written in full with "%" in front ("%100" in "##").
// - "!" takes the first character, both bytes of a double-byte one; an empty text gives a blank.
// - An "&" without a second "&" after it is a plain character.
// - A text in a number field is read as to_number; a number in a text field as to_text.
// - Output stops at the first field with no value left; when values remain at the end of the
//   template, it is used again from its start.

std::string format_using(const std::string& tmpl, const std::vector<PrintArg>& values);

}  // namespace pk

#include "platform/numbers.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/errors.h"
#include "platform/text.h"

namespace pk {

namespace {

constexpr int kSingleDigits = 6;     // what to_text shows of a single
constexpr int kSinglePrecision = 7;  // what a single holds, for templates
constexpr int kDoubleDigits = 15;

// A decimal number: value = 0.digits x 10^point, digits without leading or trailing zeros
// (empty for zero). Rounding on these digits rounds the decimal value, not its binary image.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

void strip_trailing_zeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.negative = false;
}

// The binary value's decimal expansion, to far more digits than any rounding below looks at.
Decimal exact_decimal(double x) {
  Decimal d;
  d.negative = std::signbit(x);
  x = std::fabs(x);
  if (x == 0) {
    d.negative = false;
    return d;
  }
  char buf[80];
  std::snprintf(buf, sizeof buf, "%.40e", x);  // d.ddd...e+XX
  const char* p = buf;
  for (; *p != 'e'; ++p)
    if (*p != '.') d.digits += *p;
  d.point = std::atoi(p + 1) + 1;
  strip_trailing_zeros(d);
  return d;
}

// Keeps the first n digits, rounding what follows half away from zero.
void keep_digits(Decimal& d, int n) {
  if (static_cast<int>(d.digits.size()) <= n) return;
  if (n < 0) {  // less than half of the last kept place
    d.digits.clear();
    d.negative = false;
    return;
  }
  const bool up = d.digits[n] >= '5';
  d.digits.resize(n);
  if (up) {
    int i = n - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    } else {
      ++d.digits[i];
    }
  }
  strip_trailing_zeros(d);
}

Decimal significant(double x, int digits) {
  Decimal d = exact_decimal(x);
  keep_digits(d, digits);
  return d;
}

double decimal_value(const Decimal& d) {
  if (d.digits.empty()) return 0;
  const std::string s = "0." + d.digits + "e" + std::to_string(d.point);
  double v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return d.negative ? -v : v;
}

// Digit k of the digit string, with the zeros that stand before and after it.
char digit_at(const Decimal& d, int k) {
  return k >= 0 && k < static_cast<int>(d.digits.size()) ? d.digits[k] : '0';
}

std::string integer_digits(const Decimal& d) {
  std::string s;
  for (int k = 0; k < d.point; ++k) s += digit_at(d, k);
  return s;
}

// to_text's form for a value of `digits` significant digits.
std::string number_to_text(double x, int digits) {
  if (std::isnan(x)) return " NaN";
  if (std::isinf(x)) return x < 0 ? "-Inf" : " Inf";
  const Decimal d = significant(x, digits);
  if (d.digits.empty()) return " 0";
  std::string s = d.negative ? "-" : " ";
  const int n = static_cast<int>(d.digits.size());
  const int exponent = d.point - 1;
  // Plain when the plain form needs no more digit places than the precision has.
  const bool plain = exponent >= 0 ? exponent < digits : -exponent - 1 + n <= digits;
  if (plain) {
    s += integer_digits(d);
    if (n > d.point)
      s += "." + std::string(std::max(0, -d.point), '0') + d.digits.substr(std::max(0, d.point));
    return s;
  }
  s += d.digits[0];
  if (n > 1) s += "." + d.digits.substr(1);
  char e[16];
  std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return s + e;
}

// Whether digits (with at most one point) times 10^exponent ("e-12", or empty) is below 1.
bool below_one(const std::string& digits, const std::string& exponent) {
  const size_t first = digits.find_first_of("123456789");
  if (first == std::string::npos) return true;
  size_t point = digits.find('.');
  if (point == std::string::npos) point = digits.size();
  // Places before the point from the first non-zero digit (negative: zeros after the point).
  long magnitude =
      first < point ? static_cast<long>(point - first) : -static_cast<long>(first - point - 1);
  if (!exponent.empty()) {
    const bool minus = exponent[1] == '-';
    const std::string e = exponent.substr(exponent[1] == '-' || exponent[1] == '+' ? 2 : 1);
    const long places = e.size() > 9 ? 1000000000L : std::stol(e);
    magnitude += minus ? -places : places;
  }
  return magnitude <= 0;
}

void check_whole_range(double x) {
  if (!(x >= static_cast<double>(LONG_MIN) && x < -static_cast<double>(LONG_MIN)))
    raise_error(kErrOverflow, "number outside the whole-number range");
}

}  // namespace

long round_whole(double x) {
  const double r = std::round(x);  // halves away from zero
  check_whole_range(r);
  return static_cast<long>(r);
}

namespace {
// Nearest whole number, an exact half to the even neighbour; error 6 outside low..high.
double round_to_even(double x, double low, double high) {
  if (std::isnan(x)) raise_error(kErrOverflow, "not a number");
  double r = std::floor(x);
  const double rest = x - r;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
  if (r < low || r > high) raise_error(kErrOverflow, "value does not fit its field");
  return r;
}
}  // namespace

int16_t store_int16(double x) {
  return static_cast<int16_t>(round_to_even(x, INT16_MIN, INT16_MAX));
}

int32_t store_int32(double x) {
  return static_cast<int32_t>(round_to_even(x, INT32_MIN, INT32_MAX));
}

long int_div(double a, double b) {
  const long x = round_whole(a);
  const long y = round_whole(b);
  if (y == 0) raise_error(kErrDivisionByZero, "integer division by 0");
  if (x == LONG_MIN && y == -1) raise_error(kErrOverflow, "integer division overflows");
  return x / y;
}

long int_mod(double a, double b) {
  const long x = round_whole(a);
  const long y = round_whole(b);
  if (y == 0) raise_error(kErrDivisionByZero, "MOD by 0");
  if (y == -1) return 0;
  return x % y;  // the sign follows the dividend
}

double floor(double x) { return std::floor(x); }

double truncate(double x) { return std::trunc(x); }

double power(double base, double exponent) {
  if (base < 0 && exponent != std::trunc(exponent))
    raise_error(kErrIllegalCall, "power: negative base with a fractional exponent");
  return std::pow(base, exponent);
}

double absolute(double x) { return std::fabs(x); }

double sine(double x) { return std::sin(x); }

double cosine(double x) { return std::cos(x); }

double square_root(double x) {
  if (x < 0) raise_error(kErrIllegalCall, "square_root of a negative number");
  return std::sqrt(x);
}

double decimal_precision(double x) {
  if (!std::isfinite(x)) return x;
  return decimal_value(significant(x, kDoubleDigits));
}

double decimal_divide(double a, double b) {
  const double divisor = decimal_precision(b);
  if (divisor == 0) raise_error(kErrDivisionByZero, "decimal_divide by 0");
  return decimal_precision(decimal_precision(a) / divisor);
}

std::string to_text(double x) { return number_to_text(x, kDoubleDigits); }

std::string to_text(float x) { return number_to_text(x, kSingleDigits); }

std::string to_text(long x) { return (x < 0 ? "" : " ") + std::to_string(x); }

double to_number(const std::string& text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  std::string mantissa;
  bool point = false;
  int digits = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      mantissa += c;
      ++digits;
    } else if (c == '.' && !point) {
      mantissa += c;
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return 0;
  // An exponent counts only when digits follow it: "2E" and "2E+" read as 2.
  std::string exponent;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    size_t j = i + 1;
    std::string e = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) e += text[j++];
    const size_t first_digit = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') e += text[j++];
    if (j > first_digit) exponent = e;
  }
  const std::string s = "0" + mantissa + exponent;
  double v = 0;
  const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (err == std::errc::result_out_of_range) {
    if (!below_one(mantissa, exponent)) raise_error(kErrOverflow, "to_number: value too large");
    v = 0;  // too small to hold: 0
  }
  return negative ? -v : v;
}

std::string PrintArg::number_text() const {
  if (is_text_) return text_;
  switch (kind_) {
    case kLong:
      return to_text(static_cast<long>(number_));
    case kSingle:
      return to_text(static_cast<float>(number_));
    case kDouble:
      break;
  }
  return to_text(number_);
}

std::string PrintArg::print_form() const { return is_text_ ? text_ : number_text() + " "; }

namespace {

// The value of a print item as a decimal, at the precision its kind holds.
Decimal item_decimal(const PrintArg& item) {
  const double v = item.is_text() ? to_number(item.text()) : item.number();
  switch (item.is_text() ? PrintArg::kDouble : item.kind()) {
    case PrintArg::kLong:
      return exact_decimal(v);
    case PrintArg::kSingle:
      return significant(v, kSinglePrecision);
    case PrintArg::kDouble:
      break;
  }
  return significant(v, kDoubleDigits);
}

struct NumberField {
  int whole_places = 0;  // "#" before the point
  bool point = false;
  int decimals = 0;  // "#" after it
};

std::string format_number(const PrintArg& item, const NumberField& f) {
  Decimal d = item_decimal(item);
  keep_digits(d, d.point + f.decimals);
  std::string whole = integer_digits(d);
  if (whole.empty() && (!f.point || f.whole_places > (d.negative ? 1 : 0))) whole = "0";
  const std::string head = (d.negative ? "-" : "") + whole;
  std::string out = static_cast<int>(head.size()) > f.whole_places
                        ? "%" + head
                        : std::string(f.whole_places - head.size(), ' ') + head;
  if (f.point) {
    out += '.';
    for (int k = 0; k < f.decimals; ++k) out += digit_at(d, d.point + k);
  }
  return out;
}

std::string format_text(const PrintArg& item, size_t width) {
  std::string t = item.number_text();
  t.resize(width, ' ');
  return t;
}

std::string first_character(const PrintArg& item) {
  const std::string t = item.number_text();
  if (t.empty()) return " ";
  const bool pair = t.size() > 1 && is_lead_byte(static_cast<unsigned char>(t[0])) &&
                    is_trail_byte(static_cast<unsigned char>(t[1]));
  return t.substr(0, pair ? 2 : 1);
}

bool is_lead(const std::string& s, size_t i) {
  return is_lead_byte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() &&
         is_trail_byte(static_cast<unsigned char>(s[i + 1]));
}

// Byte position of the "&" that closes the field opened at `open`, or npos.
size_t closing_ampersand(const std::string& t, size_t open) {
  for (size_t i = open + 1; i < t.size(); i += is_lead(t, i) ? 2 : 1)
    if (t[i] == '&') return i;
  return std::string::npos;
}

}  // namespace

std::string format_using(const std::string& tmpl, const std::vector<PrintArg>& values) {
  std::string out;
  size_t next = 0;
  for (;;) {
    bool used_a_value = false;
    for (size_t i = 0; i < tmpl.size();) {
      const char c = tmpl[i];
      if (is_lead(tmpl, i)) {
        out.append(tmpl, i, 2);
        i += 2;
        continue;
      }
      const bool number = c == '#' || (c == '.' && i + 1 < tmpl.size() && tmpl[i + 1] == '#');
      const size_t close = c == '&' ? closing_ampersand(tmpl, i) : std::string::npos;
      const bool field = number || c == '!' || close != std::string::npos;
      if (!field) {
        out += c;
        ++i;
        continue;
      }
      if (next == values.size()) return out;
      const PrintArg& item = values[next++];
      used_a_value = true;
      if (number) {
        NumberField f;
        for (; i < tmpl.size(); ++i) {
          if (tmpl[i] == '#') {
            ++(f.point ? f.decimals : f.whole_places);
          } else if (tmpl[i] == '.' && !f.point) {
            f.point = true;
          } else {
            break;
          }
        }
        out += format_number(item, f);
      } else if (c == '!') {
        out += first_character(item);
        ++i;
      } else {
        out += format_text(item, close - i + 1);
        i = close + 1;
      }
    }
    if (next == values.size() || !used_a_value) return out;
  }
}

}  // namespace pk

#include "units/ratio/expression_templates.h"

#include "platform/tables.h"

namespace pk::ratio {

namespace {

// The expression templates, one block of nine a kind of question (entry k is row base + k - 1):
//   100 rows 1: first operator, second operator, the brackets before A, before B, after B, after
//       C, and the side of the first calculation (L the left pair, R the right pair);
//   200 rows 2 and 3: the same fields, with brackets that come first;
//   400 row 4: first operator, second operator, side;
//   500 rows 5 and 6: three operators, the brackets before A, before B, after B, before C, after
//       C, after D, and the side (L, M the middle pair B op2 C, R the right pair C op3 D).
UnitTable kTemplates{
    {100, "-,-,,,,,L"},
    "-,+,,,,,L",
    "+,+,,,,,L",
    "+,-,,,,,L",
    "+,-,,,,,L",
    "-,-,,(,,),R",
    "-,+,,(,,),R",
    "+,+,,(,,),R",
    "+,-,,(,,),R",
    {200, "×,+,,(,,),R"},
    "×,-,,(,,),R",
    "+,×,(,,),,L",
    "-,×,(,,),,L",
    "×,-,,(,,),R",
    "÷,+,,(,,),R",
    "÷,-,,(,,),R",
    "+,÷,(,,),,L",
    "-,÷,(,,),,L",
    {400, "×,+,L"},
    "×,-,L",
    "+,×,R",
    "-,×,R",
    "×,-,L",
    "÷,+,L",
    "÷,-,L",
    "+,÷,R",
    "-,÷,R",
    {500, "×,+,÷,,,,,,,L"},
    "÷,-,÷,,,,,,,L",
    "+,÷,-,,,,(,,),R",
    "×,+,÷,,(,,,),,M",
    "+,×,+,,,,(,,),R",
    "-,÷,+,,,,(,,),R",
    "+,×,-,(,,),(,,),L",
    "-,×,+,(,,),(,,),L",
    "×,-,÷,,(,,,),,M",
};

double work(const std::string& op, double x, double y) {
  if (op == "+") return x + y;
  if (op == "-") return x - y;
  if (op == "×") return x * y;
  return x / y;
}

std::string digits(double v) {
  const long n = static_cast<long>(v);
  return n == v ? std::to_string(n) : std::to_string(v);  // a fraction shows, and fails the check
}

// A calculation of two numbers, and its swapped form where "+" or "×" allows one.
CalculationStep calculation(double x, const std::string& op, double y) {
  CalculationStep c{digits(x) + op + digits(y), ""};
  if (op == "+" || op == "×") c.swapped = digits(y) + op + digits(x);
  return c;
}

}  // namespace

ExpressionQuestion first_calculation(int row, const QuestionOrders& o) {
  double a = 0, b = 0, c = 0;
  int entry = o.s1;
  int base = 100;
  if (row == 1) {
    c = (o.oa + o.ob) * 10;
    b = c + 10 * o.s3;
    a = 2 * b + 10 * o.s2;
  } else if (row <= 3) {
    c = o.oa + o.ob;
    b = c + o.s3;
    a = 2 * b + o.s2;
    base = 200;
    entry = row == 2 ? o.s1 % 6 + 1 : o.s1 % 4 + 6;
  } else {
    c = o.oa + o.ob;
    b = c * o.s3;
    a = b * o.s2 + b;
    if (a / b < c) a = 2 * a;
    if (a < b * c) a = a + b * c;
    base = 400;
  }
  kTemplates.set_read_position(base + entry - 1);
  std::string op1, op2, before_a, before_b, after_b, after_c, side;
  if (row == 4) {
    kTemplates.read_fields(op1, op2, side);
  } else {
    kTemplates.read_fields(op1, op2, before_a, before_b, after_b, after_c, side);
  }
  ExpressionQuestion q;
  q.expression =
      before_a + digits(a) + op1 + before_b + digits(b) + after_b + op2 + digits(c) + after_c;
  if (side == "L") {
    const double v = work(op1, a, b);
    q.steps.push_back(calculation(a, op1, b));
    q.rests.push_back(digits(v) + op2 + digits(c));
    q.values = {a, b, c, v};
  } else {
    const double v = work(op2, b, c);
    q.steps.push_back(calculation(b, op2, c));
    q.rests.push_back(digits(a) + op1 + digits(v));
    q.values = {a, b, c, v};
  }
  return q;
}

ExpressionQuestion two_calculations(const QuestionOrders& o) {
  const int entry = o.s1;
  double d = o.ob;
  double c = o.oa * o.ob;
  if (c <= d) c = c + d;
  double b = 10 * o.s3;
  if (entry == 6) b = o.s3 * (c + d);
  double a = o.s2 * b;
  if (entry == 9 && b <= c) b = b + c;
  if (entry == 3) b = o.s3 * (c - d);
  if (entry == 2) a = a * c;

  kTemplates.set_read_position(500 + entry - 1);
  std::string op1, op2, op3, before_a, before_b, after_b, before_c, after_c, after_d, side;
  kTemplates.read_fields(op1, op2, op3, before_a, before_b, after_b, before_c, after_c, after_d,
                         side);
  ExpressionQuestion q;
  q.expression = before_a + digits(a) + op1 + before_b + digits(b) + after_b + op2 + before_c +
                 digits(c) + after_c + op3 + digits(d) + after_d;
  q.values = {a, b, c, d};
  if (side == "L") {
    const double v = work(op1, a, b);
    const double next = work(op3, c, d);
    q.steps = {calculation(a, op1, b), calculation(c, op3, d)};
    q.rests = {digits(v) + op2 + before_c + digits(c) + op3 + digits(d) + after_d,
               digits(v) + op2 + digits(next)};
    q.values.insert(q.values.end(), {v, next});
  } else if (side == "M") {
    const double w = work(op2, b, c);
    const double next = work(op1, a, w);
    q.steps = {calculation(b, op2, c), calculation(a, op1, w)};
    q.rests = {digits(a) + op1 + digits(w) + op3 + digits(d), digits(next) + op3 + digits(d)};
    q.values.insert(q.values.end(), {w, next});
  } else {
    const double u = work(op3, c, d);
    const double next = work(op2, b, u);
    q.steps = {calculation(c, op3, d), calculation(b, op2, u)};
    q.rests = {digits(a) + op1 + digits(b) + op2 + digits(u), digits(a) + op1 + digits(next)};
    q.values.insert(q.values.end(), {u, next});
  }
  return q;
}

}  // namespace pk::ratio

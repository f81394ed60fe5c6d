// SIKI42's expressions: the templates of expressions of three and four numbers, and the questions
// made from them by the entries of the run's five orders. Kept apart from the unit's screens so
// that every order can be checked: each question's numbers are whole and not negative, and
// every expected answer fits the unit's nine-character field.
//
// Texts are half-width as IN0Z hands them back: digits, "+", "-", "(", ")", and the double-byte
// "×" and "÷"; numbers are written without a sign position.
#pragma once
#include <string>
#include <vector>

namespace pk::ratio {

// The q-th entries of Shuffle1 to Shuffle3 and of the unit's two further orders.
struct QuestionOrders {
  int s1 = 1, s2 = 1, s3 = 1, oa = 1, ob = 1;
};

// One answer step: the calculation expected, and the same with its two numbers swapped where the
// operator allows it ("+", "×"; empty otherwise).
struct CalculationStep {
  std::string expected;
  std::string swapped;
};

struct ExpressionQuestion {
  std::string expression;              // as shown before the first answer
  std::vector<CalculationStep> steps;  // one (rows 1 to 4) or two (rows 5 and 6)
  // After each right step: the expression with that calculation replaced by its value.
  std::vector<std::string> rests;
  std::vector<double> values;  // every number the question shows or asks for
};

// Rows 1 to 4: which calculation of three numbers is done first.
ExpressionQuestion first_calculation(int row, const QuestionOrders& o);
// Rows 5 and 6: the first and the second calculation of four numbers.
ExpressionQuestion two_calculations(const QuestionOrders& o);

}  // namespace pk::ratio

// One question of SYOSU41, SYOSU42 and SYOSU53: a line of text on row 2 between the rules, a
// decimal answered in the field that follows it (a unit word after the field where the question
// has one), and for the number-line questions the line drawn under it.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "drill_common/pkw.h"
#include "units/decimals/decimal.h"
#include "units/decimals/decimal_line.h"

namespace pk::decimals {

struct Question {
  std::string text = "";  // at most 32 columns, so that the field fits on the row
  Decimal answer = {};
  std::string unit = "";
  int retry_prompt = 0;  // NG0's hint: 0 "大きい" / "小さい", 1 "もういちど"
  std::optional<DecimalLine> line = std::nullopt;
  // The two numbers of a comparison: "1.9と 9.1" and "9.1と 1.9" ask the same.
  std::optional<std::pair<Decimal, Decimal>> compared = std::nullopt;
};

// A whole number from `first` to `last`, each as likely.
int drawn(int first, int last);

// What one set has asked: `next` draws again while the question drawn is one the set has asked
// (its text, its answer and its line alike; a comparison's two numbers in either order), so
// that no question comes twice in a set. Every
// row draws from more questions than a set asks; should one not, the set takes a repeat after
// many draws rather than hang.
class AskedInSet {
 public:
  Question next(const std::function<Question()>& draw);

 private:
  std::vector<std::string> asked_;
};

// The questions more than one unit asks: a sum, a difference (a - b =), the larger of two (in
// the order given, or b first), and a number times or divided by a power of ten ("を10倍した数は",
// "の 1/100は").
// "10", "100", "1000" for k 1, 2, 3.
std::string power_text(int k);
Question sum_question(Decimal a, Decimal b);
Question difference_question(Decimal a, Decimal b);
enum class Order { AFirst, BFirst };
Question larger_question(Decimal a, Decimal b, Order shown);
Question times_question(Decimal d, int k);  // d times 10^k, k 1 to 3
Question part_question(Decimal d, int k);   // d divided by 10^k, k 1 to 3

// The question area below the header blanked, the rules, the question and its line; then the
// answer cycle (given up at the third miss), a wrong value marked on the line.
Answer ask(const Question& qn);

}  // namespace pk::decimals

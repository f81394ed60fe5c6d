#include "units/decimals/question.h"

#include <algorithm>
#include <utility>

#include "drill_common/cells.h"
#include "drill_common/shapes.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::decimals {

namespace {

constexpr int kFieldLength = 6;
constexpr int kMostDraws = 1000;

// What tells two questions apart: the text, the answer (the number-line questions share their
// text) and where the line starts; a comparison by its numbers, the smaller first.
std::string identity(const Question& qn) {
  if (qn.compared) {
    auto [a, b] = *qn.compared;
    if (compare(a, b) > 0) std::swap(a, b);
    return "<" + decimal_text(a) + "," + decimal_text(b);
  }
  std::string id = qn.text + "=" + decimal_text(qn.answer);
  if (qn.line) id += "@" + decimal_text(qn.line->left) + "/" + std::to_string(qn.line->steps);
  return id;
}

}  // namespace

int drawn(int first, int last) { return first + random_below(last - first + 1); }

Question AskedInSet::next(const std::function<Question()>& draw) {
  Question qn = draw();
  for (int k = 1; k < kMostDraws; ++k) {
    if (std::find(asked_.begin(), asked_.end(), identity(qn)) == asked_.end()) break;
    qn = draw();
  }
  asked_.push_back(identity(qn));
  return qn;
}

std::string power_text(int k) { return decimal_text(make_decimal(1, -k)); }

namespace {

// The question from column 4 under the rules, or further left for a long one, so that the field
// after it stays on the row.
int text_column(const std::string& text) { return std::min(4, 32 - text_length(text)); }

}  // namespace

Question sum_question(Decimal a, Decimal b) {
  return {.text = decimal_text(a) + " ＋ " + decimal_text(b) + " ＝", .answer = a + b};
}

Question difference_question(Decimal a, Decimal b) {
  return {.text = decimal_text(a) + " － " + decimal_text(b) + " ＝", .answer = a - b};
}

Question larger_question(Decimal a, Decimal b, Order shown) {
  const Decimal larger = compare(a, b) > 0 ? a : b;
  if (shown == Order::BFirst) std::swap(a, b);
  return {.text = decimal_text(a) + "と " + decimal_text(b) + "で 大きいのは",
          .answer = larger,
          .retry_prompt = 1,
          .compared = std::pair(a, b)};
}

Question times_question(Decimal d, int k) {
  return {.text = decimal_text(d) + "を " + power_text(k) + "倍した数は", .answer = shifted(d, k)};
}

Question part_question(Decimal d, int k) {
  return {.text = decimal_text(d) + "の 1/" + power_text(k) + "は", .answer = shifted(d, -k)};
}

Answer ask(const Question& qn) {
  blank_corners(0, 33, 639, 479);
  WAKU0(36);
  set_colour(7);
  const int column = text_column(qn.text) + text_length(qn.text) + 1;
  print_at(text_column(qn.text), 2, qn.text);
  if (qn.line) qn.line->draw();
  if (qn.line) qn.line->mark(qn.answer);
  shared.RetryPrompt = static_cast<float>(qn.retry_prompt);
  return answer_cycle(
      2, decimal_text(qn.answer) + qn.unit,
      [&] { decimal_field(column, 2, kFieldLength, qn.unit); },
      [&] { return judge_decimal(qn.answer); }, Praise::OK0,
      [&] {
        if (!qn.line) return;
        if (const auto typed = parse_decimal(shared.TypedText)) qn.line->mark_attempt(*typed);
      });
}

}  // namespace pk::decimals

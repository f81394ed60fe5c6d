#include "units/addsub/race/race.h"

#include <utility>

#include "drill_common/cells.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::addsub {

namespace {

constexpr int kRetryLimit = 2;  // a question is given up at the third miss
constexpr double kCarSheetX = 42;
constexpr double kCarSheetY = 43;
constexpr int kStartCarSize = 68;

bool drawn(const Box& b) { return b.x1 || b.y1 || b.x2 || b.y2; }

void fill(const Box& b, int colour) { fill_box(at(b.x1, b.y1), at(b.x2, b.y2), colour); }

}  // namespace

void load_picture_sheet(Bitmap& sheet) {
  new_bitmap(sheet);
  load_bitmap(sheet, "ZU");
}

void clear_question_area(const QuestionArea& area) {
  fill(area.cleared, 0);
  if (drawn(area.outline)) {
    draw_box(at(area.outline.x1, area.outline.y1), at(area.outline.x2, area.outline.y2), 3,
             kStyleDotted);
  }
  if (drawn(area.ground)) {
    draw_line(at(area.ground.x1, area.ground.y1), at(area.ground.x2, area.ground.y2), 8,
              kStyleSolid);
  }
}

void Race::start() const {
  shared.SessionMode = kSessionCar;
  fill(track_.post, 10);
  fill(track_.flag, 5);
  if (track_.car_at_start) {
    show_bitmap_scaled(20, track_.car_y, kStartCarSize, kStartCarSize, sheet_, kCarSheetX,
                       kCarSheetY, 34, 34);
  }
}

void Race::move_car(double share_done, int q, int count) const {
  const double x = track_.car_x0 + track_.car_run * share_done;
  const Box& strip = track_.car_strip;
  fill_box(at(strip.x1, strip.y1), at(strip.x2 == kCarToLeft ? x : strip.x2, strip.y2), 0);
  if (track_.car_size == track_.car_piece) {
    copy_bitmap_piece(x, track_.car_y, track_.car_piece, track_.car_piece, sheet_, kCarSheetX,
                      kCarSheetY);
  } else {
    show_bitmap_scaled(x, track_.car_y, track_.car_size, track_.car_size, sheet_, kCarSheetX,
                       kCarSheetY, track_.car_piece, track_.car_piece);
  }
  if (q >= count) shared.RunResult = kPassed;
}

void Race::move_step_car(int right, int steps_left, int q, int count) const {
  move_car((3.0 * right + 3 - steps_left) / (3.0 * count), q, count);
}

ListPlace challenge_place(int c) {
  const int row = c % 10 == 0 ? 10 : c % 10;
  return {10 * ((c - 1) / 10 % 4), row + 1};
}

bool ChallengeList::time_up() {
  if (timer_seconds() - shared.RunStart < shared.RunTimeLimit) return false;
  // "［時間です］" goes over what the last question left in the message area (a hint, the answer,
  // the seconds), which printing over it would not take away.
  blank_cells(26, 0, 14);
  settle(Ending::TimeUp);
  return true;
}

void ChallengeList::ran_out() { settle(Ending::ListDone); }

void ChallengeList::settle(Ending ending) {
  const bool learner = shared.UserNumber != kEveryone;
  const bool new_best = score_ > shared.BestScore;
  // The score as it stands now (the last answer may have raised it), in its colour against the
  // best it is measured by.
  if (learner) show_challenge_line(score_);
  if (ending == Ending::TimeUp) {
    challenge_over(score_);
  } else if (learner) {
    if (new_best) shared.BestScore = static_cast<int16_t>(score_);
    shared.EndStatus = kEndChallengeOver;
  }
  if (learner && line_.esc_without_best && !new_best) shared.EndStatus = kEndNoNewBest;
}

Answer ChallengeList::ask(const ChallengeQuestion& q) {
  place_ = challenge_place(++c_);
  const bool list_cleared = drawn(line_.list_clear);
  if (place_.column == 0 && place_.row == 2 && list_cleared) fill(line_.list_clear, 0);
  show_challenge_line(score_);
  set_colour(7);
  // A list written over has the entry of an earlier round in this place.
  if (!list_cleared) blank_cells(place_.column, place_.row, text_length(line_.tmpl));
  locate_cursor(place_.column, place_.row);
  print_using(line_.tmpl, q.first, q.second, kSemi);
  const double x = 16 * place_.column + line_.sign_x;
  const double y = 33 * place_.row + line_.sign_y;
  if (q.minus) {
    fill_box(at(x, y), at(x + line_.minus_width, y + line_.minus_height), 15);
  } else {
    draw_line(at(x, y), at(x + 12, y), 15, kStyleSolid);
    draw_line(at(x + 6, y - 6), at(x + 6, y + 6), 15, kStyleSolid);
  }
  if (line_.seconds_shown) {
    set_colour(7);
    print_at(30, 0, "[", shared.RunTimeLimit - (timer_seconds() - shared.RunStart), "]");
  }
  const Answer answer = answer_cycle(
      kRetryLimit, to_text(q.right), [this] { field(); }, [&q] { return judge_number(q.right); },
      line_.praise);
  if (answer == Answer::Right) ++score_;
  return answer;
}

void ChallengeList::field() const {
  const int first = place_.column + line_.field_offset;
  if (line_.digits_only) {
    IN0G(first + 1, place_.row, 2, "", "押上");
  } else {
    IN0(first, place_.row, 2, "");
  }
}

std::vector<Pair> pairs_to_ten() {
  std::vector<Pair> order;
  for (int a = 0; a <= 10; ++a)
    for (int b = 0; b <= 10 - a; ++b) order.push_back({a, b});
  seed_random(timer_seconds());
  for (size_t i = 0; i < order.size(); ++i) {
    const auto j = static_cast<size_t>(random_below(65)) + 1;
    std::swap(order[i], order[j]);
  }
  return order;
}

std::vector<Pair> pairs_of_ten() {
  std::vector<Pair> order;
  for (int e = 0; e <= 120; ++e) order.push_back({e / 11, e % 11});
  seed_random(timer_seconds());
  for (size_t i = 0; i < order.size(); ++i) {
    const auto j = static_cast<size_t>(random_below(121));
    std::swap(order[i], order[j]);
  }
  return order;
}

}  // namespace pk::addsub

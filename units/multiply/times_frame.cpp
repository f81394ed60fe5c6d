#include "units/multiply/times_frame.h"

#include <vector>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::multiply {

// --- Steps and their answers --------------------------------------------------------------------

Step number_step(double expected, int column, int row, int length) {
  Step s;
  s.expected = expected;
  s.expected_text = to_text(expected);
  s.column = column;
  s.row = row;
  s.length = length;
  return s;
}

Step text_step(const std::string& expected, int column, int row, int length) {
  Step s;
  s.mode = AnswerMode::Text;
  s.expected_text = expected;
  s.column = column;
  s.row = row;
  s.length = length;
  return s;
}

Step skipped_step() {
  Step s;
  s.kind = Step::Kind::Skipped;
  return s;
}

Step shown_step() {
  Step s;
  s.kind = Step::Kind::Shown;
  return s;
}

std::string repeated_sum(int digit, int times) {
  const std::string d = right_text(to_text(digit), 1);
  std::string sum = d;
  for (int i = 2; i <= times; ++i) sum += "+" + d;
  return sum;
}

Taken judged_as(const Step& step, AnswerMode mode) {
  const bool right = mode == AnswerMode::Number ? to_number(shared.TypedText) == step.expected
                                                : shared.TypedText == step.expected_text;
  return right ? Taken::Right : Taken::Wrong;
}

Answer ask_step(const Step& step, const std::function<Taken()>& take, PraiseRoutine praise) {
  for (;;) {
    if (shared.MissCount > kRetryLimit) {
      blank_cells(16, 0, 24);
      X0LMT(step.expected_text);
      return Answer::GivenUp;
    }
    CLE0();
    set_colour(shared.AnswerColour);
    IN0(step.column, step.row, step.length, "");
    if (shared.TypedText == kEscText) {
      shared.EndStatus = kEscText;
      return Answer::Escaped;
    }
    const Taken taken = take();
    if (taken == Taken::Right) {
      praise();
      return Answer::Right;
    }
    if (taken == Taken::Wrong) NG0(to_number(shared.TypedText), step.expected);
  }
}

bool question_start(const SetPlace& place, int q, int n, int score) {
  const bool challenge = place.sel == 33;
  if (challenge && challenge_time_up(score)) return false;
  if (run_ends_at_head()) return false;
  NO0(place.r, place.level, q, n);
  shared.RetryPrompt = 0;
  shared.MissCount = 0;
  if (challenge) shared.SessionMode = kSessionChallenge;
  return true;
}

void question_close(const SetPlace& place) {
  if (place.sel == 33) return;
  TIMER0(3);
  blank_cells(30, 0, 16);
}

// --- Orders and pictures ------------------------------------------------------------------------

OrderLists take_orders() {
  RND0(9);
  OrderLists o;
  for (int i = 1; i <= 9; ++i) {
    o.a[i] = shared.Shuffle1[i];
    o.b[i] = shared.Shuffle3[i];
  }
  return o;
}

LatticeCell scatter_cell(const OrderLists& orders, int k, int q) {
  return {orders.a[(k + q) % 9 + 1], orders.b[(k + k / 9) % 9 + 1]};
}

GroupLayout group_layout(int t, int m, int q) {
  if (q % 2 == 1) return {t, m, true};
  return {m, t, false};
}

int table_colour(int t) {
  switch (t) {
    case 2:
      return 5;  // red
    case 3:
      return 4;  // orange
    case 4:
      return 13;  // yellow
    case 5:
      return 9;  // lime
    case 6:
      return 3;  // blue
    case 7:
      return 7;  // magenta
    case 8:
      return 1;  // grey
    case 9:
      return 15;  // white
    default:
      return -1;
  }
}

Pictures::Pictures(int fruit_until) : fruit_until_(fruit_until) {
  new_bitmap(sheet_);
  load_bitmap(sheet_, "ZU");
}

void Pictures::bean(double x, double y) const { copy_bitmap_piece(x, y, 30, 28, sheet_, 3, 43); }

void Pictures::no_bean(double x, double y) { fill_box(at(x, y), at(x + 29, y + 27), 0); }

void Pictures::groups(int t, int m, int q) {
  const GroupLayout g = group_layout(t, m, q);
  set_palette_colour(4, 80, 255, 0);  // orange, for the table of 3; it stays so afterwards
  draw_box(at(78, 420), at(78 + 48 * g.columns, 416 - 38 * g.rows), 14, kStyleSolid);
  if (table_colour(t) >= 0) circle_colour_ = table_colour(t);
  for (int h = 1; h <= g.rows; ++h) {
    for (int c = 0; c < g.columns; ++c) {
      if (q <= fruit_until_) {
        copy_bitmap_piece(84 + 48 * c, 420 - 38 * h, 34, 34, sheet_, 3 + 40 * t, 3);
      } else {
        draw_circle(at(101 + 48 * c, 437 - 38 * h), 13, 15, 1, 0, 0, true, circle_colour_);
      }
    }
  }
  group_lines(g, Lines::BetweenGroups, 14);
}

void Pictures::group_lines(const GroupLayout& g, Lines lines, int colour) {
  const bool between_columns = g.groups_are_columns == (lines == Lines::BetweenGroups);
  if (between_columns) {
    for (int i = 1; i < g.columns; ++i)
      draw_line(at(78 + 48 * i, 419), at(78 + 48 * i, 417 - 38 * g.rows), colour, kStyleDotted);
  } else {
    for (int i = 1; i < g.rows; ++i)
      draw_line(at(81, 418 - 38 * i), at(79 + 48 * g.columns, 418 - 38 * i), colour, kStyleDotted);
  }
}

void Pictures::first_groups(const GroupLayout& g, int s) {
  if (g.groups_are_columns) {
    draw_box(at(79, 419), at(77 + 48 * s, 417 - 38 * g.rows), 7, kStyleSolid);
  } else {
    draw_box(at(79, 419), at(77 + 48 * g.columns, 418 - 38 * s), 7, kStyleSolid);
  }
}

// --- The learn, table and split questions --------------------------------------------------------

namespace {

const std::string kStarKeyHint = "[｢×｣は｢*｣ｷｰを]";

void blank_below(int y) { fill_box(at(0, y), at(639, 479), 0); }

std::string digit_of(int v) { return right_text(to_text(v), 1); }

}  // namespace

Step TableQuestions::learn(int t, int q, int steps_left) {
  const int m = orders_.a[q];
  if (steps_left >= 3) {
    blank_below(35);
    blank_cells(15, 0, 15);
    pictures_.groups(t, m, q);
    if (m == 1) return skipped_step();
    set_colour(7);
    print_at(0, 1, "たしざんでは =");
    return text_step(repeated_sum(t, m), 15, 1, 18);
  }
  if (steps_left == 2) {
    blank_cells(0, 1, 12);
    set_colour(6);
    print_at(0, 1, "かけざんでは");
    print_at(2 * m + 15, 1, "=");
    print_at(15, 0, kStarKeyHint);
    return text_step(digit_of(t) + "x" + digit_of(m), 2 * m + 17, 1, 4);
  }
  blank_cells(15, 0, 16);
  set_colour(2);
  print_at(15, 0, "こたえ", t * m);
  TIMER0(5);
  return shown_step();
}

Step TableQuestions::table_question(const TimesRow& row, int level, int q) {
  int m = 0;
  if (q <= 10) {
    orders_.a[10] = orders_.a[5];
    m = orders_.a[q];
  } else {
    orders_.b[10] = orders_.b[5];
    m = orders_.b[q - 10];
  }
  int t = row.table;
  if (row.kind == RowKind::Test && level >= 3) {
    const int i = q <= 10 ? q : q - 10;
    t = (orders_.a[i] + orders_.b[i]) % row.mixed_mod + 2;
  }
  blank_below(35);
  blank_cells(14, 0, 12);
  set_colour(7);
  print_text("[", shared.RunTimeLimit - (timer_seconds() - shared.RunStart), "]", kSemi);
  set_colour(6);
  Step step;
  if (q <= 10) {
    print_at(10, 1, t, "x", m, "=");
    step = number_step(t * m, 20, 1);
  } else {
    print_at(10, 1, t, "x _ =", t * m);
    step = number_step(m, 15, 1);
  }
  pictures_.groups(t, m, q);
  return step;
}

Step TableQuestions::split(int t, int q, int level) {
  const int s = orders_.b[q] % 4 + 2;
  const int m = orders_.a[q] % 4 + 1 + s;
  blank_below(35);
  locate_cursor(level == 3 ? 1 : 4, 1);
  set_colour(6);
  print_text(t, "x", m, " = ", kSemi);
  set_colour(7);
  print_text(t, "x", s, kSemi);
  set_colour(6);
  Step step;
  if (level == 3) {
    print_text(" +", kSemi);
    print_at(8, 0, "たしざんでは ");
    set_colour(7);
    print_text("=□x□+○+○", kSemi);
    step = text_step(repeated_sum(t, m - s), 21, 1, 18);
  } else {
    print_text(" + ", t, "x", kSemi);
    print_at(16, 0, "かけざんでは  ");
    step = number_step(m - s, 29, 1);
  }
  pictures_.groups(t, m, q);
  Pictures::first_groups(group_layout(t, m, q), s);
  return step;
}

// --- The challenge list -------------------------------------------------------------------------

ChallengeSpot challenge_spot(int k, const OrderLists& orders) {
  const int block = (k - 1) / 10 % 4;
  const int line = (k - 1) % 10 + 1;
  ChallengeSpot spot;
  spot.column = 1 + 10 * block;
  spot.row = 1 + line;
  spot.new_page = block == 0 && line == 1;
  spot.first = orders.a[k % 9 + 1];
  spot.second = orders.b[(k + k / 9) % 9 + 1];
  return spot;
}

bool challenge_time_up(int score) {
  if (timer_seconds() - shared.RunStart < shared.RunTimeLimit) return false;
  if (shared.UserNumber != kEveryone) show_challenge_line(score);  // with the best score it had
  blank_cells(25, 0, 15);  // what a miss or T0LMT left there would run into it
  return challenge_over(score, 25);
}

// --- The run of QQ21 and QQ22 -------------------------------------------------------------------

namespace {

class TimesRun {
 public:
  explicit TimesRun(const TimesUnit& unit)
      : unit_(unit),
        place_(set_place(shared.Selection)),
        challenge_(place_.sel == 33),
        pictures_(unit.fruit_until),
        questions_(orders_, pictures_) {}
  void run();

 private:
  const TimesRow& row() const { return unit_.rows[place_.row - 1]; }
  Step draw_step();
  Step challenge_question();

  // The beans of rows 1 to 4.
  void left_scatter(int k, double& x, double& y) const;
  void right_scatter(int k, double& x, double& y) const;
  void left_block(int k, double& x, double& y) const;
  void right_block(int k, double& x, double& y) const;
  void right_block_frame() const;
  void draw_beans(void (TimesRun::*place)(int, double&, double&) const) const;
  void move_beans(void (TimesRun::*from)(int, double&, double&) const,
                  void (TimesRun::*to)(int, double&, double&) const) const;
  Step scattered_count();
  Step arranged_count();
  Step block_count();
  Step scattered_from_block();
  Step group_size();
  Step number_of_groups();
  Step group_sum();
  Step group_product();
  Step total_shown();

  const TimesUnit& unit_;
  const SetPlace place_;
  const bool challenge_;
  OrderLists orders_;
  Pictures pictures_;
  TableQuestions questions_;
  int q_ = 1;
  int steps_left_ = 0;
  AnswerMode mode_ = AnswerMode::Number;
  int score_ = 0;
  int k_ = 0;  // challenge questions asked
  // The beans of the question: a rows of b, N in all; how the right block is filled; the groups.
  int a_ = 0;
  int b_ = 0;
  int beans_ = 0;
  bool by_columns_ = true;
  int group_size_ = 0;
  int groups_ = 0;
  std::string word_;
};

void TimesRun::left_scatter(int k, double& x, double& y) const {
  const LatticeCell c = scatter_cell(orders_, k, q_);
  x = 32 * c.i - 16;
  y = 30 * c.j + 109;
}

void TimesRun::right_scatter(int k, double& x, double& y) const {
  const LatticeCell c = scatter_cell(orders_, k, q_);
  x = 32 * c.i + 261;
  y = 30 * c.j + 121;
}

// Blocks of a rows and b columns filled by columns (bean k in column (k - 1) \ a at height
// ((k - 1) MOD a) + 1 from the bottom) or by rows.
void TimesRun::left_block(int k, double& x, double& y) const {
  x = 21 + 32 * ((k - 1) / a_);
  y = 385 - 30 * ((k - 1) % a_ + 1);
}

void TimesRun::right_block(int k, double& x, double& y) const {
  if (by_columns_) {
    x = 331 + 32 * ((k - 1) / a_);
    y = 401 - 30 * ((k - 1) % a_ + 1);
  } else {
    x = 303 + 32 * ((k - 1) % b_ + 1);
    y = 401 - 30 * ((k - 1) / b_ + 1);
  }
}

void TimesRun::right_block_frame() const {
  draw_box(at(329, 408), at(336 + 32 * b_, 394 - 30 * a_), 14, kStyleSolid);
}

void TimesRun::draw_beans(void (TimesRun::*place)(int, double&, double&) const) const {
  for (int k = 1; k <= beans_; ++k) {
    double x = 0, y = 0;
    (this->*place)(k, x, y);
    pictures_.bean(x, y);
  }
}

// Bean by bean, 0.2 s apart; into the right block its frame comes first and a beep after.
void TimesRun::move_beans(void (TimesRun::*from)(int, double&, double&) const,
                          void (TimesRun::*to)(int, double&, double&) const) const {
  const bool into_block = to == &TimesRun::right_block;
  if (into_block) right_block_frame();
  for (int k = 1; k <= beans_; ++k) {
    double x = 0, y = 0;
    (this->*from)(k, x, y);
    Pictures::no_bean(x, y);
    (this->*to)(k, x, y);
    pictures_.bean(x, y);
    wait_ticks(20);
  }
  if (into_block) beep();
}

Step TimesRun::scattered_count() {
  fill_box(at(0, 40), at(639, 479), 0);
  WAKU0(0);
  set_colour(7);
  print_at(8, 2, "いくつ");
  a_ = orders_.a[q_] % 6 + 2;
  b_ = orders_.b[q_] % (7 - a_ / 2) + 2;
  if (a_ * b_ > 20) a_ = a_ - 1;
  beans_ = a_ * b_;
  draw_beans(&TimesRun::left_scatter);
  return number_step(beans_, 20, 2);
}

Step TimesRun::arranged_count() {
  by_columns_ = shared.Shuffle2[q_] % 2 == 1;
  move_beans(&TimesRun::left_scatter, &TimesRun::right_block);
  set_colour(15);
  print_at(8, 2, "いくつ");
  blank_cells(14, 2, 10);  // the first answer goes
  return number_step(beans_, 20, 2);
}

Step TimesRun::block_count() {
  fill_box(at(0, 35), at(639, 479), 0);
  WAKU0(0);
  set_colour(7);
  print_at(8, 2, "いくつ");
  a_ = orders_.a[q_] % 6 + 2;
  b_ = orders_.b[q_] % 6 + 2;
  beans_ = a_ * b_;
  draw_box(at(14, 387), at(28 + 32 * b_, 380 - 30 * a_), 14, kStyleSolid);
  draw_beans(&TimesRun::left_block);
  beep();
  return number_step(beans_, 20, 2);
}

Step TimesRun::scattered_from_block() {
  move_beans(&TimesRun::left_block, &TimesRun::right_scatter);
  blank_cells(8, 2, 30);
  set_colour(7);
  print_at(8, 2, "いくつ");
  beep();
  return number_step(beans_, 22, 2);
}

Step TimesRun::group_size() {
  static const char* const kWords[] = {"くみ", "はこ", "さら", "人ぶん", "ふくろ"};
  word_ = kWords[orders_.b[q_] % 5];
  fill_box(at(0, 35), at(639, 479), 0);
  a_ = orders_.b[q_] % 7 + 3;
  b_ = orders_.a[q_] % 7 + 3;
  beans_ = a_ * b_;
  draw_beans(&TimesRun::left_scatter);
  PI0();
  wait_ticks(50);
  by_columns_ = shared.Shuffle2[q_] % 2 == 1;
  move_beans(&TimesRun::left_scatter, &TimesRun::right_block);
  set_colour(7);
  print_at(2, 1, "一", word_, "は なんこ？");
  if (by_columns_) {
    group_size_ = a_;
    groups_ = b_;
    for (int i = 1; i < b_; ++i)
      draw_line(at(330 + 32 * i, 404), at(330 + 32 * i, 398 - 30 * a_), 14, kStyleDotted);
  } else {
    group_size_ = b_;
    groups_ = a_;
    for (int i = 1; i < a_; ++i)
      draw_line(at(330, 400 - 30 * i), at(334 + 32 * b_, 400 - 30 * i), 14, kStyleDotted);
  }
  return number_step(group_size_, 22, 1);
}

Step TimesRun::number_of_groups() {
  blank_cells(2, 1, 38);
  set_colour(7);
  print_at(2, 1, "一", word_, group_size_, "こで　なん", word_, "？");
  return number_step(groups_, 32, 1);
}

Step TimesRun::group_sum() {
  set_colour(7);
  print_at(1, 3, "けいさんします");
  print_at(1, 5, "たしざんでは");
  print_at(1, 6, "=");
  set_colour(1);
  print_at(1, 9, "=5+5+5+5 (れい）");
  return text_step(repeated_sum(group_size_, groups_), 2, 6, 17);
}

Step TimesRun::group_product() {
  set_colour(7);
  print_at(1, 8, "かけざんでは");
  blank_cells(1, 9, 18);
  print_text("=", kSemi);
  set_colour(6);
  print_at(2, 11, kStarKeyHint);
  return text_step(digit_of(group_size_) + "x" + digit_of(groups_), 3, 9, 4);
}

Step TimesRun::total_shown() {
  blank_cells(2, 11, 16);
  set_colour(6);
  print_at(4, 11, "こたえ", beans_, "こ");
  wait_ticks(70);
  return shown_step();
}

// The step of the row and level with `steps_left_` steps to go.
Step TimesRun::draw_step() {
  using StepOf = Step (TimesRun::*)();
  // The steps of the group rows, first to last.
  static const std::vector<StepOf> kGroups{&TimesRun::group_size, &TimesRun::number_of_groups};
  static const std::vector<StepOf> kGroupsAdded{&TimesRun::group_size, &TimesRun::number_of_groups,
                                                &TimesRun::group_sum, &TimesRun::total_shown};
  static const std::vector<StepOf> kGroupsMultiplied{
      &TimesRun::group_size, &TimesRun::number_of_groups, &TimesRun::group_sum,
      &TimesRun::group_product, &TimesRun::total_shown};
  const auto in_turn = [this](const std::vector<StepOf>& steps) {
    const size_t i = steps.size() - static_cast<size_t>(steps_left_);
    return (this->*steps.at(i))();
  };
  const int left = steps_left_;
  switch (row().kind) {
    case RowKind::Beans:
      if (place_.level <= 2) return left == 2 ? scattered_count() : arranged_count();
      return left == 2 ? block_count() : scattered_from_block();
    case RowKind::Groups:
      return in_turn(kGroups);
    case RowKind::GroupsAdded:
      return in_turn(kGroupsAdded);
    case RowKind::GroupsMultiplied:
      return in_turn(kGroupsMultiplied);
    case RowKind::Learn:
      if (place_.level == 1) return questions_.learn(row().table, q_, left);
      if (place_.level == 2) return questions_.table_question(row(), place_.level, q_);
      return questions_.split(row().table, q_, place_.level);
    case RowKind::Test:
      return questions_.table_question(row(), place_.level, q_);
  }
  return shown_step();
}

Step TimesRun::challenge_question() {
  ++k_;
  const ChallengeSpot spot = challenge_spot(k_, orders_);
  if (spot.new_page) fill_box(at(0, 35), at(639, 469), 0);
  show_challenge_line(score_);
  const int x = spot.first;
  const int y = spot.second;
  set_colour(7);
  if (unit_.challenge == ChallengeAsks::Product) {
    print_at(spot.column, spot.row, digit_of(x), "x", digit_of(y), "=");
    return number_step(x * y, spot.column + 5, spot.row);
  }
  print_at(spot.column, spot.row, digit_of(x), "x   =", x * y);
  return number_step(y, spot.column + 3, spot.row);
}

void TimesRun::run() {
  // 1. The sheet is loaded (pictures_); the set's counts.
  shared.SessionMode = "";
  if (unit_.sheet_at_start) ZU0();
  int n = table_cell(unit_.counts, place_.sel);
  int steps = table_cell(unit_.steps, place_.sel);
  if (challenge_) {
    n = 99;
    steps = 1;
    shared.RunTimeLimit = 60;
  }
  // 2, 3. The orders, the clock, a black window.
  orders_ = take_orders();
  shared.RunStart = timer_seconds();
  fill_box(at(0, 0), at(639, 479), 0);

  for (;;) {
    // 4. The question start.
    if (!question_start(place_, q_, n, score_)) return;
    steps_left_ = steps;
    mode_ = AnswerMode::Number;
    blank_cells(20, 0, challenge_ ? 30 : 20);

    // 5 to 8. The steps.
    while (steps_left_ > 0) {
      const Step step = challenge_ ? challenge_question() : draw_step();
      if (step.kind == Step::Kind::Shown) break;
      if (step.kind == Step::Kind::Asks) {
        if (step.mode == AnswerMode::Text) mode_ = AnswerMode::Text;
        shared.RetryPrompt = static_cast<float>(mode_);
        const PraiseRoutine praise = mode_ == AnswerMode::Text ? unit_.text_praise
                                     : challenge_              ? PI0
                                                               : PIPO0;
        const Answer answer = ask_step(
            step, [&] { return judged_as(step, mode_); }, praise);
        if (answer == Answer::Escaped) return;
        if (answer == Answer::GivenUp) break;
        if (challenge_) ++score_;
      }
      --steps_left_;
    }

    // 9. The question done.
    question_close(place_);
    if (++q_ > n) return;
  }
}

}  // namespace

void times_run(const TimesUnit& unit) {
  TimesRun run(unit);
  run.run();
}

}  // namespace pk::multiply

// JUNRETU6 "並べ方と組み合わせ方" (arrangements and combinations), grade 6.
//
// [1] to [4] enumerate, one answer a question, every arrangement of three ([1], [2]) or four
// ([3], [4]) digits drawn for the run; [2] and [3] grow a tree diagram of the arrangements.
// [5] to [7] enumerate every match of a round robin of four, five or six teams, each drawn as a
// line between the two teams; [8] every choice of six kinds out of seven, drawn as a line of
// diamonds in a table. No challenge set.
//
// Departures from the template:
// - an answer given before in the run is refused ("あります") without a miss;
// - the misses count over the whole run: its third miss ends it at once with " まちがい ";
// - RetryPrompt 1 (left so for the units after it); a match is entered as two keys, the second
//   read by the unit (printed on its blanked cell, the cursor mark taken away), and a key that
//   names no team starts the entry again without a miss;
// - a 0.3 s pause after a right answer and none between questions.
#include <vector>

#include "drill_common/cells.h"
#include "drill_common/keys.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk {

namespace {

const std::string kCounts = " 6 6 6 6 6 6 6 62424242424242424 6 6 6 61010101015151515 7 7 7 7";
constexpr int kRetryLimit = 2;
constexpr int kCyan = 11;

enum class Outcome { Right, Wrong, Escaped };

// Where the teams of rows 5 to 7 stand: their numbers' print lines and the points their match
// lines start and end at.
struct TeamLine {
  int column;
  int row;
  int first_team;
  int gap;  // blanks before the second team on the line (-1: one team alone)
  int second_team;
};
struct TeamPlaces {
  std::vector<TeamLine> lines;
  std::vector<Point> points;  // team 1 first
};

const TeamPlaces& team_places(int teams) {
  static const TeamPlaces four{{{10, 6, 1, 14, 4}, {10, 11, 2, 14, 3}},
                               {at(216, 215), at(216, 387), at(424, 387), at(424, 215)}};
  static const TeamPlaces five{
      {{18, 5, 1, -1, 0}, {10, 7, 2, 14, 5}, {12, 11, 3, 10, 4}},
      {at(312, 200), at(212, 253), at(240, 380), at(400, 380), at(426, 253)}};
  static const TeamPlaces six{
      {{18, 5, 1, -1, 0}, {10, 7, 2, 13, 6}, {10, 9, 3, 13, 5}, {18, 11, 4, -1, 0}},
      {at(312, 200), at(202, 250), at(202, 310), at(312, 360), at(416, 310), at(416, 250)}};
  return teams == 4 ? four : teams == 5 ? five : six;
}

class ArrangementsRun {
 public:
  ArrangementsRun() : place_(set_place(shared.Selection)) {}
  void run();

 private:
  int row() const { return place_.row; }
  int shown(int k) const { return shared.Shuffle1[k]; }
  // The position (1 to n) of a shown digit, 0 when it is not shown.
  int position(int digit) const {
    for (int k = 1; k <= count_; ++k) {
      if (shown(k) == digit) return k;
    }
    return 0;
  }
  void header() { NO0(place_.r, place_.level, q_, n_); }
  Outcome question();

  void arrangement_screen();
  Outcome arrangement();
  void tree_branch(const std::string& digits);
  void match_screen();
  Outcome match();
  void choice_screen();
  Outcome choice();
  // An answer given before: "あります", and the same question again.
  void refuse_repeat() {
    set_colour(2);
    print_at(30, 0, "あります");
    set_colour(6);
  }

  const SetPlace place_;
  int q_ = 1;
  int n_ = 0;
  int count_ = 0;  // the shown numbers, Shuffle1(1) to Shuffle1(count)
  // The run's accepted answers: the arrangement's value, a match as its two teams, the kind left
  // out of a choice.
  std::vector<double> accepted_;
  std::vector<std::pair<int, int>> matches_;
  int sum_ = 0;  // row 8: the seven shown numbers added
};

// --- Rows 1 to 4: arrangements -------------------------------------------------------------------

void ArrangementsRun::arrangement_screen() {
  if (row() <= 2) {
    fill_box(at(0, 0), at(319, 239), 0);
  } else {
    clear_screen();
  }
  header();
  WAKU0(34);
  set_colour(6);
  const int c = count_ == 3 ? 5 : 4;
  locate_cursor(c, 2);
  for (int k = 1; k <= count_; ++k) print_text(shown(k), k < count_ ? " " : "", kSemi);
  print_text(count_ == 3 ? " を ならべよう" : "を ならべよう", kSemi);
  for (int k = 0; k < count_; ++k) outline_box(16 * c + 64 * k + 6, 66, 32, 32, 13, kStyleDotted);
}

Outcome ArrangementsRun::arrangement() {
  header();
  if (q_ == 1) arrangement_screen();
  int column = 32, field_row = 2;
  if (row() == 1) {
    column = 1 + 5 * q_;
    field_row = 5;
  } else if (row() == 4) {
    column = 6 + 5 * ((q_ - 1) % 6);
    field_row = 5 + (q_ - 1) / 6;
  }
  for (;;) {
    set_colour(6);
    IN0(column, field_row, count_, "");
    if (shared.TypedText == kEscText) return Outcome::Escaped;
    blank_cells(30, 0, row() <= 2 ? 10 : 8);
    // n digits, each a shown one and each once.
    const std::string& typed = shared.TypedText;
    bool right = text_length(typed) == count_;
    bool used[10] = {};
    for (char ch : typed) {
      const int d = ch - '0';
      if (d < 0 || d > 9 || position(d) == 0 || used[d]) {
        right = false;
        break;
      }
      used[d] = true;
    }
    if (!right) return Outcome::Wrong;
    const double value = to_number(typed);
    bool repeat = false;
    for (double v : accepted_) repeat = repeat || v == value;
    if (repeat) {
      refuse_repeat();
      continue;
    }
    accepted_.push_back(value);
    if (row() == 2 || row() == 3) tree_branch(typed);
    return Outcome::Right;
  }
}

// The arrangement's branch of the tree, its leaves ordered by the positions of the shown digits.
void ArrangementsRun::tree_branch(const std::string& digits) {
  int p[5] = {};
  int d[5] = {};
  for (int i = 1; i <= count_; ++i) {
    d[i] = digits[i - 1] - '0';
    p[i] = position(d[i]);
  }
  set_colour(6);
  const auto branch = [](double x1, double y1, double x2, double y2) {
    draw_line(at(16 * x1 + 24, y1), at(16 * x2 + 24, y2), kCyan, kStyleDotted);
  };
  if (count_ == 3) {
    const int a = 9 * p[1] + 2;
    const int e = p[2] > p[3] ? 2 : -2;
    print_at(a, 5, d[1]);
    print_at(a + e, 7, d[2]);
    branch(a, 198, a + e, 228);
    print_at(a + e, 9, d[3]);
    branch(a + e, 270, a + e, 294);
    return;
  }
  const int a = 9 * p[1] - 3;
  const int e = p[2] > p[3] && p[2] > p[4] ? 3 : p[2] < p[3] && p[2] < p[4] ? -3 : 0;
  const int f = p[3] > p[4] ? 1 : 0;
  print_at(a, 5, d[1]);
  print_at(a + e, 7, d[2]);
  branch(a, 198, a + e, 228);
  print_at(a + e + f + 1, 9, std::to_string(d[3]));
  branch(a + e, 264, a + e + f, 297);
  print_at(a + e + f + 1, 11, std::to_string(d[4]));
  branch(a + e + f, 330, a + e + f, 354);
}

// --- Rows 5 to 7: the matches of a round robin ---------------------------------------------------

void ArrangementsRun::match_screen() {
  if (row() <= 6) {
    clear_screen();
  } else {
    fill_box(at(0, 0), at(319, 239), 0);
  }
  set_colour(7);
  print_at(4, 1, repeat_char(33, "="));
  print_at(4, 4, repeat_char(33, "="));
  set_colour(6);
  locate_cursor(4, 2);
  for (int k = 1; k <= count_; ++k) print_text(shown(k), k < count_ ? " " : "", kSemi);
  print_text(" の", kSemi);
  set_colour(7);
  print_at(4, 3, "総当たり戦の組み合わせは");
  for (int k = 0; k < count_; ++k) outline_box(70 + 64 * k, 66, 32, 32, 13, kStyleDotted);
  set_colour(6);
  for (const TeamLine& l : team_places(count_).lines) {
    locate_cursor(l.column, l.row);
    print_text(shown(l.first_team), kSemi);
    if (l.gap >= 0) print_text(spaces(l.gap), shown(l.second_team), kSemi);
  }
}

Outcome ArrangementsRun::match() {
  if (q_ == 1) match_screen();
  for (;;) {
    header();
    blank_cells(29, 3, row() == 5 ? 8 : 6);
    set_colour(7);
    print_at(31, 3, "対");
    set_colour(6);
    IN0S(29, 3, "");
    if (shared.TypedText == kEscText) return Outcome::Escaped;
    const int first = static_cast<int>(to_number(shared.TypedText));
    const bool no_team = first < 1 || first > 9;  // the key 0 or ":"
    if (row() == 5 && no_team) continue;
    PI0();
    if (no_team) continue;
    print_at(34, 3, "_");
    const int key = next_key_code();
    if (key == kKeyEsc) return Outcome::Escaped;
    if (key < '1' || key > '9') continue;  // the whole match again, no miss
    const int second = key - '0';
    print_over(33, 3, 2, second);  // over the cursor mark
    blank_cells(30, 0, 8);
    if (position(first) == 0 || position(second) == 0 || first == second) return Outcome::Wrong;
    bool repeat = false;
    for (const auto& m : matches_) {
      repeat =
          repeat || (m.first + m.second == first + second && m.first * m.second == first * second);
    }
    if (repeat) {
      refuse_repeat();
      continue;
    }
    matches_.push_back({first, second});
    const TeamPlaces& places = team_places(count_);
    const int from = position(first), to = position(second);
    set_pixel(places.points[from - 1]);
    Point end = places.points[to - 1];
    if (count_ == 5 && to == 1) end = at(308, 200);
    draw_line(here(), end, kCyan, kStyleDotted);
    return Outcome::Right;
  }
}

// --- Row 8: six kinds out of seven ---------------------------------------------------------------

void ArrangementsRun::choice_screen() {
  clear_screen();
  set_colour(7);
  print_at(4, 1, repeat_char(33, "="));
  print_at(4, 4, repeat_char(33, "="));
  set_colour(6);
  locate_cursor(4, 2);
  for (int k = 1; k <= count_; ++k) print_text(shown(k), " ", kSemi);
  print_text("から", kSemi);
  set_colour(7);
  print_at(4, 3, "６種類を選ぶと    [        ]");
  for (int k = 0; k < count_; ++k) outline_box(70 + 64 * k, 66, 32, 32, 13, kStyleDotted);
  for (int k = 1; k <= count_; ++k) {
    set_colour(6);
    print_at(4 * k + 1, 5, shown(k));
    outline_box(64 * k, 205, 64, -46, 14);
  }
  sum_ = 0;
  for (int k = 1; k <= count_; ++k) sum_ += shown(k);
}

Outcome ArrangementsRun::choice() {
  if (q_ == 1) choice_screen();
  for (;;) {
    header();
    blank_cells(24, 3, 6);
    for (int k = 1; k <= count_; ++k) outline_box(64 * k, 210 + 28 * q_, 64, -28, 14);
    set_colour(6);
    IN0(24, 3, 6, "");
    if (shared.TypedText == kEscText) return Outcome::Escaped;
    blank_cells(30, 0, 8);
    const std::string& typed = shared.TypedText;
    if (text_length(typed) != 6) return Outcome::Wrong;
    bool used[10] = {};
    int chosen = 0;
    for (char ch : typed) {
      const int d = ch - '0';
      if (d < 0 || d > 9 || position(d) == 0 || used[d]) return Outcome::Wrong;
      used[d] = true;
      chosen += d;
    }
    const int left_out = sum_ - chosen;
    bool repeat = false;
    for (double v : accepted_) repeat = repeat || v == left_out;
    if (repeat) {
      refuse_repeat();
      continue;
    }
    accepted_.push_back(left_out);
    const int q = q_;
    for (int k = 1; k <= count_; ++k) {
      if (shown(k) == left_out) continue;
      draw_polygon(at(64 * k + 24, 28 * q + 196),
                   {at(64 * k + 34, 28 * q + 188), at(64 * k + 44, 28 * q + 196),
                    at(64 * k + 34, 28 * q + 204), at(64 * k + 24, 28 * q + 196)},
                   15, true, attempt_colour());
    }
    return Outcome::Right;
  }
}

// --- The run -------------------------------------------------------------------------------------

Outcome ArrangementsRun::question() {
  if (row() <= 4) return arrangement();
  if (row() <= 7) return match();
  return choice();
}

void ArrangementsRun::run() {
  shared.RetryPrompt = 1;
  shared.SessionMode = "";
  n_ = table_cell(kCounts, place_.sel);
  int left = n_;
  static const int kShown[] = {0, 3, 3, 4, 4, 4, 5, 6, 7};
  count_ = kShown[row()];
  shared.RunStart = timer_seconds();
  RND0(9);
  shared.MissCount = 0;  // once a run: the misses of all its questions add up

  while (left > 0) {
    if (run_ends_at_head()) break;
    blank_cells(20, 0, 20);
    Outcome o = Outcome::Wrong;
    while (o == Outcome::Wrong) {
      if (shared.MissCount > kRetryLimit) {
        X0LMT("");
        set_colour(7, 0);
        return;
      }
      CLE0();
      set_colour(shared.AnswerColour);
      o = question();
      if (o == Outcome::Escaped) {
        shared.EndStatus = kEscText;
        set_colour(7, 0);
        return;
      }
      if (o == Outcome::Wrong) NG0(0, 0);
    }
    OK0();
    wait_ticks(30);
    ++q_;
    --left;
  }
  set_colour(7, 0);
}

}  // namespace

void JUNRETU6T() {
  shared.UnitTitle = " 並べ方と組み合わせ方";
  shared.MenuLines[1] = "[1] ならべ方(3) ------";
  shared.MenuLines[2] = "[2] ならべ方(3) 図 ---";
  shared.MenuLines[3] = "[3] ならべ方(4) 図 ---";
  shared.MenuLines[4] = "[4] ならべ方(4) ------";
  shared.MenuLines[5] = "[5] 総当たり(4) ------";
  shared.MenuLines[6] = "[6] 総当たり(5) ------";
  shared.MenuLines[7] = "[7] 総当たり(6) ------";
  shared.MenuLines[8] = "[8] 組み合わせ方 -----";
  shared.ChallengeMark = "";
  shared.HelpKey = "並べ方と組み合わせ方";
}

void JUNRETU6M() {
  ArrangementsRun run;
  run.run();
}

}  // namespace pk

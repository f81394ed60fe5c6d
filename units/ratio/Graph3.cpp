// GRAPH3 "ひょうとグラフ" (tables and bar graphs), grade 3.
//
// Rows 1 to 6 work on a picture of 18 vehicles of four kinds (passenger cars, buses, trucks and
// the others: ambulances and motorbikes together). [1] and [2] count each kind into the kind
// table ([2] then shows the counts as a bar graph); [3] and [4] raise each kind's bar with the Up
// and Down keys to the count the table shows; [5] and [6] pick the kinds from the largest count
// down, each pick drawn as the next bar of a sorted graph. [7] and [8] read the pupils of four
// classes off a horizontal bar graph, [8] at two pupils a step on its odd questions. No
// challenge set.
//
// Departures from the template:
// - each row's routine is called with the part number: part 0 draws the question and asks part
//   1, part k asks part k, the part after the last finishes the question (the step word "TUGI");
//   the misses of all parts of a question count together;
// - rows 3 to 6 answer with keys read by the unit (a bar raised with Up and Down, a highlighted
//   table row), any key but Up, Down and Esc accepting; rows 5 and 6 blank the line of the rank
//   asked before they print the next, so that the earlier digit does not show through;
// - rows 3 and 4 never give a kind an eleventh vehicle, so that every bar can be matched on the
//   10-vehicle grid;
// - RetryPrompt is left as the unit before set it; a 0.1 s pause after each question, and the
//   screen's upper rows blanked after the last.
#include <algorithm>
#include <functional>

#include "drill_common/cells.h"
#include "drill_common/keys.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk {

namespace {

const std::string kCounts = " 1 2 2 3 1 2 3 4 1 2 2 3 3 3 4 4 1 2 2 3 3 3 4 4 1 2 3 4 1 2 3 4";
constexpr int kRetryLimit = 2;
constexpr int kVehicles = 18;
constexpr int kPupils = 18;
constexpr int kGridSteps = 10;  // vehicles the bar graph's grid holds

// Kind names by kind: short ones for prompts and bar labels, long ones for the kind table.
// Kinds 4 and 5 (ambulances, motorbikes) are one kind, the others.
const char* const kShortNames[] = {"", "乗用車", "バ  ス", "トﾗｯク", "そのた", "そのた"};
const char* const kTableNames[] = {"", "じょう用車", " バ    ス ", " トラック ", " そ の た "};

// Bar slot k (1 to 4): 36 pixels from x = 268 + 80k, standing on y = 330, 26 pixels a vehicle.
int slot_x(int k) { return 268 + 80 * k; }
int bar_top(int vehicles) { return 331 - 26 * vehicles; }

// A six-byte name printed downwards, two bytes a row, from (column, 10).
void print_down(int column, const std::string& name) {
  for (int piece = 0; piece < 3; ++piece) {
    const std::string part = substring(name, 2 * piece + 1, 2);
    if (!part.empty()) print_at(column, 10 + piece, part);
  }
}

// The key entries of rows 3 to 6 in place of an answer field: Up (+1) and Down (-1) go to
// `move`, which redraws also at its limits; Esc leaves the Esc character in TypedText; any other
// key accepts, leaving `accepted()` in TypedText.
void key_entry(const std::function<void(int)>& move, const std::function<int()>& accepted) {
  for (;;) {
    const int key = next_key_code();
    if (key == kKeyEsc) {
      shared.TypedText = kEscText;
      return;
    }
    if (key != kKeyUp && key != kKeyDown) {
      shared.TypedText = to_text(accepted());
      return;
    }
    move(key == kKeyUp ? 1 : -1);
  }
}

void graph_title() {
  set_colour(7);
  blank_cells(18, 0, 22);
  print_text("(台)しゅるいべつ台数", kSemi);
}

class GraphRun {
 public:
  GraphRun() : place_(set_place(shared.Selection)) {}
  void run();

 private:
  int row() const { return place_.row; }
  int level() const { return place_.level; }

  // The question's routine for the part number; and what the answer is read with.
  void routine();
  void read_answer();
  void after_right();
  void finish() {
    part_ = 0;
    finished_ = true;
  }

  void vehicle_scene(bool with_pictures);
  int draw_kind() const;
  void bar_graph_frame();
  void bar(int slot, int vehicles) {
    fill_box(at(slot_x(slot), 330), at(slot_x(slot) + 36, bar_top(vehicles)), 5);
  }

  void count_vehicles();
  void draw_bars();
  void bar_entry();
  void rank_kinds();
  void kind_table();
  void rank_choice();
  void read_class_graph();

  const SetPlace place_;
  Bitmap cars_;
  int q_ = 1;
  int n_ = 0;
  int part_ = 0;           // 0 before the question is drawn; k + 1 while part k is asked
  bool finished_ = false;  // the step word "TUGI"
  double right_ = 0;
  int field_column_ = 0;
  int field_row_ = 0;
  std::string field_unit_;
  int counts_[6] = {};  // vehicles (rows 1 to 6) or pupils (rows 7, 8) by kind or class
  int bar_height_ = 0;  // rows 3, 4: the bar being set
  int ranked_[4] = {};  // rows 5, 6: R(1) > R(2) > R(3)
  int shown_[5] = {};   // the counts C(1) to C(4) of the table's rows
  int highlight_ = 1;
};

// --- Rows 1 to 6: the vehicle scene and the bar graph --------------------------------------------

int GraphRun::draw_kind() const {
  // The others stop at 4 + level vehicles, from then on only cars, buses and trucks come.
  const bool others_full = counts_[4] + counts_[5] > 3 + level();
  for (;;) {
    const int kind = random_below(others_full ? 3 : 5) + 1;
    // A bar stops at the grid's top: rows 3 and 4 draw again rather than give a kind its
    // eleventh vehicle (the others never reach it).
    if ((row() == 3 || row() == 4) && kind <= 3 && counts_[kind] >= kGridSteps) continue;
    return kind;
  }
}

void GraphRun::vehicle_scene(bool with_pictures) {
  for (int& c : counts_) c = 0;
  fill_box(at(0, 0), at(659, 479), 0);
  NO0(place_.r, place_.level, q_, n_);
  for (int k = 0; k <= 5; ++k)
    draw_line(at(12, 82 + 66 * k), at(284, 82 + 66 * k), 15, kStyleDotted);
  for (int x : {12, 188, 284}) draw_line(at(x, 82), step(0, 330), 15, kStyleDotted);
  set_colour(1);
  print_at(2, 3, "しゅるい");
  print_at(13, 3, "台数");
  set_colour(3);
  for (int k = 1; k <= 4; ++k) print_at(1, 3 + 2 * k, kTableNames[k]);
  if (!with_pictures) return;
  for (int v = 1; v <= kVehicles; ++v) {
    const int kind = draw_kind();
    ++counts_[kind];
    copy_bitmap_piece(320 + 88 * ((v - 1) % 3), 84 + 60 * ((v - 1) / 3), 80, 40, cars_, 0,
                      40 * (kind - 1));
    if (row() == 1) wait_ticks(10);  // one by one
  }
}

void GraphRun::bar_graph_frame() {
  fill_box(at(300, 40), at(640, 479), 0);
  for (int k = 0; k <= 10; ++k) draw_line(at(346, 71 + 26 * k), step(280, 0), 14, kStyleSolid);
  for (int k = 0; k <= 7; ++k) draw_line(at(346 + 40 * k, 71), step(0, 260), 14, kStyleSolid);
  graph_title();
  move_pen(at(304, 54));
  print_text("10", kSemi);
  move_pen(at(320, 186));
  print_text("5", kSemi);
  move_pen(at(320, 318));
  print_text("0", kSemi);
  set_colour(4);
  print_at(25, 1, "(↑↓キーで)");
  set_colour(7);
}

// Rows 1 and 2: the count of each kind typed into the table; row 2 then shows the bar graph.
void GraphRun::count_vehicles() {
  if (part_ == 0) {
    part_ = 1;
    vehicle_scene(true);
  }
  if (part_ == 5) {
    if (row() == 1) {
      TIMER0(5);
    } else {
      bar_graph_frame();
      for (int k = 1; k <= 4; ++k) {
        if (counts_[k] > 0) filled_box(slot_x(k), 330, 36, -(26 * counts_[k] - 2), 5);
        set_colour(7);
        print_down(5 * k + 17, kShortNames[k]);
      }
      TIMER0(30);
    }
    finish();
    return;
  }
  const int j = part_;
  set_colour(4);
  locate_cursor(3, 1);
  BOX0(16, 1);
  print_text(kShortNames[j], "は 何台 ?  ", kSemi);
  field_column_ = 13;
  field_row_ = 3 + 2 * j;
  field_unit_ = " 台";
  if (j == 4) {  // the others together from now on
    counts_[4] += counts_[5];
    counts_[5] = 0;
  }
  right_ = counts_[j];
  part_ = j + 1;
}

// Rows 3 and 4: each kind's bar raised to the count the table shows.
void GraphRun::draw_bars() {
  graph_title();
  if (part_ == 0) {
    part_ = 1;
    vehicle_scene(true);
    counts_[4] += counts_[5];
    counts_[5] = 0;
    set_colour(3);
    for (int j = 1; j <= 4; ++j) print_using_at(12, 3 + 2 * j, "##台", counts_[j]);
    TIMER0(5);
    bar_graph_frame();  // the pictures go: the pupil works from the table
    set_colour(5);
    for (int k = 1; k <= 4; ++k) print_down(5 * k + 17, kShortNames[k]);
  }
  if (part_ == 5) {
    TIMER0(7);
    finish();
    return;
  }
  const int j = part_;
  set_colour(10);
  print_at(1, 1, kShortNames[j], "のｸﾞﾗﾌは ?");
  bar_height_ = 0;
  right_ = counts_[j];
  part_ = j + 1;
  draw_line(at(slot_x(j), 330), step(36, 0), 5, kStyleSolid);
}

// Up and Down set the bar of the part asked; any other key but Esc accepts its height.
void GraphRun::bar_entry() {
  const int x = slot_x(part_ - 1);
  key_entry(
      [&](int up) {
        if (up > 0) {
          bar_height_ = std::min(bar_height_ + 1, kGridSteps);
          fill_box(at(x, 330), at(x + 36, bar_top(bar_height_)), 5);
          return;
        }
        bar_height_ = std::max(bar_height_ - 1, 0);
        // The vehicle above the new top goes, and the two grid lines it covered come back.
        filled_box(x, bar_top(bar_height_), 36, -26, 0);
        draw_line(at(x, bar_top(bar_height_)), step(36, 0), 14, kStyleSolid);
        draw_line(at(x, bar_top(bar_height_) - 26), step(36, 0), 14, kStyleSolid);
      },
      [&] { return bar_height_; });
}

// Rows 5 and 6: the kinds picked from the table by size, each drawn as the next bar.
void GraphRun::rank_kinds() {
  graph_title();
  if (part_ == 0) {
    part_ = 1;
    vehicle_scene(false);
    const int q = q_;
    const int s1 = shared.Shuffle1[q], s2 = shared.Shuffle2[q], s3 = shared.Shuffle3[q];
    ranked_[3] = s2 % 3 + 1;
    ranked_[2] = ranked_[3] + s3 % 3 + 1;
    ranked_[1] = ranked_[2] + s1 % 3 + 1;
    for (int i = 1; i <= 3; ++i) shown_[i] = ranked_[i];
    shown_[4] = s2;  // the others: never equal to R(3)
    // The three ranked counts dealt to cars, buses and trucks in a shuffled order.
    for (int i = 1; i <= 3; ++i) std::swap(shown_[i], shown_[shared.Shuffle1[i + q] % 3 + 1]);
    bar_graph_frame();
  }
  if (part_ == 4) {
    TIMER0(5);
    set_colour(5);
    print_down(5 * 4 + 17, kShortNames[4]);
    bar(4, shown_[4]);
    TIMER0(10);
    finish();
    return;
  }
  const int r = part_;
  set_colour(6);
  blank_cells(1, 1, 15);  // the rank asked before
  print_using_at(1, 1, "#番目に多いのは", r);
  if (r == 1) {
    highlight_ = 1;
    kind_table();
  }
  right_ = ranked_[r];
  part_ = r + 1;
}

void GraphRun::kind_table() {
  for (int i = 1; i <= 4; ++i) {
    set_colour(i == highlight_ ? 11 : 3);
    blank_cells(1, 3 + 2 * i, 10);
    print_text(kTableNames[i], kSemi);
    blank_cells(12, 3 + 2 * i, 5);
    print_using("##台 ", shown_[i], kSemi);
  }
}

// Up and Down move the highlight over the table's rows; any other key but Esc picks the row.
void GraphRun::rank_choice() {
  key_entry(
      [&](int up) {
        highlight_ = std::clamp(highlight_ - up, 1, 4);
        kind_table();
      },
      [&] { return shown_[highlight_]; });
}

void GraphRun::after_right() {
  if (row() != 5 && row() != 6) return;
  const int r = part_ - 1;
  set_colour(5);
  print_down(5 * r + 17, kShortNames[highlight_]);
  bar(r, shown_[highlight_]);
}

// --- Rows 7 and 8: the class graph ---------------------------------------------------------------

void GraphRun::read_class_graph() {
  const int f = row() == 8 ? q_ % 2 + 1 : 1;  // pupils a grid step
  if (part_ == 0) {
    part_ = 1;
    for (int& c : counts_) c = 0;
    clear_screen();
    NO0(place_.r, place_.level, q_, n_);
    for (int p = 1; p <= kPupils; ++p) {
      ++counts_[random_below(5, shared.Shuffle1[q_]) + 1];
    }
    // The class table.
    set_colour(7);
    print_at(3, 3, "組  人数");
    for (int k = 0; k <= 5; ++k) draw_line(at(25, 76 + 66 * k), step(184, 0), 15, kStyleDotted);
    for (int x : {25, 97, 209}) draw_line(at(x, 76), step(0, 330), 15, kStyleDotted);
    // The class graph: solid lines at 0, 5 and 10 steps, dotted between.
    for (int k = 0; k <= 4; ++k) draw_line(at(264, 140 + 66 * k), step(288, 0), 14, kStyleSolid);
    for (int k = 0; k <= 12; ++k) {
      const bool solid = k == 0 || k == 5 || k == 10;
      draw_line(at(264 + 24 * k, 140), step(0, 264), 14, solid ? kStyleSolid : kStyleDotted);
    }
    draw_line(at(552, 140), step(0, 264), 14, kStyleSolid);
    set_colour(7);
    print_at(22, 1, "運動のすきな人");
    print_using_at(16, 3, "0      ##     ##(人)", 5 * f, 10 * f);
    for (int i = 1; i <= 4; ++i) {
      if (counts_[i] > 0) filled_box(265, 96 + 66 * i, 24 * counts_[i] - 2, 24, 5);
    }
  }
  if (part_ == 5) {
    finish();
    return;
  }
  const int i = part_;
  set_colour(6);
  blank_cells(2, 1, 12);
  print_using("#組は 何人 ?", i, kSemi);
  set_colour(7);
  for (int k = 1; k <= 4; ++k) print_using_at(2, 3 + 2 * k, "#組", k);
  field_column_ = 7;
  field_row_ = 3 + 2 * i;
  field_unit_ = " 人 ";
  right_ = f * counts_[i];
  part_ = i + 1;
}

// --- The run -------------------------------------------------------------------------------------

void GraphRun::routine() {
  switch (row()) {
    case 1:
    case 2:
      count_vehicles();
      break;
    case 3:
    case 4:
      draw_bars();
      break;
    case 5:
    case 6:
      rank_kinds();
      break;
    default:
      read_class_graph();
  }
}

void GraphRun::read_answer() {
  if (row() == 3 || row() == 4) {
    bar_entry();
  } else if (row() == 5 || row() == 6) {
    rank_choice();
  } else {
    IN0(field_column_, field_row_, 2, field_unit_);
  }
}

void GraphRun::run() {
  new_bitmap(cars_);
  load_bitmap(cars_, "car");
  shared.SessionMode = "";
  n_ = table_cell(kCounts, place_.sel);
  shared.RunStart = timer_seconds();
  RND0(9);

  while (q_ <= n_) {
    shared.MissCount = 0;
    part_ = 0;
    finished_ = false;
    if (run_ends_at_head()) break;
    for (;;) {
      routine();
      if (finished_) break;
      bool right = false;
      while (!right) {
        if (shared.MissCount > kRetryLimit) {
          X0LMT("");
          break;
        }
        CLE0();
        set_colour(shared.AnswerColour);
        read_answer();
        if (shared.TypedText == kEscText) {
          shared.EndStatus = kEscText;
          set_colour(7, 0);
          return;
        }
        const double given = to_number(shared.TypedText);
        if (given == right_) {
          OK0();
          after_right();
          right = true;
        } else {
          NG0(given, right_);
        }
      }
      if (!right) break;  // given up
    }
    ++q_;
    TIMER0(1);
    if (q_ > n_) {
      for (int r = 0; r <= 12; ++r) blank_cells(0, r, 40);
    }
  }
  set_colour(7, 0);
}

}  // namespace

void GRAPH3T() {
  shared.UnitTitle = "   ひょうとグラフ";
  shared.MenuLines[1] = "[1] しりょうの整理  ----";
  shared.MenuLines[2] = "[2] ぼ う グ ラ フ  ----";
  shared.MenuLines[3] = "[3] グラフに表す(1) ----";
  shared.MenuLines[4] = "[4] グラフに表す(2) ----";
  shared.MenuLines[5] = "[5] 大きいのは(1) ------";
  shared.MenuLines[6] = "[6] 大きいのは(2) ------";
  shared.MenuLines[7] = "[7] グラフを読む(1) ----";
  shared.MenuLines[8] = "[8] グラフを読む(2) ----";
  shared.ChallengeMark = "";
  shared.HelpKey = "ひょうとグラフ";
}

void GRAPH3M() {
  GraphRun run;
  run.run();
}

}  // namespace pk

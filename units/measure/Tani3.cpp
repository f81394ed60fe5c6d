// TANI3 "長 さ と 重 さ": kilometres and metres on a kilometre scale, kilograms and grams on a
// spring-scale dial, grade 3.
//
// Rows: 1 metres into kilometres and metres, 2 kilometres and metres into metres (a distance bar
// on the scale, the typed distance outlined over it); 3 grams into kilograms and grams, 4
// kilograms and grams into grams, 5 decimal kilograms into grams, 6 grams into decimal kilograms,
// 7 reading the 1-kg dial in grams, 8 reading the 10-kg dial (levels 1-2 in kilograms and grams,
// levels 3-4 in decimal kilograms). The dial is drawn once a run and pasted for every question;
// every typed weight is drawn as a wedge of it from the zero (or from where the first part's
// wedge ended), so the pupil sees it against the needle.
//
// Departures from the template:
// - RetryPrompt is not set: a failure shows what the unit before left it at;
// - its own miss routine (BU0 first, then "大きい" or "小さい"); no NG0; CLE0 comes after the
//   field, so a field shows in the colour in force;
// - answers agree to the tenths: floor((typed + 0.01) x 10) against the same of the right one;
// - the generator is seeded only by RND0, so a run's draws follow from it;
// - 30 ticks after a question; text colour 7 on 0 at the end, the dial freed on every way out.
#include <string>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/measure/measure_kit.h"

namespace pk {

namespace {

const std::string kCounts = " 4 5 6 7 4 5 6 7 4 5 6 7 4 5 6 7 4 5 6 7 4 5 6 7 3 4 5 6 3 4 5 6 ";
constexpr double kPi = 3.14159;
constexpr double kUp = 1.57079;
constexpr double kDialX = 420, kDialY = 230;  // the pasted dial's centre

// The dial's labels: the full turn below the zero, then 0.2, 0.4, 0.6 and 0.8 of a turn.
struct DialLabels {
  const char* label[5];
};
const DialLabels kOneKilogram{{"200g", "400g", "600g ", "800g ", "1000g"}};
const DialLabels kTenKilogramsInGrams{{"2000g", "4000g", "6000g ", "8000g ", "10000g"}};
const DialLabels kTenKilogramsInKilograms{{" 2 kg ", " 4 kg ", " 6 kg ", " 8 kg ", " 10kg"}};

// The spring scale drawn once a run into its own bitmap, and the window reference the paste goes
// through; both freed however the run ends.
class ScaleDial {
 public:
  ScaleDial() {
    keep_screen_image(0, 1);
    window_ = &screen_surface(0);
    new_bitmap(dial_);
    fill_box(at(0, 0), at(637, 479), 0);
    const double cx = 400, cy = 230;
    draw_circle(at(cx, cy), 182, 3);
    draw_circle(at(cx, cy), 12, 3);
    for (int k = 0; k <= 99; ++k) {
      const double a = k * kPi / 50 - kUp;
      set_pixel(at(cx + 174 * cosine(a), cy + 174 * sine(a)), 15);
    }
    for (int k = 0; k <= 19; ++k) {
      const double a = k * kPi / 10 - kUp;
      draw_line(at(cx + 176 * cosine(a), cy + 176 * sine(a)),
                at(cx + 172 * cosine(a), cy + 172 * sine(a)), 15);
    }
    for (int k = 0; k <= 9; ++k) {
      const double a = k * kPi / 5 - kUp;
      draw_circle(at(cx + 174 * cosine(a), cy + 174 * sine(a)), 3, 15);
    }
    make_blank_bitmap(dial_, 380, 380);
    copy_bitmap_piece(dial_, 0, 0, 380, 380, *window_, 210, 40);
  }
  ~ScaleDial() {
    delete_bitmap(dial_);
    release_surface(*window_);
  }
  ScaleDial(const ScaleDial&) = delete;
  ScaleDial& operator=(const ScaleDial&) = delete;

  // The dial with its top left at (230, 40): its centre at (420, 230).
  void paste() { copy_bitmap_piece(*window_, 230, 40, 380, 380, dial_, 0, 0); }

 private:
  Surface* window_ = nullptr;
  Bitmap dial_;
};

void dial_labels(const DialLabels& d) {
  set_colour(7);
  print_at(26, 2, "0");
  print_at(24, 3, d.label[4]);
  print_at(31, 5, d.label[0]);
  print_at(29, 9, d.label[1]);
  print_at(19, 9, d.label[2]);
  print_at(17, 5, d.label[3]);
}

// The needle W hundredths of a turn clockwise from the top.
void dial_needle(int w) {
  const double a = w * kPi / 50 - kUp;
  draw_line(at(kDialX + 160 * cosine(a), kDialY + 160 * sine(a)), at(kDialX, kDialY), 13);
  beep();
}

// A typed weight as a sector of the dial from `start` to `end` (fractions of a turn clockwise
// from the right; the dial's zero is 0.75), smaller and in another colour after each miss.
void answer_wedge(double start, double end) {
  static const int kColours[] = {9, 11, 5};
  const int misses = static_cast<int>(shared.MissCount);
  if (misses < 0 || misses > 2) return;
  draw_circle(at(kDialX, kDialY), 80 - 6 * misses, kColours[misses], 1, start, end, true, 0);
}
// Where a fraction f of the dial's range lies: f - 0.25, a turn added when that is negative.
double on_dial(double f) { return f - 0.25 < 0 ? f - 0.25 + 1 : f - 0.25; }

// The kilometre scale: 60 px a kilometre from x 16, on y 268.
void kilometre_scale() {
  draw_line(at(16, 268), step(600, 0), 14);
  for (int k = 0; k <= 10; ++k) draw_line(at(16 + 60 * k, 268), step(0, -14), 14);
  for (int k = 1; k <= 49; ++k) draw_line(at(16 + 12 * k, 268), step(0, -8), 14);
  set_colour(7, 0);
}
void distance_bar(int w) {
  filled_box(16, 280, 6 * w, 40, 3);
  beep();
}
// A typed distance outlined from (x, 280), dotted, white, yellow or red after 0, 1 or 2 misses.
void answer_box(double x, double width) {
  static const int kColours[] = {15, 13, 5};
  const int misses = static_cast<int>(shared.MissCount);
  outline_box(x, 280, width, 40, kColours[misses < 0 || misses > 2 ? 2 : misses], kStyleDotted);
}

// What a part asks, and how the typed value is drawn back.
struct Part {
  double right = 0;
  int column = 0, row = 0, length = 0;
  bool last = false;  // the question has no part after this one
};

class Weights {
 public:
  const SetPlace place = set_place(shared.Selection);
  const int count = table_cell(kCounts, place.sel);
  int q = 1;
  ScaleDial dial;

  // The row's part (1 or 2).
  Part ask(int part) {
    switch (place.row) {
      case 1:
        return part == 1 ? metres_to_kilometres() : metres_left();
      case 2:
        return kilometres_to_metres();
      case 7:
        return one_kilogram_dial();
      case 4:
      case 5:
        return plain_dial();
      default:
        return part == 1 ? labelled_dial() : grams_left();
    }
  }
  // The typed value drawn back over the bar or the dial.
  void draw_typed(double typed, int part) {
    switch (place.row) {
      case 1:
        if (part == 1) {
          answer_box(16, 60 * (typed > 20 ? 20 : typed));  // no box past 20 km
        } else {
          answer_box(16 + 60 * (w_ / 10), 0.06 * typed);
        }
        return;
      case 2:
        answer_box(16, 0.06 * typed);
        return;
      case 7:
        wedge_if(typed >= 5, on_dial(typed / 1000), 0.75);
        return;
      case 4:
      case 5:
        wedge_if(typed >= 50, on_dial(typed / 10000), 0.75);
        return;
      default:
        if (part == 1) {
          double e = (typed - 2.5) / 10;
          if (e < 0) e = e + 1;
          if (typed <= 9 && typed >= 0.1 && e <= 1) {
            answer_wedge(0.75, e);
            kept_ = e;
          }
        } else {
          wedge_if(typed >= 50, kept_ + typed / 10000, kept_);
        }
    }
  }

 private:
  int w_ = 0;           // the drawn value: W / 10 km or kg, 10 W g on the 1-kg dial
  double kept_ = 0.75;  // where the first part's wedge ended

  int level() const { return place.level; }
  void header() { NO0(place.r, place.level, q, count); }
  // W from 11 to 79 (rows 1 and 2) or 99, never a multiple of 10.
  void draw_w() {
    w_ = random_below(place.row <= 2 ? 69 : 89) + 11;
    if (w_ % 10 == 0) ++w_;
  }
  void wedge_if(bool typed_in_range, double end, double start) {
    if (typed_in_range && end <= 1) answer_wedge(start, end);
  }

  // Row 1, part 1: 100W m as kilometres (and then metres) on the scale.
  Part metres_to_kilometres() {
    blank_corners(0, 0, 639, 479);
    filled_box(16, 280, 638, 40, 0);
    header();
    WAKU0(34);
    draw_w();
    set_colour(6);
    locate_cursor(6, 2);
    print_using("#### m =    km と      m", 100 * w_, kSemi);
    set_colour(7);
    print_at(1, 6, "0    2000    4000    6000    8000   (m)");
    kilometre_scale();
    distance_bar(w_);
    return {.right = floor(w_ / 10.0), .column = 15, .row = 2, .length = 3};
  }
  Part metres_left() {
    set_colour(7);
    return {.right = (w_ % 10) * 100.0, .column = 24, .row = 2, .length = 4, .last = true};
  }

  // Row 2: W \ 10 km and (W MOD 10) x 100 m as metres.
  Part kilometres_to_metres() {
    blank_corners(0, 0, 639, 479);
    header();
    WAKU0(34);
    draw_w();
    set_colour(6);
    locate_cursor(6, 2);
    print_using("# km と ### m =       m", w_ / 10, (w_ % 10) * 100, kSemi);
    set_colour(7);
    print_at(1, 6, "0      2      4       6      8    (km)");
    kilometre_scale();
    distance_bar(w_);
    return {.right = 100.0 * w_, .column = 23, .row = 2, .length = 5, .last = true};
  }

  // Row 7: the 1-kg dial in grams.
  Part one_kilogram_dial() {
    filled_box(0, 0, 319, 239, 0);
    dial.paste();
    dial_labels(kOneKilogram);
    header();
    draw_w();
    set_colour(6);
    print_at(1, 2, "重さは");
    print_at(2, 4, "=      g");
    dial_needle(w_);
    return {.right = 10.0 * w_, .column = 4, .row = 4, .length = 5, .last = true};
  }

  // Rows 4 and 5: the 10-kg dial without labels; kilograms and grams, or decimal kilograms, into
  // grams.
  Part plain_dial() {
    filled_box(0, 0, 319, 239, 0);
    dial.paste();
    header();
    draw_w();
    set_colour(6);
    blank_cells(1, 2, 10);
    if (place.row == 4) {
      print_using("# kg ### g", w_ / 10, (w_ % 10) * 100, kSemi);
    } else {
      print_using("#.# kg", w_ / 10.0, kSemi);
    }
    print_at(2, 4, "=      g");
    dial_needle(w_);
    return {.right = 100.0 * w_, .column = 4, .row = 4, .length = 5, .last = true};
  }

  // Rows 3, 6 and 8, part 1: the labelled 10-kg dial; kilograms (then grams), or decimal
  // kilograms in row 6 and at levels 3-4 of row 8.
  Part labelled_dial() {
    const bool in_kilograms = place.row == 8;
    const bool decimal = place.row == 6 || (in_kilograms && level() >= 3);
    dial.paste();
    dial_labels(in_kilograms ? kTenKilogramsInKilograms : kTenKilogramsInGrams);
    header();
    draw_w();
    set_colour(6);
    blank_cells(1, 2, 8);
    if (in_kilograms) {
      print_text("重さは", kSemi);
    } else {
      print_using("#### g", 100 * w_, kSemi);
    }
    print_at(1, 4, "=     kg");
    if (decimal) {
      set_colour(1);
      print_at(1, 6, "(小数で)");
    } else {
      print_at(0, 6, "と");
      blank_cells(2, 6, 8);
      print_text("     g", kSemi);
    }
    set_colour(5);
    dial_needle(w_);
    // A decimal from the whole numbers, in double: 47 gives 4.7 exactly as it is shown.
    return {.right = decimal ? w_ / 10.0 : floor(w_ / 10.0),
            .column = 3,
            .row = 4,
            .length = 3,
            .last = decimal};
  }
  Part grams_left() {
    return {.right = (w_ % 10) * 100.0, .column = 3, .row = 6, .length = 4, .last = true};
  }
};

// Agreement to the tenths.
long tenths(double v) { return static_cast<long>(floor((v + 0.01) * 10)); }

// One part's tries: the answer asked again after every miss. Its own tries, not answer_tries:
// CLE0 and the answer colour come after the field, and the miss blanks six cells.
Answer answer_part(Weights& run, const Part& p, int part) {
  constexpr int kRetryLimit = 2;
  for (;;) {
    if (shared.MissCount > kRetryLimit) {
      X0LMT(to_text(p.right));
      return Answer::GivenUp;
    }
    IN0(p.column, p.row, p.length, "");
    if (shared.TypedText == kEscText) {
      shared.EndStatus = kEscText;
      return Answer::Escaped;
    }
    const double typed = to_number(shared.TypedText);
    CLE0();
    set_colour(shared.AnswerColour);
    run.draw_typed(typed, part);
    if (tenths(typed) == tenths(p.right)) {
      OK0();
      return Answer::Right;
    }
    // The miss: the buzzer first, then the hint.
    BU0();
    shared.MissCount = shared.MissCount + 1;
    blank_cells(30, 0, 6);
    set_colour(shared.MissCount == 1 ? 6 : 2);
    print_at(30, 0, typed > p.right ? "大きい" : "小さい");
  }
}

}  // namespace

void TANI3T() {
  shared.UnitTitle = "   長 さ と 重 さ";
  shared.MenuLines[1] = "[1] ○ｍ ⇒ ○km○ｍ ---";
  shared.MenuLines[2] = "[2] ○km○ｍ ⇒ ○ｍ ---";
  shared.MenuLines[3] = "[3] ○ｇ ⇒ ○kg○ｇ ---";
  shared.MenuLines[4] = "[4] ○kg○ｇ ⇒ ○ｇ ---";
  shared.MenuLines[5] = "[5] ○.○kg  ⇒ ○ｇ ---";
  shared.MenuLines[6] = "[6] ○ｇ ⇒  ○.○kg ---";
  shared.MenuLines[7] = "[7] 重さは (1 kg) ------";
  shared.MenuLines[8] = "[8] 重さは (10kg) ------";
  shared.ChallengeMark = "";
  shared.HelpKey = "長 さ と 重 さ";
}

void TANI3M() {
  // 1. The dial, drawn once; the set; the orders, which also seed the draws.
  Weights run;
  shared.SessionMode = "";
  int left = run.count;
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);
  clear_screen();

  for (;;) {
    // 2. The question head.
    shared.MissCount = 0;
    if (run_ends_at_head()) break;
    for (int part = 1;; ++part) {
      // 3. The part head, then 4. its tries.
      blank_cells(20, 0, 20);
      const Part p = run.ask(part);
      const Answer answer = answer_part(run, p, part);
      if (answer == Answer::Escaped) {
        set_colour(7, 0);
        return;
      }
      // 5. The second part, or the question is done.
      if (answer == Answer::GivenUp || p.last) break;
    }
    // 6. The next question.
    ++run.q;
    --left;
    wait_ticks(30);
    if (left <= 0) break;
  }
  // 7. The end of every run (the dial is freed with the run's object).
  set_colour(7, 0);
}

}  // namespace pk

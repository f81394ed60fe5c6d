// The measuring cups, tapes and number lines of the two grade-4 fraction units, BUNSU41 (分数 (1))
// and BUNSU42 (分数 (2)), and the arrow-key loops that fill them: CupFill raises and lowers the
// water of the empty cup, TapeFill colours parts of a 1-m tape, NumberLineMarker moves an arrow
// along a line of tenths. BUNSU42 takes BUNSU41's pictures and loops with a few differences; a
// KitVariant in each unit's file names them, one field a difference.
//
// A CupTapeRun is made at the start of a run and holds what the run owns until it ends, however it
// ends (the last question, Esc, the time limit, the window's close box): the two cup pictures, the
// reference to the window they are copied to, and the unit's own sound device for the clicks of
// its animations.
#pragma once
#include <optional>
#include <string>

#include "drill_common/run_click.h"
#include "platform/bitmap.h"
#include "units/fractions/fraction_screen.h"

namespace pk::fractions {

// What a key loop does with a key other than Esc and its two moving keys.
enum class OtherKey {
  kConfirms,  // every such key confirms the position
  kBeeps,     // Enter and the two remaining arrow keys confirm; any other key gets PI0
};

// How the cup pictures are made.
enum class CupForm {
  kOnBlack,  // BUNSU41: a black picture, water from y 16, the rim 4 pixels wide round its edges
  kOnBlank,  // BUNSU42: a blank picture painted over, water from y 17, the rim 3 pixels wide
};

// What tells BUNSU42's cups and loops from BUNSU41's.
struct KitVariant {
  CupForm cups = CupForm::kOnBlack;
  int cup_top = 80;                         // CupFill's cup stands on the window at (440, cup_top)
  OtherKey cup_keys = OtherKey::kConfirms;  // CupFill beside Up and Down
  bool cup_marks_again = false;   // CupFill draws its level marks again when the water stops at
                                  // the bottom or the top
  int tape_left = 70;             // TapeFill's tape starts at this x
  bool tape_parts_edged = false;  // TapeFill paints a whole part edged in white, not its inside
  OtherKey tape_keys = OtherKey::kConfirms;  // TapeFill beside Right and Left
  OtherKey marker_keys = OtherKey::kBeeps;   // NumberLineMarker beside Right and Left
};

// The cup pictures are 160 x 256 pixels; the water of a cup divided into d parts rises 240 / d
// pixels a part from the bottom at picture y 256.
constexpr int kCupWidth = 160;
constexpr int kCupHeight = 256;
constexpr int kCupX = 440;  // where the key loop's cup stands on the window

class CupTapeRun {
 public:
  explicit CupTapeRun(const KitVariant& variant);
  ~CupTapeRun();
  CupTapeRun(const CupTapeRun&) = delete;
  CupTapeRun& operator=(const CupTapeRun&) = delete;

  const Bitmap& empty_cup() const { return empty_cup_; }
  const Bitmap& full_cup() const { return full_cup_; }
  // A piece (sx, sy) w x h of a cup picture copied to (x, y) of the window, or the whole picture.
  void copy_cup(const Bitmap& cup, double sx, double sy, double w, double h, double x, double y);
  void show_cup(const Bitmap& cup, double x, double y);

  // The click of an animation: "pi.wav" opened as "wave0" before it, "play wave0 from 7 to 8
  // notify wait" per part, and "close wave0" after it (also when the run ends inside the
  // animation).
  void open_click();
  void click();
  void close_click();

  // The key loops. Each keeps its position in the caller's variable across the tries of a
  // question, leaves TypedText = to_text(position) when a key confirms, and ends on Esc.
  // CupFill: the empty cup stands at (440, cup_top); d + 1 level marks beside it, Up and Down move
  // the water a part.
  Loop cup_fill(int d, int& level);
  // TapeFill: the tape of d parts from x tape_left, y 280, 400 pixels long; Right colours one
  // part more, Left one fewer.
  Loop tape_fill(int d, int& count);
  // NumberLineMarker: the arrow "↑" on row 8 under x = 80 + 32 x position, 0 to 10.
  Loop number_line_marker(int& position);

 private:
  void draw_level_marks(int d);

  KitVariant variant_;
  Bitmap empty_cup_;
  Bitmap full_cup_;
  Surface* window_ = nullptr;
  std::optional<RunClick> click_;
};

// The number lines; ticks in graphics colour 13 run up from the line. Labels are the units' own.
void number_line_A();       // (70, 247), 400 long in colour 12: tenths, 0, 1/2 and 1 taller
void number_line_B();       // (80, 247), 320 long in colour 13: tenths, 0, 1/2 and 1 taller
void number_line_D();       // (80, 214), 400 long in colour 12: tenths, 0, 1/2 and 1 taller
void number_line_E(int y);  // (16, y), 600 long in colour 13: ticks every 10 pixels, taller
                            // every 100

// The keys of a key loop: two arrow-key signs at (64, 99) and (96, 99) in white, "キーで" after
// them.
void arrow_key_hint(void (*first)(), void (*second)());

}  // namespace pk::fractions

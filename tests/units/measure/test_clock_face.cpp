// The clock of the three clock units: hand positions, the hands read back along true directions,
// erasing at the ends of the table, the order and erasing of each unit's hands, the keys that set
// them, the face, the strips and the markers of each unit, and the hour of a time of day.
#include <string>

#include "tests/units/measure/clock_test.h"
#include "units/measure/clock_face.h"
#include "units/measure/clock_styles.h"

namespace pk {
namespace {

using measure::Clock;
using measure::kTokei1Clock;
using measure::kTokei2Clock;
using measure::kTokei3Clock;

class ClockFace : public DrillTest {};

TEST_F(ClockFace, HandPositionsAreReadModuloSixty) {
  struct Case {
    long h, m;
    int minute, hour;
  };
  const Case cases[] = {
      {1, 30, 30, 7},     // 5 + 30 \ 12, not 7.5
      {2, 55, 55, 14},    // 10 + 4
      {0, 0, 0, 0},       //
      {12, 0, 0, 0},      // 60 MOD 60
      {24, 0, 0, 0},      // 5 x 24 = 120
      {0, 720, 0, 0},     // twelve o'clock again
      {0, 719, 59, 59},   //
      {0, 1439, 59, 59},  // 119 MOD 60
      {0, 581, 41, 48},   // 9:41
  };
  for (const Case& c : cases) {
    EXPECT_EQ(measure::minute_position(c.h, c.m), c.minute) << c.h << ":" << c.m;
    EXPECT_EQ(measure::hour_position(c.h, c.m), c.hour) << c.h << ":" << c.m;
  }
  for (auto [p, index] : {std::pair{-1L, 59}, {-5L, 55}, {-61L, 59}, {60L, 0}, {65L, 5}})
    EXPECT_EQ(measure::hand_index(p), index) << p;
}

TEST_F(ClockFace, EveryHandPointsWhereItsPositionLies) {
  const Clock clock(kTokei1Clock);
  for (int p = 0; p < 60; ++p) {
    clear_screen();
    clock.hand(p, {1.3, 9});
    EXPECT_EQ(hand_at(9, 60, 125), p);
  }
  // The table's ends: 130 pixels to three and six o'clock, a pixel short to nine and twelve.
  clear_screen();
  for (int p : {0, 15, 30, 45}) clock.hand(p, {1.3, 9});
  for (auto [x, y, c] : {std::tuple{570, 180, 9},
                         {571, 180, 0},
                         {440, 310, 9},
                         {440, 311, 0},
                         {311, 180, 9},
                         {310, 180, 0},
                         {440, 51, 9},
                         {440, 50, 0}})
    EXPECT_EQ(pixel(x, y), c) << x << "," << y;
}

// Every position's hand in white, for the erasing lines to show against.
void white_hands(const Clock& clock) {
  for (int p = 0; p < 60; ++p) clock.hand(p, {1.3, 15});
}

TEST_F(ClockFace, ErasingLinesAtTheEndsOfTheTable) {
  Clock clock(kTokei1Clock);
  white_hands(clock);
  clock.start_setting(0);  // the minute hand erases 59 and 1, the hour hand 59
  EXPECT_FALSE(shows_near(59, 110, 15));
  EXPECT_FALSE(shows_near(1, 110, 15));
  EXPECT_TRUE(shows_near(2, 110, 15));
  EXPECT_EQ(hand_at(9, 90, 125), 0);
  EXPECT_EQ(hand_at(13, 30, 70), 0);
  clock.move_to(715);  // 11:55: the minute hand erases 50 and 0, the hour hand (59) 58 and 0
  EXPECT_FALSE(shows_near(0, 110, 9));
  EXPECT_FALSE(shows_near(0, 110, 15));
  EXPECT_FALSE(shows_near(50, 110, 15));
  EXPECT_EQ(hand_at(9, 90, 125), 55);
  EXPECT_EQ(hand_at(13, 30, 70), 59);
}

TEST_F(ClockFace, ShownTimesDrawTheirHandsInEachUnitsOrder) {
  // Where the two hands meet, at the centre, the hand drawn last shows.
  Clock first(kTokei1Clock);
  first.show(1, 0);  // hour hand first
  EXPECT_EQ(pixel(440, 180), 9);
  for (const measure::ClockStyle* style : {&kTokei2Clock, &kTokei3Clock}) {
    clear_screen();
    Clock clock(*style);
    clock.show(1, 0);  // minute hand first
    EXPECT_EQ(pixel(440, 180), 13);
    EXPECT_EQ(clock_time(), 60);
  }
  // TOKEI3's minute hand is the shorter.
  EXPECT_EQ(pixel(440, 180 - 119), 9);
  EXPECT_EQ(pixel(440, 180 - 121), 0);
}

TEST_F(ClockFace, ThePupilsPairLeavesTheReferenceHands) {
  Clock clock(kTokei2Clock);
  clock.reference_hands(580);  // 9:40
  for (int m = 581; m <= 600; ++m) clock.move_to(m);
  EXPECT_EQ(hand_at(9, 90, 125), 0);  // the pupil's pair at 10:00
  EXPECT_EQ(hand_at(13, 30, 70), 50);
  // The reference minute hand stays; the hour hand went where the pupil's passed over it.
  EXPECT_TRUE(shows_near(40, 110, 9));
  EXPECT_FALSE(shows_near(48, 50, 13));
}

TEST_F(ClockFace, TheFirstStepOverReferenceHandsErasesFromItsOwnPoint) {
  Clock clock(kTokei3Clock);
  fill_box(at(190, 0), at(210, 130), 15);
  clock.reference_hands(300);
  clock.move_to(301);  // four erasing lines at twelve o'clock from (200, 100)
  EXPECT_EQ(pixel(200, 30), 0);
  EXPECT_EQ(pixel(200, 0), 0);
  EXPECT_EQ(pixel(199, 30), 15);
  EXPECT_EQ(pixel(200, 101), 15);
  fill_box(at(190, 0), at(210, 130), 15);
  clock.move_to(302);  // from the centre from now on
  EXPECT_EQ(pixel(200, 30), 15);
}

TEST_F(ClockFace, KeysStepTheHandsWithinTheirRange) {
  struct Case {
    const measure::ClockStyle* style;
    int top, from;
    const char* keys;  // before Enter
    int to;
  };
  const Case cases[] = {
      {&kTokei1Clock, 720, 0, "<Left><Up>", 0},
      {&kTokei1Clock, 720, 0, "<Right><Down><Right>", 15},
      {&kTokei1Clock, 720, 720, "<Right><Down>", 720},  // both hands at twelve again
      {&kTokei1Clock, 720, 710, "<Right><Right><Right>", 720},
      {&kTokei1Clock, 720, 30, "<Up><Left><Up>", 15},
      {&kTokei1Clock, 720, 30, "a<BS>あ9.", 30},  // other keys, double-byte ones too
      {&kTokei2Clock, 1440, 10, "<Up>", 10},
      {&kTokei2Clock, 1440, 15, "<Up>", 0},
      {&kTokei2Clock, 1440, 1430, "<Down>", 1430},
      {&kTokei2Clock, 1440, 1430,
       "<Right><Right><Right><Right><Right><Right><Right><Right><Right>"
       "<Right><Right>",
       1440},
      {&kTokei2Clock, 1440, 0, "<Left><Down><Down><Right>", 31},
      {&kTokei2Clock, 720, 705, "<Down><Down>", 720},  // TOKEI2 row 3: one turn
      {&kTokei2Clock, 720, 719, "<Right><Right>", 720},
      {&kTokei3Clock, 1440, 1425, "<Down><Down>", 1440},
      {&kTokei3Clock, 1440, 14, "<Up><Left>", 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    clear_screen();
    Clock clock(*c.style);
    int minutes = c.from;
    clock.start_setting(minutes);
    type(std::string(c.keys) + "<Enter>");
    EXPECT_EQ(clock.take_keys(minutes, c.top), measure::Setting::Entered);
    EXPECT_EQ(minutes, c.to);
    if (c.to < 720) {
      EXPECT_EQ(clock_time(), c.to);  // the hands follow
    }
  }
  Clock clock(kTokei2Clock);
  int minutes = 100;
  type("<Right><Esc>");
  EXPECT_EQ(clock.take_keys(minutes, 1440), measure::Setting::Escaped);
  EXPECT_EQ(minutes, 101);
}

TEST_F(ClockFace, TheFace) {
  const Clock clock(kTokei1Clock);
  clock.face();
  EXPECT_EQ(pixel(440 + 142, 180), 1);  // the grey ring
  EXPECT_EQ(pixel(440, 180 - 142), 1);
  EXPECT_EQ(pixel(440, 316 - 2), 3);   // six o'clock: a blue ring inside a white one
  EXPECT_EQ(pixel(440, 316 - 4), 15);  //
  EXPECT_EQ(pixel(440, 316), 0);       // outlines only
  const int x1 = face_x(1, 136), y1 = face_y(1, 136);  // 60 blue rings, white ones at the hours
  EXPECT_TRUE(has_colour(x1 - 1, y1 - 3, 3, 3, 3));
  EXPECT_FALSE(has_colour(x1 - 5, y1 - 5, 11, 11, 15));
  EXPECT_EQ(pixel(578, 180), 3);  // the sixtieth ring, at three o'clock (6.28 a turn)
  EXPECT_EQ(pixel(440, 180), 0);  // no numerals, no centre
}

TEST_F(ClockFace, EachUnitsStrip) {
  struct Case {
    const measure::ClockStyle* style;
    int left, right;
    int first_tick, last_tick;
    bool dotted;
    int label_step;
    const char* labels;  // row 11 as the pupil sees it
  };
  const Case cases[] = {
      {&kTokei1Clock, 20, 620, 56, 584, false, 1, "   1  2  3  4  5  6  7  8  9  10 11 12"},
      {&kTokei2Clock, 8, 620, 56, 584, true, 2, "   2  4  6  8  10 12 14 16 18 20 22 24"},
      {&kTokei3Clock, 10, 622, 61, 571, true, 2, "    2  4  6  8  10 12 14 16 18 20 22"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    clear_screen();
    fill_box(at(0, 330), at(639, 440), 4);
    const Clock clock(*c.style);
    clock.clear_strip();
    clock.draw_strip();
    set_colour(6);
    clock.strip_labels(c.label_step);
    EXPECT_EQ(pixel(c.left, 360), 1);
    EXPECT_EQ(pixel(c.right, 400), 1);
    EXPECT_EQ(pixel(c.left - 1, 380), 0);  // cleared around it
    EXPECT_EQ(pixel(c.first_tick, 361), 3);
    EXPECT_EQ(pixel(c.last_tick, 399), 3);
    EXPECT_EQ(pixel(c.first_tick, 362), c.dotted ? 0 : 3);
    EXPECT_TEXT(half_seen(11, 0, 40), c.labels);
    EXPECT_EQ(clock.strip_x(1), c.first_tick);
  }
}

TEST_F(ClockFace, MarkersAndTheirFill) {
  struct Case {
    const measure::ClockStyle* style;
    int x;  // of v = 1
    int target_apex, target_base, target_inside;
    int answer_apex, answer_base, answer_inside;
  };
  // The answer in cyan (no miss yet); filled means white inside the coloured edge.
  const Case cases[] = {
      {&kTokei1Clock, 56, 400, 424, 0, 360, 340, 15},
      {&kTokei2Clock, 56, 400, 424, 15, 360, 340, 0},
      {&kTokei3Clock, 61, 401, 429, 15, 359, 339, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    clear_screen();
    const Clock clock(*c.style);
    shared.AnswerColour = 5;
    clock.target_marker(1);
    clock.answer_marker(1);
    EXPECT_EQ(pixel(c.x, c.target_apex), 13);
    EXPECT_EQ(pixel(c.x, c.target_base), 13);
    EXPECT_EQ(pixel(c.x + 16, c.target_base), 13);
    EXPECT_EQ(pixel(c.x, (c.target_apex + c.target_base) / 2 + 2), c.target_inside);
    EXPECT_EQ(pixel(c.x, c.target_base + 1), 0);
    EXPECT_EQ(pixel(c.x, c.answer_apex), 11);
    EXPECT_EQ(pixel(c.x - 12, c.answer_base), 11);
    EXPECT_EQ(pixel(c.x, (c.answer_apex + c.answer_base) / 2 - 2), c.answer_inside);
    // Answers far off the strip are drawn where x falls, clipped: here nowhere in the window.
    const std::vector<uint8_t> before = window().canvas.px;
    for (double v : {99.0, -9.0, 1e12, -1e12}) clock.answer_marker(v);
    EXPECT_EQ(window().canvas.px, before);
  }
}

TEST_F(ClockFace, TheHourOfATimeOfDay) {
  struct Case {
    float t;
    const char* prefix;
    int shown, hour;
  };
  const Case cases[] = {
      {10, "ごぜん", 0, 0},        {59.49f, "ごぜん", 0, 0},   {59.5f, "ごぜん", 1, 1},
      {719.49f, "ごぜん", 11, 11}, {719.5f, "ごぜん", 12, 12}, {720, "ごご", 0, 12},
      {1439.49f, "ごご", 11, 23},  {1439.5f, "ごご", 12, 24},  {1449, "ごご", 12, 24},
  };
  for (const Case& c : cases) {
    const measure::DayHour d = measure::day_hour(c.t);
    EXPECT_TEXT(d.prefix, c.prefix) << c.t;
    EXPECT_EQ(d.shown, c.shown) << c.t;
    EXPECT_EQ(d.hour, c.hour) << c.t;
  }
  EXPECT_TEXT(measure::minutes_text(580), " 40分");
  EXPECT_EQ(measure::minutes_text(600), "");
}

}  // namespace
}  // namespace pk

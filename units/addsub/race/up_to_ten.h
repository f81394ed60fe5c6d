// The run of KA11 "たしざん(1)" and GEN11 "ひきざん(1)", grade 1: GEN11 is the subtraction twin of
// KA11, one run told apart by an UpToTen record (one field a difference); each unit's file fills
// it and holds its own pictures.
//
// Rows: [1] to [4] story questions told with pictures of the sheet "ZU", answered at (30, 3);
// [5] and [6] written questions at (9, 3) whose pictures appear after the first answer; [7] and
// [8] the race practice (race.h) with written questions and discs for pictures; set 33 the
// one-minute challenge (race.h) of sums to ten. Question q takes its operands from index q of
// Shuffle2 (the total, 4 values from the row's base) and Shuffle3 (the part).
//
// Departures from the template:
// - a right answer chimes with PIPO0; the message area is blanked after each question;
// - after every typed answer "▲" marks up to the typed number stand on row 8, and on the second
//   try the number strip under them on row 9 (not in rows 6 and 8, nor at level 4);
// - the race goes on after a failed question and after the time limit; only its 120 seconds
//   (SEC0) or its count of right answers end it;
// - the challenge ends as at its minute when its 65 questions are done.
#pragma once
#include "drill_common/pkw.h"
#include "platform/bitmap.h"
#include "units/addsub/race/race.h"

namespace pk::addsub {

// The operands of a question: the total (the sum; in subtraction the minuend) and the part (the
// first addend; the subtrahend). The rest is total - part.
struct Operands {
  int total = 0;
  int part = 0;
  int rest() const { return total - part; }
};

// What a unit's pictures are drawn from.
struct Scene {
  const Bitmap& sheet;
  SetPlace place;
  Operands ops;
};

enum class Operation { kAddition, kSubtraction };

// How the pause between two questions goes.
enum class Pause {
  kKeyEndsIt,  // TIMER0 (3): up to 0.3 s, a key ends it
  kFixed,      // 30 hundredths
};

struct UpToTen {
  const char* title;          // UnitTitle
  const char* menu_lines[8];  // MenuLines 1 to 8
  const char* help_key;       // HelpKey
  Operation operation;        // asks the total (a sum) or the rest (a difference)
  const char* stories[4];     // the story texts of rows 1 to 4, at (6, 3)
  QuestionArea story_area;    // cleared for a question of rows 1 to 6
  QuestionArea race_area;     // cleared for a race question (the track below stays)
  int own_index_up_to;        // questions up to this number take the index q
  int later_orders;           // n of RND0 (n) at question 11 of rows 5 to 8; later questions
                              // take the index q MOD n + 1
  void (*story_pictures)(const Scene&);  // rows 1 to 4: the pictures before the answer
  void (*first_answer)(const Scene&);    // after the first typed answer (not in the challenge)
  void (*row4_marks)(const Scene&, double typed);  // row 4's own marks (nullptr: the "▲" row)
  bool strip_after_twelve_marks;                   // the number strip also after the twelfth "▲"
  Pause pause;                                     // between two questions (not in the challenge)
  bool race_pauses;                // the pause and the blanked message area after race questions
  bool challenge_ends_with_pause;  // 30 hundredths after the challenge's last question
  RaceTrack track;
  ChallengeLine challenge;
};

void up_to_ten_prepare(const UpToTen& unit);
void up_to_ten_run(const UpToTen& unit);

// The disc of the race rows' pictures: radius 16, edged in `edge`, filled with `fill`.
void disc(double x, double y, int edge, int fill);

}  // namespace pk::addsub

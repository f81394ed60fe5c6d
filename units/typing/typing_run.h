// What one run of a typing unit holds and gives back on every way out: the key click on the sound
// device "wave1" and the run's bitmaps (the key cap, the keyboard pictures, the picture sheet).
// Made at the start of a run operation, it opens "pi.wav" as "wave1"; when the run returns, ends
// with an exception (the window's close box) or closes the click earlier, "close wave1" is sent
// once and the bitmaps are released.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "drill_common/cells.h"
#include "drill_common/keys.h"
#include "drill_common/run_click.h"
#include "platform/bitmap.h"

namespace pk::typing {

class RunHolder {
 public:
  RunHolder();  // "open " + ProgramFolder + "\box\pi.wav alias wave1"
  ~RunHolder();
  RunHolder(const RunHolder&) = delete;
  RunHolder& operator=(const RunHolder&) = delete;

  // The click of a right key: the first 10 milliseconds of the file.
  void click() { click_.click(); }
  // "close wave1" now (the weak-key screens close the click after their pause); the holder sends
  // it only once.
  void close() { click_.close(); }

  // A bitmap of the run: loaded from a built-in picture, or blank (white) of a size.
  Bitmap& load(const std::string& resource_name);
  Bitmap& blank(int width, int height);

 private:
  RunClick click_;
  std::deque<Bitmap> bitmaps_;  // a deque: references stay valid as more are made
};

// The challenge's score at (28, row) over `cells` blanked cells: magenta while it is above
// BestScore, else white.
void show_challenge_score(int score, int row = 1, int cells = 4);
// How a unit ends its challenge: whether "［時間です］" goes over 12 blanked cells, and where the
// score stands (row, and the cells blanked under it).
struct ChallengeEnd {
  bool blank_first = false;
  int score_row = 1;
  int score_cells = 4;
};
// The end of a challenge, at its minute or when its list runs out: "［時間です］" at (26, 0) in
// red; for a learner (not everyone together, 77) the score as show_challenge_score shows it,
// BestScore raised to it, and EndStatus "RF0S".
void end_challenge(int score, const ChallengeEnd& how);
// Whether the challenge's minute (RunTimeLimit) is over.
bool challenge_time_up();

// The answer cell's prompt and the key typed there: CLE0 and text colour AnswerColour, the input
// mark, then the next key in the form the unit compares (`form`), kept in TypedText and written
// over the mark unless it is Backspace. A wide cell takes "＿" and the key full-width over two
// cells, a narrow one "_" and the key as typed; the mark goes on its blanked cells, over the
// wrong key a try before left there.
enum class Cell { kWide, kNarrow };
std::string answer_key(int column, int row, Cell cell, std::string (*form)(const std::string&));
// Backspace takes one miss back; Esc leaves the run (EndStatus the escape character).
enum class Taken { kNeither, kBackspace, kEsc };
Taken backspace_or_esc(const std::string& key);

// Positions 1 to n of `list` shuffled as the units draw their orders: position i swapped with one
// of positions 1 to n drawn by random_number (1), for i = 1 to n.
void shuffle_positions(std::vector<int>& list, int n);

}  // namespace pk::typing

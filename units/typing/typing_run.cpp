#include "units/typing/typing_run.h"

#include <utility>

#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::typing {

RunHolder::RunHolder() = default;

RunHolder::~RunHolder() {
  close();
  for (Bitmap& b : bitmaps_) delete_bitmap(b);
}

Bitmap& RunHolder::load(const std::string& resource_name) {
  Bitmap& b = bitmaps_.emplace_back();
  new_bitmap(b);
  load_bitmap(b, resource_name);
  return b;
}

Bitmap& RunHolder::blank(int width, int height) {
  Bitmap& b = bitmaps_.emplace_back();
  new_bitmap(b);
  make_blank_bitmap(b, width, height);
  return b;
}

void show_challenge_score(int score, int row, int cells) {
  blank_cells(28, row, cells);
  set_colour(score > shared.BestScore ? 3 : 7);
  print_text(score, kSemi);
}

void end_challenge(int score, const ChallengeEnd& how) {
  set_colour(2);
  if (how.blank_first) blank_cells(26, 0, 12);
  print_at(26, 0, "［時間です］");
  if (shared.UserNumber == kEveryone) return;
  show_challenge_score(score, how.score_row, how.score_cells);
  if (score > shared.BestScore) shared.BestScore = static_cast<int16_t>(score);
  shared.EndStatus = kEndChallengeOver;
}

bool challenge_time_up() { return timer_seconds() - shared.RunStart >= shared.RunTimeLimit; }

std::string answer_key(int column, int row, Cell cell, std::string (*form)(const std::string&)) {
  const bool wide = cell == Cell::kWide;
  CLE0();
  set_colour(shared.AnswerColour);
  if (wide) {
    print_over(column, row, 2, "＿");  // over a wrong key typed there before
  } else {
    blank_cells(column, row, 1);
    print_text("_", kSemi);
  }
  const std::string key = form(wait_key());
  shared.TypedText = key;
  if (key_code(key) != kKeyBackspace) {
    blank_cells(column, row, wide ? 2 : 1);
    print_text(wide ? to_full_width(key) : key, kSemi);
  }
  return key;
}

Taken backspace_or_esc(const std::string& key) {
  if (key_code(key) == kKeyBackspace) {
    shared.MissCount = shared.MissCount - 1;
    return Taken::kBackspace;
  }
  if (key_code(key) == kKeyEsc) {
    shared.EndStatus = kEscText;
    return Taken::kEsc;
  }
  return Taken::kNeither;
}

void shuffle_positions(std::vector<int>& list, int n) {
  for (int i = 1; i <= n; ++i) {
    const int j = random_below(n) + 1;
    std::swap(list[i], list[j]);
  }
}

}  // namespace pk::typing

// The pupil of the column units: reads the two numbers off a board and the sign between them, and
// types the digit of their sum or difference that the open field's column asks.
#pragma once
#include <algorithm>
#include <functional>
#include <string>

#include "platform/clock.h"
#include "platform/headless.h"
#include "tests/units/unit_test.h"
#include "units/addsub/column/column_board.h"

namespace pk {

// The numbers of a board as the pupil sees them.
struct SeenBoard {
  int first = 0;
  int second = 0;
  bool minus = false;
  int result() const { return minus ? first - second : first + second; }
};
inline SeenBoard seen_board(const addsub::ColumnForm& form, addsub::Cell origin) {
  SeenBoard b;
  b.first = static_cast<int>(number_at(origin.row, origin.column + 2, form.width));
  b.second = static_cast<int>(number_at(origin.row + 1, origin.column + 2, form.width));
  b.minus = seen(origin.row + 1, origin.column + form.sign_column, 2) == "－";
  return b;
}

// The place (0 ones, 1 tens, 2 hundreds) a field at `column` of the board's answer row asks.
inline int place_of(const addsub::ColumnForm& form, addsub::Cell origin, int column) {
  return (origin.column + form.width - column) / 2;
}

inline int digit_of_place(int v, int place) {
  for (int i = 0; i < place; ++i) v /= 10;
  return v % 10;
}

// The right digit for the field at `column`.
inline int right_digit(const addsub::ColumnForm& form, addsub::Cell origin, int column) {
  return digit_of_place(seen_board(form, origin).result(), place_of(form, origin, column));
}
inline std::string key_of(int digit) { return std::to_string(digit); }
inline std::string wrong_key(int digit) { return std::to_string((digit + 1) % 10); }

// The fixture of the column units' tests: the unit prepared for learner 5 with BestScore 0 and
// RetryPrompt 0, its board at (3, 5) and the list screen's board, and the pupil's right digit for
// an open field on either.
class ColumnUnitTest : public UnitTest {
 protected:
  void start(const char* code, const addsub::ColumnForm& form, addsub::Cell list_board) {
    prepare(code);
    shared.BestScore = 0;
    shared.RetryPrompt = 0;
    form_ = &form;
    list_board_ = list_board;
  }
  // The board whose answer row holds a field on `row`.
  addsub::Cell board_of(int row) const {
    return row == list_board_.row + 2 ? list_board_ : addsub::Cell{3, 5};
  }
  SeenBoard board() const { return seen_board(*form_, {3, 5}); }
  SeenBoard list_board() const { return seen_board(*form_, list_board_); }
  int right(int column, int row) const { return right_digit(*form_, board_of(row), column); }
  std::string right_key(int column, int row) const { return key_of(right(column, row)); }
  static int count_of(const std::string& sound) {
    return static_cast<int>(std::count(sound_log().begin(), sound_log().end(), sound));
  }

 private:
  const addsub::ColumnForm* form_ = nullptr;
  addsub::Cell list_board_;
};

// The session's clock with a look at the screen in its pauses: `at_pause` in every one (a
// message that the question's close blanks again), `after_beep` in the first one after each beep
// (the carry's ten stands for half a second after its beep, before the tens wipe the strip).
class Watch : public Clock {
 public:
  explicit Watch(HeadlessSession& session) : session_(session) { set_clock(this); }
  ~Watch() override { set_clock(&session_.clock); }
  int64_t local_ms() override { return session_.clock.local_ms(); }
  void sleep_ms(int64_t ms) override {
    if (session_.backend.beeps > beeps_) {
      beeps_ = session_.backend.beeps;
      if (after_beep) after_beep();
    }
    if (at_pause) at_pause();
    session_.clock.sleep_ms(ms);
  }
  std::function<void()> at_pause;
  std::function<void()> after_beep;

 private:
  HeadlessSession& session_;
  int beeps_ = 0;
};

}  // namespace pk

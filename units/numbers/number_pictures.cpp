#include "units/numbers/number_pictures.h"

#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::numbers {

PictureSheet::PictureSheet() {
  new_bitmap(sheet_);
  load_bitmap(sheet_, "ZU");
}

void PictureSheet::draw(int tile, double x, double y) const {
  copy_bitmap_piece(x, y, 34, 34, sheet_, 2 + 40 * tile, 3);
}

void outline_box(double x, double y, double w, double h, int colour, int style) {
  draw_box(at(x, y), at(x + w, y + h), colour, style);
}

void filled_box(double x, double y, double w, double h, int colour) {
  fill_box(at(x, y), at(x + w, y + h), colour);
}

void blank_corners(double x1, double y1, double x2, double y2) {
  fill_box(at(x1, y1), at(x2, y2), 0);
}

void triangle(Point a, Point b, Point c, int colour) { draw_polygon(a, {b, c, a}, colour); }

void filled_triangle(Point a, Point b, Point c, int colour, int fill) {
  draw_polygon(a, {b, c, a}, colour, true, fill);
}

void blank_cells(int column, int row, int cells) {
  locate_cursor(column, row);
  BOX0(cells, 0);
}

void start_run(int order_size) {
  shared.SessionMode = "";
  shared.RunResult = "合";
  clear_screen();
  shared.RunStart = timer_seconds();
  RND0(order_size);
}

bool next_question(int& q, int n, bool pause) {
  blank_cells(30, 0, 16);
  if (++q <= n) return true;
  if (pause) wait_ticks(30);
  return false;
}

bool answer_then_next(const std::string& answer_text, const std::function<void()>& field,
                      const std::function<Judgement()>& judge, int& q, int n) {
  if (answer_cycle(2, answer_text, field, judge, Praise::PIPO0) == Answer::Escaped) return false;
  return next_question(q, n);
}

void print_using_at(double column, double row, const std::string& tmpl, double value) {
  locate_cursor(column, row);
  print_using(tmpl, value, kSemi);
}

int attempt_colour() { return 2 * static_cast<int>(shared.AnswerColour) + 1; }
int attempt_outline_colour() { return 2 * static_cast<int>(shared.AnswerColour) - 1; }

int next_key_code() {
  const std::string key = wait_key();
  return key.empty() ? 0 : static_cast<unsigned char>(key[0]);
}

BlockClick::BlockClick() { new_sound_device(device_); }

void BlockClick::click() {
  mci_command(device_, "open " + shared.ProgramFolder + "\\BOX\\pi.wav alias wave0");
  mci_command(device_, "play wave0 from 0 to 10 notify wait");
}

void BlockClick::close() { mci_command(device_, "close wave0"); }

}  // namespace pk::numbers

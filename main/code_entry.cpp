// The two-character code field of the learner and set prompts, with its pointer handlers.
#include "drill_common/pkw.h"
#include "main/learning_loop.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

EntryState entry_state;

namespace {

const std::string kEnter = "\r";

void BlankCodeField() {
  const EntryState& e = entry_state;
  fill_box(at(16 * e.EntryColumn + 16, 33 * e.EntryRow), step(16 * e.FieldCount, 32), 0);
}

void HighlightSquare(int column, int row, int colour) {
  draw_box(at(48 * column, 33 * row), step(33, 33), colour);
}

void PointSetNumber() {
  EntryState& e = entry_state;
  const int x = mouse_position(0);
  const int y = mouse_position(1);
  bool mark = false;
  if (left_text(shared.ChallengeMark, 2) == "33" && x > 432 && x < 465 && y > 330 && y < 363) {
    mark = true;
  } else if (x > 336 && x < 369 && y > 363 && y < 396) {
    e.PointedNumber = 88;
    mark = true;
  } else if (x > 192 && x < 225 && y > 363 && y < 396) {
    e.PointedNumber = 0;
    mark = true;
  } else if (!(x < 433 || x > 614 || y < 70 || y > 328)) {
    mark = true;
  }
  if (mark) {
    const int column = mouse_position(0) / 48;
    const int row = mouse_position(1) / 33;
    if (column == e.MarkColumn && row == e.MarkRow) return;
    HighlightSquare(e.MarkColumn, e.MarkRow, 0);
    e.MarkColumn = column;
    e.MarkRow = row;
    HighlightSquare(column, row, 1);
    if (y < 363) e.PointedNumber = (row - 2) * 4 + column - 8;
  }
  shared.TypedText = to_text(e.PointedNumber);
  locate_cursor(e.EntryColumn, e.EntryRow);
  BOX0(3, 0);
  print_text(e.PointedNumber, kSemi);
}

}  // namespace

std::string PollKeyOrPending(const std::string& pending, DoubleByteKeys double_byte) {
  std::string key;
  while (key.empty()) {
    key = read_key();
    if (!pending.empty()) key = pending;
    if (double_byte == DoubleByteKeys::kDropped) key = single_byte_only(key);
  }
  return key;
}

void ReadCode() {
  EntryState& e = entry_state;
  set_ime_mode(2);
  if (e.EntryMode == "IN0NL") {
    on_mouse_trap(1, [] {});
    on_mouse_trap(2, [] {
      shared.TypedText = "0";
      entry_state.PendingKey = kEnter;
    });
  } else if (e.EntryMode == "IN0S") {
    on_mouse_trap(1, PointSetNumber);
    on_mouse_trap(2, [] { entry_state.PendingKey = kEnter; });
  }
  mouse_trap_switch(1, 1);
  mouse_trap_switch(2, 1);
  e.FieldCount = e.EntryLength;
  // A code taken before and then refused (a learner above 49, 66) still shows its number word:
  // it goes with the code, so that the next one prints on black.
  fill_box(at(16 * e.EntryColumn + 16, 33 * e.EntryRow),
           step(16 * (e.EntryLength + text_length(main_state.NumberWord)), 32), 0);
  for (bool restart = true;;) {
    if (restart) {
      shared.TypedText.clear();
      BlankCodeField();
      locate_cursor(e.EntryColumn + 1, e.EntryRow);
      print_text("_", kSemi);
      restart = false;
    }
    e.PendingKey.clear();
    const std::string key = PollKeyOrPending(e.PendingKey, DoubleByteKeys::kDropped);
    BlankCodeField();
    if (key == kEscText) {
      shared.TypedText = kEscText;
      break;
    }
    if (key == kEnter && main_state.GridMode) break;
    e.FieldCount = text_length(shared.TypedText);
    if (key == kEnter) {
      if (e.FieldCount > 0) {
        locate_cursor(e.EntryColumn + 1, e.EntryRow);
        print_text(shared.TypedText, main_state.NumberWord, kSemi);
        break;
      }
      restart = true;
      continue;
    }
    if (e.FieldCount >= e.EntryLength) {
      restart = true;
      continue;
    }
    shared.TypedText += key;
    locate_cursor(e.EntryColumn + 1, e.EntryRow);
    print_text(shared.TypedText, kSemi);
  }
  mouse_trap_switch(1, 0);
  mouse_trap_switch(2, 0);
}

}  // namespace pk

// Feedback after an answer: the three sounds, the pause, praise, the miss hint, the answer colour
// and giving a question up.
#include <algorithm>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/pkw_internal.h"
#include "drill_common/run_click.h"
#include "platform/events.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk {

namespace {

// Each sound opens its file afresh on a device of its own; a file that cannot be opened or played
// leaves the routine silent, with no message (the start-up sound check reports missing files).
void play(const std::string& file, const std::string& segment) {
  SoundDevice device;
  new_sound_device(device);
  mci_command(device, "open " + shared.ProgramFolder + file + " alias wave0");
  mci_command(device, "play wave0" + segment + " notify wait");
  mci_command(device, "close wave0");
}

// The message area: columns 30 to 39 of row 0, blanked.
void blank_message_area() {
  locate_cursor(30, 0);
  BOX0(10, 0);
}

}  // namespace

// The chime's folder stands in capitals in its open command, the others' in small letters: the
// same box folder, as the drill folder's names are found without regard to case.
void PIPO0() { play("\\BOX\\pinpon.wav", " from 0 to 400"); }
void PI0() { play(kClickFile, " from 0 to 10"); }
void BU0() { play("\\box\\bu.wav", ""); }

void TIMER0(double tenths) {
  const long n = round_whole(tenths);
  for (long i = 1; i <= n; ++i) {
    wait_ticks(10);
    if (!read_key().empty()) return;
  }
}

void OK0() {
  // Text is drawn without its cell background, so the blanks alone would leave a hint standing.
  blank_message_area();
  print_text(spaces(10));
  PIPO0();
}

void NG0(double given, double right) {
  shared.MissCount = shared.MissCount + 1;
  blank_message_area();
  set_colour(shared.MissCount == 1 ? 6 : 2);
  if (shared.RetryPrompt == 1) {
    print_text("もう" + std::string("いちど"));
  } else if (shared.RetryPrompt == 0) {
    print_text(given > right ? "大きい" : "小さい");
  }
  BU0();
}

void CLE0() {
  static const float kColours[] = {5, 6, 3, 2};
  const float m = shared.MissCount;
  if (m == 0 || m == 1 || m == 2 || m == 3) shared.AnswerColour = kColours[static_cast<int>(m)];
}

void X0LMT(const std::string& answer) {
  blank_message_area();
  if (shared.RetryPrompt != 0 || answer.empty()) {
    print_text(" まちがい ");
  } else {
    // "答は" and the answer start at 24 when they would run off the window from 30, and further
    // left still when they would from 24 (a large number's sixteen digits), on cells blanked first.
    const std::string shown = "答は" + answer;
    if (text_length(answer) > 6) {
      const int column = std::max(0, std::min(24, kWindowColumns - text_length(shown)));
      locate_cursor(column, 0);
      BOX0(30 - column, 0);
    }
    print_text(shown);
  }
  shared.RunResult = kFailed;
  wait_ticks(40);
}

}  // namespace pk

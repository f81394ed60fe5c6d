// A click at each step of an animation or each right answer: "pi.wav" opened once as the
// click's alias on a sound device of its own when the click is made, its span played for each
// click, and "close <alias>" sent once however the click ends (an exception, such as the window's
// close box, included). Opening it once keeps the click short; the shared sounds open "wave0" for
// every sound. A failed command is not looked at: without the file the run goes on silent.
#pragma once
#include <string>

#include "platform/sound.h"

namespace pk {

// The short beep under the program folder, the click and PI0.
inline const std::string kClickFile = "\\box\\pi.wav";

// What a click plays.
struct ClickSound {
  std::string alias = "wave1";
  int from = 0, to = 10;                   // the milliseconds of the file each click plays
  bool retry_under_record_folder = false;  // a failed open is sent again under RecordFolder
};

class RunClick {
 public:
  // "open " + ProgramFolder + "\box\pi.wav alias " + alias
  explicit RunClick(const ClickSound& sound = {});
  ~RunClick();
  RunClick(const RunClick&) = delete;
  RunClick& operator=(const RunClick&) = delete;

  void click();  // "play <alias> from <from> to <to> notify wait"
  // "close <alias>" now; later calls, and the end of the click, send nothing more.
  void close();

 private:
  SoundDevice device_;
  ClickSound sound_;
  bool open_ = true;
};

}  // namespace pk

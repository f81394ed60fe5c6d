// The click of a run that clicks at every right answer: "pi.wav" opened once as "wave1" on a sound
// device of the run's own when the run starts, its first 10 milliseconds played for each click, and
// "close wave1" sent once however the run ends (an exception, such as the window's close box,
// included). Opening it once keeps the click short; the shared sounds open "wave0" for every sound.
// A failed command is not looked at: without the file the run goes on silent.
#pragma once
#include "platform/sound.h"

namespace pk {

class RunClick {
 public:
  RunClick();  // "open " + ProgramFolder + "\box\pi.wav alias wave1"
  ~RunClick();
  RunClick(const RunClick&) = delete;
  RunClick& operator=(const RunClick&) = delete;

  void click();  // "play wave1 from 0 to 10 notify wait"
  // "close wave1" now; later calls, and the end of the run, send nothing more.
  void close();

 private:
  SoundDevice device_;
  bool open_ = true;
};

}  // namespace pk

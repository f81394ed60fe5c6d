// The learning loop and its screens: code entry, learner prompt, start screen, run results.
#pragma once
#include <string>

namespace pk {

struct EntryState {
  std::string EntryMode;  // "IN0NL" learner prompt, "IN0S" set prompt
  int EntryColumn = 0;
  int EntryRow = 0;
  int EntryLength = 0;
  int FieldCount = 0;
  std::string PendingKey;
  int PointedNumber = 0;
  int MarkColumn = 0;
  int MarkRow = 0;
  float LimitExtraSeconds = 0;
};
extern EntryState entry_state;

// The next key of a screen whose pointer handlers hand keys over through `pending`: polls until a
// key comes, a pending key taking the place of the key read; a double-byte key is dropped (counts
// as none) where the screen takes single bytes only.
enum class DoubleByteKeys { kKept, kDropped };
std::string PollKeyOrPending(const std::string& pending, DoubleByteKeys double_byte);

void ReadCode();
void ShowLearnerPrompt();
void ShowStartScreen();
void ShowGridStartScreen();
void HandleRunResult();

}  // namespace pk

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

void ReadCode();
void ShowLearnerPrompt();
void ShowStartScreen();
void ShowGridStartScreen();
void HandleRunResult();

}  // namespace pk

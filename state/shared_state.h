// The shared state block: one record through which the main program, the shared drill routines,
// the record routines and every unit talk. Fields keep the system's names; all start empty or zero.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace pk {

struct SharedState {
  // Run control
  int16_t Selection = 0;      // 1-32 a problem set, 33 the timed challenge
  int16_t UserNumber = 0;     // 1-49 a learner, 77 everyone (never recorded), 0 none
  int16_t BestScore = 0;      // best timed-challenge score in the unit
  float RunStart = 0;         // timer_seconds at the start of the run
  int16_t RunTimeLimit = 0;   // seconds
  std::string RunResult;      // kPassed, kFailed, empty neither
  std::string EndStatus;      // empty, kEscText, kEndTimeUp, kEndChallengeOver, "esc"
  std::string SessionMode;    // "", kSessionChallenge, kSessionCar ... kSessionOver (below)
  std::string ChallengeMark;  // "33", "33_1m" or empty
  int16_t GridCorrectCount = 0;

  // Unit description, set by the prepare operation
  std::string UnitTitle;
  std::array<std::string, 9> MenuLines{};  // index 1 to 8
  std::string HelpKey;

  // Answer entry and drawing
  std::string TypedText;
  float MissCount = 0;
  float RetryPrompt = 0;
  float AnswerColour = 0;
  int16_t GlyphX = 0;
  int16_t GlyphY = 0;
  std::array<int16_t, 11> Shuffle1{};  // index 0 to 10
  std::array<int16_t, 11> Shuffle2{};
  std::array<int16_t, 11> Shuffle3{};

  // Folders and records
  std::string ProgramFolder;
  std::string RecordFolder;
  std::string TimesTableDiagnosis;                // 96 digits
  std::array<std::string, 121> CatalogueGrade{};  // index 1 to 120

  // Unit families
  std::string LetterCase;  // "大" or "小"
  std::string TypingHand;  // "左" or "右"
};

// The values the fields take, named (the fields stay text, as the system keeps them).
// RunResult
inline const std::string kPassed = "合";  // every question of the set right
inline const std::string kFailed = "不";  // a question given up, or the time limit
// EndStatus
inline const std::string kEscText = "\x1b";    // broken off with Esc (also TypedText after Esc)
inline const std::string kEndTimeUp = "END9";  // the run's time limit (T0LMT)
inline const std::string kEndChallengeOver = "RF0S";  // the challenge's minute is over
// SessionMode ("" none)
inline const std::string kSessionChallenge = "AT33";   // the challenge: SEC0 counts down
inline const std::string kSessionCar = "CAR";          // a time bar of 120 seconds
inline const std::string kSessionCarMinute = "CAR1m";  // a time bar of 60 seconds
inline const std::string kSessionGrid = "M_4d";        // the grid units' time bar of 240 seconds
inline const std::string kSessionOver = "終";          // a timed mode's time is over

// The one instance every module reads and writes.
extern SharedState shared;

// UserNumber of everyone together, the class at one screen: nothing of theirs is recorded.
inline constexpr int16_t kEveryone = 77;
// Whether the current UserNumber has a record: learners 1 to 49 only (any other number would
// address a slot of another learner or of the next grade block).
inline bool is_recorded_learner() { return shared.UserNumber >= 1 && shared.UserNumber <= 49; }

// Back to the start values (program start; tests).
void reset_shared_state();

}  // namespace pk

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
  std::string RunResult;      // "合" passed, "不" failed, empty neither
  std::string EndStatus;      // empty, "\x1b", "END9", "RF0S", "esc"
  std::string SessionMode;    // "", "AT33", "CAR", "CAR1m", "M_4d", "終"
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

// The one instance every module reads and writes.
extern SharedState shared;

// Back to the start values (program start; tests).
void reset_shared_state();

}  // namespace pk

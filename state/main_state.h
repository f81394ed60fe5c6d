// The main program's own state, shared by its screens (start-up, settings, contents, loop).
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace pk {

struct MainState {
  // Unit in use
  int CurrentSlot = 0;
  std::string CurrentSlotText;
  std::string CurrentTitle;
  std::string SlotCode;
  std::string CurrentCode;

  // Settings tables, by key number
  std::array<std::string, 33> BaseSettings{};
  std::array<std::string, 17> OperationSettings{};
  std::array<std::string, 33> BaseSettingsAsRead{};
  std::array<std::string, 17> OperationSettingsAsRead{};

  // Values applied from the settings
  std::string PersonalName;
  std::string LearningGrade;
  std::string ContentsMode;
  std::string NameMode;
  std::string RecordGrouping;
  std::string Setting10;
  std::string ClassDisplay;
  std::string SlotFields;
  std::string ClassGrade;
  std::string ClassNumber;

  // Settings search
  // The settings file this computer read (or made at its first start), and the one it writes:
  // its own, whichever folder its sounds come from.
  std::string SettingsPath = "c:\\pk\\menu.ini";
  int SearchCount = 0;
  bool SettingsUnwritable = false;  // a write from the menus failed this run (said once)

  // Grid times of the current grid unit, entries 0 to 33 (1 to 32 used)
  std::array<float, 34> GridTimes{};

  // Learning loop
  bool GridMode = false;      // the unit in use is a grid-calculation unit ("M_" or "m_")
  bool PersonalMode = false;  // code 66: personal learning, no learner prompt between runs
  int BaseSeconds = 120;
  bool KanjiWording = false;  // learning grade above 2
  std::string SecondsWord;    // " 秒 " or " びょう "
  std::string NumberWord;     // " 番 " or " ばん ", printed after a set or learner number
  int16_t RunSelection = 0;   // copy of Selection taken before the run
  float ElapsedSeconds = 0;   // seconds of the last run (60 when it crossed midnight)

  // Start screen
  std::string DisplayName;
  std::array<std::string, 101> LearnerNames{};  // by learner number 0 to 100
  int PassedSetCount = 0;
  std::string FieldUnitWord;  // printed after the number fields of the record screens
};

extern MainState main_state;
void reset_main_state();

}  // namespace pk

// The two dispatch tables: a unit's module code to its prepare and run operations.
#pragma once
#include <string>

namespace pk {

using UnitOperation = void (*)();

struct UnitEntry {
  const char* code;
  UnitOperation prepare;  // code + "T"
  UnitOperation run;      // code + "M"
};

// Calls the prepare / run operation of main_state.CurrentCode; a code without an entry calls
// nothing and control goes on as after a call (a run then leaves RunResult empty, so nothing is
// recorded; the contents step refuses such a code before it gets here).
void PrepareUnit();
void RunUnit();

// The entry of a code (exact bytes), or nullptr.
const UnitEntry* FindUnit(const std::string& code);

// Tests add their own unit here, or withhold a built one (as if it were not built yet); the
// program's table is fixed.
void AddTestUnit(const UnitEntry& entry);
void WithholdUnitForTest(const std::string& code);
void ClearTestUnits();

}  // namespace pk

#include "main/dispatch.h"

#include <array>
#include <vector>

#include "state/main_state.h"
#include "state/shared_state.h"
#include "units/units.h"

namespace pk {

namespace {

// One line per unit, in catalogue order.
constexpr UnitEntry kUnits[] = {
#define PK_UNIT(code) {#code, code##T, code##M},
    PK_UNITS(PK_UNIT)
#undef PK_UNIT
        {nullptr, nullptr, nullptr},
};

std::vector<UnitEntry>& test_units() {
  static std::vector<UnitEntry> v;
  return v;
}

std::vector<std::string>& withheld_units() {
  static std::vector<std::string> v;
  return v;
}

}  // namespace

const UnitEntry* FindUnit(const std::string& code) {
  for (const std::string& w : withheld_units()) {
    if (code == w) return nullptr;
  }
  for (const UnitEntry& e : kUnits) {
    if (e.code != nullptr && code == e.code) return &e;
  }
  for (const UnitEntry& e : test_units()) {
    if (code == e.code) return &e;
  }
  return nullptr;
}

void PrepareUnit() {
  if (const UnitEntry* e = FindUnit(main_state.CurrentCode)) e->prepare();
}

void RunUnit() {
  if (const UnitEntry* e = FindUnit(main_state.CurrentCode)) {
    e->run();
  } else {
    shared.RunResult.clear();  // nothing ran: neither a pass nor a failure to record
  }
}

void AddTestUnit(const UnitEntry& entry) { test_units().push_back(entry); }
void WithholdUnitForTest(const std::string& code) { withheld_units().push_back(code); }
void ClearTestUnits() {
  test_units().clear();
  withheld_units().clear();
}

}  // namespace pk

// The unit catalogue's columns: 120 slots in six blocks of 20, one block per grade page. The main
// program fills them once at start-up (main/catalogue.h); the contents menu, the learning loop
// and the teacher's screens read them.
#pragma once
#include <array>
#include <string>

#include "state/shared_state.h"

namespace pk {

// Columns indexed by slot 0 to 120 (slot 0 stays empty); the grade column is
// shared.CatalogueGrade.
struct Catalogue {
  std::array<std::string, 121> Subject{};
  std::array<std::string, 121> Number{};
  std::array<std::string, 121> Title{};
  std::array<std::string, 121> Field5{};
  std::array<std::string, 121> Code{};
  std::array<std::string, 121> Field7{};
};
extern Catalogue catalogue;

// "-" or the full-width "－" marks an empty slot.
bool IsEmptySlotCode(const std::string& code);

}  // namespace pk

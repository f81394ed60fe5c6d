// The unit catalogue, loaded once at start-up and constant afterwards.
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

void LoadCatalogue();
// "-" or the full-width "－" marks an empty slot.
bool IsEmptySlotCode(const std::string& code);

}  // namespace pk

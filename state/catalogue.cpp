#include "state/catalogue.h"

namespace pk {

Catalogue catalogue;

bool IsEmptySlotCode(const std::string& code) { return code == "-" || code == "－"; }

}  // namespace pk

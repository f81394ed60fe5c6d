// The unit catalogue, loaded once at start-up and constant afterwards; its columns live in
// state/catalogue.h, where the records' screens read them too.
#pragma once

#include "state/catalogue.h"

namespace pk {

void LoadCatalogue();

}  // namespace pk

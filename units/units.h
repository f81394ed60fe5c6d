// Every drill unit's two operations. PK_UNITS lists the units that are built, in catalogue order;
// the dispatch tables are made from it.
#pragma once

namespace pk {

#define PK_UNITS(X)

// Declarations of the units' operations follow the list.
#define PK_DECLARE_UNIT(code) void code##T(); void code##M();
PK_UNITS(PK_DECLARE_UNIT)
#undef PK_DECLARE_UNIT

}  // namespace pk

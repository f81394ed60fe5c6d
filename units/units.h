// Every drill unit's two operations. PK_UNITS lists the units that are built, one X(code) line
// each, grouped by subject in catalogue order; the dispatch tables are made from it.
#pragma once

namespace pk {

// clang-format off
#define PK_UNITS(X) \
  /* numbers: counting, ordinal position, splitting, numbers to 100 */ \
  X(SU7) \
  X(SU10) \
  X(BAN1) \
  X(SU100) \
  X(IKUTU1) \
  /* numbers: numbers to 1000 and 10000, large numbers, rounding */ \
  X(SU1000) \
  X(SU10000) \
  X(SU3) \
  X(SU4) \
  X(GAISU4) \
  /* kanji and social studies: the prefectures of Japan, history */ \
  X(KEN5) \
  X(REKISI6) \
  /* end of the list */
// clang-format on

#define PK_DECLARE_UNIT(code) \
  void code##T();             \
  void code##M();
PK_UNITS(PK_DECLARE_UNIT)
#undef PK_DECLARE_UNIT

}  // namespace pk

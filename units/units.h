// Every drill unit's two operations. Each subject lists its units in its own block, one X(code)
// line each in catalogue order; PK_UNITS joins the blocks, and the dispatch tables are made from
// it.
#pragma once

namespace pk {

// clang-format off
#define PK_UNITS_NUMBERS(X) \
  /* counting, ordinal position, splitting, numbers to 100 */ \
  X(SU7) \
  X(SU10) \
  X(BAN1) \
  X(SU100) \
  X(IKUTU1) \
  /* numbers to 1000 and 10000, large numbers, rounding */ \
  X(SU1000) \
  X(SU10000) \
  X(SU3) \
  X(SU4) \
  X(GAISU4)

#define PK_UNITS_ADDSUB(X) \
  /* grade 1: sums and differences to 20, with the race and the challenge */ \
  X(KA11) \
  X(KA12) \
  X(GEN11) \
  X(GEN12) \
  X(KAGEN1) \
  /* the grid drills (マス計算): counting on, making 5 and 10, sums, differences, times, division */ \
  X(M_TOBI2) \
  X(M_TOBI5) \
  X(M_NARU5) \
  X(M_NARU10) \
  X(M_KA1) \
  X(M_GEN1) \
  X(M_KA2) \
  X(M_GEN2) \
  X(M_JYOU1) \
  X(M_JYO1) \
  /* column addition and subtraction */ \
  X(KA21) \
  X(GEN21) \
  X(KA22) \
  X(GEN22) \
  X(KAGEN3)

#define PK_UNITS_MULTIPLY(X) \
  /* the times tables and their review */ \
  X(QQ21) \
  X(QQ22) \
  X(QQ23) \
  X(JYOU31) \
  /* written multiplication: by one digit, by two digits, three digits by three */ \
  X(JYOU32) \
  X(JYOU33) \
  X(JYOU34) \
  X(JYOU4)

#define PK_UNITS_DIVISION(X) \
  /* grade 3: division with and without remainders */ \
  X(JYO31) \
  /* written division by one digit */ \
  X(JYO32) \
  /* grade 4: the rules of division, dividing tens and hundreds */ \
  X(JYO41) \
  X(JYO42) \
  /* written division by one and two digits */ \
  X(JYO43) \
  X(JYO44) \
  X(JYO4)

#define PK_UNITS_DECIMALS(X) \
  /* tenths, hundredths and thousandths */ \
  X(SYOSU41) \
  X(SYOSU42) \
  /* written addition, subtraction, multiplication and division */ \
  X(SYOSU51) \
  X(SYOSU52) \
  /* grade 5: the point moved by ten, a hundred and a thousand times */ \
  X(SYOSU53)

#define PK_UNITS_FRACTIONS(X) \
  /* fractions as parts, equivalence and common denominators, adding and subtracting */ \
  X(BUNSU41) \
  X(BUNSU42) \
  X(BUNSU51) \
  X(BUNSU6) \
  /* multiplying and dividing fractions on the fraction grid, calculations in working lines */ \
  X(BUNJYOU6) \
  X(BUNJYO6) \
  X(BUNJJ61) \
  X(BUNJJ62)

#define PK_UNITS_MEASURE(X) \
  /* clocks, lengths, capacity, weight, the metric system, quantities per unit */ \
  X(TOKEI1) \
  X(NAGASA21) \
  X(NAGASA22) \
  X(TOKEI2) \
  X(TOKEI3) \
  X(KASA3) \
  X(TANI3) \
  X(TANI6) \
  X(METER6)

#define PK_UNITS_GEOMETRY(X) \
  /* area, angles, volume, circles and polygons, solids */ \
  X(KAKU4) \
  X(MENSEKI4) \
  X(MENSEKI5) \
  X(TAISEKI5) \
  X(EN5) \
  X(RITTAI6)

#define PK_UNITS_RATIO(X) \
  /* tables and graphs, expressions, letters, multiples, ratio, proportion, arrangements */ \
  X(GRAPH3) \
  X(SIKI41) \
  X(SIKI42) \
  X(MOJI5) \
  X(BY6) \
  X(WARIAI6) \
  X(HI6) \
  X(HIREI6) \
  X(JUNRETU6)

#define PK_UNITS_TYPING(X) \
  /* the alphabet keys, romaji input, one-handed kana */ \
  X(ABC51) \
  X(ABC52) \
  X(SHIP31) \
  X(SHIP32) \
  X(SHIP41) \
  X(SHIP42) \
  X(ROME61) \
  X(ROME62) \
  X(ROME63)

#define PK_UNITS_KANJI(X) \
  /* readings, writings, stroke counts and radicals of each grade */ \
  X(KANJI1) \
  X(KANJI2) \
  X(KANJI3) \
  X(KANJI4) \
  X(KANJI5) \
  X(KANJI6)

#define PK_UNITS_SOCIAL(X) \
  /* the prefectures of Japan, history */ \
  X(KEN5) \
  X(REKISI6)

#define PK_UNITS(X) \
  PK_UNITS_NUMBERS(X) PK_UNITS_ADDSUB(X) PK_UNITS_MULTIPLY(X) PK_UNITS_DIVISION(X) \
  PK_UNITS_DECIMALS(X) PK_UNITS_FRACTIONS(X) PK_UNITS_MEASURE(X) PK_UNITS_GEOMETRY(X) \
  PK_UNITS_RATIO(X) PK_UNITS_TYPING(X) PK_UNITS_KANJI(X) PK_UNITS_SOCIAL(X)
// clang-format on

#define PK_DECLARE_UNIT(code) \
  void code##T();             \
  void code##M();
PK_UNITS(PK_DECLARE_UNIT)
#undef PK_DECLARE_UNIT

}  // namespace pk

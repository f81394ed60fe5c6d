// Kanji numerals of whole numbers up to sixteen digits (to 兆), as SU1000, SU10000, SU3 and SU4
// print them.
#pragma once
#include <string>

namespace pk::numbers {

// The kanji numeral of a number written as a text of decimal digits ("20300405" gives
// 二千三十万四百五). Positions count from the right: a 1 reads "一" only at the ones of a
// group (一, 一万, 一億, 一兆), "千", "百" and "十" stand alone; a group of four zeros gets no
// group word. An empty text or all zeros give an empty numeral.
std::string kanji_numeral(const std::string& digits);

}  // namespace pk::numbers

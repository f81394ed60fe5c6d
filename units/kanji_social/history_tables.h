// The tables of the history quiz REKISI6, as the unit reads them: for the test that checks them.
#pragma once
#include <string>
#include <vector>

namespace pk {

// A topic and three items; flag "1" when item 1 does not belong to the topic, "0" when all do.
struct MistakeQuizRow {
  std::string topic, item1, item2, item3, flag;
};
// An event and its year (three or four digits).
struct ChronologyPair {
  std::string event, year;
};

std::vector<MistakeQuizRow> mistake_quiz_rows();  // the 81 rows in table order
std::vector<ChronologyPair> chronology_rows();    // the 65 rows in table order

}  // namespace pk

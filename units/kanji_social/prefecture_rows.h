// The map rows of the prefecture quiz KEN5, as the unit reads them: for the tests that hold every
// label cell and mark against the map pictures.
#pragma once
#include <string>
#include <vector>

namespace pk {

struct PrefectureRow {
  std::string name;      // at most 8 bytes, shown as it stands
  std::string label;     // the full-width digit of the row's place in its block
  int label_column = 0;  // the label's text cell (two columns wide), number-on-map exercise
  int label_row = 0;
  std::string capital;  // the capital, or a region's main city; at most 10 bytes
  int mark_x = 0;       // window pixel of the mark's top-left corner ("★" or "◎", 32 x 33)
  int mark_y = 0;
};

// The areas in block order: 1 regions, 2 Tohoku with Hokkaido, 3 Kanto, 4 Chubu, 5 Kinki,
// 6 Chugoku, 7 Shikoku, 8 Kyushu with Okinawa.
constexpr int kPrefectureAreas = 8;
// The rows of an area in its area form (the star covers the land) or its capital form (the
// double circle's centre on the capital).
enum class PrefectureForm { Area, Capital };
std::vector<PrefectureRow> prefecture_block(int area, PrefectureForm form);

}  // namespace pk

// The nine one-set-square figures of KAKU4's set 29 (defined in kaku4.cpp), declared here for the
// test that checks their arcs against their angles.
#pragma once
#include <array>

namespace pk::geometry {

// A set square of corners P1, P2 = P1 + step 1 and P3 = P2 + step 2; arc i (at corner i) runs from
// arcs[i][0] to arcs[i][1] as fractions of a turn and marks angles[i], the answer of step i.
struct SetSquareFigure {
  int x = 0, y = 0;  // P1
  int step1_x = 0, step1_y = 0;
  int step2_x = 0, step2_y = 0;
  double arcs[3][2] = {};
  int angles[3] = {};
};

extern const std::array<SetSquareFigure, 9> kSetSquareFigures;

}  // namespace pk::geometry

// The set squares of KAKU4 (defined in Kaku4.cpp): the nine one-set-square figures of set 29, and
// the five drawings of two set squares with the 22 angles that sets 30 to 32 ask. Declared here
// for the tests that check the figures' arcs and find the angle a question shows.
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

// A drawing of two set squares, each an outline of three corners.
struct SetSquareCorners {
  int x[3], y[3];
};
extern const SetSquareCorners kSetSquareBases[5][2];

// An angle asked in sets 30 to 32: its drawing (0 to 4), the vertex, the arc that marks it
// (radius, colour, start and end as fractions of a turn) and the right value.
struct SetSquarePair {
  int base;
  int x, y;
  int radius, colour;
  double start, end;
  int right;
};
extern const std::array<SetSquarePair, 22> kSetSquarePairs;

}  // namespace pk::geometry

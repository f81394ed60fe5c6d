// Boxes, triangles and arrows given the way unit pictures give them, and the colours a typed
// answer is drawn back in. Positions are pixels of the window; a box (x, y) w x h runs from
// (x, y) to (x + w, y + h), both corners inside.
#pragma once
#include "platform/painter.h"

namespace pk {

// Box (x, y) w x h: outlined (solid or dotted), filled, or filled in `fill` and edged in
// `outline`.
void outline_box(double x, double y, double w, double h, int colour, int style = kStyleSolid);
void filled_box(double x, double y, double w, double h, int colour);
void edged_box(double x, double y, double w, double h, int outline, int fill);
// Blanks the box between two corners (both inside): filled in colour 0.
void blank_corners(double x1, double y1, double x2, double y2);
// A triangle through three points: its three sides in `colour`, or filled with `fill` and edged
// in `colour`.
void triangle(Point a, Point b, Point c, int colour);
void filled_triangle(Point a, Point b, Point c, int colour, int fill);

// Two strokes back from `tip`, `length` pixels long and 30 degrees off the line to `from`.
void arrow_head(Point tip, Point from, int colour, double length = 7);
// An arrow from (x_from, y_from) to (x_to, y_to) with its head at the second end, solid.
void digit_arrow(double x_from, double y_from, double x_to, double y_to, int colour);

// The graphics colour of what the answer just typed draws: 2 x AnswerColour + 1 (markers, lines;
// the hue of text colour AnswerColour), and 2 x AnswerColour - 1 (the outlines some units use for
// tapes and bars).
int attempt_colour();
int attempt_outline_colour();

}  // namespace pk

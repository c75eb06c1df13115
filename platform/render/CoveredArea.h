#pragma once

namespace render {

// The area, in pixels, of the triangle (a, b, c) inside the box [x0, x1) x [y0, y1); 0 for an
// empty box, a degenerate triangle or coordinates that are not numbers.
double CoveredArea(float ax, float ay, float bx, float by, float cx, float cy, const int box[4]);

}  // namespace render

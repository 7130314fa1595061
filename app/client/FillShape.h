#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace orc::app {

// The part of a filled image that shows, as a polygon in the image's unit square (x right,
// y up). Linear fills give a rectangle; radial fills a fan whose first point is the centre it
// turns about, so drawing triangles (p0, pi, pi+1) covers it. Origins follow the image's
// convention: linear 0 = left/bottom, 1 = right/top; radial 360: bottom, right, top, left;
// radial 180: bottom, left, top, right edge; radial 90: bottom-left, top-left, top-right,
// bottom-right corner.
std::vector<Vec2> FillPolygon(FillMethod method, float amount, int origin, bool clockwise);

// The area of such a polygon (for tests: it equals the fill amount times the area swept).
float FanArea(const std::vector<Vec2>& polygon);

}  // namespace orc::app

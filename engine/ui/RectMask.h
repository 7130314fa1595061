#pragma once

#include "engine/core/Component.h"

namespace orc {

// Clips the element and everything below it to the element's rectangle, for drawing and for
// taps alike: the rows of a scrolling list that are scrolled out of view can be neither seen
// nor pressed.
class RectMask : public Component {};

}  // namespace orc

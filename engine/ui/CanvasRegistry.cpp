/*
 * Holds canvases as raw pointers without owning them; adding one twice or removing an absent one
 * changes nothing.
 */
#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

namespace orc {

void CanvasRegistry::Add(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void CanvasRegistry::Remove(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

}  // namespace orc

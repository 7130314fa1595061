#pragma once

#include <vector>

#include "engine/core/WorldSystem.h"

namespace orc {

class Canvas;
class World;

// Every canvas that is active and enabled, so that drawing and pointer tests find the interface
// without searching the whole scene each frame (a battle holds thousands of objects and a few dozen
// canvases). A canvas files itself here when it becomes active and enabled and takes itself out when
// it stops being either (deactivation, disabling, destruction), so the list never holds a canvas the
// scene would not show. The list is in no particular order: see RootCanvasesInDrawOrder for that.
class CanvasRegistry : public WorldSystem {
public:
    explicit CanvasRegistry(World& /*world*/) {}

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    const std::vector<Canvas*>& Canvases() const { return canvases_; }

private:
    std::vector<Canvas*> canvases_;
};

}  // namespace orc

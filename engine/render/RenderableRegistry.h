#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/core/fwd.h"

namespace orc {

class Renderable;

// Every renderable that is active and enabled, so the render snapshot finds what to draw without
// walking the whole scene each frame (a battle holds thousands of objects that draw nothing). A
// renderable files itself here when it becomes active and enabled and leaves when it stops being
// either. The list is in no particular order. Version() changes whenever the list does and also
// when a renderable wakes or is destroyed while disabled, which the list does not show but which
// decides the grey stand-in boxes and which of an object's renderables is its first.
class RenderableRegistry : public WorldSystem {
public:
    explicit RenderableRegistry(World& /*world*/) {}

    void Add(Renderable& renderable) {
        if (std::find(renderables_.begin(), renderables_.end(), &renderable) == renderables_.end())
            renderables_.push_back(&renderable);
        ++version_;
    }
    void Remove(Renderable& renderable) {
        std::erase(renderables_, &renderable);
        ++version_;
    }
    // A renderable woke or was destroyed.
    void Touch() {
        ++version_;
        ++componentsVersion_;
    }
    const std::vector<Renderable*>& Renderables() const { return renderables_; }
    std::uint64_t Version() const { return version_; }
    std::uint64_t ComponentsVersion() const { return componentsVersion_; }

private:
    std::vector<Renderable*> renderables_;
    std::uint64_t version_ = 0;
    std::uint64_t componentsVersion_ = 0;
};

}  // namespace orc

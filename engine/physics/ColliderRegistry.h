#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/core/fwd.h"

namespace orc {

class Collider;

// Every collider that is active and enabled, for views that show colliders (the grey stand-in
// boxes of objects without a look) without walking the whole scene each frame. A collider files
// itself here when it becomes active and enabled and leaves when it stops being either; the list
// is in no particular order, and Version() changes whenever it does.
class ColliderRegistry : public WorldSystem {
public:
    explicit ColliderRegistry(World& /*world*/) {}

    void Add(Collider& collider) {
        if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end())
            colliders_.push_back(&collider);
        ++version_;
    }
    void Remove(Collider& collider) {
        std::erase(colliders_, &collider);
        ++version_;
    }
    const std::vector<Collider*>& Colliders() const { return colliders_; }
    std::uint64_t Version() const { return version_; }

private:
    std::vector<Collider*> colliders_;
    std::uint64_t version_ = 0;
};

}  // namespace orc

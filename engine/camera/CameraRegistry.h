#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/core/fwd.h"

namespace orc {

class Camera;

// The enabled cameras of a World, in enabling order, so finding the main camera does not walk
// the whole scene every frame.
class CameraRegistry : public WorldSystem {
public:
    explicit CameraRegistry(World& /*world*/) {}

    void Add(Camera& camera) {
        if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
            cameras_.push_back(&camera);
    }
    void Remove(Camera& camera) { std::erase(cameras_, &camera); }
    const std::vector<Camera*>& Cameras() const { return cameras_; }

private:
    std::vector<Camera*> cameras_;
};

}  // namespace orc

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/path/EndOfPathInstruction.h"
#include "engine/path/PathCreator.h"

namespace orc {

// Moves its object along a path: every frame the travelled distance grows by speed × the
// frame's game time and the object is placed at the path's point for that distance under
// the end-of-path rule. Without a path (or once the path's object is gone) it does nothing.
class PathFollower : public Component {
public:
    PathFollower() = default;
    explicit PathFollower(PathCreator* path) : path_(path) {}

    void SetPath(PathCreator* path) { path_ = path; }
    PathCreator* Path() const { return path_.Get(); }

    // Units per second along the path; may be negative to travel backwards.
    float Speed() const { return speed_; }
    void SetSpeed(float unitsPerSecond) { speed_ = unitsPerSecond; }
    EndOfPathInstruction EndOfPath() const { return endOfPath_; }
    void SetEndOfPath(EndOfPathInstruction rule) { endOfPath_ = rule; }
    // Also turn the object to face its direction of travel (off by default).
    bool OrientsAlongPath() const { return orient_; }
    void SetOrientsAlongPath(bool orient) { orient_ = orient; }

    float DistanceTravelled() const { return distanceTravelled_; }
    void SetDistanceTravelled(float distance) { distanceTravelled_ = distance; }
    // Back to the start of the path; the object gets there with the next frame's move.
    void ResetPath() { distanceTravelled_ = 0; }

protected:
    void Update() override;

private:
    Ref<PathCreator> path_;
    float speed_ = 5;
    EndOfPathInstruction endOfPath_ = EndOfPathInstruction::Loop;
    bool orient_ = false;
    float distanceTravelled_ = 0;
};

}  // namespace orc

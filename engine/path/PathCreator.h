#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/path/BezierPath.h"

namespace orc {

// Carries an authored curve in its object's local space. Moving, turning or scaling the object
// (or its parents) carries the curve along: every query answers in world space, with
// distances measured along the curve as it lies in the world.
class PathCreator : public Component {
public:
    PathCreator() = default;
    explicit PathCreator(BezierPath localPath) : local_(std::move(localPath)) {}

    void SetPath(BezierPath localPath);
    const BezierPath& LocalPath() const { return local_; }
    // The curve as it lies in the world now; rebuilt when the object's pose changed.
    const BezierPath& WorldPath() const;

    float Length() const { return WorldPath().Length(); }
    Vec3 PointAtDistance(float distance, EndOfPathInstruction rule = EndOfPathInstruction::Loop) const {
        return WorldPath().PointAtDistance(distance, rule);
    }
    Vec3 DirectionAtDistance(float distance, EndOfPathInstruction rule = EndOfPathInstruction::Loop) const {
        return WorldPath().DirectionAtDistance(distance, rule);
    }

private:
    BezierPath local_;
    mutable BezierPath world_;
    mutable Mat4 worldMatrix_;
    mutable bool worldValid_ = false;
};

}  // namespace orc

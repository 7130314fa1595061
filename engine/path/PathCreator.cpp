/*
 * Keeps a world-space copy of the local curve and rebuilds it only when a query finds that the
 * matrix or the curve has changed.
 */
#include "engine/path/PathCreator.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace orc {
namespace {
// Exact, without tolerance, so even a tiny pose change triggers a rebuild.
bool SameMatrix(const Mat4& a, const Mat4& b) {
    return std::equal(&a.m[0][0], &a.m[0][0] + 16, &b.m[0][0]);
}
}  // namespace

void PathCreator::SetPath(BezierPath localPath) {
    local_ = std::move(localPath);
    worldValid_ = false;
}

const BezierPath& PathCreator::WorldPath() const {
    const Mat4 matrix = transform().LocalToWorld();
    if (!worldValid_ || !SameMatrix(matrix, worldMatrix_)) {
        world_ = local_.Transformed(matrix);
        worldMatrix_ = matrix;
        worldValid_ = true;
    }
    return world_;
}

}  // namespace orc

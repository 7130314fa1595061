#pragma once

#include <atomic>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshInput.h"

namespace orc {

struct NavMeshBuildStats {
    int polygonCount = 0;
    int vertexCount = 0;
    int gridWidth = 0;      // voxel columns along x
    int gridDepth = 0;      // along z
    int skippedInputs = 0;  // ground pieces and obstacles left out because they were malformed
    double milliseconds = 0.0;
};

struct NavMeshBuildResult {
    std::unique_ptr<NavMesh> mesh;        // empty when the build failed
    std::string error;                    // why it failed, naming the setting or input at fault
    std::vector<unsigned char> tileData;  // the packed tile the mesh was set up from (for caching)
    NavMeshBuildStats stats;

    explicit operator bool() const { return mesh != nullptr; }
};

// How far a build has got, 0 to 1, step by step; read from another thread while the build runs there.
class NavMeshBuildProgress {
public:
    void Reach(float fraction) { fraction_.store(fraction, std::memory_order_relaxed); }
    float Fraction() const { return fraction_.load(std::memory_order_relaxed); }

private:
    std::atomic<float> fraction_{0.0f};
};

// Builds the level's navigation mesh once, at level start, as a single tile: walkable ground is
// voxelised, obstacle footprints are cut out and widened by the agent radius, and the rest is turned
// into convex polygons. Malformed pieces of input (non-finite numbers, empty rectangles, indices out of
// range, negative sizes) are skipped with a warning and the rest is built; invalid settings, no ground,
// or nothing walkable left fail with an error that is also logged.
class NavMeshBuilder {
public:
    // `progress`, when given, is moved on after each step and reaches 1 when the build ends, built or not.
    static NavMeshBuildResult Build(const NavMeshInput& input, const NavMeshBuildSettings& settings = {},
                                    NavMeshBuildProgress* progress = nullptr);
    // Sets a mesh up from a packed tile as Build made it (Build itself goes this way). Empty when
    // Detour refuses the data.
    static std::unique_ptr<NavMesh> FromTileData(std::span<const unsigned char> tile,
                                                 const NavMeshBuildSettings& settings);
};

}  // namespace orc

#pragma once

namespace orc {

// How the navigation mesh is voxelised and simplified. The defaults suit soldier-sized agents on a
// level of a few hundred metres: a 200 x 200 m field builds in about a fifth of a second.
struct NavMeshBuildSettings {
    // Voxel size in the ground plane and vertically, in metres. Smaller cells follow obstacle
    // outlines more closely and cost quadratically more build time and memory.
    float cellSize = 0.3f;
    float cellHeight = 0.2f;

    // The agent the mesh is made for: walkable ground keeps `agentRadius` away from every obstacle
    // and from the level's edge, needs `agentHeight` of free space above it, may step up
    // `agentMaxClimb` and may slope up to `agentMaxSlopeDegrees`.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlopeDegrees = 45.0f;

    // Walkable patches smaller than this many cells on a side are dropped (stray slivers between
    // obstacles); patches smaller than `regionMergeCells` are merged into a neighbour.
    int regionMinCells = 8;
    int regionMergeCells = 20;

    // Outline simplification: the longest polygon edge along a boundary (metres) and how far the
    // simplified outline may stray from the voxel outline (in cells).
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    // 3 to 6. Larger polygons mean fewer of them and shorter path searches.
    int maxVertsPerPolygon = 6;

    // Height detail: sampling distance (in cells) and allowed error (in cell heights).
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;

    // How far a query point may lie from the mesh and still be used (start and end of a path,
    // centre of a random-point draw).
    float pointSnapDistance = 5.0f;
};

}  // namespace orc

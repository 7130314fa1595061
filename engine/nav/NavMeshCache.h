#pragma once

#include <filesystem>
#include <string>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshInput.h"

namespace orc {

// Keeps built navigation meshes in a folder, one file per level input, so that starting a level
// whose layout was seen before sets its mesh up from the stored tile instead of voxelising the
// ground again (most of a level's start-up time).
//
// A file is named after a hash of everything the build depends on (the ground, the obstacles, the
// build settings, the file format and Detour's tile version) and holds that whole description
// again, so a changed layout or setting never picks up a stale mesh, even on a hash collision: it
// is built afresh and stored beside the others. The stored tile is the one the builder packed, and a
// fresh build sets its mesh up from the same bytes, so a cached mesh is the built mesh. A file that
// cannot be read, is cut short, or fails its checksum is reported, rebuilt and written anew; a
// folder that cannot be written only costs the saving.
class NavMeshCache {
public:
    explicit NavMeshCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // `progress` as for NavMeshBuilder::Build; a mesh taken from the folder reaches 1 at once.
    NavMeshBuildResult Build(const NavMeshInput& input, const NavMeshBuildSettings& settings = {},
                             NavMeshBuildProgress* progress = nullptr) const;

    const std::filesystem::path& Folder() const { return folder_; }
    // Where the mesh for this input and these settings is kept.
    std::filesystem::path FileFor(const NavMeshInput& input, const NavMeshBuildSettings& settings) const;
    // Everything the build depends on, as bytes.
    static std::string Describe(const NavMeshInput& input, const NavMeshBuildSettings& settings);

private:
    // The stored mesh, or an empty result; `problem` says why a file that exists was not used.
    NavMeshBuildResult Load(const std::filesystem::path& file, const std::string& description,
                            const NavMeshBuildSettings& settings, std::string& problem) const;
    void Store(const std::filesystem::path& file, const std::string& description,
               const NavMeshBuildResult& built) const;

    std::filesystem::path folder_;
};

}  // namespace orc

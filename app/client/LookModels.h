#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/client/Mesh.h"

namespace orc::app {

// How a look is drawn besides its shape.
struct LookTraits {
    bool castsShadow = true;
    // Figures: no place in the shadow map (thousands of them would double the cost of a frame)
    // but a soft round shadow of this radius under their feet; 0 for none.
    float blobShadow = 0;
    // Has a cheaper model for when it shows small on screen.
    bool hasFarModel = false;
    bool translucent = false;  // blended over the scene, fading with the effect's progress
    bool unlit = false;        // glows: no light or shadow on it
    float growth = 0;          // effects swell to (1 + growth) times their size over their life
};

struct LookModel {
    MeshData mesh;
    MeshData farMesh;  // with traits.hasFarModel: the model with its small parts left out
    LookTraits traits;
    std::string shownAs;  // the look whose model this is ("unit" for an unknown "unit.x", "box")
};

// The low-poly model of a look name (see engine/render/Renderable.h for the names): its own
// model, else its family's generic model, else a box.
LookModel BuildLookModel(std::string_view look);

// Every look name with a model of its own.
std::vector<std::string> KnownLooks();

// The model of one spark of a particle burst.
MeshData BuildSparkModel();

// Models by group, each built in its own file.
namespace models {
using Builder = MeshData (*)(Detail);
struct Entry {
    const char* look;
    Builder build;
    LookTraits traits;
};
std::vector<Entry> TerrainAndProps();
std::vector<Entry> Surroundings();
std::vector<Entry> Buildings();
std::vector<Entry> Figures();
std::vector<Entry> ItemsAndEffects();
std::vector<Entry> StageMap();
}  // namespace models

}  // namespace orc::app

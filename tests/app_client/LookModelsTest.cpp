/*
 * Checks the client's generated models as geometry, with no window and nothing drawn. The first
 * test builds primitives with MeshBuilder and compares the volume they enclose with the formula's,
 * which catches wrong winding and wrong size together. The next two go through BuildLookModel by
 * look name and rest on shownAs, which tells whether a look got its own model or a fallback. The
 * last one then needs only to find the data's names among KnownLooks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/client/LookModels.h"
#include "app/client/Mesh.h"
#include "engine/render/Renderable.h"
#include "game/core/ResourceNames.h"

namespace orc::app {
namespace {

// The volume a mesh encloses, counted positive when its faces wind outwards. Back faces are
// culled, so a shape wound the wrong way would be drawn inside out.
float SignedVolume(const MeshData& mesh) {
    double v = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]].position;
        const auto& b = mesh.vertices[mesh.indices[i + 1]].position;
        const auto& c = mesh.vertices[mesh.indices[i + 2]].position;
        // A sixth of a . (b x c) is the signed volume of the tetrahedron from the origin to this
        // face. Over a closed mesh the parts outside the shape cancel, so the sum does not depend
        // on where the mesh stands.
        v += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
              a[2] * (b[0] * c[1] - b[1] * c[0])) /
             6.0;
    }
    return static_cast<float>(v);
}

float Top(const MeshData& mesh) {
    // Height is measured from y = 0, not from the lowest vertex; an empty mesh gives -1e9.
    float top = -1e9f;
    for (const MeshVertex& v : mesh.vertices)
        top = std::max(top, v.position[1]);
    return top;
}

TEST(LookModels, EveryPrimitiveWindsOutwards) {
    struct Case {
        const char* name;
        void (*build)(MeshBuilder&);
        float volume;
        float tolerance;
    };
    const Case cases[] = {
        {"box",
         [](MeshBuilder& b) {
             // 2 * 3 * 4 = 24, built away from the origin; inside out it would give -24.
             b.Box({1, 2, 3}, {2, 3, 4});
         },
         24.0f, 1e-3f},
        {"turned box",
         [](MeshBuilder& b) {
             b.BoxTurned({0, 0, 0}, {1, 2, 1}, 33, 12);
         },
         2.0f, 1e-3f},
        {"cylinder",
         [](MeshBuilder& b) {
             // Flat sides hold a little less than the true cylinder's pi * 1 * 1 * 2, hence the
             // wider tolerance.
             b.Cylinder({0, 0, 0}, 1, 2, 64);
         },
         2 * kPi, 0.02f},
        {"cone",
         [](MeshBuilder& b) {
             b.Cone({0, 0, 0}, 1, 3, 64);
         },
         kPi, 0.02f},
        {"gable",
         [](MeshBuilder& b) {
             // Half the box around it: 2 * 1 * 2 / 2 = 2.
             b.Gable({0, 0, 0}, {2, 1, 2});
         },
         2.0f, 1e-3f},
        {"pyramid",
         [](MeshBuilder& b) {
             // A third of base times height: 3 * 2 * 1 / 3 = 2.
             b.Pyramid({0, 0, 0}, 3, 2, 1);
         },
         2.0f, 1e-3f},
        {"ball",
         [](MeshBuilder& b) {
             b.Ball({0, 0, 0}, {1, 1, 1}, 4);
         },
         4.0f / 3.0f * kPi, 0.06f},
    };
    for (const Case& c : cases) {
        MeshBuilder b;
        c.build(b);
        // The tolerance is relative for volumes above 1: the box may be off by 24 * 0.001 = 0.024.
        EXPECT_NEAR(SignedVolume(b.Data()), c.volume, c.tolerance * std::max(1.0f, c.volume)) << c.name;
    }
    // Flat pieces face up.
    MeshBuilder flat;
    // Discs and rings enclose nothing, so SignedVolume cannot tell which way they face; the normal
    // of each triangle is checked instead.
    flat.Disc({0, 0, 0}, 1, 8);
    flat.Ring({0, 0, 0}, 1, 2, 8);
    const MeshData& mesh = flat.Data();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        auto at = [&](std::size_t k) {
            const auto& p = mesh.vertices[mesh.indices[i + k]].position;
            return Vec3{p[0], p[1], p[2]};
        };
        EXPECT_GT(Cross(at(1) - at(0), at(2) - at(0)).Normalized().y, 0.99f);
    }
    // Corners are shared: a box is eight of them.
    MeshBuilder box;
    box.Box({}, {1, 1, 1});
    EXPECT_EQ(box.Data().vertices.size(), 8u);
}

TEST(LookModels, EveryLookHasASolidModelOfAPlausibleSize) {
    const std::vector<std::string> looks = KnownLooks();
    ASSERT_GE(looks.size(), 45u);
    for (const std::string& look : looks) {
        const LookModel model = BuildLookModel(look);
        ASSERT_FALSE(model.mesh.Empty()) << look;
        EXPECT_EQ(model.shownAs, look);
        const std::string_view family = LookFamily(look);
        const float top = Top(model.mesh);
        // The boss is left out of this height range because it is compared with the common orc
        // below.
        if (family == "unit" || (family == "mob" && look != "mob.orc_heavy_infantry_boss")) {
            EXPECT_GT(top, 1.5f) << look;
            EXPECT_LT(top, 3.5f) << look;
        }
        if (family == "building" || family == "unit" || family == "mob" || family == "chest") {
            EXPECT_GT(SignedVolume(model.mesh), 0) << look << " is inside out";
        }
        if (family == "terrain") {
            EXPECT_FALSE(model.traits.castsShadow) << look;
        }
        if (family == "effect") {
            EXPECT_TRUE(model.traits.translucent) << look;
        }
    }
    EXPECT_GT(Top(BuildLookModel("mob.orc_heavy_infantry_boss").mesh),
              Top(BuildLookModel("mob.orc").mesh) * 1.6f);
}

TEST(LookModels, UnknownVariantsFallBackToTheirFamilyAndStrangersToABox) {
    const std::pair<const char*, const char*> cases[] = {
        {"unit.paladin", "unit.swordsman"},       {"mob.troll", "mob.orc"},
        {"building.bakery", "building.barracks"}, {"drop.iron", "drop.gold"},
        {"effect.smoke", "effect.burst"},         {"spaceship", "box"},
    };
    for (const auto& [look, shown] : cases)
        EXPECT_EQ(BuildLookModel(look).shownAs, shown) << look;
}

// Every look the data may name has a model of its own, not a family's stand-in or a box.
TEST(LookModels, EveryLookTheDataMayNameHasItsOwnModel) {
    const std::vector<std::string> known = KnownLooks();
    // The check goes one way: KnownLooks may hold looks that the data does not name.
    for (const std::string& look : game::ResourceNames::Looks())
        EXPECT_NE(std::find(known.begin(), known.end(), look), known.end()) << look;
}

}  // namespace
}  // namespace orc::app

// Things on the battlefield: drops, chests, arrows, and the effects' shapes.
#include <cmath>

#include "app/client/LookModels.h"
#include "app/client/Palette.h"

namespace orc::app::models {
namespace {

namespace p = palette;

// Builds the small meshes of the battlefield and lists them for the model table. Each builder
// function makes its own MeshBuilder, sets a colour that the shapes after it take, and returns the
// built mesh; ItemsAndEffects then ties each function to a key and its look traits. Place pushes a
// transform for parts that lean or lie down, and each call to it needs its own Pop before the next
// part that belongs in the model's own frame.
void Place(MeshBuilder& b, Vec3 at, Vec3 eulerDegrees, Vec3 scale = Vec3::One()) {
    b.Push(Mat4::TRS(at, Quat::Euler(eulerDegrees), scale));
}

MeshData Gold(Detail detail) {
    MeshBuilder b(detail);
    // Coins are 0.08 thick but spaced 0.09 apart, so a gap of 0.01 separates them. The last one
    // starts at 0.27 and the stack ends at 0.35.
    for (int i = 0; i < 4; ++i) {
        b.Color(i % 2 == 0 ? p::kGold : p::kGoldDark);
        b.Cylinder({0, 0.09f * static_cast<float>(i), 0}, 0.3f, 0.08f, 10);
    }
    b.Color(p::kGold);
    Place(b, {0.38f, 0.28f, 0.1f}, {0, 0, 70});
    // Starts half a thickness below the placed origin, so the coin leans about its own centre.
    b.Cylinder({0, -0.04f, 0}, 0.28f, 0.08f, 10);
    b.Pop();
    return b.Build();
}

MeshData Wood(Detail detail) {
    MeshBuilder b(detail);
    const Vec3 at[] = {{-0.2f, 0.16f, 0}, {0.2f, 0.16f, 0}, {0, 0.46f, 0}};
    for (const Vec3& c : at) {
        // The quarter turn about x lays the cylinder's upright axis along z. Starting at -0.4 with
        // length 0.8 then centres the log on c.
        Place(b, c, {90, 0, 0});
        b.Color(p::kWood);
        b.Cylinder({0, -0.4f, 0}, 0.16f, 0.8f, 6);
        b.Color(p::kWoodLight);
        b.Cylinder({0, 0.4f, 0}, 0.12f, 0.01f, 6);
        b.Pop();
    }
    b.Color(p::kTarget);
    b.Box({0, 0.3f, 0}, {0.62f, 0.08f, 0.1f});
    return b.Build();
}

MeshData Stone(Detail detail) {
    MeshBuilder b(detail);
    b.Color(p::kStone);
    b.Ball({-0.15f, 0.18f, 0}, {0.3f, 0.22f, 0.28f}, 0);
    b.Color(p::kStoneLight);
    b.Ball({0.22f, 0.15f, 0.1f}, {0.22f, 0.18f, 0.22f}, 0);
    b.Color(p::kStoneDark);
    b.Ball({0.05f, 0.38f, -0.05f}, {0.2f, 0.16f, 0.2f}, 0);
    return b.Build();
}

MeshData Crystals(Detail detail) {
    MeshBuilder b(detail);
    b.Color(p::kCrystal);
    b.Ball({0, 0.45f, 0}, {0.2f, 0.45f, 0.2f}, 0);
    b.Color(Color::Rgb(140, 220, 255));
    Place(b, {0.22f, 0.25f, 0.05f}, {0, 0, -25});
    b.Ball({}, {0.12f, 0.28f, 0.12f}, 0);
    b.Pop();
    Place(b, {-0.2f, 0.22f, -0.05f}, {0, 0, 30});
    b.Ball({}, {0.1f, 0.24f, 0.1f}, 0);
    b.Pop();
    return b.Build();
}

// Shared by both chests; with team set, only the lid takes the team colour in place of the wood.
void ChestBody(MeshBuilder& b, Color wood, Color trim, bool team) {
    b.Color(wood);
    b.Box({0, 0.3f, 0}, {1.0f, 0.6f, 0.7f});
    if (team) {
        b.Team();
    } else {
        b.Color(wood);
    }
    b.Gable({0, 0.6f, 0}, {1.0f, 0.22f, 0.7f});
    b.Color(trim);
    for (float x : {-0.38f, 0.38f})
        b.Box({x, 0.42f, 0}, {0.1f, 0.86f, 0.74f});
    // The clasp spans z 0.34 to 0.38: its back is sunk into the body, whose front is at 0.35, and
    // its front passes the straps at 0.37.
    b.Box({0, 0.45f, 0.36f}, {0.18f, 0.22f, 0.04f});
}

MeshData Chest(Detail detail) {
    MeshBuilder b(detail);
    ChestBody(b, p::kWood, p::kGold, false);
    return b.Build();
}

MeshData CardChest(Detail detail) {
    MeshBuilder b(detail);
    ChestBody(b, Color::Rgb(96, 70, 140), p::kSteel, true);
    b.Color(p::kWhiteRobe);
    // The card spans z 0.35 to 0.37, so the clasp still shows where the two overlap.
    b.Box({0, 0.32f, 0.36f}, {0.28f, 0.36f, 0.02f});
    return b.Build();
}

MeshData Arrow(Detail detail) {
    MeshBuilder b(detail);
    b.Color(p::kPlank);
    b.Box({0, 0, 0}, {0.04f, 0.04f, 1.1f});
    b.Color(p::kIron);
    // Turns the cone's upright axis to +z, the direction of flight, at the shaft's end: 1.1 / 2 =
    // 0.55.
    Place(b, {0, 0, 0.55f}, {90, 0, 0});
    b.Cone({0, 0, 0}, 0.07f, 0.2f, 4);
    b.Pop();
    b.Color(p::kWhiteRobe);
    b.Box({0, 0, -0.48f}, {0.16f, 0.01f, 0.16f});
    b.Box({0, 0, -0.48f}, {0.01f, 0.16f, 0.16f});
    return b.Build();
}

MeshData UnitBox(Detail detail) {
    MeshBuilder b(detail);
    b.Color(Color::White());
    // Raised by half its height so that it stands on y = 0 and a vertical scale stretches it
    // upward only.
    b.Box({0, 0.5f, 0}, {1, 1, 1});
    return b.Build();
}

MeshData Burst(Detail detail) {
    MeshBuilder b(detail);
    b.Color(p::kHoly);
    b.Ball({0, 0.5f, 0}, {0.35f, 0.35f, 0.35f}, 1);
    return b.Build();
}

MeshData Magic(Detail detail) {
    MeshBuilder b(detail);
    b.Color(p::kMagic);
    b.Ball({0, 0, 0}, {1.0f, 0.7f, 1.0f}, 2);
    return b.Build();
}

MeshData Tap(Detail detail) {
    MeshBuilder b(detail);
    b.Color(Color::White());
    b.Ring({0, 0.06f, 0}, 0.7f, 1.0f, 24);
    return b.Build();
}

MeshData Heal(Detail detail) {
    MeshBuilder b(detail);
    b.Color(Color::Rgb(120, 255, 140));
    b.Cylinder({0, 0, 0}, 0.8f, 2.4f, 10, 0.5f);
    return b.Build();
}

}  // namespace

std::vector<Entry> ItemsAndEffects() {
    const LookTraits glow{.castsShadow = false, .translucent = true, .unlit = true};
    // A copy of glow, so the two differ in growth alone.
    LookTraits swell = glow;
    swell.growth = 1.5f;
    return {
        {"drop.gold", Gold, {}},       {"drop.wood", Wood, {}},
        {"drop.stone", Stone, {}},     {"drop.crystals", Crystals, {}},
        {"chest", Chest, {}},          {"chest.card", CardChest, {}},
        {"arrow", Arrow, {}},          {"box", UnitBox, {}},
        {"effect.burst", Burst, glow}, {"effect.magic", Magic, swell},
        {"effect.tap", Tap, swell},    {"effect.heal", Heal, glow},
    };
}

}  // namespace orc::app::models

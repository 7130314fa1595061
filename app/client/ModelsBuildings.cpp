// Kingdom buildings, the facilities, the keep and the orc camp: about six units across, the
// door facing +Z, roofs and flags in the team colour.
#include <cmath>

#include "app/client/LookModels.h"
#include "app/client/Palette.h"

namespace orc::app::models {
namespace {

namespace p = palette;

// Leaves a transform on the builder's stack, so each call needs its own Pop; without it the shapes
// that follow would be placed relative to this one.
void Place(MeshBuilder& b, Vec3 at, Vec3 eulerDegrees, Vec3 scale = Vec3::One()) {
    b.Push(Mat4::TRS(at, Quat::Euler(eulerDegrees), scale));
}

// A slab from the ground up to y = 0.24. The buildings standing on it pass that same 0.24 as the
// foot of their door, so a new slab height has to be carried over to them.
void Foundation(MeshBuilder& b, float width, float depth) {
    b.Color(p::kStoneDark);
    b.Box({0, 0.12f, 0}, {width, 0.24f, depth});
}

// `frontCenter` is the middle of the door's bottom edge, on the face of the wall. The box sinks
// 0.02 into the wall and stands 0.06 out of it, so its front never shares a plane with the wall.
void Door(MeshBuilder& b, Vec3 frontCenter, float width = 0.9f, float height = 1.5f) {
    b.Color(p::kWoodDark);
    b.Box(frontCenter + Vec3{0, height * 0.5f, 0.02f}, {width, height, 0.08f});
}

// `at` is the centre of the pane. Callers on flat walls put it 0.02 in front of the wall: with a
// wall at z = 2.0 the pane runs from 1.99 to 2.05, its back hidden and its front clear.
void Window(MeshBuilder& b, Vec3 at) {
    b.Color(Color::Rgb(60, 52, 44));
    b.Box(at, {0.5f, 0.5f, 0.06f});
}

// `base` is the foot of the pole. The cloth hangs on the +X side, its top 0.125 below the pole's
// end. The builder is left in the team colour, so the next shape has to choose its own.
void Flag(MeshBuilder& b, Vec3 base, float height) {
    b.Color(p::kWoodDark);
    b.Cylinder(base, 0.05f, height, 5);
    b.Team();
    b.Box(base + Vec3{0.42f, height - 0.4f, 0}, {0.8f, 0.55f, 0.04f});
}

// A log lying along x.
void Log(MeshBuilder& b, Vec3 at, float length, float radius) {
    // Cylinders grow along y, so a quarter turn about z lays this one along x. Starting it at
    // minus half the length puts its middle on `at`.
    Place(b, at, {0, 0, 90});
    b.Color(p::kWood);
    b.Cylinder({0, -length * 0.5f, 0}, radius, length, 6);
    b.Pop();
}

// What a unit building trains, on a round plaque raised over its roof where it reads from the
// usual view: the weapon on a pale face in a team-coloured rim, painted on both sides.
enum class Emblem { Sword, Bow, Crossbow, Lance, Shield, HolySymbol };

// Draws the emblem out of flat bars on one side of the plaque; the sign of `z` says which side.
// The x and y values are the same for both sides, so the back shows the mirror image of the front.
void EmblemFace(MeshBuilder& b, Emblem emblem, float z) {
    const float d = z > 0 ? 1.0f : -1.0f;
    // Only x and y of `at` count. The bars of a face are all centred on one plane, 0.05 outward
    // from `z`, so where two cross the thicker one shows: a 0.05 bar stands 0.005 out of a 0.04
    // one.
    auto bar = [&](Vec3 at, Vec3 size, float roll = 0) {
        Place(b, {at.x, at.y, z + d * 0.05f}, {0, 0, roll});
        b.Box({0, 0, 0}, size);
        b.Pop();
    };
    switch (emblem) {
        case Emblem::Sword:
            b.Color(p::kSteel);
            bar({0, 0.12f, 0}, {0.16f, 0.95f, 0.04f});
            b.Color(p::kGoldDark);
            bar({0, -0.38f, 0}, {0.55f, 0.1f, 0.05f});
            bar({0, -0.52f, 0}, {0.1f, 0.22f, 0.05f});
            break;
        case Emblem::Bow:
            b.Color(p::kWoodDark);
            // Five staves along an arc from -0.9 to 0.9 radians. The middle one sits at x = -0.35
            // and the end ones at about x = -0.26, y = 0.43 up and down. The factor 57.3 turns
            // radians into degrees, so each stave leans with the curve.
            for (int i = 0; i < 5; ++i) {
                const float a = -0.9f + 0.45f * static_cast<float>(i);
                bar({-0.35f + 0.3f * std::cos(a) * 0.0f + 0.25f * (1 - std::cos(a)), 0.55f * std::sin(a), 0},
                    {0.09f, 0.3f, 0.04f}, -a * 57.3f);
            }
            b.Color(p::kWhiteRobe);
            bar({-0.3f, 0, 0}, {0.03f, 1.15f, 0.03f});
            b.Color(p::kSteel);
            bar({0.05f, 0, 0}, {0.75f, 0.05f, 0.03f});
            break;
        case Emblem::Crossbow:
            b.Color(p::kWoodDark);
            bar({0, -0.1f, 0}, {0.14f, 0.9f, 0.04f});
            b.Color(p::kIron);
            bar({0, 0.25f, 0}, {0.95f, 0.1f, 0.05f});
            b.Color(p::kWhiteRobe);
            bar({0, 0.18f, 0}, {0.85f, 0.03f, 0.03f});
            break;
        case Emblem::Lance:
            b.Color(p::kWood);
            bar({0, -0.05f, 0}, {0.1f, 1.05f, 0.04f}, -35);
            b.Color(p::kSteel);
            // Placed by hand at the shaft's upper end: half of 1.05 along a 35 degree lean from y
            // = -0.05 ends near x = 0.30, y = 0.38. A new length or lean for the shaft means
            // moving this too.
            bar({0.3f, 0.45f, 0}, {0.16f, 0.3f, 0.05f}, -35);
            b.Color(p::kHorseDark);
            bar({-0.25f, -0.2f, 0}, {0.22f, 0.45f, 0.05f}, 20);
            break;
        case Emblem::Shield:
            b.Color(p::kStoneLight);
            bar({0, 0.05f, 0}, {0.6f, 0.7f, 0.04f});
            b.Color(p::kBarnRed);
            bar({0, 0.05f, 0}, {0.12f, 0.6f, 0.05f});
            bar({0, 0.15f, 0}, {0.5f, 0.12f, 0.05f});
            break;
        case Emblem::HolySymbol:
            b.Color(p::kGold);
            // Each bar reaches both ways from the centre, so four of them in steps of 45 degrees
            // give eight rays.
            for (int i = 0; i < 4; ++i)
                bar({0, 0, 0}, {0.16f, 0.95f, 0.04f}, 45.0f * static_cast<float>(i));
            b.Color(p::kHoly);
            bar({0, 0, 0}, {0.36f, 0.36f, 0.05f}, 45);
            break;
    }
}

// `top` is where the post starts, usually a point inside the roof. The post is 1.4 tall and the
// plaque's centre is 2.5 up with a radius of 1.56 after scaling, so the post's upper end
// disappears inside the plaque, which is thicker than the post.
void RaisedEmblem(MeshBuilder& b, Emblem emblem, Vec3 top) {
    b.Color(p::kWoodDark);
    b.Box(top + Vec3{0, 0.7f, 0}, {0.18f, 1.4f, 0.18f});
    // Doubles everything up to the last Pop, so the plaque and EmblemFace are written at half
    // their final size.
    Place(b, top + Vec3{0, 2.5f, 0}, {0, 0, 0}, Vec3::One() * 2.0f);
    b.Team();
    // Turns the upright prism so that its round caps face the front and the back.
    Place(b, {0, 0, 0}, {90, 0, 0});
    b.Cylinder({0, -0.06f, 0}, 0.78f, 0.12f, 12);
    b.Pop();
    b.Color(p::kPlaster);
    // Each pale disc is 0.02 thick around 0.065, so it ends at 0.075, just outside the rim's 0.06.
    // The emblem's bars, centred at 0.115, then stand in front of the disc.
    for (const float z : {0.065f, -0.065f}) {
        Place(b, {0, 0, z}, {90, 0, 0});
        b.Cylinder({0, -0.01f, 0}, 0.62f, 0.02f, 12);
        b.Pop();
        EmblemFace(b, emblem, z);
        // EmblemFace leaves its own last colour behind; without this the second disc would be
        // drawn in it.
        b.Color(p::kPlaster);
    }
    b.Pop();
}

// Like the other builders here, hands `detail` to the MeshBuilder and makes no choice of its own
// from it. The inner slab rises 0.04 above the outer one, so the two tops do not share a plane.
MeshData Empty(Detail detail) {
    MeshBuilder b(detail);
    b.Color(p::kStoneLight);
    b.Box({0, 0.08f, 0}, {5.4f, 0.16f, 5.4f});
    b.Color(p::kStone);
    b.Box({0, 0.1f, 0}, {4.6f, 0.2f, 4.6f});
    b.Color(p::kWood);
    for (float x : {-2.5f, 2.5f}) {
        for (float z : {-2.5f, 2.5f})
            b.Box({x, 0.35f, z}, {0.2f, 0.7f, 0.2f});
    }
    // A sign post with a plus: build here.
    b.Color(p::kWoodDark);
    b.Box({0, 0.9f, 1.6f}, {0.14f, 1.6f, 0.14f});
    b.Color(p::kPlank);
    b.Box({0, 1.6f, 1.7f}, {1.1f, 0.8f, 0.08f});
    b.Color(p::kGold);
    // Two bars crossing at the same centre make the plus. They start at the board's front, z =
    // 1.74, and stand 0.04 out of it.
    b.Box({0, 1.6f, 1.76f}, {0.6f, 0.14f, 0.04f});
    b.Box({0, 1.6f, 1.76f}, {0.14f, 0.6f, 0.04f});
    return b.Build();
}

MeshData Archery(Detail detail) {
    MeshBuilder b(detail);
    Foundation(b, 4.6f, 4.0f);
    b.Color(p::kPlank);
    b.Box({0, 1.45f, -0.3f}, {3.8f, 2.4f, 3.0f});
    b.Team();
    b.Gable({0, 2.65f, -0.3f}, {4.3f, 1.5f, 3.5f});
    Door(b, {0, 0.24f, 1.2f});
    Window(b, {1.2f, 1.7f, 1.22f});
    // The practice target beside the door.
    Place(b, {2.3f, 1.2f, 1.6f}, {90, -20, 0});
    b.Color(p::kWhiteRobe);
    // The four discs of the target overlap along the turned axis, each smaller one reaching
    // further out: they end at 0.05, 0.08, 0.10 and 0.12, so every ring shows around the next.
    b.Cylinder({0, -0.05f, 0}, 0.7f, 0.1f, 12);
    b.Color(p::kTarget);
    b.Cylinder({0, -0.02f, 0}, 0.5f, 0.1f, 12);
    b.Color(p::kWhiteRobe);
    b.Cylinder({0, 0.0f, 0}, 0.3f, 0.1f, 12);
    b.Color(p::kTarget);
    b.Cylinder({0, 0.02f, 0}, 0.12f, 0.1f, 10);
    b.Pop();
    b.Color(p::kWoodDark);
    b.BoxTurned({2.3f, 0.6f, 1.3f}, {0.1f, 1.3f, 0.1f}, 0, -20);
    // The post starts inside the roof and comes out through the ridge at y = 4.15. The plaque's
    // lower rim, at about 3.3 + 2.5 - 1.56 = 4.24, just clears it.
    RaisedEmblem(b, Emblem::Bow, {-1.2f, 3.3f, -0.3f});
    return b.Build();
}

MeshData Barracks(Detail detail) {
    MeshBuilder b(detail);
    Foundation(b, 5.8f, 4.6f);
    b.Color(p::kStone);
    // Centre 1.74 and height 3.0 put the walls between 0.24, the top of the slab, and 3.24, where
    // the roof begins. These numbers have to move together.
    b.Box({0, 1.74f, 0}, {5.2f, 3.0f, 4.0f});
    b.Team();
    b.Gable({0, 3.24f, 0}, {5.7f, 1.7f, 4.5f});
    b.Color(p::kStoneDark);
    b.Box({1.9f, 4.0f, 0}, {0.6f, 1.6f, 0.6f});
    Door(b, {0, 0.24f, 2.0f}, 1.2f, 1.9f);
    Window(b, {-1.6f, 2.1f, 2.02f});
    Window(b, {1.6f, 2.1f, 2.02f});
    // The pole's foot is below the roof slope, so no gap shows where it comes out.
    Flag(b, {-2.2f, 3.2f, 1.6f}, 2.2f);
    RaisedEmblem(b, Emblem::Sword, {-0.6f, 4.0f, 0});
    return b.Build();
}

MeshData Farm(Detail detail) {
    MeshBuilder b(detail);
    b.Color(p::kBarnRed);
    b.Box({-0.8f, 1.5f, -0.6f}, {3.4f, 3.0f, 3.4f});
    b.Color(p::kThatch);
    b.Gable({-0.8f, 3.0f, -0.6f}, {3.9f, 1.6f, 3.9f});
    b.Color(p::kPlaster);
    // A pale frame behind the barn door. The barn's front is at z = 1.1, the frame ends at 1.16
    // and the door at 1.19; the door is 0.2 narrower, which leaves 0.1 of frame on either side.
    b.Box({-0.8f, 0.95f, 1.13f}, {1.3f, 1.8f, 0.06f});
    b.Color(p::kWoodDark);
    b.Box({-0.8f, 0.9f, 1.17f}, {1.1f, 1.6f, 0.04f});
    // Rows of crops beside the barn.
    for (int row = 0; row < 4; ++row) {
        // Rows 0.55 apart with beds 0.4 wide leave furrows of 0.15 between them. The plants start
        // at 0.16, the top of the bed.
        const float x = 1.6f + 0.55f * static_cast<float>(row);
        b.Color(p::kDirtDark);
        b.Box({x, 0.08f, 0}, {0.4f, 0.16f, 4.2f});
        b.Color(p::kHay);
        for (int i = 0; i < 6; ++i)
            b.Cone({x, 0.16f, -1.8f + 0.72f * static_cast<float>(i)}, 0.16f, 0.45f, 4);
    }
    b.Color(p::kHay);
    Place(b, {-2.5f, 0.4f, 1.8f}, {0, 0, 90});
    // A bale on its side: its centre is 0.4 up and its radius 0.4, so it rests on the ground.
    b.Cylinder({0, -0.5f, 0}, 0.4f, 1.0f, 8);
    b.Pop();
    Flag(b, {0.8f, 3.0f, -2.2f}, 1.6f);
    return b.Build();
}

MeshData Fletchery(Detail detail) {
    MeshBuilder b(detail);
    Foundation(b, 4.6f, 4.0f);
    b.Color(p::kWoodLight);
    b.Box({0, 1.4f, -0.4f}, {3.6f, 2.3f, 2.8f});
    b.Color(p::kWoodDark);
    for (float x : {-1.8f, 1.8f})
        b.Box({x, 1.4f, 1.0f}, {0.16f, 2.3f, 0.16f});
    b.Team();
    // Set forward of the walls: the front edge reaches z = 1.8, 0.8 past the wall, and covers the
    // door and the rack, while the back overhangs by only 0.2.
    b.Gable({0, 2.55f, -0.1f}, {4.2f, 1.3f, 3.8f});
    Door(b, {0, 0.24f, 1.0f});
    // A rack of arrows drying by the door.
    b.Color(p::kWoodDark);
    b.Box({1.6f, 0.9f, 1.55f}, {1.2f, 0.1f, 0.1f});
    b.Color(p::kPlank);
    for (int i = 0; i < 7; ++i)
        b.Box({1.1f + 0.17f * static_cast<float>(i), 0.8f, 1.62f}, {0.03f, 1.1f, 0.03f});
    b.Color(Color::Rgb(230, 230, 230));
    // Same x positions as the shafts above, so each pale tip lands on its own arrow; change both
    // loops together.
    for (int i = 0; i < 7; ++i)
        b.Box({1.1f + 0.17f * static_cast<float>(i), 1.3f, 1.62f}, {0.08f, 0.14f, 0.02f});
    Log(b, {-1.6f, 0.5f, 1.7f}, 1.3f, 0.22f);
    Log(b, {-1.6f, 0.88f, 1.7f}, 1.3f, 0.22f);
    RaisedEmblem(b, Emblem::Crossbow, {-1.0f, 3.1f, -0.1f});
    return b.Build();
}

MeshData Stables(Detail detail) {
    MeshBuilder b(detail);
    Foundation(b, 6.2f, 4.0f);
    b.Color(p::kWood);
    b.Box({0, 1.25f, -0.6f}, {5.8f, 2.0f, 2.6f});
    b.Color(p::kThatch);
    b.Gable({0, 2.25f, -0.3f}, {6.4f, 1.3f, 3.6f});
    b.Color(p::kWoodDark);
    // Three stall doors 1.9 apart. The loop for the horses repeats the same spacing, which keeps
    // each head above its own door.
    for (int i = 0; i < 3; ++i)
        b.Box({-1.9f + 1.9f * static_cast<float>(i), 0.95f, 0.72f}, {1.3f, 1.4f, 0.05f});
    // Horses looking out of their stalls.
    for (int i = 0; i < 3; ++i) {
        const float x = -1.9f + 1.9f * static_cast<float>(i);
        b.Color(i == 1 ? p::kHorseDark : p::kHorse);
        b.BoxTurned({x, 1.75f, 0.95f}, {0.28f, 0.3f, 0.6f}, 0, 15);
    }
    b.Team();
    b.Box({0, 2.05f, 0.78f}, {5.6f, 0.18f, 0.05f});
    b.Color(p::kWoodLight);
    for (float x : {-3.0f, -1.0f, 1.0f, 3.0f})
        b.Box({x, 0.55f, 1.9f}, {0.12f, 0.9f, 0.12f});
    // Thinner than the posts, so the rail runs through the inside of them.
    b.Box({0, 0.75f, 1.9f}, {6.1f, 0.1f, 0.06f});
    b.Color(p::kHay);
    b.Box({2.4f, 0.45f, 1.25f}, {0.8f, 0.5f, 0.6f});
    RaisedEmblem(b, Emblem::Lance, {0, 2.8f, -0.3f});
    return b.Build();
}

MeshData InfantryBarracks(Detail detail) {
    MeshBuilder b(detail);
    Foundation(b, 5.6f, 5.0f);
    b.Color(p::kStoneLight);
    b.Box({0, 1.84f, 0}, {5.0f, 3.2f, 4.4f});
    b.Color(p::kStone);
    // Battlements along the front and back. Each block sinks 0.09 into the wall, whose top is at
    // 3.44, and stands 0.025 beyond its face, so no faces coincide.
    for (int i = 0; i < 6; ++i) {
        const float x = -2.2f + 0.88f * static_cast<float>(i);
        b.Box({x, 3.6f, 2.05f}, {0.45f, 0.5f, 0.35f});
        b.Box({x, 3.6f, -2.05f}, {0.45f, 0.5f, 0.35f});
    }
    // The sides get only four blocks, between z = -1.5 and 1.5, because the rows above already
    // fill the corners.
    for (int i = 0; i < 4; ++i) {
        const float z = -1.5f + 1.0f * static_cast<float>(i);
        b.Box({2.35f, 3.6f, z}, {0.35f, 0.5f, 0.45f});
        b.Box({-2.35f, 3.6f, z}, {0.35f, 0.5f, 0.45f});
    }
    Door(b, {0, 0.24f, 2.2f}, 1.3f, 2.0f);
    // Shields hung on the front wall.
    for (float x : {-1.6f, 1.6f}) {
        b.Team();
        Place(b, {x, 2.0f, 2.22f}, {90, 0, 0});
        b.Cylinder({0, 0, 0}, 0.45f, 0.08f, 8);
        b.Color(p::kGold);
        // Starts inside the 0.08 thick shield and ends at 0.11, so it stands 0.03 out of it.
        b.Cylinder({0, 0.06f, 0}, 0.12f, 0.05f, 6);
        b.Pop();
    }
    Flag(b, {0, 3.44f, 0}, 2.4f);
    RaisedEmblem(b, Emblem::Shield, {-1.2f, 3.4f, 0});
    return b.Build();
}

// A stack in which each part starts where the one below ends: 0.3, 5.9, 6.25, with the roof's tip
// at 9.25. Changing one height shifts all that follow. The ball's underside is at 9.45, so it
// hovers 0.2 above the tip.
MeshData MageTower(Detail detail) {
    MeshBuilder b(detail);
    b.Color(p::kStoneDark);
    b.Cylinder({0, 0, 0}, 2.0f, 0.3f, 10);
    b.Color(p::kStoneLight);
    b.Cylinder({0, 0.3f, 0}, 1.45f, 5.6f, 10, 1.25f);
    b.Color(p::kStone);
    b.Cylinder({0, 5.9f, 0}, 1.6f, 0.35f, 10);
    b.Team();
    b.Cone({0, 6.25f, 0}, 1.7f, 3.0f, 10);
    Door(b, {0, 0.3f, 1.4f}, 0.8f, 1.5f);
    Window(b, {0, 3.3f, 1.35f});
    // Nearer the axis than the lower window because the wall tapers: its radius is about 1.34 at y
    // = 3.3 and 1.30 at y = 4.6.
    Window(b, {0, 4.6f, 1.3f});
    b.Color(p::kMagic);
    b.Ball({0, 9.9f, 0}, {0.45f, 0.45f, 0.45f}, 1);
    return b.Build();
}

MeshData Temple(Detail detail) {
    MeshBuilder b(detail);
    b.Color(p::kStoneLight);
    b.Box({0, 0.15f, 0}, {6.0f, 0.3f, 5.0f});
    b.Box({0, 0.42f, 0}, {5.4f, 0.24f, 4.4f});
    b.Color(p::kPlaster);
    b.Box({0, 1.8f, -0.6f}, {4.0f, 2.6f, 2.6f});
    // The columns stand on the second step, at 0.54, and end at 3.24, a little inside the beam
    // that starts at 3.2.
    for (float x : {-2.2f, -0.75f, 0.75f, 2.2f}) {
        b.Cylinder({x, 0.54f, 1.6f}, 0.26f, 2.7f, 8);
    }
    b.Color(p::kStoneLight);
    b.Box({0, 3.35f, 0}, {5.4f, 0.3f, 4.4f});
    b.Team();
    b.Gable({0, 3.5f, 0}, {5.6f, 1.1f, 4.6f});
    b.Color(p::kGold);
    b.Ball({0, 4.85f, 0}, {0.3f, 0.3f, 0.3f}, 1);
    Door(b, {0, 0.54f, 0.72f}, 1.0f, 1.7f);
    // The post starts inside the gold ball, whose top is at 5.15, so it seems to grow out of it.
    RaisedEmblem(b, Emblem::HolySymbol, {0, 5.1f, 0});
    return b.Build();
}

MeshData Sawmill(Detail detail) {
    MeshBuilder b(detail);
    Foundation(b, 5.0f, 4.0f);
    b.Color(p::kWood);
    for (float x : {-2.2f, 2.2f}) {
        for (float z : {-1.6f, 1.6f})
            b.Box({x, 1.4f, z}, {0.22f, 2.4f, 0.22f});
    }
    b.Color(p::kWoodDark);
    b.Box({0, 1.1f, -1.8f}, {4.6f, 1.8f, 0.12f});
    b.Color(p::kThatch);
    b.Gable({0, 2.6f, 0}, {5.2f, 1.3f, 4.2f});
    // The saw bench with its blade, and the logs waiting for it.
    b.Color(p::kPlank);
    b.Box({0, 0.75f, 0}, {3.2f, 0.16f, 0.9f});
    b.Color(p::kSteel);
    Place(b, {0, 0.95f, 0}, {0, 0, 90});
    // The quarter turn gives the blade an axis along x. It reaches from y = 0.4 to 1.5 and so cuts
    // through the bench, whose top is at 0.83.
    b.Cylinder({0, -0.03f, 0}, 0.55f, 0.06f, 12);
    b.Pop();
    Log(b, {-0.2f, 1.0f, 0.1f}, 2.4f, 0.2f);
    // Stacked 0.38 apart with a radius of 0.2, so the logs press into each other slightly instead
    // of showing gaps.
    for (int i = 0; i < 3; ++i)
        Log(b, {0, 0.2f + 0.38f * static_cast<float>(i), 2.4f}, 3.0f, 0.2f);
    Log(b, {0, 0.2f, 2.8f}, 3.0f, 0.2f);
    return b.Build();
}

MeshData Quarry(Detail detail) {
    MeshBuilder b(detail);
    b.Color(p::kStoneDark);
    // Both boulders are centred low and reach below the ground, so only their upper parts show as
    // outcrops.
    b.Ball({-0.6f, 0.6f, -0.8f}, {2.2f, 1.5f, 1.6f}, 1);
    b.Color(p::kStone);
    b.Ball({1.2f, 0.4f, -0.6f}, {1.3f, 1.1f, 1.2f}, 1);
    b.Color(p::kStoneLight);
    b.Box({1.3f, 0.3f, 1.4f}, {0.8f, 0.6f, 0.6f});
    b.Box({2.2f, 0.3f, 1.2f}, {0.7f, 0.6f, 0.6f});
    // Spans the gap between the two blocks below, resting on their tops at 0.6.
    b.Box({1.7f, 0.85f, 1.3f}, {0.7f, 0.5f, 0.55f});
    // A wooden crane leaning over the stones, and a cart.
    b.Color(p::kWood);
    b.BoxTurned({-1.8f, 1.8f, 1.0f}, {0.18f, 3.6f, 0.18f}, 0, 10);
    b.BoxTurned({-1.0f, 3.4f, 1.2f}, {1.8f, 0.16f, 0.16f}, 0, 0);
    b.Color(p::kBone);
    // The rope hangs from near the end of the jib, which is at y = 3.4 and reaches x = -0.1.
    b.Box({-0.2f, 2.8f, 1.2f}, {0.03f, 1.2f, 0.03f});
    b.Color(p::kWoodDark);
    b.Box({-0.5f, 0.55f, 2.0f}, {1.2f, 0.5f, 0.8f});
    for (float x : {-1.0f, 0.0f}) {
        Place(b, {x, 0.3f, 2.45f}, {90, 0, 0});
        b.Cylinder({0, 0, 0}, 0.28f, 0.08f, 8);
        b.Pop();
    }
    Flag(b, {2.4f, 0, -1.8f}, 2.6f);
    return b.Build();
}

MeshData Castle(Detail detail) {
    MeshBuilder b(detail);
    b.Color(p::kStoneDark);
    b.Box({0, 0.2f, 0}, {8.5f, 0.4f, 8.5f});
    b.Color(p::kStoneLight);
    b.Box({0, 2.4f, 0}, {6.0f, 4.4f, 6.0f});
    b.Color(p::kStone);
    b.Box({0, 5.6f, 0}, {3.6f, 2.4f, 3.6f});
    for (float x : {-3.2f, 3.2f}) {
        for (float z : {-3.2f, 3.2f}) {
            b.Color(p::kStone);
            // The towers are centred just outside the keep's corners at 3.0 and swallow them. The
            // colour is chosen again on each pass because the roof leaves the team colour set.
            b.Cylinder({x, 0.4f, z}, 1.0f, 5.2f, 8);
            b.Team();
            b.Cone({x, 5.6f, z}, 1.25f, 2.0f, 8);
        }
    }
    b.Team();
    b.Cone({0, 6.8f, 0}, 2.4f, 2.4f, 8);
    b.Color(p::kWoodDark);
    b.Box({0, 1.5f, 3.02f}, {1.8f, 2.4f, 0.1f});
    // Starts 0.2 below the tip of the roof, which is at 9.2, so the pole is rooted in it.
    Flag(b, {0, 9.0f, 0}, 2.0f);
    return b.Build();
}

MeshData OrcCamp(Detail detail) {
    MeshBuilder b(detail);
    b.Color(p::kMud);
    b.Disc({0, 0.02f, 0}, 5.6f, 16);
    // A palisade of sharpened stakes with a gap in front.
    constexpr int kStakes = 26;
    for (int i = 0; i < kStakes; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kStakes;
        const float frontness = std::sin(a);  // +1 at +Z
        // Skips stakes 5 to 8, which stand at about 69 to 111 degrees, and so leaves an entrance
        // nearly six units wide towards +Z.
        if (frontness > 0.93f)
            continue;
        const Vec3 at{std::cos(a) * 5.2f, 0, std::sin(a) * 5.2f};
        // The remainder cycles through 0, 1 and 2, giving heights of 1.6, 1.95 and 2.3: uneven,
        // but the same on every build.
        const float h = 1.6f + 0.35f * static_cast<float>((i * 7) % 3);
        b.Color(p::kWoodDark);
        b.Cylinder(at, 0.2f, h, 5);
        b.Color(p::kWood);
        b.Cone(at + Vec3{0, h, 0}, 0.2f, 0.45f, 5);
    }
    // Tents of hide with the war band's colours.
    for (const Vec3 at : {Vec3{-2.0f, 0, -1.5f}, Vec3{2.2f, 0, -1.0f}}) {
        b.Color(p::kTentHide);
        b.Pyramid(at, 2.4f, 2.4f, 2.4f);
        b.Team();
        b.Box(at + Vec3{0, 1.0f, 1.0f}, {0.5f, 0.6f, 0.3f});
    }
    // The fire and a skull totem.
    b.Color(p::kStoneDark);
    // Lifted above the mud disc at y = 0.02; two flat pieces at the same height would flicker
    // through each other.
    b.Ring({0, 0.05f, 1.2f}, 0.45f, 0.75f, 8);
    b.Color(p::kFire);
    b.Cone({0, 0.05f, 1.2f}, 0.4f, 0.9f, 5);
    b.Color(p::kWoodDark);
    b.Box({-1.2f, 1.3f, 2.6f}, {0.2f, 2.6f, 0.2f});
    b.Color(p::kBone);
    b.Box({-1.2f, 2.75f, 2.6f}, {0.4f, 0.4f, 0.4f});
    b.Team();
    b.Box({-0.85f, 2.1f, 2.6f}, {0.5f, 0.7f, 0.04f});
    return b.Build();
}

MeshData SpawnMarker(Detail detail) {
    MeshBuilder b(detail);
    b.Color(p::kStoneLight);
    for (int i = 0; i < 8; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 8;
        // The stones lie on a circle but are not turned to follow it.
        b.Box({std::cos(a) * 1.6f, 0.1f, std::sin(a) * 1.6f}, {0.4f, 0.2f, 0.3f});
    }
    Flag(b, {0, 0, 0}, 3.2f);
    return b.Build();
}

// The tutorial's pointer: a gold arrow standing on its tip, which is the object's position.
MeshData TutorialArrow(Detail detail) {
    MeshBuilder b(detail);
    b.Color(p::kGold);
    // A bottom radius of 0 and a top radius of 1.4 make a cone standing on its point, which Cone
    // cannot do since it closes at the top. The shaft then starts at y = 2.0, on the wide end.
    b.Cylinder({0, 0, 0}, 0.0f, 2.0f, 10, 1.4f);
    b.Color(p::kGoldDark);
    b.Cylinder({0, 2.0f, 0}, 0.55f, 2.4f, 10);
    return b.Build();
}

}  // namespace

// Pairs each look's name with the function that builds it; nothing is built here. The empty braces
// leave the traits at their defaults.
std::vector<Entry> Buildings() {
    return {
        {"building.empty", Empty, {}},
        {"building.archery", Archery, {}},
        {"building.barracks", Barracks, {}},
        {"building.farm", Farm, {}},
        {"building.fletchery", Fletchery, {}},
        {"building.stables", Stables, {}},
        {"building.infantry_barracks", InfantryBarracks, {}},
        {"building.mage_tower", MageTower, {}},
        {"building.temple", Temple, {}},
        {"building.sawmill", Sawmill, {}},
        {"building.quarry", Quarry, {}},
        {"building.castle", Castle, {}},
        {"camp.orc", OrcCamp, {}},
        {"marker.spawn", SpawnMarker, {}},
        {"marker.tutorial_arrow", TutorialArrow, {}},
    };
}

}  // namespace orc::app::models

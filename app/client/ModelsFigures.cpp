// Soldiers and orcs: one readable silhouette per type, about 1.8 units tall (riders taller),
// facing +Z, the tabard and shield in the team colour.
#include "app/client/LookModels.h"
#include "app/client/Palette.h"

namespace orc::app::models {
namespace {

namespace p = palette;

// What differs from one body to the next. The defaults give a plain human, so a caller names only
// what it changes, as in `{.robe = true}`.
struct Kit {
    Color skin = p::kSkin;
    Color legs = p::kCloth;
    bool orc = false;
    bool robe = false;    // a long robe instead of legs
    bool seated = false;  // a rider: the legs are drawn astride the mount instead
};

// Where hands and head ended up, for the props that follow.
struct Pose {
    // The hand at +X; the left one is at -X. Positions are in the space Humanoid was called in, so
    // they hold only while the same transform is in force.
    Vec3 rightHand;
    Vec3 leftHand;
    Vec3 headTop;
    float headSize;
};

// Each call needs its own Pop, also on an early return; otherwise later parts would be placed
// relative to this one.
void Place(MeshBuilder& b, Vec3 at, Vec3 eulerDegrees, Vec3 scale = Vec3::One()) {
    b.Push(Mat4::TRS(at, Quat::Euler(eulerDegrees), scale));
}

// Builds the body from the ground up, feet at y = 0, and returns the points where props attach.
// Both detail levels return the same points, so a weapon does not jump when the far model takes
// over.
Pose Humanoid(MeshBuilder& b, const Kit& kit) {
    const float w = kit.orc ? 1.3f : 1.0f;
    const float headSize = kit.orc ? 0.36f : 0.3f;
    // The orc's head is larger and set lower: it starts at 1.29, below the shoulders at 1.36, so
    // it has no neck. It also juts forward a little.
    const float headY = kit.orc ? 1.47f : 1.52f;
    const float headZ = kit.orc ? 0.06f : 0.0f;
    if (kit.seated) {
        // Nothing below the belt.
    } else if (kit.robe) {
        b.Team(0.9f);
        // Narrows upward and ends at 0.8, just inside the torso, which starts at 0.76.
        b.Cylinder({0, 0, 0}, 0.34f, 0.8f, 8, 0.26f);
    } else if (b.Far()) {
        b.Color(kit.legs);
        // One block as wide as both legs together: 0.12 + 0.085 on either side gives 0.41.
        b.Box({0, 0.4f, 0}, {0.41f * w, 0.8f, 0.2f});
    } else {
        b.Color(kit.legs);
        b.Box({-0.12f * w, 0.4f, 0}, {0.17f * w, 0.72f, 0.2f});
        b.Box({0.12f * w, 0.4f, 0}, {0.17f * w, 0.72f, 0.2f});
        b.Color(p::kBoot);
        b.Box({-0.12f * w, 0.07f, 0.03f}, {0.19f * w, 0.14f, 0.27f});
        b.Box({0.12f * w, 0.07f, 0.03f}, {0.19f * w, 0.14f, 0.27f});
    }
    // Puts the arms just outside the torso, whose half width is 0.25 * w. For a human that is
    // 0.33.
    const float armX = 0.25f * w + 0.08f;
    if (b.Far()) {
        // Body and arms in one block, the head on top.
        b.Team();
        // 0.78 wide for a human, close to the 0.80 that torso and arms span in the full model, so
        // the outline barely changes.
        b.Box({0, 1.06f, 0}, {0.5f * w + 0.28f, 0.6f, 0.3f * (kit.orc ? 1.15f : 1.0f)});
        b.Color(kit.skin);
        b.Box({0, headY, headZ}, {headSize, headSize, headSize});
        return {{armX, 0.84f, 0.04f}, {-armX, 0.84f, 0.04f}, {0, headY + headSize * 0.5f, headZ}, headSize};
    }
    b.Team();
    b.Box({0, 1.06f, 0}, {0.5f * w, 0.6f, 0.3f * (kit.orc ? 1.15f : 1.0f)});
    b.Color(p::kLeather);
    // Slightly larger than the torso all round, so the belt shows on every side and covers the
    // seam with the legs.
    b.Box({0, 0.8f, 0}, {0.53f * w, 0.08f, 0.33f * (kit.orc ? 1.15f : 1.0f)});
    // A darker shade of the team colour sets the arms apart from the body.
    b.Team(0.72f);
    b.Box({-armX, 1.12f, 0}, {0.14f * w, 0.42f, 0.16f});
    b.Box({armX, 1.12f, 0}, {0.14f * w, 0.42f, 0.16f});
    b.Color(kit.skin);
    b.Box({-armX, 0.84f, 0.02f}, {0.13f * w, 0.14f, 0.14f});
    b.Box({armX, 0.84f, 0.02f}, {0.13f * w, 0.14f, 0.14f});
    b.Box({0, headY, headZ}, {headSize, headSize, headSize});
    b.Color({0.12f, 0.1f, 0.1f, 1});
    // Centred on the front of the face, so half of the eye's 0.02 depth stands out. The tusks are
    // placed from the same face.
    b.Box({-0.07f, headY + 0.03f, headZ + headSize * 0.5f}, {0.05f, 0.05f, 0.02f});
    b.Box({0.07f, headY + 0.03f, headZ + headSize * 0.5f}, {0.05f, 0.05f, 0.02f});
    if (kit.orc) {
        b.Color(p::kTusk);
        b.Box({-0.1f, headY - 0.12f, headZ + headSize * 0.5f}, {0.05f, 0.1f, 0.04f});
        b.Box({0.1f, headY - 0.12f, headZ + headSize * 0.5f}, {0.05f, 0.1f, 0.04f});
        b.Color(p::kIron);
        b.Box({-armX, 1.34f, 0}, {0.24f, 0.12f, 0.26f});
        b.Box({armX, 1.34f, 0}, {0.24f, 0.12f, 0.26f});
    }
    return {{armX, 0.84f, 0.04f}, {-armX, 0.84f, 0.04f}, {0, headY + headSize * 0.5f, headZ}, headSize};
}

// Sits over the crown from 0.11 below the top of the head to 0.03 above it, and 0.025 wider on
// each side so that the skin does not show through. Because it works from `pose`, it fits both
// head sizes.
void Helmet(MeshBuilder& b, const Pose& pose, Color metal) {
    b.Color(metal);
    const Vec3 top = pose.headTop;
    b.Box(top + Vec3{0, -0.04f, 0}, {pose.headSize + 0.05f, 0.14f, pose.headSize + 0.05f});
    if (!b.Far())
        b.Box(top + Vec3{0, -0.15f, pose.headSize * 0.5f + 0.02f}, {0.05f, 0.14f, 0.03f});
}

void Sword(MeshBuilder& b, Vec3 hand, float length = 0.75f) {
    // Makes the hand the origin, so the grip, guard and blade are laid out along y and tilt
    // together.
    Place(b, hand, {-55, 0, 0});
    if (!b.Far()) {
        b.Color(p::kLeather);
        b.Box({0, 0, 0}, {0.05f, 0.14f, 0.05f});
        b.Color(p::kGold);
        b.Box({0, 0.09f, 0}, {0.22f, 0.04f, 0.05f});
    }
    b.Color(p::kSteel);
    // Starts at 0.11, the top of the guard, whatever the length: a blade of 0.75 ends at 0.86.
    b.Box({0, 0.11f + length * 0.5f, 0}, {0.07f, length, 0.025f});
    b.Pop();
}

// `size` scales the whole axe about the hand, so a bigger one stays in the grip. The head sits off
// the handle's axis, on its +Z side.
void Axe(MeshBuilder& b, Vec3 hand, float size = 1.0f) {
    Place(b, hand, {-50, 0, 0}, Vec3::One() * size);
    b.Color(p::kWoodDark);
    b.Box({0, 0.3f, 0}, {0.06f, 0.8f, 0.06f});
    b.Color(p::kIron);
    b.Box({0, 0.62f, 0.12f}, {0.04f, 0.28f, 0.24f});
    b.Pop();
}

void Spear(MeshBuilder& b, Vec3 hand, float length = 2.2f) {
    b.Color(p::kWood);
    // Held upright with 0.6 of the shaft below the hand. For a standing figure, whose hand is at
    // 0.84, the butt is at 0.24 and the default shaft ends at 2.44, where the point begins.
    b.Cylinder(hand + Vec3{0, -0.6f, 0}, 0.03f, length, 4);
    b.Color(p::kSteel);
    b.Cone(hand + Vec3{0, length - 0.6f, 0}, 0.07f, 0.26f, 4);
}

void Bow(MeshBuilder& b, Vec3 hand, Color wood) {
    // An arc of staves bending forward, with its string behind.
    b.Color(wood);
    // From afar a single stave of the same 1.05 height as the string stands in for the arc.
    if (b.Far()) {
        b.Box(hand + Vec3{0, 0, 0.08f}, {0.05f, 1.05f, 0.05f});
        return;
    }
    const float angles[] = {-35, -12, 12, 35};
    const float heights[] = {-0.42f, -0.15f, 0.15f, 0.42f};
    for (int i = 0; i < 4; ++i) {
        // The arc bulges forward in the middle: 0.131 for the staves at 0.15, but only 0.069 for
        // those at 0.42. The string stays behind them at -0.02.
        const float forward = 0.14f - 0.1f * (heights[i] * heights[i] * 4.0f);
        b.BoxTurned(hand + Vec3{0, heights[i], forward}, {0.05f, 0.3f, 0.05f}, 0, angles[i]);
    }
    b.Color(p::kBone);
    b.Box(hand + Vec3{0, 0, -0.02f}, {0.015f, 1.05f, 0.015f});
}

void RoundShield(MeshBuilder& b, Vec3 at, float radius, Color rim, bool team) {
    // Turns the prism so that its round face looks along z; the offsets along y below are then
    // depths.
    Place(b, at, {90, 0, 0});
    // The far shield is one six-sided disc in the colour of the face, without rim or boss. This
    // branch returns early and so has to pop the transform itself.
    if (b.Far()) {
        if (team) {
            b.Team();
        } else {
            b.Color(p::kWoodLight);
        }
        b.Cylinder({0, -0.04f, 0}, radius, 0.08f, 6);
        b.Pop();
        return;
    }
    b.Color(rim);
    b.Cylinder({0, -0.04f, 0}, radius, 0.06f, 10);
    if (team) {
        b.Team();
    } else {
        b.Color(p::kWoodLight);
    }
    // Smaller than the rim but reaching further out, 0.045 against 0.02, so the rim shows as a
    // ring around it. The boss goes further still, to 0.08.
    b.Cylinder({0, 0.015f, 0}, radius * 0.82f, 0.03f, 10);
    b.Color(p::kSteel);
    b.Cylinder({0, 0.04f, 0}, radius * 0.22f, 0.04f, 6);
    b.Pop();
}

void TowerShield(MeshBuilder& b, Vec3 at) {
    if (b.Far()) {
        b.Team();
        b.Box(at, {0.5f, 0.78f, 0.08f});
        return;
    }
    b.Color(p::kIron);
    b.Box(at, {0.5f, 0.78f, 0.06f});
    b.Team();
    // 0.08 smaller than the iron plate each way, which leaves an edge of 0.04, and pushed forward
    // so that its front ends at 0.045 against the plate's 0.03. The gold cross ends at 0.06.
    b.Box(at + Vec3{0, 0, 0.02f}, {0.42f, 0.7f, 0.05f});
    b.Color(p::kGold);
    b.Box(at + Vec3{0, 0, 0.05f}, {0.08f, 0.5f, 0.02f});
    b.Box(at + Vec3{0, 0.1f, 0.05f}, {0.3f, 0.08f, 0.02f});
}

void Staff(MeshBuilder& b, Vec3 hand, Color orb) {
    b.Color(p::kWoodDark);
    b.Cylinder(hand + Vec3{0, -0.75f, 0}, 0.035f, 1.75f, 5);
    b.Color(orb);
    // The shaft ends 1.0 above the hand and the orb's underside is at 0.98, so the two touch.
    b.Ball(hand + Vec3{0, 1.1f, 0}, {0.12f, 0.12f, 0.12f}, 1);
}

// Four legs, a body and a head: a horse (tall) or a wolf (low).
void Mount(MeshBuilder& b, float height, float length, Color coat, Color dark, bool wolf) {
    // Splits the height into legs and body: the body's centre is at 0.75 of it, and its underside,
    // at 0.54, overlaps the tops of the legs by a hundredth. A horse of 1.5 has its back at 1.44,
    // a wolf of 1.0 at 0.96.
    const float legH = height * 0.55f;
    const float bodyY = legH + height * 0.2f;
    b.Color(dark);
    if (b.Far()) {
        // Each pair of legs becomes one block, 0.47 wide, which is the span of the two separate
        // legs.
        for (float z : {-length * 0.36f, length * 0.36f})
            b.Box({0, legH * 0.5f, z}, {0.47f, legH, 0.14f});
    } else {
        for (float x : {-0.17f, 0.17f}) {
            for (float z : {-length * 0.36f, length * 0.36f})
                b.Box({x, legH * 0.5f, z}, {0.13f, legH, 0.14f});
        }
    }
    b.Color(coat);
    b.Box({0, bodyY, 0}, {0.5f, height * 0.42f, length});
    // Sets the origin at the upper front edge of the body, so neck, head and ears tilt as one,
    // more steeply for a horse.
    Place(b, {0, bodyY + height * 0.25f, length * 0.5f}, {wolf ? -10.0f : -35.0f, 0, 0});
    b.Box({0, 0.1f, 0}, {0.26f, wolf ? 0.3f : 0.6f, 0.28f});
    b.Box({0, wolf ? 0.2f : 0.42f, 0.2f}, {0.24f, 0.24f, wolf ? 0.5f : 0.5f});
    if (!b.Far()) {
        b.Color(dark);
        b.Box({-0.08f, wolf ? 0.4f : 0.6f, 0.0f}, {0.06f, 0.14f, 0.06f});
        b.Box({0.08f, wolf ? 0.4f : 0.6f, 0.0f}, {0.06f, 0.14f, 0.06f});
    }
    b.Pop();
    b.Color(dark);
    // Height and depth trade places: a horse's tail hangs down, a wolf's stretches out behind.
    b.BoxTurned({0, bodyY, -length * 0.55f}, {0.1f, wolf ? 0.12f : 0.5f, wolf ? 0.45f : 0.12f}, 0,
                wolf ? -20.0f : 20.0f);
}

// A rider from the waist up, seated at `seatY`.
Pose Rider(MeshBuilder& b, const Kit& kit, float seatY) {
    // Lowers the body so that Humanoid's belt, around y = 0.8, comes to the seat: a seat at 1.5
    // lifts everything by 0.72.
    Place(b, {0, seatY - 0.78f, -0.05f}, {0, 0, 0});
    Kit upper = kit;
    // Set on a copy, so any kit can ride; Humanoid then leaves out the legs that are drawn here
    // instead.
    upper.seated = true;
    const Pose pose = Humanoid(b, upper);
    b.Pop();
    // Legs hang on both sides of the saddle.
    b.Color(kit.legs);
    // At 0.3 to either side, the legs lie against the flanks of Mount's body, which is 0.25 wide
    // on each side.
    b.Box({-0.3f, seatY - 0.2f, 0.05f}, {0.14f, 0.5f, 0.2f});
    b.Box({0.3f, seatY - 0.2f, 0.05f}, {0.14f, 0.5f, 0.2f});
    // The pose was measured inside the transform that has just been popped, so the same offset is
    // added back. Plain addition is enough because that transform neither turns nor scales; the
    // two offsets have to stay equal.
    const Vec3 lift{0, seatY - 0.78f, -0.05f};
    return {pose.rightHand + lift, pose.leftHand + lift, pose.headTop + lift, pose.headSize};
}

MeshData Archer(Detail detail) {
    MeshBuilder b(detail);
    const Pose pose = Humanoid(b, {.legs = Color::Rgb(96, 84, 60)});
    b.Color(Color::Rgb(70, 110, 60));
    // A hood: 0.08 wider than the head and starting 0.12 below its top, so it encloses the crown
    // and rises 0.18 above it.
    b.Pyramid(pose.headTop + Vec3{0, -0.12f, -0.01f}, pose.headSize + 0.08f, pose.headSize + 0.08f, 0.3f);
    b.Color(p::kLeather);
    b.BoxTurned({0.08f, 1.15f, -0.2f}, {0.14f, 0.5f, 0.12f}, 0, -15);
    b.Color(p::kPlank);
    b.Box({0.08f, 1.45f, -0.25f}, {0.1f, 0.12f, 0.06f});
    Bow(b, pose.leftHand + Vec3{0, 0.2f, 0.05f}, p::kWood);
    return b.Build();
}

MeshData Swordsman(Detail detail) {
    MeshBuilder b(detail);
    const Pose pose = Humanoid(b, {.legs = p::kIron});
    Helmet(b, pose, p::kSteel);
    Sword(b, pose.rightHand);
    // Moved up and forward from the hand, so the shield stands in front of the arm.
    RoundShield(b, pose.leftHand + Vec3{-0.05f, 0.25f, 0.14f}, 0.26f, p::kIron, true);
    return b.Build();
}

MeshData Crossbowman(Detail detail) {
    MeshBuilder b(detail);
    const Pose pose = Humanoid(b, {.legs = p::kLeather});
    b.Color(p::kLeather);
    b.Cylinder(pose.headTop + Vec3{0, -0.06f, 0}, 0.3f, 0.04f, 8);
    b.Cylinder(pose.headTop + Vec3{0, -0.04f, 0}, 0.17f, 0.14f, 8);
    b.Color(p::kWoodDark);
    // The crossbow is placed by fixed numbers and not from the pose, so it does not follow if the
    // hands are moved.
    b.Box({0.12f, 1.0f, 0.3f}, {0.08f, 0.08f, 0.62f});
    b.Color(p::kIron);
    b.Box({0.12f, 1.02f, 0.58f}, {0.66f, 0.05f, 0.05f});
    return b.Build();
}

MeshData Knight(Detail detail) {
    MeshBuilder b(detail);
    Mount(b, 1.5f, 1.35f, p::kHorse, p::kHorseDark, false);
    b.Team();
    // A cloth over the horse, wider than its 0.5 body so that it shows on both flanks, and shorter
    // than its 1.35 length.
    b.Box({0, 1.0f, 0}, {0.56f, 0.34f, 1.25f});
    const Pose pose = Rider(b, {.legs = p::kSteel}, 1.5f);
    Helmet(b, pose, p::kSteel);
    b.Team(0.8f);
    b.Box(pose.headTop + Vec3{0, 0.1f, -0.05f}, {0.06f, 0.16f, 0.3f});
    // A lance couched forward.
    Place(b, pose.rightHand, {70, 0, 0});
    b.Color(p::kWoodLight);
    // Laid out along the turned axis, with 0.5 of it behind the hand and 1.8 in front, tapering to
    // half its thickness.
    b.Cylinder({0, -0.5f, 0}, 0.04f, 2.3f, 5, 0.02f);
    b.Pop();
    RoundShield(b, pose.leftHand + Vec3{-0.08f, 0.2f, 0.1f}, 0.22f, p::kIron, true);
    return b.Build();
}

MeshData Infantry(Detail detail) {
    MeshBuilder b(detail);
    const Pose pose = Humanoid(b, {.legs = p::kIron});
    b.Color(p::kSteel);
    b.Cone(pose.headTop + Vec3{0, -0.1f, 0}, 0.22f, 0.3f, 6);
    TowerShield(b, pose.leftHand + Vec3{0.04f, 0.22f, 0.22f});
    Spear(b, pose.rightHand);
    return b.Build();
}

MeshData Mage(Detail detail) {
    MeshBuilder b(detail);
    const Pose pose = Humanoid(b, {.robe = true});
    b.Team(0.55f);
    b.Cylinder(pose.headTop + Vec3{0, -0.06f, 0}, 0.3f, 0.04f, 8);
    // Starts inside the brim and rises 0.51 above the head.
    b.Cone(pose.headTop + Vec3{0, -0.04f, 0}, 0.18f, 0.55f, 7);
    b.Color(p::kHair);
    b.Box(pose.headTop + Vec3{0, -0.33f, 0.16f}, {0.2f, 0.18f, 0.06f});
    Staff(b, pose.rightHand, p::kMagic);
    return b.Build();
}

MeshData Priest(Detail detail) {
    MeshBuilder b(detail);
    const Pose pose = Humanoid(b, {.robe = true});
    // A white robe over the team's, with a coloured sash.
    b.Color(p::kWhiteRobe);
    // Wider than the team robe beneath it at every height, but it ends at 0.57, so a band of the
    // team colour stays visible up to the belt.
    b.Cylinder({0, 0.02f, 0}, 0.35f, 0.55f, 8, 0.3f);
    b.Box({0, 1.06f, 0.01f}, {0.46f, 0.56f, 0.3f});
    b.Team();
    b.BoxTurned({0, 1.05f, 0.02f}, {0.1f, 0.7f, 0.32f}, 0, 0);
    b.Color(p::kWhiteRobe);
    b.Box(pose.headTop + Vec3{0, 0.1f, 0}, {0.2f, 0.3f, 0.2f});
    b.Color(p::kGold);
    // Its centre lies just past the front of the mitre at 0.1, so the strip stands out by about
    // 0.006 and the two faces do not coincide.
    b.Box(pose.headTop + Vec3{0, 0.1f, 0.101f}, {0.05f, 0.26f, 0.01f});
    b.Color(p::kWoodLight);
    b.Cylinder(pose.rightHand + Vec3{0, -0.75f, 0}, 0.035f, 1.7f, 5);
    b.Color(p::kGold);
    // The upright of the cross starts at 0.88 above the hand, inside the staff, which ends at
    // 0.95.
    b.Box(pose.rightHand + Vec3{0, 1.05f, 0}, {0.06f, 0.34f, 0.06f});
    b.Box(pose.rightHand + Vec3{0, 1.1f, 0}, {0.24f, 0.06f, 0.06f});
    return b.Build();
}

Kit OrcKit() {
    return {.skin = p::kOrcSkin, .legs = p::kLeather, .orc = true};
}

MeshData Orc(Detail detail) {
    MeshBuilder b(detail);
    const Pose pose = Humanoid(b, OrcKit());
    Axe(b, pose.rightHand);
    return b.Build();
}

MeshData OrcArcher(Detail detail) {
    MeshBuilder b(detail);
    const Pose pose = Humanoid(b, OrcKit());
    b.Color(p::kCloth);
    b.Pyramid(pose.headTop + Vec3{0, -0.14f, 0}, pose.headSize + 0.08f, pose.headSize + 0.08f, 0.28f);
    Bow(b, pose.leftHand + Vec3{0, 0.2f, 0.05f}, p::kWoodDark);
    return b.Build();
}

// The armoured orc at its base size, shared by the heavy infantry and the boss. It sets no overall
// scale: the caller pushes one first and pops it afterwards.
void HeavyOrc(MeshBuilder& b) {
    const Pose pose = Humanoid(b, {.skin = p::kOrcSkinDark, .legs = p::kIron, .orc = true});
    b.Color(p::kIron);
    b.Box(pose.headTop + Vec3{0, -0.06f, 0}, {pose.headSize + 0.06f, 0.18f, pose.headSize + 0.06f});
    b.Color(p::kBone);
    // The two horns mirror each other: opposite x and opposite roll.
    Place(b, pose.headTop + Vec3{-0.22f, -0.02f, 0}, {0, 0, 60});
    b.Cone({0, 0, 0}, 0.06f, 0.28f, 5);
    b.Pop();
    Place(b, pose.headTop + Vec3{0.22f, -0.02f, 0}, {0, 0, -60});
    b.Cone({0, 0, 0}, 0.06f, 0.28f, 5);
    b.Pop();
    b.Color(p::kIron);
    b.Box({0, 1.06f, 0.12f}, {0.56f, 0.5f, 0.1f});
    Axe(b, pose.rightHand, 1.35f);
    TowerShield(b, pose.leftHand + Vec3{0.0f, 0.22f, 0.24f});
}

MeshData OrcHeavyInfantry(Detail detail) {
    MeshBuilder b(detail);
    b.Push(Mat4::ScaleMatrix(Vec3::One() * 1.12f));
    HeavyOrc(b);
    b.Pop();
    return b.Build();
}

MeshData OrcBoss(Detail detail) {
    MeshBuilder b(detail);
    // Has to come before the first shape. The crown and the cloak are drawn before the Pop as
    // well, so their numbers are in the unscaled orc's space: the top of the head at 1.65 ends up
    // at about 3.1.
    b.Push(Mat4::ScaleMatrix(Vec3::One() * 1.9f));
    HeavyOrc(b);
    b.Color(p::kGold);
    for (float x : {-0.13f, 0.0f, 0.13f})
        b.Cone({x, 1.78f, 0.06f}, 0.05f, 0.18f, 4);
    b.Team(0.55f);
    b.BoxTurned({0, 0.9f, -0.22f}, {0.62f, 0.95f, 0.05f}, 0, 8);
    b.Pop();
    return b.Build();
}

MeshData OrcLightCavalry(Detail detail) {
    MeshBuilder b(detail);
    Mount(b, 1.0f, 1.15f, p::kWolf, Color::Rgb(80, 76, 74), true);
    b.Color(p::kTusk);
    b.Box({-0.06f, 0.78f, 1.02f}, {0.03f, 0.05f, 0.03f});
    b.Box({0.06f, 0.78f, 1.02f}, {0.03f, 0.05f, 0.03f});
    // The wolf's back is at 0.96, so the seat is lower than the knight's, and the shorter spear
    // suits it: its butt is at about 0.51.
    const Pose pose = Rider(b, OrcKit(), 1.05f);
    Spear(b, pose.rightHand, 1.9f);
    return b.Build();
}

MeshData OrcSpearman(Detail detail) {
    MeshBuilder b(detail);
    const Pose pose = Humanoid(b, OrcKit());
    b.Color(p::kLeather);
    b.Box(pose.headTop + Vec3{0, -0.05f, 0}, {pose.headSize + 0.04f, 0.1f, pose.headSize + 0.04f});
    Spear(b, pose.rightHand);
    RoundShield(b, pose.leftHand + Vec3{-0.05f, 0.25f, 0.16f}, 0.24f, p::kWoodDark, false);
    return b.Build();
}

}  // namespace

// Pairs each look's name with its builder function and its traits; nothing is built here. Riders
// and the boss start from the common traits and change only the size of the blob shadow, so a
// change to `figure` reaches them too.
std::vector<Entry> Figures() {
    const LookTraits figure{.castsShadow = false, .blobShadow = 0.55f, .hasFarModel = true};
    LookTraits rider = figure;
    rider.blobShadow = 0.85f;
    LookTraits boss = figure;
    boss.blobShadow = 1.1f;
    return {
        {"unit.archer", Archer, figure},
        {"unit.swordsman", Swordsman, figure},
        {"unit.crossbowman", Crossbowman, figure},
        {"unit.knight", Knight, rider},
        {"unit.infantry", Infantry, figure},
        {"unit.mage", Mage, figure},
        {"unit.priest", Priest, figure},
        {"mob.orc", Orc, figure},
        {"mob.orc_archer", OrcArcher, figure},
        {"mob.orc_heavy_infantry", OrcHeavyInfantry, figure},
        {"mob.orc_heavy_infantry_boss", OrcBoss, boss},
        {"mob.orc_light_cavalry", OrcLightCavalry, rider},
        {"mob.orc_spearman", OrcSpearman, figure},
    };
}

}  // namespace orc::app::models

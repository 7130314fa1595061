/*
 * Fills a bare world with a camera and a staged battle for screenshots. The camera is settled
 * first, because the focus point and the facing of the health bars are taken from it. A
 * "terrain.level" look already in the world ends the work there, so an existing level is left as
 * it is. Places are given as distances forward and right along the view's diagonal, and the
 * scatter comes from a hash instead of a random generator, so each run lays out the same scene.
 */
#include "SceneDressing.h"

#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/Renderable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace orc::app::testing {
namespace {

// The view looks along the diagonal, as the game's camera jumps place it.
const Vec3 kForward = Vec3{1, 0, 1}.Normalized();
// At right angles to kForward on the ground, so the two serve as axes for the whole layout.
const Vec3 kRight = Vec3{1, 0, -1}.Normalized();

// Gives a point with y = 0: At(12, 0) is about (8.5, 0, 8.5).
Vec3 At(float forward, float right) {
    return kForward * forward + kRight * right;
}

// A repeatable offset from -0.5 to 0.5. Each use passes its own salt, so the same index gets
// unrelated offsets for place, size and health. For i = 0 and salt = 1 the hash is 40503, its bits
// from the eighth up give 158, and the result is about -0.498.
float Jitter(int i, int salt) {
    // Unsigned, because the products are meant to wrap around; signed overflow would be undefined.
    const std::uint32_t h =
        (static_cast<std::uint32_t>(i) * 2654435761u) ^ (static_cast<std::uint32_t>(salt) * 40503u);
    return static_cast<float>((h >> 8) & 0xFFFF) / 65535.0f - 0.5f;
}

// The look also serves as the object's name. The terrain calls replace the uniform size with one
// per axis.
GameObject& Put(World& world, const std::string& look, Vec3 at, Vec3 facing = kForward, float size = 1) {
    GameObject& o = world.CreateObject(look);
    o.transform().SetPosition(at);
    o.transform().SetRotation(Quat::LookRotation(facing));
    auto* r = o.AddComponent<Renderable>(look);
    r->SetSize(size);
    return o;
}

// The bar is placed once and not attached to the figure, so it would stay behind if the figure
// moved. The number is the fill out of 120, cut to a whole: 0.5 shows 60.
void HealthBar(World& world, GameObject& over, float height, float fill, Quat facing) {
    GameObject& canvas = CreateWorldCanvas(world, "Health bar", {120, 34}, 0.02f);
    canvas.transform().SetPosition(over.transform().Position() + Vec3{0, height, 0});
    canvas.transform().SetRotation(facing);
    Image& back = CreateImage(canvas, "Back");
    back.Rect().Stretch();
    back.SetColor(Color::Rgb(30, 24, 20, 0.85f));
    Image& bar = CreateImage(canvas, "Fill");
    bar.Rect().Stretch(4);
    bar.SetType(ImageType::Filled);
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillAmount(fill);
    bar.SetColor(Color::Rgb(90, 210, 70));
    Text& number = CreateText(canvas, "Amount", std::to_string(static_cast<int>(fill * 120)));
    number.Rect().Stretch();
    number.SetFontSize(26);
}

}  // namespace

Dressing DressIfBare(World& world) {
    Dressing d;
    d.camera = Camera::Main(world);
    if (d.camera == nullptr) {
        GameObject& eye = world.CreateObject("Main Camera");
        eye.SetTag(Camera::kMainCameraTag);
        // 40 back and 40 up, looking at the origin, gives a view 45 degrees down along kForward.
        eye.transform().SetPosition(At(-40, 0) + Vec3{0, 40, 0});
        eye.transform().SetRotation(Quat::LookRotation(Vec3{0, 0, 0} - eye.transform().Position()));
        d.camera = eye.AddComponent<Camera>();
        d.camera->SetBackgroundColor(Color::Rgb(150, 196, 230));
        d.addedCamera = true;
    }
    const Vec3 eye = d.camera->Position();
    const Vec3 ahead = d.camera->Forward();
    // Walks the view line to y = 0: from height 40 at 45 degrees that is about 56.6 units. A
    // camera looking level or upwards never gets there, and the divisor would be near zero or of
    // the wrong sign, so the origin is used instead.
    d.focus = ahead.y < -0.01f ? eye + ahead * (-eye.y / ahead.y) : Vec3{};

    // Leaves with addedLevel still false, while camera and focus are already filled in.
    for (const Renderable* r : world.FindAll<Renderable>()) {
        if (r->Look() == "terrain.level")
            return d;
    }
    d.addedLevel = true;
    const Quat facingCamera = d.camera->transform().Rotation();

    Put(world, "terrain.level", {}, kForward).GetComponent<Renderable>()->SetSize({260, 1, 260});
    Put(world, "terrain.path", At(12, 0), kForward).GetComponent<Renderable>()->SetSize({4.5f, 1, 46});
    Put(world, "terrain.path", At(-6, 0), kRight).GetComponent<Renderable>()->SetSize({4, 1, 34});
    Put(world, "terrain.battlefield", At(32, 0)).GetComponent<Renderable>()->SetSize({34, 1, 30});
    Put(world, "terrain.water", At(-2, 26), kForward).GetComponent<Renderable>()->SetSize({12, 1, 20});

    Put(world, "building.castle", At(-16, 0), kForward);
    Put(world, "building.archery", At(-4, -9), kRight);
    Put(world, "building.barracks", At(-4, 9), -kRight);
    Put(world, "building.mage_tower", At(6, -10), kRight);
    Put(world, "building.farm", At(6, 10), -kRight);
    Put(world, "building.empty", At(-14, -14), kForward);
    Put(world, "building.stables", At(-14, 14), kForward);
    Put(world, "building.sawmill", At(-26, -12), kForward);
    Put(world, "building.quarry", At(-26, 12), kForward);
    Put(world, "marker.spawn", At(14, 3), kForward);
    Put(world, "camp.orc", At(52, 2), -kForward);

    // Trees come in 13 pairs, one on each side, from -34 to 50 forward in steps of 7. They stay
    // between 15 and 31 units off the axis, which keeps the middle open.
    for (int i = 0; i < 26; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float along = -34.0f + static_cast<float>(i / 2) * 7.0f + Jitter(i, 1) * 4;
        const float out = side * (20.0f + Jitter(i, 2) * 10 + (i % 3) * 3);
        Put(world, i % 3 == 0 ? "prop.pine" : "prop.tree", At(along, out), kForward,
            1.1f + Jitter(i, 3) * 0.4f);
    }
    for (int i = 0; i < 8; ++i)
        Put(world, "prop.rock", At(20 + Jitter(i, 4) * 30, 14 + Jitter(i, 5) * 10));
    Put(world, "prop.banner", At(12, -4));

    // The army meets the orcs on the battlefield.
    const char* units[] = {"unit.swordsman", "unit.infantry", "unit.archer",     "unit.knight",
                           "unit.mage",      "unit.priest",   "unit.crossbowman"};
    const char* mobs[] = {"mob.orc", "mob.orc_spearman", "mob.orc_archer", "mob.orc_heavy_infantry",
                          "mob.orc_light_cavalry"};
    // Four rows of seven. As 3 and 7 share no factor, i * 3 brings each kind once per row, and i /
    // 7 shifts the next row by one: row 0 starts with index 0, row 1 with (21 + 1) % 7 = 1.
    for (int i = 0; i < 28; ++i) {
        const float row = static_cast<float>(i / 7), col = static_cast<float>(i % 7) - 3;
        GameObject& u =
            Put(world, units[(i * 3 + i / 7) % 7], At(24 - row * 2.2f, col * 2.0f + Jitter(i, 6)), kForward);
        auto* a = u.AddComponent<Animator>();
        a->SetBool(i % 4 == 0 ? "isMoving" : "isAttacking", true);
        // Jitter plus 0.5 runs from 0 to 1, so the fill stays between 0.45 and 0.95.
        if (i % 5 == 0)
            HealthBar(world, u, 2.6f, 0.45f + 0.5f * (Jitter(i, 7) + 0.5f), facingCamera);
    }
    // Rows of 6, 6 and 4, the first at 29 forward against the army's front at 24, facing it.
    for (int i = 0; i < 16; ++i) {
        const float row = static_cast<float>(i / 6), col = static_cast<float>(i % 6) - 2.5f;
        GameObject& m = Put(world, mobs[i % 5], At(29 + row * 2.4f, col * 2.2f + Jitter(i, 8)), -kForward);
        m.AddComponent<Animator>()->SetBool(i == 3 ? "isDying" : "isAttacking", true);
        if (i % 4 == 1)
            HealthBar(world, m, 2.8f, 0.3f + 0.6f * (Jitter(i, 9) + 0.5f), facingCamera);
    }
    Put(world, "mob.orc_heavy_infantry_boss", At(37, 1), -kForward);

    Put(world, "drop.gold", At(27, 8));
    Put(world, "drop.wood", At(28.5f, 9.5f));
    Put(world, "drop.stone", At(26, 10));
    Put(world, "drop.crystals", At(29, 7));
    Put(world, "chest", At(25, -9), kRight);
    Put(world, "chest.card", At(27, -11), kRight);
    // The arrows hang 1.4 above the ground in a staggered line between the two sides.
    for (int i = 0; i < 4; ++i) {
        GameObject& arrow = Put(world, "arrow", At(26 + i * 1.1f, -1.5f + i) + Vec3{0, 1.4f, 0}, kForward);
        arrow.transform().Rotate(kRight, -8);
    }
    GameObject& blast = Put(world, "effect.magic", At(31, -2), kForward, 1.6f);
    blast.GetComponent<Renderable>()->SetTint(Color::Rgb(190, 140, 255));
    auto* effect = blast.AddComponent<ParticleEffect>();
    // Looping keeps sparks in the air whichever frame the screenshot catches.
    effect->SetLooping(true);
    effect->SetDuration(1.2f);
    effect->Play();
    return d;
}

}  // namespace orc::app::testing

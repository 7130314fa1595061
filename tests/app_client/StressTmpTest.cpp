/*
 * Measures and photographs the running client; the results are printed or saved as pictures to
 * look at, and the few assertions only cover start-up. Each test starts its own client harness,
 * sets up or waits for a scene, runs frames and then reports. Environment variables choose the
 * load, the window size and the output, so a run can be varied without rebuilding.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <chrono>
#include <ctime>
#include "ClientHarness.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/Animator.h"
#include "engine/render/RenderSnapshotBuilder.h"
#include "engine/render/Renderable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
namespace orc::app::testing {
TEST(StressTmp, Soldiers) {
    std::string why;
    bool nd = false;
    Options o;
    // W and H go together: H is read whenever W is set.
    if (std::getenv("W"))
        o.window = {std::atoi(std::getenv("W")), std::atoi(std::getenv("H"))};
    auto h = ClientHarness::Start(why, nd, o);
    ASSERT_TRUE(h) << why;
    World& world = h->world();
    world.scenes().LoadScene(2);  // the plain stage map: nothing else drawn
    h->Frames(2);
    // The loaded scene gets its own camera, tagged as the main one, placed high at a corner and
    // turned towards the origin where the crowd stands.
    GameObject& eye = world.CreateObject("Main Camera");
    eye.SetTag(Camera::kMainCameraTag);
    eye.transform().SetPosition({-40, 40, -40});
    eye.transform().SetRotation(Quat::LookRotation(Vec3{0, 0, 0} - Vec3{-40, 40, -40}));
    eye.AddComponent<Camera>();
    world.CreateObject("g").AddComponent<Renderable>("terrain.level")->SetSize({300, 1, 300});
    const char* looks[] = {"unit.swordsman", "unit.archer", "unit.knight",
                           "unit.mage",      "mob.orc",     "mob.orc_spearman"};
    const char* boxes[] = {"box", "box", "box", "box", "box", "box"};
    // BOX swaps the unit models for plain boxes, which shows how much of the cost comes from the
    // looks. Both arrays need six entries because the loop below indexes them with i % 6.
    const char** use = std::getenv("BOX") ? boxes : looks;
    int n = std::getenv("N") ? std::atoi(std::getenv("N")) : 2000;
    for (int i = 0; i < n; ++i) {
        GameObject& o = world.CreateObject("u");
        // Rows of 50, spaced 1.2 apart and roughly centred on the origin: unit 0 stands at (-30,
        // -24), and unit 1999, in column 49 of row 39, at (28.8, 22.8).
        o.transform().SetPosition({(i % 50) * 1.2f - 30, 0, (i / 50) * 1.2f - 24});
        o.AddComponent<Renderable>(use[i % 6]);
        o.AddComponent<Animator>()->SetBool("isMoving", true);
        // With BARS every fourth unit carries a small world canvas, 500 of them for 2000 units.
        if (std::getenv("BARS") && i % 4 == 0) {
            GameObject& c = CreateWorldCanvas(world, "bar", {120, 34}, 0.02f, &o);
            c.transform().SetLocalPosition({0, 2.4f, 0});
            // Copies the camera's rotation once so the bar faces it; that is enough because this
            // test does not move the camera.
            c.transform().SetRotation(eye.transform().Rotation());
            CreateImage(c, "Fill").Rect().Stretch();
            CreateText(c, "T", "100").Rect().Stretch();
        }
    }
    // Lets the new objects run for some frames before any timing begins.
    h->Frames(20);
    {
        // Times building the snapshot and stepping the world on their own, each averaged over 20
        // runs, so their share of the full frame time below can be told.
        RenderSnapshotBuilder b;
        auto t = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i)
            b.Build(world);
        std::printf(
            "snapshot %.2f ms\n",
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count() / 20);
        auto t2 = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i)
            world.Step(1.0 / 60);
        std::printf(
            "step %.2f ms\n",
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t2).count() / 20);
    }
    // Processor time of the whole process in milliseconds, summed over its threads: 2 s and
    // 500,000,000 ns give 2500. It can exceed the elapsed time when threads run in parallel, and
    // stay below it when the frame waits.
    auto cpu = [] {
        timespec t;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    auto t0 = std::chrono::steady_clock::now();
    const double c0 = cpu();
    const int frames = 100;
    h->Frames(frames);
    // Taken before the screenshot, so that reading back and saving the picture is not counted.
    auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / frames;
    std::printf("cpu %.2f ms per frame\n", (cpu() - c0) / frames);
    Picture p;
    h->Screenshot(h->folder() / "s.png", p);
    std::filesystem::copy_file(h->folder() / "s.png", "/tmp/stress.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::printf("N=%d frame %.2f ms\n", n, ms);
}
}  // namespace orc::app::testing
namespace orc::app::testing {
TEST(StressTmp, CameraDebug) {
    std::string why;
    bool nd = false;
    auto h = ClientHarness::Start(why, nd);
    World& world = h->world();
    // Waits for the scene with build index 3, with a limit of 1200, before sampling the camera.
    h->RunUntil([&] { return world.scenes().ActiveSceneBuildIndex() == 3; }, 1200);
    for (int k = 0; k < 16; ++k) {
        h->Frames(60);
        // Looked up again for each of the 16 samples, as there may be no main camera at that
        // moment; the sample is then skipped.
        Camera* c = Camera::Main(world);
        if (!c) {
            std::printf("no camera\n");
            continue;
        }
        Vec3 p = c->Position(), f = c->Forward();
        std::printf("t=%.1f cam (%.1f %.1f %.1f) fwd (%.2f %.2f %.2f) obj=%zu\n", world.time().time, p.x, p.y,
                    p.z, f.x, f.y, f.z, world.ObjectCount());
    }
    for (auto* r : world.FindAll<Renderable>())
        if (r->Look().rfind("terrain", 0) == 0) {
            auto p = r->transform().Position();
            std::printf("%s at %.1f %.1f %.1f size %.0f %.0f\n", r->Look().c_str(), p.x, p.y, p.z,
                        r->Size().x, r->Size().z);
        }
}
}  // namespace orc::app::testing
namespace orc::app::testing {
TEST(StressTmp, TextLook) {
    std::string why; bool nd = false;
    auto h = ClientHarness::Start(why, nd);
    World& world = h->world();
    world.scenes().LoadScene(2);
    h->Frames(2);
    GameObject& canvas = CreateCanvas(world, "T");
    Image& bg = CreateImage(canvas, "bg"); bg.Rect().Stretch(); bg.SetColor(Color::Rgb(40,50,70));
    // One string exercises sprites with and without a following space, a line break, bold, italic,
    // colour, size and wrapping inside the 900 wide box.
    Text& t = CreateText(canvas, "t", "Build <sprite name=\"Gold\"> 250 <sprite name=\"Wood\">75\n<b>Bold</b> <i>italic</i> <color=#ff4040>red</color> <size=60>big</size> and a long line that wraps around the box edge");
    t.Rect().Place({0.5f, 0.75f}, {0, 0}, {900, 400}); t.SetFontSize(48);
    t.SetAlignment(TextAlignment::TopLeft);
    // One ring for each fill method value from 0 to 4, filled by 0.3, 0.45, 0.6, 0.75 and 0.9 from
    // left to right.
    for (int k = 0; k < 5; ++k) {
        Image& ring = CreateImage(canvas, "r", "UI/Ring");
        ring.Rect().Place({0.12f + 0.19f * k, 0.35f}, {0,0}, {180,180});
        ring.SetType(ImageType::Filled); ring.SetFillMethod(static_cast<FillMethod>(k)); ring.SetFillAmount(0.3f + 0.15f*k);
        ring.SetColor(Color::Rgb(120, 230, 90));
    }
    const char* icons[] = {"Icons/Buildings/Archery","Icons/Enemies/OrcHeavyInfantryBoss","Cards/Knight","Items/HuntersLongbow","Frames/Epic","Icons/Stats/AttackSpeed","UI/Settings","Icons/Upgrades/SpawnSpeed"};
    // The bound must match the number of icons above; the anchors run from 0.1 to 0.905 of the
    // width.
    for (int k = 0; k < 8; ++k) {
        Image& i = CreateImage(canvas, "i", icons[k]);
        i.Rect().Place({0.1f + 0.115f * k, 0.15f}, {0,0}, {120,120});
    }
    h->Frames(2);
    Picture p; h->Screenshot(h->folder() / "t.png", p);
    std::filesystem::copy_file(h->folder() / "t.png", "/tmp/text.png", std::filesystem::copy_options::overwrite_existing);
}
}
#include "app/headless/Autoplay.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraJumpScript.h"
namespace orc::app::testing {
TEST(StressTmp, DocsShot) {
    std::string why; bool nd = false;
    auto h = ClientHarness::Start(why, nd);
    ASSERT_TRUE(h->SettleInGameScene(false));
    Autoplay bot;
    World& world = h->world();
    const int minutes = std::getenv("MIN") ? std::atoi(std::getenv("MIN")) : 4;
    // Counts 60 frames to a second, so the default of 4 minutes is 14,400 frames; the bot acts
    // after each one.
    for (int i = 0; i < 60 * 60 * minutes; ++i) { h->client().Frame(); bot.Tick(world); }
    // The picture shows the fight unless BASE is set, which sends the camera to the base instead.
    if (!std::getenv("BASE")) game::CameraController::Instance()->GetCameraJumpScript()->JumpToFight();
    else game::CameraController::Instance()->GetCameraJumpScript()->JumpToBase();
    // Gives the camera 90 frames to arrive before the shot; the bot no longer plays during them.
    for (int i = 0; i < 90; ++i) { h->client().Frame(); }
    Picture p; h->Screenshot(h->folder() / "d.png", p);
    std::filesystem::copy_file(h->folder() / "d.png", std::getenv("OUT") ? std::getenv("OUT") : "/tmp/docs.png", std::filesystem::copy_options::overwrite_existing);
}
}

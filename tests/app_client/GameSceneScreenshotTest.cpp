// The client on a fresh data folder, under Xvfb: it reaches the game scene and draws it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "SceneDressing.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/RenderSnapshotBuilder.h"
#include "engine/ui/UiDrawList.h"
#include "tests/support/client/ClientHarness.h"

namespace orc::app::testing {
namespace {

bool Greenish(const std::uint8_t* p) {
    return p[1] > p[0] + 6 && p[1] > p[2] + 6 && p[1] > 60;
}

int DistinctColours(const Picture& pic) {
    std::set<int> colours;
    for (int y = 0; y < pic.height; y += 2) {
        for (int x = 0; x < pic.width; x += 2) {
            const std::uint8_t* p = pic.At(x, y);
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        }
    }
    return static_cast<int>(colours.size());
}

// Flat panels of the top bar that nothing else is drawn over at a point of theirs. A panel of
// colour c and opacity a over anything shows between a*c and a*c + (1 - a) in every channel.
struct Probe {
    int x, y;
    Color color;
    std::string name;
};

std::vector<Probe> TopBarProbes(World& world, int height) {
    RenderSnapshotBuilder builder;
    const RenderSnapshot snapshot = builder.Build(world);
    std::vector<Probe> probes;
    const auto& lists = snapshot.screenUi;
    for (std::size_t l = 0; l < lists.size(); ++l) {
        for (std::size_t i = 0; i < lists[l].items.size(); ++i) {
            const UiDrawItem& item = lists[l].items[i];
            const UiRect& r = item.screenRect;
            const bool flat = item.sprite.pictureId == SpriteInfo::kNoPicture ||
                              item.sprite.name == "UI/RoundedRect" || item.sprite.name == "UI/Panel";
            if (item.kind != UiDrawKind::Image || !flat || item.color.a < 0.5f)
                continue;
            if (item.imageType != ImageType::Simple || r.min.y < height * 0.8f || r.Width() < 20 ||
                r.Height() < 20) {
                continue;
            }
            // A point near the panel's left end, clear of its rounded corners.
            const Vec2 at{r.min.x + std::min(12.0f, r.Width() * 0.25f), r.Center().y};
            bool covered = false;
            for (std::size_t m = l; m < lists.size(); ++m) {
                for (std::size_t j = m == l ? i + 1 : 0; j < lists[m].items.size(); ++j) {
                    covered = covered || lists[m].items[j].screenRect.Contains(at);
                }
            }
            if (!covered) {
                probes.push_back(
                    {static_cast<int>(at.x), height - 1 - static_cast<int>(at.y), item.color, item.name});
            }
        }
    }
    return probes;
}

// How much of the picture's lower half is ground.
double GroundShareOfLowerHalf(const Picture& pic) {
    int ground = 0, total = 0;
    for (int y = pic.height / 2; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x, ++total)
            ground += Greenish(pic.At(x, y)) ? 1 : 0;
    }
    return static_cast<double>(ground) / total;
}

bool ShowsPanel(const std::uint8_t* px, const Color& c) {
    const float channel[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k) {
        const float lo = c.a * channel[k] * 255 - 6, hi = (c.a * channel[k] + (1 - c.a)) * 255 + 6;
        if (px[k] < lo || px[k] > hi)
            return false;
    }
    return true;
}

TEST(GameSceneScreenshot, AFirstStartShowsTheLevelWithItsInterface) {
    std::string why;
    bool noDisplay = false;
    auto h = ClientHarness::Start(why, noDisplay);
    if (noDisplay)
        GTEST_SKIP() << why;
    ASSERT_TRUE(h) << why;
    World& world = h->world();
    // A first start plays the level's intro flight; the picture is of the kingdom after it.
    ASSERT_TRUE(h->SettleInGameScene(false))
        << "the game scene does not settle; active: " << world.scenes().ActiveSceneName();
    const Dressing dressing = DressIfBare(world);
    if (dressing.addedCamera)
        std::cout << "[ note ] the game scene has no camera yet; the test placed one\n";
    if (dressing.addedLevel)
        std::cout << "[ note ] the game scene has no level layout yet; the test placed one\n";
    h->Frames(20);

    Picture pic;
    ASSERT_TRUE(h->Screenshot(h->folder() / "game.png", pic)) << h->client().ScreenshotError();
    const PixelSize drawable = h->client().Window().DrawableSize();
    ASSERT_EQ(pic.width, drawable.width);
    ASSERT_EQ(pic.height, drawable.height);
    if (const char* keep = std::getenv("ORCWATCH_KEEP_SCREENSHOT")) {
        std::filesystem::copy_file(h->folder() / "game.png", keep,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Not one colour, not noise: a picture has many colours but large even areas.
    EXPECT_GT(DistinctColours(pic), 200);
    EXPECT_LT(DistinctColours(pic), pic.width * pic.height / 16);

    // The ground fills most of the lower half (the bottom bar and the buildings take the rest).
    EXPECT_GT(GroundShareOfLowerHalf(pic), 0.4);

    // Where the top bar draws flat panels, the picture shows their colour.
    const std::vector<Probe> probes = TopBarProbes(world, pic.height);
    if (probes.empty())
        std::cout << "[ note ] no flat top-bar panel to check\n";
    std::cout << "[ note ] " << probes.size() << " top-bar panels checked\n";
    for (const Probe& p : probes) {
        const std::uint8_t* px = pic.At(p.x, p.y);
        EXPECT_TRUE(ShowsPanel(px, p.color))
            << p.name << " at " << p.x << "," << p.y << ": got " << int(px[0]) << "," << int(px[1]) << ","
            << int(px[2]) << " for colour " << p.color.r << "," << p.color.g << "," << p.color.b << " alpha "
            << p.color.a;
    }
}

// The renderer is written once for OpenGL ES 3.0; on a desktop core context only the shaders'
// version line changes, and the picture must be the same kind of picture.
TEST(GameSceneScreenshot, TheDesktopContextDrawsTheSameScene) {
    setenv("ORCWATCH_GL", "desktop", 1);
    std::string why;
    bool noDisplay = false;
    auto h = ClientHarness::Start(why, noDisplay);
    unsetenv("ORCWATCH_GL");
    if (noDisplay)
        GTEST_SKIP() << why;
    ASSERT_TRUE(h) << why;
    EXPECT_EQ(h->client().Window().Flavor(), GlFlavor::DesktopCore33)
        << h->client().Window().ContextDescription();
    ASSERT_TRUE(h->SettleInGameScene(true));
    DressIfBare(h->world());
    h->Frames(5);
    Picture pic;
    ASSERT_TRUE(h->Screenshot(h->folder() / "desktop.png", pic)) << h->client().ScreenshotError();
    EXPECT_GT(DistinctColours(pic), 200);
    EXPECT_GT(GroundShareOfLowerHalf(pic), 0.4);
}

}  // namespace
}  // namespace orc::app::testing

// The game scene as a player frames it, under Xvfb: wherever the camera may go (the town view,
// zoomed out to its limit, dragged to each edge of the level), the world fills the screen; the
// top bar's figures read over whatever lies behind them; a landscape window lays the bars out
// without overlap. Checked on classes of colour and regions of the screen, not exact pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSnapshotBuilder.h"
#include "engine/ui/UiDrawList.h"
#include "game/camera/CameraBounds.h"
#include "game/camera/ControlCamera.h"
#include "tests/support/client/ClientHarness.h"

namespace orc::app::testing {
namespace {

// Pixels this close to the camera's clear colour in every channel are "nothing drawn there".
constexpr int kBackgroundTolerance = 10;
// At most this share of a frame may show nothing.
constexpr double kMaxBackgroundShare = 0.01;

int Luminance(const std::uint8_t* p) {
    return (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
}

double BackgroundShare(const Picture& pic, const Color& clear) {
    const int c[3] = {static_cast<int>(std::lround(clear.r * 255)),
                      static_cast<int>(std::lround(clear.g * 255)),
                      static_cast<int>(std::lround(clear.b * 255))};
    long empty = 0, total = 0;
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x, ++total) {
            const std::uint8_t* p = pic.At(x, y);
            bool same = true;
            for (int k = 0; k < 3; ++k)
                same = same && std::abs(p[k] - c[k]) <= kBackgroundTolerance;
            empty += same ? 1 : 0;
        }
    }
    return static_cast<double>(empty) / static_cast<double>(total);
}

// Where a camera at `height` must stand to look at the ground point `focus` the way it looks now.
void LookAt(Camera& camera, Vec3 focus, float height) {
    const Vec3 forward = camera.Forward();
    camera.transform().SetPosition(focus - forward * (height / -forward.y));
}

Vec3 Focus(const Camera& camera) {
    const Vec3 forward = camera.Forward();
    const Vec3 at = camera.Position();
    return at + forward * (at.y / -forward.y);
}

struct View {
    std::string name;
    Vec2 pull;  // how far past the level's middle the camera is dragged, in level half-widths
    bool zoomedOut;
};

class WorldViewScreenshot : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override {
        std::string why;
        bool noDisplay = false;
        Options options;
        options.window = GetParam();
        options.seed = 7;
        h_ = ClientHarness::Start(why, noDisplay, options);
        if (noDisplay)
            GTEST_SKIP() << why;
        ASSERT_TRUE(h_) << why;
        ASSERT_TRUE(h_->SettleInGameScene(true));
        camera_ = Camera::Main(h_->world());
        ASSERT_NE(camera_, nullptr);
        bounds_ = camera_->gameObject().GetComponent<game::CameraBounds>();
        ASSERT_NE(bounds_, nullptr) << "the game camera is not kept over the level";
        for (game::ControlCamera* control : h_->world().FindAll<game::ControlCamera>())
            maxHeight_ = std::max(maxHeight_, control->MaxCameraZoom());
        h_->Frames(5);
    }

    std::string Tag() const {
        return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    }

    bool Shoot(const std::string& name, Picture& pic) {
        const auto path = h_->folder() / (name + ".png");
        if (!h_->Screenshot(path, pic))
            return false;
        if (const char* keep = std::getenv("ORCWATCH_KEEP_SCREENSHOTS")) {
            std::filesystem::create_directories(keep);
            std::filesystem::copy_file(path, std::filesystem::path(keep) / (Tag() + "-" + name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return true;
    }

    std::unique_ptr<ClientHarness> h_;
    Camera* camera_ = nullptr;
    game::CameraBounds* bounds_ = nullptr;
    float maxHeight_ = 0;
};

TEST_P(WorldViewScreenshot, TheWorldFillsTheScreenWhereverTheCameraGoes) {
    const Vec2 lo = bounds_->Min(), hi = bounds_->Max();
    const Vec2 middle = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    const Color clear = camera_->BackgroundColor();
    const std::vector<View> views = {
        {"town", {0, 0}, false},          {"zoomed-out", {0, 0}, true},        {"edge-left", {-3, 0}, false},
        {"edge-right", {3, 0}, false},    {"edge-near", {0, -3}, false},       {"edge-far", {0, 3}, false},
        {"far-corner-out", {3, 3}, true}, {"near-corner-out", {-3, -3}, true}, {"left-out", {-3, 3}, true},
        {"right-out", {3, -3}, true},
    };
    for (const View& view : views) {
        if (view.name != "town") {
            const float height = view.zoomedOut ? maxHeight_ : camera_->Position().y;
            LookAt(*camera_, {middle.x + view.pull.x * half.x, 0, middle.y + view.pull.y * half.y}, height);
        }
        h_->Frames(2);
        const Vec3 focus = Focus(*camera_);
        EXPECT_TRUE(focus.x >= lo.x - 0.5f && focus.x <= hi.x + 0.5f && focus.z >= lo.y - 0.5f &&
                    focus.z <= hi.y + 0.5f)
            << view.name << ": the camera looks at " << focus.x << "," << focus.z << ", off the level";
        Picture pic;
        ASSERT_TRUE(Shoot(view.name, pic)) << h_->client().ScreenshotError();
        EXPECT_LT(BackgroundShare(pic, clear), kMaxBackgroundShare) << view.name << " shows the void";
    }
}

// The figures of the resource panels over the brightest the land has to offer behind them (snow
// and haze at the far corner, zoomed out): white text on a panel dark enough to read.
TEST_P(WorldViewScreenshot, TopBarFiguresReadOverABusyScene) {
    const Vec2 hi = bounds_->Max();
    LookAt(*camera_, {hi.x, 0, hi.y}, maxHeight_);
    h_->Frames(3);
    Picture pic;
    ASSERT_TRUE(Shoot("top-bar", pic)) << h_->client().ScreenshotError();
    RenderSnapshotBuilder builder;
    const RenderSnapshot snapshot = builder.Build(h_->world());
    int checked = 0;
    for (const UiDrawList& list : snapshot.screenUi) {
        for (const UiDrawItem& item : list.items) {
            if (item.kind != UiDrawKind::Text || item.name != "Amount" ||
                item.screenRect.min.y < pic.height * 0.75f) {
                continue;
            }
            std::vector<int> lum;
            const UiRect& r = item.screenRect;
            for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y) {
                for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x) {
                    if (x >= 0 && x < pic.width && y >= 0 && y < pic.height)
                        lum.push_back(Luminance(pic.At(x, pic.height - 1 - y)));
                }
            }
            ASSERT_FALSE(lum.empty());
            std::sort(lum.begin(), lum.end());
            // The glyphs are a minority of their box: its middle is the panel, its top the text.
            const int panel = lum[lum.size() / 2];
            const int text = lum[lum.size() * 99 / 100];
            EXPECT_LT(panel, 100) << "a resource panel at " << r.min.x << "," << r.min.y
                                  << " lets the scene through";
            EXPECT_GT(text - panel, 120)
                << "a resource figure at " << r.min.x << "," << r.min.y << " does not stand out";
            ++checked;
        }
    }
    EXPECT_GE(checked, 4) << "the four resource figures";
}

// Every panel and button of the two bars is on the screen and clear of the others, also where the
// screen is wider than tall and the bars spread out.
TEST_P(WorldViewScreenshot, TheBarsLayOutWithoutOverlap) {
    const std::vector<std::string> names = {
        "GoldBar",         "WoodBar",        "StoneBar",           "CrystalsBar",  "ShopButton",
        "BetaPanelButton", "SettingsButton", "AdStatsBonusButton", "ToBaseButton", "ToFightButton",
        "InventoryButton", "CardsButton",    "CollectionsButton",  "UnitsButton"};
    Picture pic;
    ASSERT_TRUE(Shoot("bars", pic)) << h_->client().ScreenshotError();
    RenderSnapshotBuilder builder;
    const RenderSnapshot snapshot = builder.Build(h_->world());
    std::vector<std::pair<std::string, UiRect>> found;
    for (const UiDrawList& list : snapshot.screenUi) {
        for (const UiDrawItem& item : list.items) {
            const bool wanted = std::find(names.begin(), names.end(), item.name) != names.end();
            const bool seen =
                std::any_of(found.begin(), found.end(), [&](const auto& f) { return f.first == item.name; });
            if (wanted && item.kind == UiDrawKind::Image && !seen)
                found.emplace_back(item.name, item.screenRect);
        }
    }
    EXPECT_EQ(found.size(), names.size()) << "every panel and button of the bars is drawn";
    const float w = static_cast<float>(pic.width), ht = static_cast<float>(pic.height);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const UiRect& a = found[i].second;
        EXPECT_TRUE(a.min.x >= 0 && a.min.y >= 0 && a.max.x <= w && a.max.y <= ht)
            << found[i].first << " is cut off";
        for (std::size_t j = i + 1; j < found.size(); ++j) {
            const UiRect& b = found[j].second;
            const bool overlap = a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f &&
                                 a.min.y < b.max.y - 0.5f && b.min.y < a.max.y - 0.5f;
            EXPECT_FALSE(overlap) << found[i].first << " overlaps " << found[j].first;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WorldViewScreenshot,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{360, 640}, WindowSize{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace orc::app::testing

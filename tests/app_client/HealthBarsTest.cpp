// The fighters' health bars in the window, as a player sees them: one over every living fighter in
// view, in the side's colour, with the health number and the attack power while the camera is low;
// none over the fallen, the pooled, or anyone during the intro flight; bars without numbers from
// high up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/client/WorldBarsDrawer.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/battle/BattleTemplates.h"
#include "game/battle/CombatController.h"
#include "game/battle/HealthBarScript.h"
#include "game/battle/ObjectPool.h"
#include "game/core/EventStream.h"
#include "tests/support/client/ByMouseTest.h"

namespace orc::app::testing {
namespace {

using game::CombatController;
using game::Enums;

class HealthBarsTest : public ByMouseTest {
protected:
    void SetUp() override {
        ByMouseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        camera = Camera::Main(harness->world());
        ASSERT_NE(camera, nullptr);
        const Vec3 forward = camera->Forward();
        focus = camera->Position() + forward * (camera->Position().y / -forward.y);
        // A row of the player's knights in front, a row of orcs behind them.
        for (int i = -1; i <= 1; ++i) {
            units.push_back(Spawn(true, focus + Vec3{4.0f * static_cast<float>(i), 0, -2}));
            mobs.push_back(Spawn(false, focus + Vec3{4.0f * static_cast<float>(i), 0, 3}));
        }
        LookFrom(24);
    }

    CombatController* Spawn(bool playerUnit, Vec3 at) {
        if (playerUnit) {
            auto* unit = game::GetPooledInstance<CombatController>(
                TemplateRef{game::BattleTemplates::UnitTemplateName(Enums::UnitNames::Knight)}, false);
            unit->IniUnit(at, at, nullptr);
            return unit;
        }
        auto* mob = game::GetPooledInstance<CombatController>(
            TemplateRef{game::BattleTemplates::MobTemplateName(Enums::EnemyUnitNames::OrcSpearman)}, false);
        mob->InitMob(at, Quat::Identity(), false, 1.0f, 1.0f, Vec3::One(), nullptr, {});
        return mob;
    }

    // The camera at `height`, looking at the fighters the way it looks now.
    void LookFrom(float height) {
        const Vec3 forward = camera->Forward();
        camera->transform().SetPosition(focus - forward * (height / -forward.y));
        harness->Frames(2);
    }

    // The bar drawn over `fighter` in the last frame, if any: the one centred where its health bar
    // projects.
    const WorldBarDraw* BarOver(const CombatController& fighter) {
        const Vec3 s = camera->WorldToScreenPoint(fighter.HealthBar()->transform().Position());
        const float x = s.x, y = static_cast<float>(Screen::Height()) - s.y;
        for (const WorldBarDraw& bar : harness->client().WorldBars().Drawn()) {
            if (std::abs((bar.min.x + bar.max.x) / 2 - x) < 1.5f &&
                std::abs((bar.min.y + bar.max.y) / 2 - y) < 1.5f)
                return &bar;
        }
        return nullptr;
    }

    std::vector<CombatController*> All() const {
        std::vector<CombatController*> all = units;
        all.insert(all.end(), mobs.begin(), mobs.end());
        return all;
    }

    Camera* camera = nullptr;
    Vec3 focus;
    std::vector<CombatController*> units, mobs;
};

// Near `want` in every colour channel: the bar's own colour on the screen.
bool Shows(const Picture& pic, Vec2 at, Color want) {
    const std::uint8_t* p = pic.At(static_cast<int>(at.x), static_cast<int>(at.y));
    const float c[3] = {want.r, want.g, want.b};
    for (int k = 0; k < 3; ++k) {
        if (std::abs(p[k] - static_cast<int>(std::lround(c[k] * 255))) > 24)
            return false;
    }
    return true;
}

TEST_P(HealthBarsTest, EveryLivingFighterInViewHasItsBarWithItsNumbers) {
    Picture pic = Look("health-bars");
    for (CombatController* fighter : All()) {
        const WorldBarDraw* bar = BarOver(*fighter);
        ASSERT_NE(bar, nullptr) << "no bar over a fighter in view";
        const game::HealthBarScript& script = *fighter->HealthBar();
        EXPECT_EQ(bar->onBar, script.HealthText());
        EXPECT_EQ(bar->beside, script.AttackPowerText());
        EXPECT_GE(bar->textPixels, 10.0f) << "numbers too small to read";
        EXPECT_GT(bar->max.x - bar->min.x, 0.7f * bar->textPixels * static_cast<float>(bar->onBar.size()))
            << "the number does not fit in the bar";
        // The full bar's fill, clear of the number in its middle.
        const Vec2 sample{bar->min.x + (bar->max.x - bar->min.x) * 0.12f + 2, (bar->min.y + bar->max.y) / 2};
        const Color fill = fighter->IsPlayerUnit() ? game::HealthBarScript::kPlayerUnitFill
                                                   : game::HealthBarScript::kMobFill;
        EXPECT_TRUE(Shows(pic, sample, fill))
            << "the bar at " << sample.x << "," << sample.y << " is not in its side's colour";
        // Over the head: above where the fighter stands.
        const Vec3 feet = camera->WorldToScreenPoint(fighter->transform().Position());
        EXPECT_LT(bar->max.y, static_cast<float>(Screen::Height()) - feet.y);
    }

    // A wounded fighter's bar is partly filled: the background shows at its right end.
    mobs[1]->ReceiveHit(mobs[1]->HealthBar()->Value() * 0.7f);
    harness->Frames(1);
    const WorldBarDraw* wounded = BarOver(*mobs[1]);
    ASSERT_NE(wounded, nullptr);
    EXPECT_NEAR(wounded->fraction, 0.3f, 0.01f);
    EXPECT_EQ(wounded->onBar, mobs[1]->HealthBar()->HealthText());
}

TEST_P(HealthBarsTest, NoBarsOverTheFallenThePooledOrDuringTheIntroFlight) {
    mobs[0]->ReceiveHit(1e9f);
    units[2]->ReturnToPool();
    harness->Frames(1);
    EXPECT_EQ(BarOver(*mobs[0]), nullptr) << "a fallen orc keeps its bar";
    for (CombatController* fighter : {units[0], units[1], mobs[1], mobs[2]})
        EXPECT_NE(BarOver(*fighter), nullptr);
    const std::size_t before = harness->client().WorldBars().Drawn().size();

    game::EventStream::FireEvent(Enums::EventTypes::CinematicsStarted);
    harness->Frames(1);
    EXPECT_TRUE(harness->client().WorldBars().Drawn().empty()) << "bars over the intro flight";
    Look("health-bars-intro");
    game::EventStream::FireEvent(Enums::EventTypes::CinematicsStopped);
    harness->Frames(1);
    EXPECT_EQ(harness->client().WorldBars().Drawn().size(), before);
}

TEST_P(HealthBarsTest, FromHighUpTheBarsStayWithoutNumbers) {
    LookFrom(80);
    Look("health-bars-high");
    for (CombatController* fighter : All()) {
        const WorldBarDraw* bar = BarOver(*fighter);
        ASSERT_NE(bar, nullptr) << "a bar is lost from high up";
        EXPECT_TRUE(bar->onBar.empty() && bar->beside.empty()) << "numbers from above the hiding height";
        EXPECT_GE(bar->max.x - bar->min.x, 14.0f) << "too small to see";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HealthBarsTest, PortraitAndLandscape(), WindowSizeName);

}  // namespace
}  // namespace orc::app::testing

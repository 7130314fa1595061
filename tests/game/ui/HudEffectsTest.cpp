/*
 * Plays the small effects of the game's interface for set stretches of time and checks where they
 * stand in between and at the end. The countdown, shine, pulse and coin are built by hand in the
 * test world, while the resource pop-up and the floating amount come from the object pool, whose
 * templates must be registered first. The time spans are chosen to land inside a movement or just
 * after it, so changing a duration in an effect means changing them too.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Template.h"
#include "engine/path/PathCreator.h"
#include "engine/path/PathFollower.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/ObjectPool.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/HudEffectTemplates.h"
#include "game/ui/MovingGoldCoin.h"
#include "game/ui/ResourceAnimation.h"
#include "game/ui/ScaleTween.h"
#include "game/ui/Shine.h"
#include "game/ui/TextAnimation.h"
#include "tests/game/ui/UiTestSupport.h"

namespace orc::game {
namespace {

using testing::InterfaceTest;

class HudEffectsTest : public InterfaceTest {};

TEST_F(HudEffectsTest, ACountdownShowsWholeSecondsAndGoesAtTheFirstStepWithOneSecondLeft) {
    CountdownScript* countdown = nullptr;
    Text* label = nullptr;
    world.Build([&] {
        GameObject& canvas = CreateWorldCanvas(world, "Countdown", {200, 100}, 0.01f);
        label = &CreateText(canvas, "Seconds");
        countdown = canvas.AddComponent<CountdownScript>();
        countdown->SetCountdownText(label);
        // Starts at 3 s. The label rounds to the nearest whole second: 2.3 shows 2, 1.7 also shows
        // 2, and 1.2 shows 1.
        countdown->SetCurrentTime(3.0f);
    });
    GameObject& object = countdown->gameObject();

    driver.Seconds(0.7);  // about 2.3 s left
    EXPECT_EQ(label->GetText(), "2");
    driver.Seconds(0.6);  // about 1.7 s left: rounded up
    EXPECT_EQ(label->GetText(), "2");
    driver.Seconds(0.5);  // about 1.2 s left
    EXPECT_EQ(label->GetText(), "1");
    EXPECT_TRUE(object.ActiveSelf());

    ASSERT_TRUE(driver.Until([&] { return !object.ActiveSelf(); }, 1.0));
    EXPECT_FALSE(countdown->TimerRunning());
    EXPECT_LE(countdown->CurrentTime(), 1.0f);
    // The timer stops at the first step that reaches one second, so it can be below 1 by less than
    // one fixed step. With a step of 0.02 s, that is above 0.98. The extra 1e-4 allows for float
    // rounding.
    EXPECT_GT(countdown->CurrentTime(), 1.0f - world.time().fixedDeltaTime - 1e-4f)
        << "counted past one second";
    EXPECT_EQ(label->GetText(), "1");

    // Shown again, it stays where it stopped.
    const float stoppedAt = countdown->CurrentTime();
    object.SetActive(true);
    driver.Seconds(0.5);
    // Compared exactly on purpose: even one more step of counting would change the value.
    EXPECT_EQ(countdown->CurrentTime(), stoppedAt);
}

TEST_F(HudEffectsTest, AResourcePopUpFliesFromWhereItWasShownAndReturnsToItsPool) {
    // The pool looks the pop-up up by its template name, so the templates have to be registered
    // before the first request.
    HudEffectTemplates::Register(world);
    const TemplateRef wood{std::string(HudEffectTemplates::kWoodPopUp)};
    auto* popUp = GetPooledInstance<ResourceAnimation>(wood, true);
    ASSERT_NE(popUp, nullptr);
    driver.Frames(1);

    const Vec3 sawmill{12, 0, -4};
    popUp->ShowAnimation(sawmill);
    EXPECT_EQ(popUp->transform().Position(), sawmill);
    auto* follower = popUp->gameObject().GetComponentInChildren<PathFollower>(true);
    ASSERT_NE(follower, nullptr);
    // Checked in mid-flight, as 0.15 s have passed here. The further 0.25 s below bring the total
    // to 0.4 s, by which time the pop-up has ended and returned to its pool.
    driver.Seconds(0.15);
    EXPECT_GT(follower->DistanceTravelled(), 0.0f);
    EXPECT_GT(follower->transform().Position().y, sawmill.y) << "rises along its path";
    EXPECT_FALSE(popUp->IsInPool());

    driver.Seconds(0.25);
    EXPECT_TRUE(popUp->IsInPool());
    EXPECT_FALSE(popUp->gameObject().ActiveSelf());
    EXPECT_EQ(follower->DistanceTravelled(), 0.0f) << "ready to fly from the start next time";
    // Getting the same pointer back shows that the finished pop-up is reused and no second one is
    // made.
    EXPECT_EQ(GetPooledInstance<ResourceAnimation>(wood, true), popUp);
}

TEST_F(HudEffectsTest, AFloatingAmountShowsItsTextWhereAsked) {
    HudEffectTemplates::Register(world);
    auto* amount =
        GetPooledInstance<TextAnimation>(TemplateRef{std::string(HudEffectTemplates::kFloatingText)}, false);
    ASSERT_NE(amount, nullptr);
    amount->Show({3, 1, 2}, "+25");
    EXPECT_EQ(amount->transform().Position(), (Vec3{3, 1, 2}));
    EXPECT_EQ(amount->Label()->GetText(), "+25");
}

TEST_F(HudEffectsTest, AShineSweepsOverAndOverAndStopsWhileHidden) {
    Shine* shine = nullptr;
    GameObject* glint = nullptr;
    world.Build([&] {
        GameObject& button = world.CreateObject("Button");
        glint = &world.CreateObject("Glint", &button.transform());
        glint->transform().SetLocalPosition({-100, 0, 0});
        shine = button.AddComponent<Shine>();
        shine->SetShine(glint);
        shine->SetOffset(100);
        shine->SetSpeed(0.2f);
        // An empty delay range leaves no pause between sweeps, so the fixed waits below find the
        // glint moving.
        shine->SetDelayRange(0, 0);
    });
    driver.Seconds(0.1);
    EXPECT_TRUE(shine->IsSweeping());
    const float halfway = glint->transform().LocalPosition().x;
    EXPECT_GT(halfway, -100.0f);
    EXPECT_LT(halfway, 100.0f);
    // At the end of a sweep it jumps back and sweeps again.
    driver.Seconds(0.2);
    EXPECT_TRUE(shine->IsSweeping());
    EXPECT_LT(glint->transform().LocalPosition().x, 100.0f);

    // Hiding ends the sweep and showing starts one again without any other call.
    shine->gameObject().SetActive(false);
    EXPECT_FALSE(shine->IsSweeping());
    shine->gameObject().SetActive(true);
    EXPECT_TRUE(shine->IsSweeping());
}

TEST_F(HudEffectsTest, APulseAndACoinDoTheirOneThing) {
    ScaleTween* pulse = nullptr;
    GameObject* coin = nullptr;
    world.Build([&] {
        pulse = world.CreateObject("Pulse").AddComponent<ScaleTween>();
        pulse->SetScale(1.2f);
        pulse->SetSpeed(0.5f);
        pulse->SetEase(Ease::Linear);
        coin = &world.CreateObject("Coin");
        coin->AddComponent<MovingGoldCoin>();
    });
    // The coin destroys itself during the wait, which would leave the plain pointer dangling. The
    // Ref can still be tested afterwards and is then false.
    const Ref<GameObject> coinRef(coin);
    driver.Seconds(0.5);
    // The pulse takes 0.5 s to grow from 1.0 to 1.2 and as long to shrink again. Linear easing
    // changes the scale by 0.4 a second, so the tolerance of 0.03 allows the check to be about
    // 0.075 s off the turning point.
    EXPECT_NEAR(pulse->transform().LocalScale().x, 1.2f, 0.03f);
    driver.Seconds(0.5);
    EXPECT_NEAR(pulse->transform().LocalScale().x, 1.0f, 0.03f) << "and back";
    EXPECT_TRUE(pulse->IsPulsing());
    EXPECT_FALSE(coinRef) << "a coin lasts 0.3 s";
}

}  // namespace
}  // namespace orc::game

/*
 * Checks how a resource amount changes, when a change is announced, and how resources are created
 * by kind. The notification tests go through a watcher that counts callbacks, while the saturation
 * tests use a bare Gold and look only at the final amount. The factory tests run through the
 * listed kinds and then try one that does not exist.
 */
#include "game/core/GameResource.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Log.h"
#include "game/core/GameResourceFactory.h"
#include "game/core/GameResourceKinds.h"

namespace orc::game {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// A resource with a watcher that counts notifications.
struct Watched {
    explicit Watched(int amount) : resource(amount) {
        // The callback captures this and compares addresses with the member, so a Watched has to
        // stay where it was built.
        connection = resource.OnResourceAmountChanged.Connect([this](GameResource& r) {
            ++notifications;
            EXPECT_EQ(&r, &resource);
        });
    }
    Crystals resource;
    int notifications = 0;
    // Declared last and so destroyed first: the callback is disconnected before the counter and
    // the resource it touches are gone.
    ScopedConnection connection;
};

TEST(GameResourceTest, AddNotifiesUnlessTheAmountIsZero) {
    Watched w(10);
    w.resource.AddResource(0);
    EXPECT_EQ(w.notifications, 0);
    w.resource.AddResource(-3);
    EXPECT_EQ(w.resource.GetResourceAmount(), 7);
    EXPECT_EQ(w.notifications, 1);
}

TEST(GameResourceTest, SpendSucceedsUpToTheAmountAndIsRefusedBeyond) {
    Watched w(10);
    EXPECT_TRUE(w.resource.HasEnoughResource(10));
    EXPECT_FALSE(w.resource.SpendResource(11));
    EXPECT_EQ(w.resource.GetResourceAmount(), 10);
    EXPECT_EQ(w.notifications, 0);
    EXPECT_TRUE(w.resource.SpendResource(10));
    EXPECT_EQ(w.resource.GetResourceAmount(), 0);
    EXPECT_EQ(w.notifications, 1);
}

TEST(GameResourceTest, SetAlwaysNotifiesEvenWhenUnchanged) {
    Watched w(5);
    w.resource.SetResourceAmount(5);
    EXPECT_EQ(w.notifications, 1);
}

TEST(GameResourceTest, AdditionsSaturateAtTheIntLimitsInsteadOfWrapping) {
    struct Case {
        int start;
        int add;
        int expected;
    };
    const Case cases[] = {
        {kMax - 5, 10, kMax}, {kMax, kMax, kMax}, {kMin + 5, -10, kMin},
        {-1, kMin, kMin},     {kMax, kMin, -1},  // far from the limits the sum is exact
        {100, -250, -150},                       // the amount itself is never clamped
    };
    for (const auto& c : cases) {
        Gold gold(c.start);
        gold.AddResource(c.add);
        EXPECT_EQ(gold.GetResourceAmount(), c.expected) << c.start << " + " << c.add;
    }
}

TEST(GameResourceTest, SpendingTheMostNegativeIntSaturatesInsteadOfOverflowing) {
    Gold gold(kMax - 1);
    // A negative cost raises the amount. The negation of kMin does not fit in an int, so the gain
    // is cut off at kMax instead of being computed by negating the cost.
    EXPECT_TRUE(gold.SpendResource(kMin));
    EXPECT_EQ(gold.GetResourceAmount(), kMax);
}

TEST(GameResourceFactoryTest, MakesTheMatchingKindAndRejectsUnknownTypes) {
    for (const auto kind : Enums::GetEnumValues<Enums::ResourceType>()) {
        const auto resource = GameResourceFactory::CreateCurrencyInstance(42, kind);
        ASSERT_NE(resource, nullptr);
        EXPECT_EQ(resource->ResourceType(), kind);
        EXPECT_EQ(resource->GetResourceAmount(), 42);
    }
    EXPECT_NE(dynamic_cast<Stone*>(
                  GameResourceFactory::CreateCurrencyInstance(GameResourceJSON(Enums::ResourceType::Stone, 1))
                      .get()),
              nullptr);

    ScopedLogCapture log;
    // The loop above covers the listed kinds and 4 is not among them. The answer is null plus an
    // error line, not an exception.
    EXPECT_EQ(GameResourceFactory::CreateCurrencyInstance(1, static_cast<Enums::ResourceType>(4)), nullptr);
    EXPECT_EQ(log->Count(LogLevel::Error, "Wrong resource type!"), 1);
}

}  // namespace
}  // namespace orc::game

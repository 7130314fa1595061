#include "game/core/EventStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace orc::game {
namespace {

using E = Enums::EventTypes;

// Records which listeners ran, in order. The registry lives for the whole run; every
// subscription of a test is held in a scoped connection and ends with it.
struct Listener {
    Listener(std::vector<std::string>* calls, std::string name) : calls(calls), name(std::move(name)) {}
    void Refresh() { calls->push_back(name); }
    void Other() { calls->push_back(name + ".Other"); }
    std::vector<std::string>* calls;
    std::string name;
};

class EventStreamTest : public ::testing::Test {
protected:
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"}, c{&calls, "c"};
};

TEST_F(EventStreamTest, FiringAnEventNobodyHearsDoesNothing) {
    EXPECT_NO_THROW(EventStream::FireEvent(E::GoldChanged));
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventStreamTest, ListenersRunInSubscriptionOrderAndEachConnectionEndsItsOwnCopy) {
    ScopedConnection b1 = EventStream::AddListener(E::UnitStatsChanged, &b, &Listener::Refresh);
    ScopedConnection a1 = EventStream::AddListener(E::UnitStatsChanged, &a, &Listener::Refresh);
    ScopedConnection b2 = EventStream::AddListener(E::UnitStatsChanged, &b, &Listener::Refresh);
    ScopedConnection aOther = EventStream::AddListener(E::UnitStatsChanged, &a, &Listener::Other);
    EventStream::FireEvent(E::UnitStatsChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "b", "a.Other"}));

    // The second copy of the same listener and handler goes; the first stays.
    calls.clear();
    b2.Disconnect();
    EventStream::FireEvent(E::UnitStatsChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "a.Other"}));
    EventStream::FireEvent(E::XPAdded);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(EventStreamTest, ListenersMayUnsubscribeWhileTheEventIsFiring) {
    ScopedConnection self, ofB, ofC;
    // The first listener removes itself and the listener after it; the one added meanwhile waits.
    self = EventStream::AddListener(E::CardsUpdated, [&] {
        calls.push_back("first");
        self.Disconnect();
        ofB.Disconnect();
        ofC = EventStream::AddListener(E::CardsUpdated, &c, &Listener::Refresh);
    });
    ofB = EventStream::AddListener(E::CardsUpdated, &b, &Listener::Refresh);
    ScopedConnection ofA = EventStream::AddListener(E::CardsUpdated, &a, &Listener::Refresh);
    EventStream::FireEvent(E::CardsUpdated);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "a"}));
    calls.clear();
    EventStream::FireEvent(E::CardsUpdated);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

// A listener that subscribes on creation and holds its subscriptions as the game's components do.
struct ScopedListener : Listener {
    using Listener::Listener;
    ScopedConnection refreshed;
    ScopedConnection otherRefreshed;
};

TEST_F(EventStreamTest, AScopedConnectionEndsTheSubscriptionWithItsOwner) {
    {
        ScopedListener owner(&calls, "owner");
        owner.refreshed = EventStream::AddListener(E::CardAdded, &owner, &Listener::Refresh);
        owner.otherRefreshed = EventStream::AddListener(E::CardAdded, &owner, &Listener::Other);
        EventStream::FireEvent(E::CardAdded);
    }
    // The owner's memory is gone: a firing now would call into it if anything were left.
    EventStream::FireEvent(E::CardAdded);
    EXPECT_EQ(calls, (std::vector<std::string>{"owner", "owner.Other"}));
    EXPECT_EQ(EventStream::ListenerCount(E::CardAdded), 0u);
}

TEST_F(EventStreamTest, AListenerAtTheAddressOfADeadOneIsNotEndedByTheDeadOnesHandler) {
    // Two objects in turn at one address, with the same handler: ending the first one's
    // subscription must not touch the second's.
    auto storage =
        std::make_unique<std::aligned_storage_t<sizeof(ScopedListener), alignof(ScopedListener)>>();
    ScopedConnection kept;
    {
        auto* first = new (storage.get()) ScopedListener(&calls, "first");
        first->refreshed = EventStream::AddListener(E::ItemEquipped, first, &Listener::Refresh);
        first->~ScopedListener();
    }
    auto* second = new (storage.get()) ScopedListener(&calls, "second");
    kept = EventStream::AddListener(E::ItemEquipped, second, &Listener::Refresh);
    EventStream::FireEvent(E::ItemEquipped);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    kept.Disconnect();
    second->~ScopedListener();
}

TEST_F(EventStreamTest, AStaleListenerIsLoggedOncePerFiringAndTheOthersStillRun) {
    ScopedLogCapture log;
    auto doomed = std::make_shared<Listener>(&calls, "doomed");
    ScopedConnection ofDoomed = EventStream::AddListener(E::AdBonusChanged, doomed, &Listener::Refresh);
    ScopedConnection ofA = EventStream::AddListener(E::AdBonusChanged, &a, &Listener::Refresh);
    doomed.reset();
    EventStream::FireEvent(E::AdBonusChanged);
    EventStream::FireEvent(E::AdBonusChanged);
    ofDoomed.Disconnect();
    EXPECT_EQ(EventStream::ListenerCount(E::AdBonusChanged), 1u);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(log->Count(LogLevel::Info, "Failed to invoke callback for AdBonusChanged tb: "), 2);
}

TEST_F(EventStreamTest, AFailingListenerStopsTheFiringAndReachesTheCaller) {
    ScopedConnection thrower =
        EventStream::AddListener(E::SkillPointsModified, [] { throw std::runtime_error("listener broke"); });
    ScopedConnection ofA = EventStream::AddListener(E::SkillPointsModified, &a, &Listener::Refresh);
    EXPECT_THROW(EventStream::FireEvent(E::SkillPointsModified), std::runtime_error);
    EXPECT_TRUE(calls.empty());
    thrower.Disconnect();
    EventStream::FireEvent(E::SkillPointsModified);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
}

TEST_F(EventStreamTest, FakeEventSubscriptionsAreLogged) {
    ScopedLogCapture log;
    ScopedConnection subscription = EventStream::AddListener(E::FakeEvent, &a, &Listener::Refresh);
    subscription.Disconnect();
    EXPECT_EQ(log->Count(LogLevel::Info, "FakeEvent listeners (1):"), 1);
    EXPECT_EQ(log->Count(LogLevel::Info, "FakeEvent listeners (0):"), 1);
}

}  // namespace
}  // namespace orc::game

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

// Records which listeners ran, in order. The registry lives for the whole run, so every listener
// unsubscribes at the end of its test.
struct Listener {
    Listener(std::vector<std::string>* calls, std::string name) : calls(calls), name(std::move(name)) {}
    void Refresh() { calls->push_back(name); }
    void Other() { calls->push_back(name + ".Other"); }
    std::vector<std::string>* calls;
    std::string name;
};

class EventStreamTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const auto type : Enums::GetEnumValues<E>()) {
            if (type == E::FakeEvent)
                continue;  // its test cleans up itself; removals there are logged
            for (int copies = 0; copies < 4; ++copies) {
                for (auto* l : {&a, &b, &c}) {
                    EventStream::RemoveListener(type, l, &Listener::Refresh);
                    EventStream::RemoveListener(type, l, &Listener::Other);
                }
            }
        }
    }
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"}, c{&calls, "c"};
};

TEST_F(EventStreamTest, FiringAnEventNobodyHearsDoesNothing) {
    EXPECT_NO_THROW(EventStream::FireEvent(E::GoldChanged));
    EXPECT_NO_THROW(EventStream::RemoveListener(E::GoldAdded, &a, &Listener::Refresh));
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventStreamTest, ListenersRunInSubscriptionOrderAndDuplicatesRunTwice) {
    EventStream::AddListener(E::UnitStatsChanged, &b, &Listener::Refresh);
    EventStream::AddListener(E::UnitStatsChanged, &a, &Listener::Refresh);
    EventStream::AddListener(E::UnitStatsChanged, &b, &Listener::Refresh);
    EventStream::AddListener(E::UnitStatsChanged, &a, &Listener::Other);
    EventStream::FireEvent(E::UnitStatsChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "b", "a.Other"}));

    // One removal takes away the first copy only; the same object with another handler is different.
    calls.clear();
    EventStream::RemoveListener(E::UnitStatsChanged, &b, &Listener::Refresh);
    EventStream::RemoveListener(E::UnitStatsChanged, &c, &Listener::Refresh);
    EventStream::FireEvent(E::UnitStatsChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a.Other"}));
    EventStream::FireEvent(E::XPAdded);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(EventStreamTest, ListenersMayUnsubscribeWhileTheEventIsFiring) {
    Connection selfConnection;
    // The first listener removes itself and the listener after it; the one added meanwhile waits.
    selfConnection = EventStream::AddListener(E::CardsUpdated, [&] {
        calls.push_back("first");
        selfConnection.Disconnect();
        EventStream::RemoveListener(E::CardsUpdated, &b, &Listener::Refresh);
        EventStream::AddListener(E::CardsUpdated, &c, &Listener::Refresh);
    });
    EventStream::AddListener(E::CardsUpdated, &b, &Listener::Refresh);
    EventStream::AddListener(E::CardsUpdated, &a, &Listener::Refresh);
    EventStream::FireEvent(E::CardsUpdated);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "a"}));
    calls.clear();
    EventStream::FireEvent(E::CardsUpdated);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(EventStreamTest, AScopedConnectionEndsTheSubscriptionWithItsOwner) {
    {
        ScopedConnection subscription = EventStream::AddListener(E::CardAdded, &a, &Listener::Refresh);
        EventStream::FireEvent(E::CardAdded);
    }
    EventStream::FireEvent(E::CardAdded);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    EXPECT_EQ(EventStream::ListenerCount(E::CardAdded), 0u);
}

TEST_F(EventStreamTest, AStaleListenerIsLoggedOncePerFiringAndTheOthersStillRun) {
    ScopedLogCapture log;
    auto doomed = std::make_shared<Listener>(&calls, "doomed");
    EventStream::AddListener(E::AdBonusChanged, doomed, &Listener::Refresh);
    EventStream::AddListener(E::AdBonusChanged, &a, &Listener::Refresh);
    const Listener* doomedAddress = doomed.get();
    doomed.reset();
    EventStream::FireEvent(E::AdBonusChanged);
    EventStream::FireEvent(E::AdBonusChanged);
    EventStream::RemoveListener(E::AdBonusChanged, const_cast<Listener*>(doomedAddress), &Listener::Refresh);
    EXPECT_EQ(EventStream::ListenerCount(E::AdBonusChanged), 1u);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(log->Count(LogLevel::Info, "Failed to invoke callback for AdBonusChanged tb: "), 2);
}

TEST_F(EventStreamTest, AShareOwnedListenerCanBeRemovedByItsRawAddress) {
    auto owned = std::make_shared<Listener>(&calls, "owned");
    EventStream::AddListener(E::ItemEquipped, owned, &Listener::Refresh);
    EventStream::RemoveListener(E::ItemEquipped, owned.get(), &Listener::Refresh);
    EventStream::FireEvent(E::ItemEquipped);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventStreamTest, AFailingListenerStopsTheFiringAndReachesTheCaller) {
    ScopedConnection thrower =
        EventStream::AddListener(E::SkillPointsModified, [] { throw std::runtime_error("listener broke"); });
    EventStream::AddListener(E::SkillPointsModified, &a, &Listener::Refresh);
    EXPECT_THROW(EventStream::FireEvent(E::SkillPointsModified), std::runtime_error);
    EXPECT_TRUE(calls.empty());
    thrower.Disconnect();
    EventStream::FireEvent(E::SkillPointsModified);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
}

TEST_F(EventStreamTest, FakeEventSubscriptionsAreLogged) {
    ScopedLogCapture log;
    EventStream::AddListener(E::FakeEvent, &a, &Listener::Refresh);
    EventStream::RemoveListener(E::FakeEvent, &a, &Listener::Refresh);
    EXPECT_EQ(log->Count(LogLevel::Info, "FakeEvent listeners (1):"), 1);
    EXPECT_EQ(log->Count(LogLevel::Info, "FakeEvent listeners (0):"), 1);
}

}  // namespace
}  // namespace orc::game

// The loop calls a per-frame hook only on components whose class overrides it; these tests pin down
// that the skipping is invisible: the same calls, in the same order, as calling every hook on every
// component, also when components appear, change state or go away in the middle of a pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"

namespace orc {
namespace {

std::vector<std::string> g_calls;

class Named : public Component {
public:
    explicit Named(std::string name) : name(std::move(name)) {}
    std::string name;

protected:
    void Record(const char* hook) const { g_calls.push_back(name + "." + hook); }
};

class AllHooks : public Named {
public:
    using Named::Named;
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
};

class UpdateOnly : public Named {
public:
    using Named::Named;
    std::function<void()> onUpdate;

protected:
    void Update() override {
        Record("Update");
        if (onUpdate)
            onUpdate();
    }
};

class LateOnly : public Named {
public:
    using Named::Named;

private:
    void LateUpdate() override { Record("LateUpdate"); }
};

class FixedOnly : public Named {
public:
    using Named::Named;
    std::function<void()> onFixedUpdate;
    void FixedUpdate() override {
        Record("FixedUpdate");
        if (onFixedUpdate)
            onFixedUpdate();
    }
};

class NoHooks : public Named {
public:
    using Named::Named;
    void Start() override { Record("Start"); }
};

// Inherits its hooks from a base class and adds none.
class InheritsUpdate : public UpdateOnly {
public:
    using UpdateOnly::UpdateOnly;
};

// Calls Component's own empty Update from its override: must not be mistaken for "no override".
class CallsBaseUpdate : public Named {
public:
    using Named::Named;
    void Update() override {
        Component::Update();
        Record("Update");
    }
};

class PausePass : public Named {
public:
    using Named::Named;
    std::function<void()> onPause;
    std::function<void()> onQuit;
    void OnApplicationPause(bool) override {
        Record("Pause");
        if (onPause)
            onPause();
    }
    void OnApplicationQuit() override {
        Record("Quit");
        if (onQuit)
            onQuit();
    }
};

TEST(FrameHooks, AreReadFromTheClassIncludingInheritedAndHiddenOverrides) {
    using C = Component;
    struct Case {
        const char* name;
        int hooks;
        int expected;
    };
    const Case cases[] = {
        {"none", C::FrameHooksOf<NoHooks>(), 0},
        {"public all", C::FrameHooksOf<AllHooks>(),
         C::kFixedUpdateHook | C::kUpdateHook | C::kLateUpdateHook},
        {"protected Update", C::FrameHooksOf<UpdateOnly>(), C::kUpdateHook},
        {"private LateUpdate", C::FrameHooksOf<LateOnly>(), C::kLateUpdateHook},
        {"inherited Update", C::FrameHooksOf<InheritsUpdate>(), C::kUpdateHook},
        {"override calling Component's", C::FrameHooksOf<CallsBaseUpdate>(), C::kUpdateHook},
        {"plain Component", C::FrameHooksOf<Component>(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hooks, c.expected) << c.name;
}

class FrameHookTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    template <typename T>
    T* Add(const std::string& name) {
        return world.CreateObject(name).AddComponent<T>(name);
    }
    std::vector<std::string> OneFrame() {
        g_calls.clear();
        driver.Frames(1);
        return g_calls;
    }
    World world;
    FrameDriver driver{world, 0.02};  // one fixed step per frame
};

TEST_F(FrameHookTest, EachHookReachesItsOverridersInRegistrationOrder) {
    Add<AllHooks>("a");
    Add<UpdateOnly>("u");
    Add<NoHooks>("n");
    Add<LateOnly>("l");
    Add<FixedOnly>("f");
    Add<InheritsUpdate>("i");
    Add<CallsBaseUpdate>("c");
    Add<AllHooks>("z");
    EXPECT_EQ(OneFrame(),
              (std::vector<std::string>{"n.Start", "a.FixedUpdate", "f.FixedUpdate", "z.FixedUpdate",
                                        "a.Update", "u.Update", "i.Update", "c.Update", "z.Update",
                                        "a.LateUpdate", "l.LateUpdate", "z.LateUpdate"}));
    EXPECT_EQ(OneFrame(),
              (std::vector<std::string>{"a.FixedUpdate", "f.FixedUpdate", "z.FixedUpdate", "a.Update",
                                        "u.Update", "i.Update", "c.Update", "z.Update", "a.LateUpdate",
                                        "l.LateUpdate", "z.LateUpdate"}));
}

TEST_F(FrameHookTest, ComponentsAddedDuringAFrameJoinAtTheDocumentedPoint) {
    // Added during a fixed step: started before Update, so it updates in the same frame.
    auto* spawner = Add<FixedOnly>("f");
    spawner->onFixedUpdate = [&] {
        spawner->onFixedUpdate = nullptr;
        spawner->gameObject().AddComponent<UpdateOnly>("fromFixed");
    };
    // Added during Update: not started until the next frame, so no hook this frame.
    auto* updater = Add<UpdateOnly>("u");
    updater->onUpdate = [&] {
        updater->onUpdate = nullptr;
        updater->gameObject().AddComponent<AllHooks>("fromUpdate");
    };
    EXPECT_EQ(OneFrame(), (std::vector<std::string>{"f.FixedUpdate", "u.Update", "fromFixed.Update"}));
    EXPECT_EQ(OneFrame(),
              (std::vector<std::string>{"f.FixedUpdate", "fromUpdate.FixedUpdate", "u.Update",
                                        "fromFixed.Update", "fromUpdate.Update", "fromUpdate.LateUpdate"}));
}

TEST_F(FrameHookTest, EnablingAndDisablingDuringAPassTakeEffectAtTheComponentsTurn) {
    struct Case {
        const char* name;
        bool laterStartsEnabled;
        bool enableLater;  // what the earlier component does to the later one in its Update
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"enabled before its turn", false, true, {"early.Update", "later.Update"}},
        {"disabled before its turn", true, false, {"early.Update"}},
    };
    for (const Case& c : cases) {
        World w;
        FrameDriver d{w, 0.02};
        auto* early = w.CreateObject("early").AddComponent<UpdateOnly>("early");
        auto* later = w.CreateObject("later").AddComponent<UpdateOnly>("later");
        d.Frames(1);  // both started
        later->SetEnabled(c.laterStartsEnabled);
        early->onUpdate = [&] { later->SetEnabled(c.enableLater); };
        g_calls.clear();
        d.Frames(1);
        EXPECT_EQ(g_calls, c.expected) << c.name;
    }
}

TEST_F(FrameHookTest, ActivationDecidesWhoIsCalledNotTheListsMembership) {
    auto* u = Add<UpdateOnly>("u");
    driver.Frames(1);
    u->gameObject().SetActive(false);
    EXPECT_TRUE(OneFrame().empty());
    u->gameObject().SetActive(true);
    EXPECT_EQ(OneFrame(), (std::vector<std::string>{"u.Update"}));
    // A component first woken on a later activation gets its hook from then on.
    auto& sleeper = world.CreateObject("s");
    sleeper.SetActive(false);
    sleeper.AddComponent<LateOnly>("s");
    EXPECT_EQ(OneFrame(), (std::vector<std::string>{"u.Update"}));
    sleeper.SetActive(true);
    EXPECT_EQ(OneFrame(), (std::vector<std::string>{"u.Update", "s.LateUpdate"}));
}

TEST_F(FrameHookTest, DestructionDuringAPassSkipsTheVictimAndKeepsTheOthers) {
    auto* killer = Add<UpdateOnly>("killer");
    Add<UpdateOnly>("victim");
    Add<AllHooks>("bystander");
    driver.Frames(1);
    killer->onUpdate = [&] {
        killer->onUpdate = nullptr;
        world.DestroyImmediate(*world.Find("victim"));
        killer->gameObject().AddComponent<UpdateOnly>("newcomer");
    };
    EXPECT_EQ(OneFrame(), (std::vector<std::string>{"bystander.FixedUpdate", "killer.Update",
                                                    "bystander.Update", "bystander.LateUpdate"}));
    EXPECT_EQ(OneFrame(),
              (std::vector<std::string>{"bystander.FixedUpdate", "killer.Update", "bystander.Update",
                                        "newcomer.Update", "bystander.LateUpdate"}));
}

TEST_F(FrameHookTest, SurvivorsKeepTheirOrderThroughWavesOfDestruction) {
    // Components and objects destroyed in every way, in several frames, interleaved with new ones:
    // the remaining hooks must still run exactly once each, in registration order.
    std::vector<UpdateOnly*> live;
    int next = 0;
    auto add = [&](int count) {
        for (int i = 0; i < count; ++i)
            live.push_back(Add<UpdateOnly>(std::to_string(next++)));
    };
    add(40);
    for (int wave = 0; wave < 4; ++wave) {
        std::vector<UpdateOnly*> kept;
        for (std::size_t i = 0; i < live.size(); ++i) {
            if ((i + static_cast<std::size_t>(wave)) % 3 != 0) {
                kept.push_back(live[i]);
            } else if (i % 2 == 0) {
                world.Destroy(*live[i]);
            } else if (wave % 2 == 0) {
                world.Destroy(live[i]->gameObject());
            } else {
                world.DestroyImmediate(live[i]->gameObject());
            }
        }
        live = kept;
        driver.Frames(1);
        add(7);
        std::vector<std::string> expected;
        for (UpdateOnly* u : live)
            expected.push_back(u->name + ".Update");
        // The seven newest start in this frame; Start is not recorded by UpdateOnly.
        EXPECT_EQ(OneFrame(), expected) << "wave " << wave;
    }
}

TEST_F(FrameHookTest, PauseAndQuitPassesSurviveImmediateDestruction) {
    // Each pass must reach every component still alive exactly once, also when a hook destroys
    // one that the pass has not reached yet.
    auto* a = Add<PausePass>("a");
    auto* b = Add<PausePass>("b");
    auto* c = Add<PausePass>("c");
    Add<PausePass>("d");
    a->onPause = [&] { world.DestroyImmediate(b->gameObject()); };
    a->onQuit = [&] { world.DestroyImmediate(c->gameObject()); };
    world.SetApplicationPaused(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Pause", "c.Pause", "d.Pause"}));
    g_calls.clear();
    a->onPause = nullptr;
    world.Shutdown();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Quit", "d.Quit"}));
}

}  // namespace
}  // namespace orc

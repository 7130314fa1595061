/*
 * Pins down when components receive their lifecycle callbacks and when objects appear to or vanish
 * from the rest of the world. Recorder components append to one shared call list, which the
 * fixture clears before each test, and the tests compare that list with the exact expected
 * sequence. Frames advance only when a test asks the driver for them, so callbacks caused directly
 * by a call can be told apart from those that wait for a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace orc {
namespace {

std::vector<std::string> g_calls;

// Logs its callbacks as "tag.Callback". Only the three per-frame hooks obey recordFrames; the
// others are logged regardless, so a test can run frames without filling the list with updates.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { g_calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag_ + ".Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { g_calls.push_back(tag_ + (p ? ".Pause" : ".Resume")); }
    bool recordFrames = true;

private:
    void Record(const char* what) {
        if (recordFrames)
            g_calls.push_back(tag_ + "." + what);
    }
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    World world;
    // Declared after world because it is built from it; it is therefore also destroyed first.
    FrameDriver driver{world, 0.02};  // one fixed step per frame
};

TEST_F(LifecycleTest, CallbacksRunInTheDocumentedOrder) {
    auto& go = world.CreateObject("a");
    auto* r = go.AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent on an active object, before any frame. Start
    // waits for the next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    driver.Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate",
                                                 "a.Update", "a.LateUpdate"}));
    g_calls.clear();
    r->recordFrames = false;
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    world.Destroy(go);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a.Pause", "a.Resume"}));  // destruction waits for the frame end
    driver.Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Pause", "a.Resume", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivationAndDeactivationDisables) {
    auto& go = world.CreateObject("b");
    go.SetActive(false);
    // Added while the object is inactive, so not even Awake runs until the activation below.
    go.AddComponent<Recorder>("b")->recordFrames = false;
    driver.Frames(2);
    EXPECT_TRUE(g_calls.empty());
    go.SetActive(true);
    driver.Frames(1);
    go.SetActive(false);
    go.SetActive(true);
    // Awake and Start appear once only; switching the object off and on again repeats just
    // OnDisable and OnEnable.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"b.Awake", "b.OnEnable", "b.Start", "b.OnDisable", "b.OnEnable"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndReparentingFollowsTheNewParent) {
    auto& parent = world.CreateObject("p");
    auto& child = world.CreateObject("c", &parent.transform());
    child.AddComponent<Recorder>("c")->recordFrames = false;
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched by its parent. It is the combination with the ancestors
    // that turned false, which is why moving it under an active parent enables it again without
    // another SetActive.
    EXPECT_TRUE(child.ActiveSelf());
    auto& other = world.CreateObject("o");
    child.transform().SetParent(&other.transform());
    EXPECT_TRUE(child.ActiveInHierarchy());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyedObjectsReadAsAbsentOnlyAfterTheFrameEnds) {
    auto& go = world.CreateObject("d");
    auto* r = go.AddComponent<Recorder>("d");
    Ref<GameObject> objectRef = &go;
    Ref<Recorder> componentRef = r;
    const ObjectId id = go.Id();
    world.Destroy(go);
    // A requested destruction leaves references valid for the rest of the frame; they read as null
    // once the frame has ended.
    EXPECT_TRUE(objectRef);
    EXPECT_TRUE(go.IsDestroyRequested());
    driver.Frames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(componentRef, nullptr);
    EXPECT_EQ(world.Get(id), nullptr);
    // The slot is reused with a new generation: the old id still names nothing.
    auto& reuse = world.CreateObject("e");
    // Same slot index, so only the generation tells the two ids apart. Looking up an object by
    // index alone would return the wrong one.
    EXPECT_EQ(reuse.Id().index1, id.index1);
    EXPECT_EQ(world.Get(id), nullptr);
    EXPECT_EQ(world.Get(reuse.Id()), &reuse);
}

TEST_F(LifecycleTest, DestroyedThisFrameGetsNoMoreUpdates) {
    auto& go = world.CreateObject("f");
    go.AddComponent<Recorder>("f");
    driver.Frames(1);
    g_calls.clear();
    world.Destroy(go);
    driver.Frames(1);
    // The object still exists while this frame runs, but the pending request already keeps
    // FixedUpdate, Update and LateUpdate from it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"f.OnDisable", "f.OnDestroy"}));
}

// Adds a Recorder in the middle of the Update pass, once only; without the flag every frame would
// add another.
class Spawner : public Component {
public:
    void Update() override {
        if (!spawned) {
            spawned = true;
            gameObject().AddComponent<Recorder>("late");
        }
    }
    bool spawned = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrameAndNotBefore) {
    world.CreateObject("s").AddComponent<Spawner>();
    driver.Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    driver.Frames(1);
    // The list is not cleared between the frames, so entries 0 and 1 are still Awake and OnEnable
    // from the first one.
    EXPECT_EQ(g_calls[2], "late.Start");
    EXPECT_EQ(g_calls[3], "late.FixedUpdate");
}

// Stores how many children exist at the moment Awake runs. The initial -1 differs from 0, so
// "never woken" cannot pass for "woken without children".
class Probe : public Component {
public:
    void Awake() override { childSeenAtAwake = transform().ChildCount(); }
    int childSeenAtAwake = -1;
};

TEST_F(LifecycleTest, BuildsWakeObjectsOnlyWhenTheWholeTreeExists) {
    Probe* probe = nullptr;
    // Build holds back Awake until the callback returns. Otherwise the probe would wake inside
    // AddComponent, before the child is made, and see 0 children.
    world.Build([&] {
        auto& root = world.CreateObject("root");
        probe = root.AddComponent<Probe>();
        world.CreateObject("child", &root.transform());
    });
    EXPECT_EQ(probe->childSeenAtAwake, 1);
}

TEST_F(LifecycleTest, TemplatesUnderAnAwakeParentWakeOnlyWhenBuilt) {
    auto& pool = world.CreateObject("pool");
    Probe* probe = nullptr;
    world.templates().Register("Unit", [&](GameObject& root) {
        probe = root.AddComponent<Probe>();
        world.CreateObject("weapon", &root.transform());
    });
    // The pool is already awake, so attaching under it could wake the root early. The probe must
    // still count the weapon, which is created after it.
    world.templates().Instantiate("Unit", &pool.transform());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->childSeenAtAwake, 1);
    EXPECT_TRUE(probe->gameObject().ActiveInHierarchy());
}

TEST_F(LifecycleTest, FindsInSceneOrderSkippingInactiveAndDestroyed) {
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    auto& bChild = world.CreateObject("bChild", &b.transform());
    auto& c = world.CreateObject("c");
    a.SetTag("Enemy");
    bChild.SetTag("Enemy");
    c.SetTag("Enemy");
    auto* ra = a.AddComponent<Recorder>("a");
    auto* rb = bChild.AddComponent<Recorder>("bc");
    auto* rc = c.AddComponent<Recorder>("c");
    EXPECT_EQ(world.FindAll<Recorder>(), (std::vector<Recorder*>{ra, rb, rc}));
    // Scene order follows the hierarchy, not creation: b and its child now precede a, so the
    // child's recorder is found first.
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(world.FindFirst<Recorder>(), rb);
    b.SetActive(false);
    world.Destroy(c);
    EXPECT_EQ(world.FindAll<Recorder>(), (std::vector<Recorder*>{ra}));
    // Passing true brings back the recorder under the inactive b, but not the one on c, whose
    // destruction is already requested: ra and rb make 2.
    EXPECT_EQ(world.FindAll<Recorder>(true).size(), 2u);
    EXPECT_EQ(world.FindObjectsWithTag("Enemy"), (std::vector<GameObject*>{&a}));
}

TEST_F(LifecycleTest, LayersAreLimitedToThirtyTwo) {
    ScopedLogCapture log;
    auto& go = world.CreateObject("l");
    go.SetLayer(11);
    // Valid layers are 0 to 31, one per bit of a 32-bit mask. This call is refused with a warning
    // and layer 11 stays.
    go.SetLayer(32);
    EXPECT_EQ(go.Layer(), 11);
    EXPECT_EQ(go.LayerBit(), 1u << 11);
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
}

TEST_F(LifecycleTest, ShutdownDestroysEverythingOnce) {
    world.CreateObject("q").AddComponent<Recorder>("q")->recordFrames = false;
    world.Shutdown();
    // A second shutdown must find nothing left to do, so each callback still appears once in the
    // list.
    world.Shutdown();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"q.Awake", "q.OnEnable", "q.OnDisable", "q.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

}  // namespace
}  // namespace orc

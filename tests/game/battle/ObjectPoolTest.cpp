/*
 * Exercises the object pool through its public calls: GetPooledInstance hands copies out,
 * ReturnToPool takes them back, and a scene load decides which pools live on. The fixture
 * registers two templates that both build a Token, one for each kind of pool, and loads a first
 * scene before each test. Tests compare pointers to tell a reused copy from a new one, and read
 * the captured log for refusals.
 */
#include "game/battle/ObjectPool.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace orc::game {
namespace {

class Token : public PooledObject {
public:
    int resets = 0;
    // Counts the call, then passes it on to the base, so that counting does not replace the base's
    // own reset.
    void ResetObject() override {
        ++resets;
        PooledObject::ResetObject();
    }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    // Templates and scenes must be registered before a test asks for them by name or number. Scene
    // 1 is loaded here so that LoadScene(2) in a test is a real change of scene.
    void SetUp() override {
        world.templates().Register("Effects/Token", [](GameObject& root) { root.AddComponent<Token>(); });
        world.templates().Register("Mobs/Token", [](GameObject& root) { root.AddComponent<Token>(); });
        world.scenes().Register(1, "First", [](World& w) { w.CreateObject("First scene"); });
        world.scenes().Register(2, "Second", [](World& w) { w.CreateObject("Second scene"); });
        world.scenes().LoadScene(1);
    }
    // Tokens whose pool survives scene loads, and tokens whose pool belongs to the scene.
    Token* Take() { return GetPooledInstance<Token>(kToken, true); }
    Token* TakeSceneBound() { return GetPooledInstance<Token>(kSceneToken, false); }

    const TemplateRef kToken{"Effects/Token"};
    const TemplateRef kSceneToken{"Mobs/Token"};
    // Declared before the world, so it is already capturing when the world is built and outlasts
    // its destruction.
    ScopedLogCapture log;
    World world;
};

TEST_F(ObjectPoolTest, NewCopiesComeFromAnEmptyPoolAndReturnedOnesGoOutLastInFirstOut) {
    Token* a = Take();
    Token* b = Take();
    Token* c = Take();
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a != b && b != c && a != c);
    ObjectPool* pool = a->Pool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->gameObject().Name(), "Token Pool");
    EXPECT_EQ(&a->transform().Parent()->gameObject(), &pool->gameObject());

    a->ReturnToPool();
    b->ReturnToPool();
    EXPECT_FALSE(a->gameObject().ActiveSelf());
    EXPECT_TRUE(b->IsInPool());
    EXPECT_EQ(pool->AvailableCount(), 2u);

    // b went back last, so it comes out first and a follows.
    EXPECT_EQ(Take(), b);
    EXPECT_TRUE(b->gameObject().ActiveSelf());
    EXPECT_EQ(b->resets, 2);  // made, then handed out again: active before the caller sees it
    EXPECT_EQ(Take(), a);
    EXPECT_NE(Take(), c);  // the pool was empty again: a fourth copy
}

TEST_F(ObjectPoolTest, ReturningAnObjectTwiceIsRefusedSoItIsNeverHandedOutTwice) {
    Token* a = Take();
    a->ReturnToPool();
    a->ReturnToPool();
    EXPECT_EQ(log->Count(LogLevel::Warning, "already in its pool"), 1);
    EXPECT_EQ(a->Pool()->AvailableCount(), 1u);
    // One entry is waiting, so the first call empties the pool and the second must make a copy.
    // Had the repeated return been stored, both calls would give a.
    Token* first = Take();
    Token* second = Take();
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
}

TEST_F(ObjectPoolTest, AnObjectPlacedByHandIsDestroyedWhenGivenBack) {
    GameObject& placed = world.CreateObject("Placed");
    // A Ref rather than a plain pointer, because it turns false once the object is destroyed.
    Ref<Token> token = placed.AddComponent<Token>();
    EXPECT_EQ(token->Pool(), nullptr);
    token->ReturnToPool();
    world.Step(0.016);
    EXPECT_FALSE(token);
}

TEST_F(ObjectPoolTest, AfterASceneLoadEverySurvivingObjectIsBackInItsPoolAndAScenePoolIsGone) {
    // One object is out and one is waiting when the scene changes, so the count of 2 below covers
    // both.
    Token* kept = Take();
    Token* waiting = Take();
    waiting->ReturnToPool();
    world.scenes().LoadScene(2);

    EXPECT_TRUE(kept->IsInPool());
    EXPECT_FALSE(kept->gameObject().ActiveSelf());
    EXPECT_TRUE(waiting->IsInPool());
    EXPECT_EQ(log->Count(LogLevel::Warning), 0) << "objects already waiting are not given back again";
    EXPECT_EQ(kept->Pool()->AvailableCount(), 2u);
}

TEST_F(ObjectPoolTest, APoolWhoseSceneWentCountsAsNoPool) {
    Ref<Token> mob = TakeSceneBound();
    Ref<ObjectPool> pool = mob->Pool();
    world.scenes().LoadScene(2);
    world.Step(0.016);
    EXPECT_FALSE(pool);
    EXPECT_FALSE(mob);

    // The old pool died with its scene, so this request has to build a new one in the scene now
    // active.
    Token* fresh = TakeSceneBound();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh->Pool(), nullptr);
    EXPECT_EQ(fresh->Pool()->gameObject().SceneHandle(), world.scenes().ActiveSceneHandle());
}

TEST_F(ObjectPoolTest, UnknownTemplatesAndTemplatesWithoutAPooledObjectGiveNothing) {
    // A known template whose object gets no Token, as opposed to the name below that was never
    // registered.
    world.templates().Register("Effects/Plain", [](GameObject&) {});
    EXPECT_EQ(GetPooledInstance<Token>(TemplateRef{"Effects/Missing"}, true), nullptr);
    EXPECT_EQ(GetPooledInstance<Token>(TemplateRef{"Effects/Plain"}, true), nullptr);
    EXPECT_GE(log->Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace orc::game

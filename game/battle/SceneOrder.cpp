/*
 * Orders two objects by the point where their ancestor chains part. Different roots are ranked by
 * scene and then by their place among the roots; under a shared root, the siblings at the first
 * differing level decide.
 */
#include "game/battle/SceneOrder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace orc::game {

namespace {

// The object's ancestors from its root down to itself.
void ChainOf(const GameObject& object, std::vector<const Transform*>& chain) {
    // The walk starts at the object itself, so the chain holds at least one entry and its front is
    // the root.
    chain.clear();
    for (const Transform* t = &object.transform(); t != nullptr; t = t->Parent())
        chain.push_back(t);
    std::reverse(chain.begin(), chain.end());
}

// An item missing from the list ranks behind those in it.
int IndexIn(const std::vector<Transform*>& list, const Transform* t) {
    const auto it = std::find(list.begin(), list.end(), t);
    return it == list.end() ? static_cast<int>(list.size()) : static_cast<int>(it - list.begin());
}

int ScenePosition(World& world, int sceneHandle) {
    const auto& scenes = world.scenes().Scenes();
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].handle == sceneHandle)
            return static_cast<int>(i);
    }
    return static_cast<int>(scenes.size());
}

}  // namespace

bool ComesFirstInScene(const GameObject& a, const GameObject& b) {
    if (&a == &b)
        return false;
    // Kept per thread and refilled on each call, so their storage is reused without being shared
    // between threads.
    thread_local std::vector<const Transform*> chainA, chainB;
    ChainOf(a, chainA);
    ChainOf(b, chainB);
    const GameObject& rootA = chainA.front()->gameObject();
    const GameObject& rootB = chainB.front()->gameObject();
    if (&rootA != &rootB) {
        World& world = rootA.world();
        const int sceneA = ScenePosition(world, rootA.SceneHandle());
        const int sceneB = ScenePosition(world, rootB.SceneHandle());
        if (sceneA != sceneB)
            return sceneA < sceneB;
        const auto& roots = world.RootTransforms(rootA);
        return IndexIn(roots, chainA.front()) < IndexIn(roots, chainB.front());
    }
    const std::size_t depth = std::min(chainA.size(), chainB.size());
    // Index 0 is the shared root. For the chains R, P, Q and R, P, S the difference lies at index
    // 2, and the children of P decide.
    for (std::size_t i = 1; i < depth; ++i) {
        if (chainA[i] == chainB[i])
            continue;
        const auto& siblings = chainA[i - 1]->Children();
        return IndexIn(siblings, chainA[i]) < IndexIn(siblings, chainB[i]);
    }
    // One is an ancestor of the other: the ancestor is met first.
    return chainA.size() < chainB.size();
}

}  // namespace orc::game

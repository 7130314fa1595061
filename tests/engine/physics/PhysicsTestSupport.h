/*
 * Builds scenes for the physics tests: a helper creates an object in the scene's own World, sets
 * its layer and position, adds the collider last and returns a reference to it. Those references
 * lead into world, so use them only while the scene lives.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace orc::test {

// A World with helpers that place collider-carrying objects.
class PhysicsScene {
public:
    PhysicsWorld& physics() { return world.System<PhysicsWorld>(); }

    SphereCollider& Sphere(Vec3 at, float radius, int layer = 0, std::string name = "sphere") {
        GameObject& o = world.CreateObject(std::move(name));
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        return *o.AddComponent<SphereCollider>(radius);
    }
    // size holds full edge lengths, not half extents: size 2 at x = 40 puts the faces at 39 and
    // 41.
    BoxCollider& Box(Vec3 at, Vec3 size, int layer = 0, std::string name = "box") {
        GameObject& o = world.CreateObject(std::move(name));
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        return *o.AddComponent<BoxCollider>(size);
    }
    CapsuleCollider& Capsule(Vec3 at, float radius, float height, int layer = 0) {
        GameObject& o = world.CreateObject("capsule");
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        return *o.AddComponent<CapsuleCollider>(radius, height);
    }

    World world;
    // Objects a test wants at hand in a case's function.
    std::vector<GameObject*> objects;
};

}  // namespace orc::test

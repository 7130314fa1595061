#pragma once

namespace orc {
class GameObject;
}

namespace orc::game {

// True when `a` comes before `b` in the order the scene's object lists are walked (scenes in load
// order, roots in order, each object before its children, children in order), the order in which
// tag and type searches meet objects. Costs the depth of the two objects and their sibling counts.
bool ComesFirstInScene(const GameObject& a, const GameObject& b);

}  // namespace orc::game

#pragma once

#include "engine/core/Component.h"

namespace orc {

class GameObject;

// What a stack of control groups lets through to an element.
struct GroupEffect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Combines this (the outer groups) with a group further down the hierarchy.
    GroupEffect Then(float a, bool canInteract, bool blocks) const {
        return {alpha * a, interactable && canInteract, blocksRaycasts && blocks};
    }
};

// A set of interface elements handled together: its opacity multiplies into every element
// below it, and its two switches decide whether the elements react to input and whether
// they catch touches at all (a group that does not block lets touches reach what lies
// behind it, interface or world). Groups nest: values multiply and switches AND down the
// hierarchy until a group that ignores its parents.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);  // clamped to 0..1; NaN is ignored
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

    // The combined effect of every enabled group on the object and above it.
    static GroupEffect EffectOn(const GameObject& object);
    // The effect of the groups on one object, given the effect of those above it.
    static GroupEffect Apply(const GroupEffect& above, const GameObject& object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace orc

/*
 * Folds the opacity and switches of nested groups into one effect, from the root down to the
 * object asked about.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"

namespace orc {

void CanvasGroup::SetAlpha(float alpha) {
    if (std::isnan(alpha))
        return;
    alpha_ = Clamp01(alpha);
}

GroupEffect CanvasGroup::Apply(const GroupEffect& above, const GameObject& object) {
    GroupEffect effect = above;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->Enabled())
            continue;
        // Starting afresh also drops enabled groups earlier on this same object, not just those on
        // its parents.
        const GroupEffect base = group->ignoreParentGroups_ ? GroupEffect{} : effect;
        effect = base.Then(group->alpha_, group->interactable_, group->blocksRaycasts_);
    }
    return effect;
}

GroupEffect CanvasGroup::EffectOn(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->Parent())
        chain.push_back(&t->gameObject());
    GroupEffect effect;
    // Root first, so an ignoring group discards only what came before it: alphas 0.5 and 0.5 give
    // 0.25, or 0.5 if the second ignores its parents.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        effect = Apply(effect, **it);
    return effect;
}

}  // namespace orc

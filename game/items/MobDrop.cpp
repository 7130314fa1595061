/*
 * Carries one resource drop from the mob's death to the wallet. GenerateDrop resets the object,
 * sends the matching look along a random path and starts RemoveDropAfter, which waits, records the
 * amount text, waits again, credits the amount and returns the object to its pool. The coroutine
 * reads the amount from the member when it resumes, so GenerateDrop must not be called again until
 * the drop has gone back.
 */
#include "game/items/MobDrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/path/PathCreator.h"
#include "game/battle/BattleHubLinks.h"
#include "game/battle/FollowPathScript.h"
#include "game/core/Constants.h"
#include "game/core/PlayTally.h"
#include "game/core/Randomizer.h"
#include "game/core/UnitConverter.h"

namespace orc::game {

void MobDrop::SetDropLook(Enums::ResourceType type, FollowPathScript* look) {
    _dropLooks[type] = look;
}

void MobDrop::AddPath(PathCreator* path) {
    _paths.emplace_back(path);
}

void MobDrop::HideAllDrops() {
    for (auto& [type, look] : _dropLooks) {
        if (look)
            look->gameObject().SetActive(false);
    }
    _currentDrop.Reset();
}

void MobDrop::GenerateDrop(Enums::ResourceType dropType, int amount, Vec3 position) {
    HideAllDrops();
    // The position is set before GetDropPath runs, because the curve is turned about it.
    transform().SetPosition(position);
    _amountDropped = amount;
    _dropType = dropType;
    _shownText.clear();
    const auto look = _dropLooks.find(dropType);
    // A type without a look still gets its coroutine below, so the amount is credited with nothing
    // seen flying.
    if (look != _dropLooks.end() && look->second) {
        _currentDrop = look->second;
        FollowPathScript& visual = *_currentDrop;
        // The path is set and rewound while the look is still hidden, so that it does not appear
        // where its last flight ended.
        visual.SetPath(GetDropPath());
        visual.ResetPath();
        visual.gameObject().SetActive(true);
    }
    StartCoroutine(RemoveDropAfter(REMOVE_DROP_TIME, dropType));
}

PathCreator* MobDrop::GetDropPath() {
    Ref<PathCreator>* chosen = Randomizer::GetRandomElement(_paths);
    // Null covers both an empty list and a picked path that no longer exists; no second pick is
    // made.
    if (chosen == nullptr || !*chosen)
        return nullptr;
    PathCreator& path = **chosen;
    Transform& curve = path.transform();
    const Vec3 scale = curve.LocalScale();
    // A draw of 7 sets the x scale to 0.7. The scale is replaced rather than multiplied, so
    // repeated use keeps it between 0.5 and 1.
    curve.SetLocalScale({Randomizer::GetRandomNumber(5.0f, 10.0f) / 10.0f, scale.y, scale.z});
    // The turn adds to the curve's current one: curves wander further round with every use.
    curve.RotateAround(transform().Position(), transform().Up(),
                       static_cast<float>(Randomizer::GetRandomNumber(0, 360)));
    return &path;
}

Routine MobDrop::RemoveDropAfter(float seconds, Enums::ResourceType resourceType) {
    co_await WaitForSeconds(seconds);
    // Read after the wait, so the text appears where the look has flown to, or at the drop itself
    // when there is no look.
    const Vec3 visualPosition = _currentDrop ? _currentDrop->transform().Position() : transform().Position();
    ShowAmountText(visualPosition + _textAnimationOffset,
                   UnitConverter::ConvertUnitsToReadable(static_cast<float>(_amountDropped)));
    co_await WaitForSeconds(Constants::HALF_SECOND_INTERVAL);
    // Wallet and tally receive the same type and amount. Both come before the return to the pool,
    // after which the next drop may overwrite the members.
    BattleHubLinks::AddResource(resourceType, _amountDropped);
    PlayTally::Earned(PlayTally::Source::Drops, resourceType, _amountDropped);
    // The floating text goes back to its pool here as well, once it is pooled.
    ReturnToPool();
}

void MobDrop::ShowAmountText(Vec3 position, const std::string& text) {
    _shownText = text;
    _shownTextPosition = position;
    // The floating amount text (the pooled text animation of `_textAnimation`) is shown here once
    // the heads-up display provides it.
}

}  // namespace orc::game

#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/battle/PooledObject.h"
#include "game/core/Enums.h"

namespace orc {
class PathCreator;
}

namespace orc::game {

class FollowPathScript;

// One resource a killed mob leaves: its look flies out of the mob along a random short curve, the
// amount shows above it and the wallet is credited by itself, 3.5 s after the death in all. Nothing
// cancels it.
class MobDrop : public PooledObject {
public:
    static constexpr float REMOVE_DROP_TIME = 3.0f;

    // --- Authored on the template ------------------------------------------------------------
    void SetDropLook(Enums::ResourceType type, FollowPathScript* look);
    void AddPath(PathCreator* path);
    void SetTextAnimationTemplate(TemplateRef textTemplate) { _textAnimation = std::move(textTemplate); }
    void SetTextAnimationOffset(Vec3 offset) { _textAnimationOffset = offset; }

    // Starts the drop of `amount` of `dropType` where the mob died.
    void GenerateDrop(Enums::ResourceType dropType, int amount, Vec3 position);
    // Picks one of the flight curves at random, stretched and turned at random about the drop.
    PathCreator* GetDropPath();
    // Hides every look and forgets the one in use.
    void HideAllDrops();

    int AmountDropped() const { return _amountDropped; }
    Enums::ResourceType DropType() const { return _dropType; }
    FollowPathScript* CurrentDrop() const { return _currentDrop.Get(); }
    // The amount text once it has been shown, and where (empty before).
    const std::string& ShownAmountText() const { return _shownText; }
    Vec3 ShownAmountPosition() const { return _shownTextPosition; }

protected:
    Routine RemoveDropAfter(float seconds, Enums::ResourceType resourceType);

private:
    void ShowAmountText(Vec3 position, const std::string& text);

    std::map<Enums::ResourceType, Ref<FollowPathScript>> _dropLooks;
    std::vector<Ref<PathCreator>> _paths;
    TemplateRef _textAnimation;
    int _amountDropped = 0;
    Enums::ResourceType _dropType = Enums::ResourceType::Gold;
    Ref<FollowPathScript> _currentDrop;
    Vec3 _textAnimationOffset{0.0f, 3.0f, 0.0f};
    std::string _shownText;
    Vec3 _shownTextPosition{};
};

}  // namespace orc::game

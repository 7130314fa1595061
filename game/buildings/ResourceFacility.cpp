/*
 * Handles taps on the sawmill and the quarry. One tap runs through sound, pop-up, wallet,
 * analytics and tutorial in a fixed order, and the derived classes supply only the resource type
 * and the analytics event. The pop-up and the wallet each ask GetTapYield for the amount, so both
 * follow the same formula. Sound, pop-up and wallet are optional: when one is absent, the
 * remaining steps still run.
 */
#include "game/buildings/ResourceFacility.h"

#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/fx/AudioSource.h"
#include "game/battle/ObjectPool.h"
#include "game/buildings/KingdomHub.h"
#include "game/core/Constants.h"
#include "game/core/PlayTally.h"
#include "game/services/AnalyticsEventsManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/ResourceAnimation.h"

namespace orc::game {

void ResourceFacility::SetResourceSpawnPoint(Transform* point) {
    // The game object is what gets stored; once it is gone the reference reads as null and the
    // pop-up starts at the facility instead.
    _resourceSpawnPoint = point == nullptr ? nullptr : &point->gameObject();
}

int ResourceFacility::GetTapYield() const {
    const GlobalControl* hub = KingdomHub();
    // Without a hub there are no upgrade levels to add and a tap yields just the base.
    const std::int64_t upgrades = hub == nullptr ? 0 : hub->GetBuildingsUpgradesLevelsSum();
    // A base of 1 with 6 upgrade levels yields 7. The sum is taken in 64 bits so that it cannot
    // wrap before the clamp below.
    const std::int64_t yield = Constants::RESOURCE_PER_TAP[GeneratedResourceType()] + upgrades;
    return yield > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : static_cast<int>(yield);
}

void ResourceFacility::Awake() {
    _audioSource = GetComponent<AudioSource>();
}

void ResourceFacility::OnPointerClick(const PointerEventData&) {
    if (AudioSource* sound = _audioSource.Get())
        sound->Play();
    // The pop-up comes before the payment; paying does not change the yield formula's inputs here,
    // so the number shown is the number credited.
    ShowResourcePopUp();
    AddResource();
    SendEvents();
    TutorialManager::TryToAdvanceFrom(Enums::TutorialStep::Step3ClickSawmillOrQuarry);
}

void ResourceFacility::ShowResourcePopUp() {
    // A kingdom built without the interface (a test's) has no pop-ups to show.
    if (_resourceTemplate.name.empty() || !world().templates().Has(_resourceTemplate.name))
        return;
    const GameObject* point = _resourceSpawnPoint.Get();
    const Vec3 where = point != nullptr ? point->transform().Position() : transform().Position();
    // Kept across scene loads, like every pooled effect of the interface.
    if (auto* popUp = GetPooledInstance<ResourceAnimation>(_resourceTemplate, true))
        popUp->ShowAnimation(where, GetTapYield());
}

void ResourceFacility::AddResource() {
    // The tally is kept inside this check so that it counts only what was handed to a wallet.
    if (GlobalControl* hub = KingdomHub()) {
        hub->AddResource(GeneratedResourceType(), GetTapYield());
        PlayTally::Earned(PlayTally::Source::Taps, GeneratedResourceType(), GetTapYield());
    }
}

void Sawmill::SendEvents() {
    AnalyticsEventsManager::SendSawmillClickedEvent();
}

void Quarry::SendEvents() {
    AnalyticsEventsManager::SendQuarryClickedEvent();
}

void ResourceFacility::SetTutorialArrow(GameObject* arrow) {
    _tutorialArrow = arrow;
}

GameObject* ResourceFacility::GetFacilityTutorialArrow() const {
    return _tutorialArrow.Get();
}

}  // namespace orc::game

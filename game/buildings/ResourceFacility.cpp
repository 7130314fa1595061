#include "game/buildings/ResourceFacility.h"

#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/fx/AudioSource.h"
#include "game/buildings/KingdomHub.h"
#include "game/core/Constants.h"
#include "game/services/AnalyticsEventsManager.h"

namespace orc::game {

void ResourceFacility::SetResourceSpawnPoint(Transform* point) {
    _resourceSpawnPoint = point == nullptr ? nullptr : &point->gameObject();
}

int ResourceFacility::GetTapYield() const {
    const GlobalControl* hub = KingdomHub();
    const std::int64_t upgrades = hub == nullptr ? 0 : hub->GetBuildingsUpgradesLevelsSum();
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
    // A ResourceAnimation from its pool (kept across scene loads, _resourceTemplate) shows the
    // yield at _resourceSpawnPoint here.
    AddResource();
    SendEvents();
    // The tutorial advances here from Step3ClickSawmillOrQuarry.
}

void ResourceFacility::AddResource() {
    if (GlobalControl* hub = KingdomHub())
        hub->AddResource(GeneratedResourceType(), GetTapYield());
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

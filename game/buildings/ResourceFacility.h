#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/PointerEvents.h"
#include "game/core/Enums.h"

namespace orc {
class AudioSource;
class GameObject;
class Transform;
}  // namespace orc

namespace orc::game {

// A sawmill or a quarry: every tap adds its resource to the wallet at once, more the more the
// unit buildings have been upgraded. There is no cool-down between taps.
class ResourceFacility : public Component, public IPointerClickHandler {
public:
    // Authored, before it wakes.
    void SetResourceTemplate(TemplateRef resourceAnimation) {
        _resourceTemplate = std::move(resourceAnimation);
    }
    void SetResourceSpawnPoint(Transform* point);
    void SetTutorialArrow(GameObject* arrow);

    virtual Enums::ResourceType GeneratedResourceType() const = 0;
    // What one tap yields now: the resource's base per tap plus the unit buildings' upgrade levels.
    int GetTapYield() const;

    // The tap: sound, pop-up, resource, analytics, tutorial, in that order.
    void OnPointerClick(const PointerEventData& data) override;
    GameObject* GetFacilityTutorialArrow() const;

protected:
    void Awake() override;
    virtual void SendEvents() = 0;
    virtual void AddResource();

private:
    // The pooled "+amount" pop-up rising from the facility.
    void ShowResourcePopUp();

    TemplateRef _resourceTemplate;
    Ref<GameObject> _resourceSpawnPoint;
    Ref<GameObject> _tutorialArrow;
    Ref<AudioSource> _audioSource;
};

class Sawmill : public ResourceFacility {
public:
    Enums::ResourceType GeneratedResourceType() const override { return Enums::ResourceType::Wood; }

protected:
    void SendEvents() override;
};

class Quarry : public ResourceFacility {
public:
    Enums::ResourceType GeneratedResourceType() const override { return Enums::ResourceType::Stone; }

protected:
    void SendEvents() override;
};

}  // namespace orc::game

/*
 * Switches a whole stat line through one object found from its icon, so the value text needs no
 * switching of its own.
 */
#include "game/ui/items/StatData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace orc::game {

namespace {
GameObject* LineOf(const Ref<Image>& icon) {
    Image* picture = icon.Get();
    if (picture == nullptr)
        return nullptr;
    // Whatever else hangs under the parent is switched too, so a line needs an object to itself.
    // An icon without a parent counts as the line.
    Transform* parent = picture->transform().Parent();
    return parent == nullptr ? &picture->gameObject() : &parent->gameObject();
}
}  // namespace

void StatData::Show() const {
    if (GameObject* line = LineOf(statIcon))
        line->SetActive(true);
}

void StatData::Hide() const {
    if (GameObject* line = LineOf(statIcon))
        line->SetActive(false);
}

void StatData::Show(const std::string& value) const {
    if (Text* label = statValueText.Get())
        label->SetText(value);
    Show();
}

bool StatData::IsShown() const {
    const GameObject* line = LineOf(statIcon);
    return line != nullptr && line->ActiveSelf();
}

}  // namespace orc::game

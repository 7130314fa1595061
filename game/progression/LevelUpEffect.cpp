/*
 * Shows a banner panel for a fixed time whenever a unit levels up. Awake hides the panel and
 * starts listening, each event starts its own coroutine, and OnDestroy ends the listening.
 */
#include "game/progression/LevelUpEffect.h"

#include "engine/core/GameObject.h"
#include "game/core/EventStream.h"

namespace orc::game {

void LevelUpEffect::Awake() {
    SetPanelVisible(false);
    _levelledUp = EventStream::AddListener(Enums::EventTypes::UnitLevelledUp, [this] { OnUnitLevelledUp(); });
}

void LevelUpEffect::OnDestroy() {
    _levelledUp.Disconnect();
}

void LevelUpEffect::OnUnitLevelledUp() {
    StartCoroutine(ShowBanner());
}

Routine LevelUpEffect::ShowBanner() {
    SetPanelVisible(true);
    co_await WaitForSeconds(kAnimIntervalSeconds);
    SetPanelVisible(false);
}

void LevelUpEffect::SetPanelVisible(bool visible) {
    if (GameObject* panel = _lvlupPanel.Get())
        panel->SetActive(visible);
}

void LevelUpEffect::SetPanel(GameObject* panel) {
    _lvlupPanel = panel;
}

}  // namespace orc::game

#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/progression/UnitCard.h"
#include "game/ui/Shine.h"

namespace orc::game {

// One slot of the cards window: a unit type's card with its picture, name and grade and a bar of
// the cards owned toward the next grade (green, full and shining once there are enough), or an
// empty slot. Tapping a card opens the unit window for it.
class UnitCardDisplay : public Component {
public:
    static constexpr Color kGreen{13.0f / 255.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr float kPulseScale = 0.95f;
    static constexpr float kPulseSeconds = 0.5f;

    // Shows the card, or an empty slot without one; the slot is shown either way.
    void SetUnitCard(const UnitCard* card);
    bool IsCurrentUnitCard(Enums::UnitNames unit) const;
    void PlayPulsAnimation();
    void StopPulseAnimation();
    bool IsPulsing() const { return _pulse.IsActive(); }
    void HideCard();
    const UnitCard* Card() const { return _unitCard; }

    // --- Authored parts, set before the display wakes --------------------------------------------
    void SetAvatar(Image* image) { avatar = image; }
    void SetUnitNameText(Text* label) { unitName = label; }
    void SetProgressFill(Image* fill) { progressFill = fill; }
    void SetProgressText(Text* label) { progressText = label; }
    void SetGradeText(Text* label) { gradeText = label; }
    void SetShowCardInfoButton(Button* button) { _showCardInfoButton = button; }
    void SetShine(Shine* shine) { _shine = shine; }
    void SetInactiveCardUI(GameObject* overlay) { _inactiveCardUI = overlay; }
    Image* Avatar() const { return avatar.Get(); }
    Text* UnitNameText() const { return unitName.Get(); }
    Image* ProgressFill() const { return progressFill.Get(); }
    Text* ProgressText() const { return progressText.Get(); }
    Text* GradeText() const { return gradeText.Get(); }
    Button* ShowCardInfoButton() const { return _showCardInfoButton.Get(); }
    Shine* CardShine() const { return _shine.Get(); }
    GameObject* InactiveCardUI() const { return _inactiveCardUI.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowCardInfo();
    // The bar the fill lies in, shown only with a card.
    GameObject* ProgressBar() const;

    Ref<Image> avatar;
    Ref<Text> unitName;
    Ref<Image> progressFill;
    Ref<Text> progressText;
    Ref<Text> gradeText;
    Ref<Button> _showCardInfoButton;
    Ref<Shine> _shine;
    Ref<GameObject> _inactiveCardUI;
    const UnitCard* _unitCard = nullptr;
    Tween _pulse;
};

}  // namespace orc::game

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace orc::game {

struct DailyReward;

// One day of the daily login window: the day's caption, what it gives and its picture, a check
// mark once collected, a cross over the pending day of a broken streak, and a frame that is green
// around the day on offer and white around the others.
class RewardTile : public Component {
public:
    static constexpr Color kCurrentRewardFrameColor{0.3f, 0.85f, 0.3f, 1};
    static constexpr Color kFrameColor = Color::White();

    void InitTile(const DailyReward& dailyReward, bool isClaimed, bool isCurrentReward, bool hasMissedReward);

    // --- Authored parts ------------------------------------------------------------------------
    void SetDayText(Text* text) { _dayText = text; }
    void SetDescText(Text* text) { _descText = text; }
    void SetIcon(Image* icon) { _icon = icon; }
    void SetFrame(Image* frame) { _frame = frame; }
    void SetCheckMark(GameObject* mark) { _checkMark = mark; }
    void SetCross(GameObject* cross) { _cross = cross; }
    Text* DayText() const { return _dayText.Get(); }
    Text* DescText() const { return _descText.Get(); }
    Image* Icon() const { return _icon.Get(); }
    Image* Frame() const { return _frame.Get(); }
    GameObject* CheckMark() const { return _checkMark.Get(); }
    GameObject* Cross() const { return _cross.Get(); }

private:
    Ref<Text> _dayText;
    Ref<Text> _descText;
    Ref<Image> _icon;
    Ref<Image> _frame;
    Ref<GameObject> _checkMark;
    Ref<GameObject> _cross;
};

}  // namespace orc::game

#pragma once

#include <optional>
#include <string_view>

namespace orc {

// Easing curves: each maps a tween's progress 0..1 to an eased fraction with Ease(0) = 0 and
// Ease(1) = 1. The Back and Elastic curves overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased fraction of `t`; `t` is clamped to 0..1 first.
float EaseValue(Ease ease, float t);

// Names as written in data files ("OutQuad"); absent for an unknown name.
std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace orc

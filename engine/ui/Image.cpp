/*
 * Drops NaN before clamping, so the previous fill amount stays.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace orc {

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount))
        return;
    fillAmount_ = Clamp01(amount);
}

}  // namespace orc

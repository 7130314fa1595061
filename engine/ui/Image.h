#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace orc {

enum class ImageType {
    Simple,  // the whole picture stretched over the rectangle
    Filled,  // only the part given by the fill amount and method
};

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A picture named by its sprite (resolved through the SpriteRegistry when drawn) and tinted by
// the graphic's colour. Without a sprite the rectangle is drawn in the tint colour. An override
// sprite, when set, is shown instead of the base sprite without replacing it, so clearing the
// override brings the base picture back.
class Image : public Graphic {
public:
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    const std::string& OverrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(std::string name) { overrideSprite_ = std::move(name); }
    void ClearOverrideSprite() { overrideSprite_.clear(); }
    // The sprite actually shown.
    const std::string& ShownSprite() const { return overrideSprite_.empty() ? sprite_ : overrideSprite_; }

    ImageType Type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1; NaN is ignored
    // The edge or corner the fill grows from: 0 = left/bottom (linear) or bottom/bottom-left
    // (radial), counting clockwise for the radial methods; out-of-range values wrap around.
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

private:
    std::string sprite_;
    std::string overrideSprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace orc

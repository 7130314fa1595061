#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace orc {

class RectTransform;

// Something drawn inside an element's rectangle: a picture or a label. Whether taps stop at
// it is its own choice (`RaycastTarget`), independent of how opaque it is, so a fully
// transparent image can still catch taps outside a window.
class Graphic : public Component {
public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    RectTransform& Rect() const;

protected:
    void Awake() override;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace orc

/*
 * Gets the rectangle through RectTransform::Of on waking and again on each Rect() call, caching
 * nothing.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace orc {

RectTransform& Graphic::Rect() const {
    return RectTransform::Of(gameObject());
}

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

}  // namespace orc

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"

namespace orc::game {

// Fits the interface, laid out for a 1080 x 1920 portrait phone, to the screen it finds when
// created: screens relatively wider than that match their height, taller ones their width, so
// the whole layout is always on screen.
class CanvasScalerRatioSetup : public Component {
public:
    // The scaler to set; the one on this object unless set.
    void SetCanvasScaler(CanvasScaler* scaler) { _canvasScaler = scaler; }
    Vec2 FullHDResolution() const { return _fullHDRes; }

protected:
    void Awake() override;

private:
    Vec2 _fullHDRes;
    Ref<CanvasScaler> _canvasScaler;
};

}  // namespace orc::game

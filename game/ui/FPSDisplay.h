#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace orc::game {

// The frame-rate overlay: frames per second of real time, written twice a second into its label.
class FPSDisplay : public Component {
public:
    static constexpr float kRefreshSeconds = 0.5f;

    void SetLabel(Text* label) { _label = label; }
    Text* Label() const { return _label.Get(); }

protected:
    void Update() override;

private:
    Ref<Text> _label;
    float _elapsed = 0.0f;
    int _frames = 0;
};

}  // namespace orc::game

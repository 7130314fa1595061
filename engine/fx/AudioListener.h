#pragma once

#include "engine/core/Component.h"

namespace orc {

// Marks the object that hears (normally the main camera). Its volume and mute switch are the
// AudioSystem's master ones, so they apply even when no listener exists.
class AudioListener : public Component {
public:
    float Volume() const;
    void SetVolume(float volume);
    bool IsMuted() const;
    void SetMuted(bool muted);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace orc

#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace orc::game {

// Shows the splash (the game's name and a first hint) for a few seconds of game time, then opens
// the loading scene.
class Splash : public Component {
public:
    static constexpr float kDefaultSplashTime = 3.0f;
    static constexpr std::string_view kGameTitle = "Orcwatch";
    static constexpr std::string_view kHint = "Build on the empty plots, then hold back the orcs.";

    float SplashTime() const { return _splashTime; }
    void SetSplashTime(float seconds) { _splashTime = seconds; }

protected:
    void Start() override;

private:
    Routine ShowSplash();

    float _splashTime = kDefaultSplashTime;
};

}  // namespace orc::game

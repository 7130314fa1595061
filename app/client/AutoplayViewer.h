#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace orc {
class Camera;
class World;
}  // namespace orc

namespace orc::app {

// What a person watching the bot play in the window wants to see: the front while soldiers are
// out fighting, the town while the bot builds. The bot itself moves the main camera to whatever
// it taps next (a sawmill, a plot); the viewer shows the frame from its own place instead and
// gives the bot its camera back afterwards, so the bot's taps are the same as without it.
class AutoplayViewer {
public:
    // How long the town stays in view after the bot bought something, and how long the view
    // stays with the fight before another purchase may call it back (the bot buys often).
    static constexpr double kTownSecondsAfterPurchase = 3.0;
    static constexpr double kFrontSecondsBetweenTownVisits = 12.0;
    // How quickly the view glides toward what it follows (per second).
    static constexpr float kGlideRate = 1.5f;
    // The front is watched from a little higher than the town, to take in the fight.
    static constexpr float kFrontHeight = 48.0f;

    // Once per frame after the bot's turn: `purchases` counts what the bot has bought so far.
    void Update(World& world, int purchases, double now, float deltaTime);
    // Puts the main camera where the viewer looks, until Restore.
    void Apply(World& world);
    void Restore(World& world);

    // The ground point the viewer looks at, once it has one.
    std::optional<Vec3> Focus() const { return focus_; }

private:
    std::optional<Vec3> Target(World& world, bool building) const;

    std::optional<Vec3> focus_;
    float height_ = 40.0f;
    int purchases_ = -1;
    double lastPurchaseAt_ = -1e9;
    std::optional<Vec3> botPosition_;
};

}  // namespace orc::app

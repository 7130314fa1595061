#pragma once

namespace orc {
class World;
}  // namespace orc

namespace orc::game {
class GlobalControl;
}  // namespace orc::game

namespace orc::app {

// The bot's use of the unit windows, through the same taps a person makes: stat points go on
// Strength in the units window (the button with the badge), and unit types are unlocked and
// upgraded through the cards window whenever the cards and the gold are there.
class AutoplayUnits {
public:
    struct Counts {
        int pointsSpent = 0;
        int unlocks = 0;
        int upgrades = 0;
    };

    // Handles an open unit window: with `play` it spends and buys there, otherwise it only closes
    // it. True when it used the bot's turn; `waiting` is set while one is open, also when it cannot
    // be tapped yet.
    bool HandleOpenWindows(World& world, bool play, bool& waiting);
    // Opens the units window when points wait, else the cards window when a type can be unlocked
    // or upgraded. True when it tapped.
    bool OpenWhenUseful(World& world, game::GlobalControl& hub);

    const Counts& Tally() const { return counts_; }

private:
    bool HandleUnitsWindow(World& world, game::GlobalControl& hub);
    bool HandleCardsWindow(World& world);
    bool HandleInfoWindow(World& world);

    Counts counts_;
};

}  // namespace orc::app

#pragma once

#include <string>

namespace orc {
class World;
}

namespace orc::app {

class Autoplay;

// The lines the headless runner prints while the bot plays.
struct AutoplayReport {
    // Where the game stands: the game clock, the wallet, the unit buildings and their upgrade levels,
    // the army and the mobs alive, and the waves each camp has lost so far, e.g.
    //   "[autoplay] 3:00 gold 230 wood 12 stone 3 crystals 5 | buildings 2 (upgrades 7) | army 6 |
    //    mobs 11 | waves cleared: Outpost 2, Raiders 0, Warlord 0"
    // (on one line). Outside a level: the clock and the scene.
    static std::string StatusLine(World& world);
    // "[autoplay] level 1 finished at 7:42 of game time (2 buildings, 31 upgrades, 1400 facility taps)".
    static std::string FinishedLine(const Autoplay& autoplay);
    // Game seconds as minutes and seconds, "7:05".
    static std::string Clock(double seconds);
};

}  // namespace orc::app

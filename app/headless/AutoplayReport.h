#pragma once

#include <string>

#include "app/headless/Autoplay.h"

namespace orc {
class World;
}
namespace orc::game {
class MobSpawnController;
}

namespace orc::app {

// The lines the headless runner prints while the bot plays.
struct AutoplayReport {
    // Where the game stands: the game clock, the wallet, the unit buildings and their upgrade levels,
    // the army and the mobs alive, and the waves each camp has lost so far, e.g.
    //   "[autoplay] 3:00 gold 230 wood 12 stone 3 crystals 5 | buildings 2 (upgrades 7) | army 6 |
    //    mobs 11 | waves cleared: Outpost 2, Raiders 0, Warlord 0"
    // (on one line). Outside a level: the clock and the scene.
    static std::string StatusLine(World& world);
    // A victory: "[autoplay] level 1 won at Normal at 14:42 of game time, 3 stars (9 buildings,
    // 31 upgrades, 1400 facility taps)"; the counts are those of the level won.
    // A map visit: "[autoplay] 14:45 stage map (visit 1): next level to beat 2; starting level 2 at
    // Normal", or "...; every level is won at every difficulty".
    // Offline revenue: "[autoplay] 0:02 offline revenue collected: gold 142, wood 142, stone 142,
    // experience for 2 unit types, 1 item".
    // An item put on: "[autoplay] 6:12 Swordsman put on Iron Sword +2 (Weapon)".
    // The shop's free chest: "[autoplay] 0:07 free chest opened: You received Archer card!".
    // An item upgrade: "[autoplay] 7:05 item upgrade: Short Bow +2 became +3", or "... failed, kept
    // by the stone", or "... failed and was destroyed".
    static std::string EventLine(const Autoplay::Event& event, const Autoplay::Counts& counts);
    // Game seconds as minutes and seconds, "7:05".
    static std::string Clock(double seconds);
    // What the lines are made of, for other readers of a level (the balance lab's sampler).
    // A camp's name without its "Camp " prefix ("Outpost").
    static std::string CampName(const game::MobSpawnController& camp);
    // A wave counts as cleared once its last mob fell; the wave standing now does not.
    static int WavesCleared(const game::MobSpawnController& camp);
    // Fighters with `tag` that are alive and in play.
    static int LivingFighters(const World& world, const char* tag);
};

}  // namespace orc::app

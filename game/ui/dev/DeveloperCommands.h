#pragma once

#include <string>

#include "game/core/Enums.h"

namespace orc::game {

// What the developer panel does to a running game. Every command goes through the operation a
// player's own action would use (the wallet's addition, the experience an attack earns, the
// decisive camp announcing it was wiped out), so what it changes is announced, shown and saved
// exactly as in play. Each answers with a line for the panel and the log.
struct DeveloperCommands {
    struct Outcome {
        bool done = false;
        std::string message;
    };

    // Adds to the wallet; a non-positive amount does nothing.
    static Outcome AddResource(Enums::ResourceType type, int amount);
    // Adds experience to a unit type as its soldiers' attacks would (at most one level per call).
    static Outcome AddXp(Enums::UnitNames unit, int amount);
    // Exactly the experience the unit type still needs for its next level.
    static Outcome LevelUp(Enums::UnitNames unit);
    // Adds cards of a unit type as a card chest would; a non-positive amount does nothing.
    static Outcome AddCards(Enums::UnitNames unit, int amount);
    // The current level's decisive camp announces it was wiped out, which offers the finish.
    // Refused while the camp is already cleared and waiting to respawn: the finish is on offer then,
    // and a second announcement would bring two waves back at once.
    static Outcome WinCurrentLevel();
    // Makes every level startable from the map, as if every level before the last had been won
    // (no stars are recorded). Progress never goes back. Works in any scene; a map on screen
    // shows it at once.
    static Outcome UnlockAllLevels();

    // As if the player left now and came back `hours` later: the quit time is written as a pause
    // writes it, the clock the game reads moves forward (no saved date is moved) and the start-up
    // checks run again. Refused for no hours or for more than a year at once.
    static Outcome MoveClockForward(int hours);
    // The game reads this computer's clock again.
    static Outcome ResetClock();
    // How far ahead the game's clock runs: "25 h".
    static std::string ClockShiftText();

    // The catalogue item of that name, at `level`, into the inventory as a chest would put it.
    static Outcome AddItem(const std::string& itemName, int level = 1);
    // One each of the three upgrade materials.
    static Outcome AddFunctionalItems();
    // Opens the item upgrade window of the game scene.
    static Outcome OpenUpgradeItemWindow();
};

}  // namespace orc::game

// The bot collects the loot chests it can open, as a player taps them once the orcs round them
// are gone.
#include "app/headless/Autoplay.h"
#include "app/headless/AutoplayTaps.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/items/PickUpLoot.h"

namespace orc::app {

namespace {
// A chest the camera has been moved to this often without a tap is left for a while.
constexpr int kMostMovesPerChest = 3;
}  // namespace

bool Autoplay::TapChest(World& world) {
    for (game::PickUpLoot* chest : world.FindAll<game::PickUpLoot>()) {
        GameObject& object = chest->gameObject();
        if (chest->IsInPool() || IsBlocked(object, world) || !chest->CanPickUpLoot())
            continue;
        switch (AutoplayTaps::TapObject(world, object)) {
            case TapOutcome::Tapped:
                movesInARow_ = 0;
                return true;
            case TapOutcome::Moved:
                if (++movesInARow_ > kMostMovesPerChest) {
                    movesInARow_ = 0;
                    Block(object, world);
                }
                return true;
            case TapOutcome::Blocked:
                movesInARow_ = 0;
                Block(object, world);
                break;
        }
    }
    return false;
}

}  // namespace orc::app

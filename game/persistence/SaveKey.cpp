/*
 * Builds the numbered preference keys by putting the decimal id into a fixed text, so distinct ids
 * give distinct keys.
 */
#include "game/persistence/SaveKey.h"

namespace orc::game {

std::string SaveKey::LEVEL_STARTUP_DONE(int level) {
    return "Level" + std::to_string(level) + "StartupDone";
}

std::string SaveKey::SLOT_TYPE(int slotID) {
    return "Slot" + std::to_string(slotID) + "Type";
}

std::string SaveKey::BUILDING_DATA_LEVEL(int levelID) {
    return "BuildingDataLevel" + std::to_string(levelID);
}

}  // namespace orc::game

#pragma once

#include <string>
#include <vector>

namespace orc::game {

// Things about the save the player must hear of (a store restored from a backup, an older save put
// aside): posted where they happen, shown by the interface when it is up. Main thread only.
struct SaveNotices {
    static void Post(std::string text);
    // Every notice posted since the last call, oldest first.
    static std::vector<std::string> TakeAll();
    static bool Empty();
};

}  // namespace orc::game

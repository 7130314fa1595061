#pragma once

#include <string_view>

namespace orc::game {

// The store version check made at every pass through the loading scene.
//  - A store with nothing in it (a first start) gets the version written.
//  - A store written by another version (an older "0.5", or no version key beside other keys)
//    starts fresh, as it always has, but only after the whole file has been copied beside itself
//    as "prefs.sqlite3.v<old>-<date>"; the log and the player are told. When the copy cannot be
//    made nothing is erased.
//  - A version key that is damaged rather than different (a number, a text that is no version, a
//    row the store could not read) is a damaged record: kept under its backup key with a warning,
//    the version written again, and the rest of the save left as it is.
struct StoreVersion {
    static void Check(std::string_view currentVersion);
};

}  // namespace orc::game

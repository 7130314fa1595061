/*
 * Builds the one-line failure text, leaving out the entry and field parts when they are empty.
 */
#include "game/core/catalogue/CatalogueError.h"

namespace orc::game {

std::string CatalogueError::Message() const {
    std::string text = file;
    if (!entry.empty())
        text += ", entry " + entry;
    if (!field.empty())
        text += ", field \"" + field + "\"";
    text += ": " + problem;
    return text;
}

}  // namespace orc::game

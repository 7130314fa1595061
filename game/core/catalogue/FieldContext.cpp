/*
 * Builds the field path that a fault reports and throws it as a CatalogueFailure.
 */
#include "game/core/catalogue/FieldContext.h"

#include "game/core/catalogue/CatalogueError.h"

namespace orc::game {

void FieldContext::Fail(std::string problem) const {
    throw CatalogueFailure(CatalogueError{file, entry, field, std::move(problem)});
}

FieldContext FieldContext::Member(std::string_view key) const {
    FieldContext child = *this;
    // An empty path takes no dot: "name" at the top, but "name" under "camps[2]" gives
    // "camps[2].name".
    child.field = field.empty() ? std::string(key) : field + "." + std::string(key);
    return child;
}

FieldContext FieldContext::Element(std::size_t index) const {
    FieldContext child = *this;
    child.field = field + "[" + std::to_string(index) + "]";
    return child;
}

}  // namespace orc::game

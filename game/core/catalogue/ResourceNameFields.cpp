/*
 * Turns JSON values into resource names, refusing any that ResourceNames does not recognise. The
 * three readers share one pattern: AsString extracts the text, a single check tests it, and a miss
 * is reported at the field's own location, so callers receive only names that passed.
 */
#include "game/core/catalogue/ResourceNameFields.h"

#include "game/core/ResourceNames.h"
#include "game/core/catalogue/JsonValues.h"

namespace orc::game {

std::string AsSpriteName(const nlohmann::json& value, const FieldContext& where) {
    std::string name = AsString(value, where);
    if (!ResourceNames::IsSprite(name))
        where.Fail("no picture named \"" + name + "\"");
    return name;
}

std::string AsUnitTemplateName(const nlohmann::json& value, const FieldContext& where) {
    std::string name = AsString(value, where);
    if (!ResourceNames::IsUnitTemplate(name))
        where.Fail("no unit template named \"" + name + "\" (expected Units/ and a unit type)");
    return name;
}

std::string AsLookName(const nlohmann::json& value, const FieldContext& where) {
    std::string name = AsString(value, where);
    if (!ResourceNames::IsLook(name))
        where.Fail("no look named \"" + name + "\"");
    return name;
}

}  // namespace orc::game

#pragma once

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/core/Enums.h"
#include "game/core/catalogue/FieldContext.h"

namespace orc::game {

// Allowed span of a number; the lower end may be open ("greater than 0").
struct Bounds {
    double min = std::numeric_limits<double>::lowest();
    double max = std::numeric_limits<double>::max();
    bool minExclusive = false;

    static Bounds AtLeast(double value) { return {value, std::numeric_limits<double>::max(), false}; }
    static Bounds Positive() { return {0.0, std::numeric_limits<double>::max(), true}; }
    static Bounds Between(double low, double high) { return {low, high, false}; }
};

// Readers of single JSON values. Each one fails through `where` with a message that says what was
// expected and what was found.
std::string JsonTypeName(const nlohmann::json& value);
const nlohmann::json& AsObject(const nlohmann::json& value, const FieldContext& where);
const nlohmann::json& AsArray(const nlohmann::json& value, const FieldContext& where);
std::string AsString(const nlohmann::json& value, const FieldContext& where, bool allowEmpty = false);
float AsFloat(const nlohmann::json& value, const FieldContext& where, Bounds bounds = {});
int AsInt(const nlohmann::json& value, const FieldContext& where, Bounds bounds = {});
Vec3 AsVec3(const nlohmann::json& value, const FieldContext& where);

// The names T accepts, for the message of an unknown name: "Common, Rare, Epic, Legendary".
template <typename T>
std::string EnumNameList() {
    std::string names;
    for (const auto value : Enums::GetEnumValues<T>()) {
        if (!names.empty())
            names += ", ";
        names += Enums::GetEnumName(value);
    }
    return names;
}

// Enumeration values are written by name, exactly as the game names them.
template <typename T>
T ParseEnumName(const std::string& name, const FieldContext& where) {
    const auto value = Enums::TryParseEnum<T>(name);
    if (!value) {
        where.Fail("unknown " + std::string(Enums::GetEnumTypeName<T>()) + " \"" + name +
                   "\" (expected one of " + EnumNameList<T>() + ")");
    }
    return *value;
}

template <typename T>
T AsEnum(const nlohmann::json& value, const FieldContext& where) {
    return ParseEnumName<T>(AsString(value, where), where);
}

}  // namespace orc::game

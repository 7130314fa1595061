#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/core/catalogue/FieldContext.h"
#include "game/core/catalogue/JsonValues.h"
#include "game/core/catalogue/ResourceNameFields.h"

namespace orc::game {

// One JSON object of a data file read field by field. Required fields fail when missing; every
// field read is remembered so that RejectUnknownFields() can catch misspelt names, which would
// otherwise silently fall back to defaults.
class JsonRecord {
public:
    JsonRecord(const nlohmann::json& value, FieldContext where);

    // Names the entry in later messages once its identity is known: [3] becomes [3] (name "Bow"),
    // or [3] (levelID 4) for a number.
    void NameEntry(std::string_view idField, std::string_view idValue);
    void NameEntry(std::string_view idField, int idValue);

    const FieldContext& Where() const { return where_; }
    FieldContext Where(std::string_view key) const { return where_.Member(key); }
    bool Has(std::string_view key) const;

    // The member itself; fails when it is missing.
    const nlohmann::json& Required(std::string_view key);

    std::string String(std::string_view key) { return AsString(Required(key), Where(key)); }
    float Float(std::string_view key, Bounds bounds = {}) {
        return AsFloat(Required(key), Where(key), bounds);
    }
    int Int(std::string_view key, Bounds bounds = {}) { return AsInt(Required(key), Where(key), bounds); }
    Vec3 Point(std::string_view key) { return AsVec3(Required(key), Where(key)); }
    const nlohmann::json& Array(std::string_view key) { return AsArray(Required(key), Where(key)); }
    JsonRecord Object(std::string_view key) { return JsonRecord(Required(key), Where(key)); }
    template <typename T>
    T Enum(std::string_view key) {
        return AsEnum<T>(Required(key), Where(key));
    }

    std::optional<std::string> OptionalString(std::string_view key);

    // Texts that must name a resource that exists.
    std::string Sprite(std::string_view key) { return AsSpriteName(Required(key), Where(key)); }
    std::string UnitTemplate(std::string_view key) { return AsUnitTemplateName(Required(key), Where(key)); }
    std::string Look(std::string_view key) { return AsLookName(Required(key), Where(key)); }

    // Fails on the first member that no reader asked for.
    void RejectUnknownFields() const;

    // The object's members, for map-like objects keyed by enumeration names.
    const nlohmann::json& Raw() const { return value_; }

private:
    const nlohmann::json& value_;
    FieldContext where_;
    std::set<std::string, std::less<>> read_;
};

}  // namespace orc::game

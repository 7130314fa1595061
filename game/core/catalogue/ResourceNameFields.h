#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/core/catalogue/FieldContext.h"

namespace orc::game {

// Readers of the fields that name a resource: a text that must name a picture, a soldier
// template or a model that exists (see ResourceNames).
std::string AsSpriteName(const nlohmann::json& value, const FieldContext& where);
std::string AsUnitTemplateName(const nlohmann::json& value, const FieldContext& where);
std::string AsLookName(const nlohmann::json& value, const FieldContext& where);

}  // namespace orc::game

/*
 * Checks single JSON values and converts them to the game's types. Each reader tests the JSON type
 * first, then range or content, and leaves through FieldContext::Fail on the first fault, so a
 * returned value has passed its checks. Number readers share CheckBounds, which also words the
 * allowed span.
 */
#include "game/core/catalogue/JsonValues.h"

#include <cmath>
#include <sstream>

namespace orc::game {

namespace {

std::string FormatNumber(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// `shown` is the value as text for the message. With Between(1, 5) a 7 gives "7 is out of range
// (must be between 1 and 5)"; with Positive() a 0 fails because the lower end is open.
void CheckBounds(double value, const std::string& shown, const FieldContext& where, Bounds bounds) {
    const bool belowMin = bounds.minExclusive ? value <= bounds.min : value < bounds.min;
    if (!belowMin && value <= bounds.max)
        return;
    std::string expected;
    const bool hasMax = bounds.max < std::numeric_limits<double>::max();
    if (bounds.minExclusive)
        expected = "greater than " + FormatNumber(bounds.min);
    else if (hasMax)
        expected = "between " + FormatNumber(bounds.min) + " and " + FormatNumber(bounds.max);
    else
        expected = "at least " + FormatNumber(bounds.min);
    if (bounds.minExclusive && hasMax)
        expected += " and at most " + FormatNumber(bounds.max);
    where.Fail(shown + " is out of range (must be " + expected + ")");
}

}  // namespace

std::string JsonTypeName(const nlohmann::json& value) {
    if (value.is_null())
        return "null";
    if (value.is_boolean())
        return "true/false";
    // Tested before is_number(), which is true for whole numbers too.
    if (value.is_number_integer())
        return "a whole number";
    if (value.is_number())
        return "a number";
    if (value.is_string())
        return "a text";
    if (value.is_array())
        return "a list";
    return "an object";
}

const nlohmann::json& AsObject(const nlohmann::json& value, const FieldContext& where) {
    if (!value.is_object())
        where.Fail("expected an object, found " + JsonTypeName(value));
    return value;
}

const nlohmann::json& AsArray(const nlohmann::json& value, const FieldContext& where) {
    if (!value.is_array())
        where.Fail("expected a list, found " + JsonTypeName(value));
    return value;
}

std::string AsString(const nlohmann::json& value, const FieldContext& where, bool allowEmpty) {
    if (!value.is_string())
        where.Fail("expected a text, found " + JsonTypeName(value));
    std::string text = value.get<std::string>();
    if (text.empty() && !allowEmpty)
        where.Fail("must not be empty");
    return text;
}

float AsFloat(const nlohmann::json& value, const FieldContext& where, Bounds bounds) {
    if (!value.is_number())
        where.Fail("expected a number, found " + JsonTypeName(value));
    const double number = value.get<double>();
    const float single = static_cast<float>(number);
    // A number such as 1e39 fits a double but becomes infinite as a float, so finiteness is tested
    // after narrowing.
    if (!std::isfinite(single))
        where.Fail(FormatNumber(number) + " is too large");
    CheckBounds(number, FormatNumber(number), where, bounds);
    return single;
}

int AsInt(const nlohmann::json& value, const FieldContext& where, Bounds bounds) {
    // Goes by how the number is written: 2.0 is parsed as a floating-point value and refused.
    if (!value.is_number_integer())
        where.Fail("expected a whole number, found " + JsonTypeName(value));
    // Large unsigned values must be caught before the signed read below, where
    // 18446744073709551615 would turn into -1 and look like a small number.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            where.Fail(std::to_string(number) + " is too large");
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        where.Fail(std::to_string(number) + " is too large");
    CheckBounds(static_cast<double>(number), std::to_string(number), where, bounds);
    return static_cast<int>(number);
}

Vec3 AsVec3(const nlohmann::json& value, const FieldContext& where) {
    const auto& object = AsObject(value, where);
    Vec3 point;
    // Pairs each axis with its name by index, so both arrays must keep the same order.
    float* const axes[] = {&point.x, &point.y, &point.z};
    const char* const names[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        const auto member = object.find(names[i]);
        if (member == object.end())
            where.Member(names[i]).Fail("missing");
        *axes[i] = AsFloat(*member, where.Member(names[i]));
    }
    // The object is read without a JsonRecord, so it does its own check for stray members. All of
    // x, y and z are required.
    for (const auto& [key, unused] : object.items()) {
        if (key != "x" && key != "y" && key != "z")
            where.Member(key).Fail("unknown field");
    }
    return point;
}

}  // namespace orc::game

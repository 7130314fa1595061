#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orc::game {

// Where a value sits in the data: file, entry and field path ("startupLoot[1].itemGrade").
// Readers carry one along so any fault names its exact place.
struct FieldContext {
    std::string file;
    std::string entry;
    std::string field;

    [[noreturn]] void Fail(std::string problem) const;

    FieldContext Member(std::string_view key) const;
    FieldContext Element(std::size_t index) const;
};

}  // namespace orc::game

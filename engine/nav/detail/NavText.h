#pragma once

#include <string>

namespace orc::nav_detail {

// printf-style text for log lines and error messages (the toolchain has no std::format yet).
std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace orc::nav_detail

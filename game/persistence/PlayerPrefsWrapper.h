#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orc::game {

// Writes to the preference store and remembers which keys this run wrote, so a debug save can
// list them with their values. The lists last for one run of the application.
class PlayerPrefsWrapper {
public:
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    // Every recorded integer key, then text key, then float key, each "key : value\n", as one log line.
    static void LogAllActiveKeys();
    static std::string DescribeAllActiveKeys();

    static const std::vector<std::string>& ActiveIntKeys() { return allActiveIntKeys; }
    static const std::vector<std::string>& ActiveStringKeys() { return allActiveStringKeys; }
    static const std::vector<std::string>& ActiveFloatKeys() { return allActiveFloatKeys; }

    // Back to the empty lists of a fresh run (tests run many "runs" in one process).
    static void ForgetActiveKeys();

private:
    static void Record(std::vector<std::string>& keys, std::string_view key);

    static inline std::vector<std::string> allActiveIntKeys;
    static inline std::vector<std::string> allActiveStringKeys;
    static inline std::vector<std::string> allActiveFloatKeys;
};

}  // namespace orc::game

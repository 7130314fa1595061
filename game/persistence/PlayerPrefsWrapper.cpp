/*
 * Passes each write on to the preference store after noting its key in the list for that value
 * type. The lists hold keys and no values, so a description reads the current values back from the
 * store. They are static and shared by the whole process until they are cleared.
 */
#include "game/persistence/PlayerPrefsWrapper.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace orc::game {

namespace {

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
    // The shortest form of a float takes far fewer than 32 characters, so the conversion cannot
    // run out of room. 0.1f gives "0.1".
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

// A key is listed once, at the place of its first write, however often it is saved again.
void PlayerPrefsWrapper::Record(std::vector<std::string>& keys, std::string_view key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
        keys.emplace_back(key);
    }
}

void PlayerPrefsWrapper::SetInt(std::string_view key, int value) {
    Record(allActiveIntKeys, key);
    Prefs().SetInt(key, value);
}

void PlayerPrefsWrapper::SetFloat(std::string_view key, float value) {
    Record(allActiveFloatKeys, key);
    Prefs().SetFloat(key, value);
}

void PlayerPrefsWrapper::SetString(std::string_view key, std::string_view value) {
    Record(allActiveStringKeys, key);
    Prefs().SetString(key, value);
}

std::string PlayerPrefsWrapper::DescribeAllActiveKeys() {
    const PreferenceStore& store = Prefs();
    std::string text;
    for (const auto& key : allActiveIntKeys) {
        text += key + " : " + std::to_string(store.GetInt(key, 0)) + "\n";
    }
    for (const auto& key : allActiveStringKeys) {
        text += key + " : " + store.GetString(key) + "\n";
    }
    for (const auto& key : allActiveFloatKeys) {
        text += key + " : " + FloatText(store.GetFloat(key, 0.0f)) + "\n";
    }
    return text;
}

void PlayerPrefsWrapper::LogAllActiveKeys() {
    Log::Info(DescribeAllActiveKeys());
}

// Clears the lists alone; the stored values stay.
void PlayerPrefsWrapper::ForgetActiveKeys() {
    allActiveIntKeys.clear();
    allActiveStringKeys.clear();
    allActiveFloatKeys.clear();
}

}  // namespace orc::game

#include "game/core/catalogue/JsonFile.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "game/core/catalogue/CatalogueError.h"

namespace orc::game {

namespace {

// One open object or list while parsing, to name where a repeated member sits.
struct OpenContainer {
    bool isList = false;
    std::size_t elementIndex = 0;
    std::string currentKey;
    std::set<std::string> keys;
};

// Entry and field of the object on top of `open`, in the loader's usual form: the element of the
// top-level list is the entry, the rest is the field path.
CatalogueError DuplicateMember(const std::vector<OpenContainer>& open, const std::string& file,
                               const std::string& key) {
    CatalogueError error{file, "", "", "member \"" + key + "\" appears more than once"};
    std::string path;
    for (std::size_t i = 0; i + 1 < open.size(); ++i) {
        const OpenContainer& parent = open[i];
        if (parent.isList) {
            if (i == 0)
                error.entry = "[" + std::to_string(parent.elementIndex) + "]";
            else
                path += "[" + std::to_string(parent.elementIndex) + "]";
        } else {
            path += (path.empty() ? "" : ".") + parent.currentKey;
        }
    }
    error.field = path.empty() ? key : path + "." + key;
    return error;
}

std::string WithoutLibraryPrefix(const std::string& what) {
    // "[json.exception.parse_error.101] parse error at line 2, column 3: ..." -> "parse error at ..."
    const auto close = what.find("] ");
    return what.rfind("[json.exception.", 0) == 0 && close != std::string::npos ? what.substr(close + 2)
                                                                                : what;
}

}  // namespace

nlohmann::json ParseDataText(const std::string& text, const std::string& file) {
    std::vector<OpenContainer> open;
    std::optional<CatalogueError> duplicate;
    const auto finishValue = [&open] {
        if (!open.empty() && open.back().isList)
            ++open.back().elementIndex;
    };
    const nlohmann::json::parser_callback_t watch = [&](int, nlohmann::json::parse_event_t event,
                                                        nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
                open.push_back({});
                break;
            case Event::array_start:
                open.emplace_back();
                open.back().isList = true;
                break;
            case Event::key: {
                const std::string key = parsed.get<std::string>();
                OpenContainer& object = open.back();
                if (!object.keys.insert(key).second && !duplicate)
                    duplicate = DuplicateMember(open, file, key);
                object.currentKey = key;
                break;
            }
            case Event::object_end:
            case Event::array_end:
                open.pop_back();
                finishValue();
                break;
            case Event::value:
                finishValue();
                break;
        }
        return true;
    };

    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text, watch);
    } catch (const nlohmann::json::parse_error& error) {
        throw CatalogueFailure(
            CatalogueError{file, "", "", "not valid JSON: " + WithoutLibraryPrefix(error.what())});
    }
    if (duplicate)
        throw CatalogueFailure(*duplicate);
    return document;
}

nlohmann::json ReadDataFile(const std::filesystem::path& path) {
    const std::string file = path.string();
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored))
        throw CatalogueFailure(CatalogueError{file, "", "", "file not found"});
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        throw CatalogueFailure(CatalogueError{file, "", "", "file cannot be read"});
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad())
        throw CatalogueFailure(CatalogueError{file, "", "", "file cannot be read"});
    return ParseDataText(text.str(), file);
}

}  // namespace orc::game

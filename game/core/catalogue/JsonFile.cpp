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

// Entry and field in the loader's usual form: the element of the top-level list is the entry, the
// rest is the field path. `levels` of the open containers lead to the place; `last` ends it.
CatalogueError PlaceIn(const std::vector<OpenContainer>& open, std::size_t levels, const std::string& file,
                       const std::string& last, std::string problem) {
    CatalogueError error{file, "", "", std::move(problem)};
    std::string path;
    for (std::size_t i = 0; i < levels; ++i) {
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
    if (last.empty())
        error.field = path;
    else if (last.front() == '[')
        error.field = path + last;
    else
        error.field = path.empty() ? last : path + "." + last;
    return error;
}

CatalogueError DuplicateMember(const std::vector<OpenContainer>& open, const std::string& file,
                               const std::string& key) {
    return PlaceIn(open, open.size() - 1, file, key, "member \"" + key + "\" appears more than once");
}

// The value being read when the parser stopped: the member whose key came last, or the next
// element of a list. The top-level list's element is the entry itself.
CatalogueError CurrentValue(const std::vector<OpenContainer>& open, const std::string& file,
                            std::string problem) {
    if (open.empty())
        return CatalogueError{file, "", "", std::move(problem)};
    const OpenContainer& top = open.back();
    if (top.isList && open.size() == 1) {
        CatalogueError error{file, "[" + std::to_string(top.elementIndex) + "]", "", std::move(problem)};
        return error;
    }
    const std::string last = top.isList ? "[" + std::to_string(top.elementIndex) + "]" : top.currentKey;
    return PlaceIn(open, open.size() - 1, file, last, std::move(problem));
}

// "... number overflow parsing '1e400'" -> "1e400"
std::string OverflowingNumber(const std::string& what) {
    const auto open = what.find('\'');
    const auto close = open == std::string::npos ? std::string::npos : what.find('\'', open + 1);
    return close == std::string::npos ? std::string("a number") : what.substr(open + 1, close - open - 1);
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
    } catch (const nlohmann::json::out_of_range& error) {
        // A number beyond what any field can hold ("1e400"); the parser stops on it.
        throw CatalogueFailure(CurrentValue(open, file, OverflowingNumber(error.what()) + " is too large"));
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

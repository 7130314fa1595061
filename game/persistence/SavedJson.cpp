/*
 * Shared helpers for records saved as JSON objects. Reading parses the text, insists on an object
 * at the root, finds the named member and checks its kind before moving it out; writing wraps a
 * body under that member again. Faults are returned as damage with a reason, where unreadable
 * means nothing was obtained and partly means some entries were left out.
 */
#include "game/persistence/SavedJson.h"

#include <algorithm>

namespace orc::game {

// An empty result means success, and only then is `root` sure to be an object. After malformed
// text it keeps its earlier value; after a wrong kind it holds that other value.
std::optional<RecordDamage> ParseSavedObject(std::string_view text, SavedJson& root) {
    try {
        root = SavedJson::parse(text);
    } catch (const SavedJson::parse_error& error) {
        return RecordDamage{RecordDamage::Extent::Unreadable, std::string("not valid JSON: ") + error.what()};
    }
    if (!root.is_object())
        return RecordDamage{RecordDamage::Extent::Unreadable,
                            "the text is " + std::string(root.type_name()) + ", not an object"};
    return std::nullopt;
}

SavedRecordBody ReadRecordBody(std::string_view text, const char* member, SavedJsonKind kind) {
    SavedRecordBody read;
    SavedJson root;
    // The assignment is intended: the damage is stored and tested at once, and a present value
    // ends the read.
    if ((read.damage = ParseSavedObject(text, root)))
        return read;
    const SavedJson* body = FindSavedMember(root, member);
    // A missing or null member is not damage. The caller gets no damage and a body left as it was
    // constructed.
    if (body == nullptr)
        return read;
    const bool list = kind == SavedJsonKind::List;
    if (list ? !body->is_array() : !body->is_object()) {
        read.damage = RecordDamage{RecordDamage::Extent::Unreadable,
                                   std::string(member) + " is " + std::string(body->type_name()) +
                                       (list ? ", not a list" : ", not an object")};
        return read;
    }
    // `body` points into `root`, so it must not be used once its value has been moved away here.
    read.body = std::move(root[member]);
    return read;
}

std::string WriteRecordBody(const char* member, SavedJson body) {
    SavedJson root = SavedJson::object();
    root[member] = std::move(body);
    return root.dump();
}

// The pointer refers into `object` and is good only while that object lives unchanged. Null stands
// for both a missing member and one written as null.
const SavedJson* FindSavedMember(const SavedJson& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

namespace {

bool NeedsEscape(char c) {
    // Where char is signed, the bytes of UTF-8 letters are negative and would pass as control
    // characters; the cast keeps them at 0x80 or above.
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    // Names rarely hold a character that needs escaping: the plain run goes in at once.
    const auto plain = std::find_if(text.begin(), text.end(), NeedsEscape);
    out.append(text.begin(), plain);
    // When nothing needs escaping, `plain` is the end, the rest is empty and the loop does not
    // run.
    for (const char c : text.substr(static_cast<std::size_t>(plain - text.begin()))) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[byte >> 4]);
                    out.push_back(kHex[byte & 0x0F]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

// No problems means no damage at all, so callers can pass their list on without testing it first.
std::optional<RecordDamage> PartlyRead(const std::vector<std::string>& problems) {
    if (problems.empty())
        return std::nullopt;
    std::string text;
    for (const auto& problem : problems) {
        if (!text.empty())
            text += "; ";
        text += problem;
    }
    return RecordDamage{RecordDamage::Extent::Partly, std::move(text)};
}

}  // namespace orc::game

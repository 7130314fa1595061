/*
 * Moves a whole save between the preference store and a JSON document, as a command run in place
 * of the game. The arguments are parsed into a command, the data folder is prepared and locked,
 * and then either the store is read and written out as a document, or a document is read, checked
 * and put into the store. The check gathers problems instead of stopping at the first, and the
 * store is opened for import only once the list is empty. Both directions share the type names and
 * the spelling of infinite floats, so they must change together.
 */
#include "app/headless/SaveTransfer.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/base/DataDirectory.h"
#include "engine/base/DataFolderLock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsFile.h"
#include "game/core/LoadingSceneController.h"
#include "game/persistence/SaveKey.h"

namespace orc::app {
namespace {

using Json = nlohmann::ordered_json;

// ReadSaveDocument refuses any other number, so raising this makes documents exported earlier
// unreadable unless the reader learns to take both.
constexpr int kDocumentFormat = 1;
constexpr const char* kFormatMember = "orcwatchSave";
// A document naming more problems than this is not worth reading on: the rest are left unsaid.
constexpr std::size_t kMostProblems = 20;

// Turns a stored value into the JSON that ReadValue takes back. The type is written beside it by
// WriteSaveDocument, since a float of 2 and an int of 2 could not be told apart reliably by the
// number alone.
Json ValueJson(const PrefValue& value) {
    if (const int* number = std::get_if<int>(&value))
        return *number;
    if (const float* real = std::get_if<float>(&value)) {
        // JSON has no number for infinity and the library would write null, so the sign is kept in
        // a text instead.
        if (std::isinf(*real))
            return *real > 0 ? "inf" : "-inf";
        // Widening a float to double is exact, so narrowing it again in ReadValue gives back the
        // same float.
        return static_cast<double>(*real);
    }
    return std::get<std::string>(value);
}

// The entry's value as its type, or absent with `why`.
std::optional<PrefValue> ReadValue(const std::string& type, const Json& value, std::string& why) {
    if (type == kPrefTypeInt) {
        if (!value.is_number_integer()) {
            why = "its value " + value.dump() + " is not a whole number";
            return std::nullopt;
        }
        // The parser holds non-negative integers as unsigned and negative ones as signed, so each
        // is compared in its own width before any narrowing. 2147483648 is refused and -2147483648
        // is accepted; read as signed first, 18446744073709551615 would turn into -1 and slip
        // through.
        const bool fits =
            value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                      value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            why = "its value " + value.dump() + " is outside the integer range";
            return std::nullopt;
        }
        return PrefValue(static_cast<int>(value.get<std::int64_t>()));
    }
    if (type == kPrefTypeFloat) {
        // Tested before the number check, which would refuse these two texts. Any other text falls
        // through to that refusal.
        if (value == "inf" || value == "-inf")
            return PrefValue(value == "inf" ? std::numeric_limits<float>::infinity()
                                            : -std::numeric_limits<float>::infinity());
        if (!value.is_number()) {
            why = "its value " + value.dump() + " is not a number";
            return std::nullopt;
        }
        const double number = value.get<double>();
        const auto single = static_cast<float>(number);
        // Both widths are checked because 1e39 is finite as a double but lies beyond the largest
        // float, about 3.4e38.
        if (!std::isfinite(number) || !std::isfinite(single)) {
            why = "its value " + value.dump() + " is outside the float range";
            return std::nullopt;
        }
        return PrefValue(single);
    }
    if (type == kPrefTypeString) {
        if (!value.is_string()) {
            why = "its value " + value.dump() + " is not a text";
            return std::nullopt;
        }
        return PrefValue(value.get<std::string>());
    }
    why = "its type " + Json(type).dump() + " is none of \"int\", \"float\", \"string\"";
    return std::nullopt;
}

// Checks one entry and adds it to the document's values, or adds to its problems. Unknown members
// are noted without stopping, so one entry can report several problems; a missing or mistyped part
// ends the reading of that entry. Messages use the zero-based index, and the key as well once it
// is known.
void ReadEntry(const Json& entry, std::size_t index, std::set<std::string>& seen, SaveDocument& document) {
    const std::string where = "entry " + std::to_string(index);
    auto problem = [&](const std::string& what) { document.problems.push_back(where + ": " + what); };
    if (!entry.is_object()) {
        problem("is " + std::string(entry.type_name()) + ", not an object");
        return;
    }
    for (const auto& [name, member] : entry.items()) {
        if (name != "key" && name != "type" && name != "value")
            problem("has the unknown member \"" + name + "\"");
    }
    const auto key = entry.find("key");
    const auto type = entry.find("type");
    const auto value = entry.find("value");
    if (key == entry.end() || !key->is_string() || key->get<std::string>().empty()) {
        problem("has no \"key\" text");
        return;
    }
    const std::string name = key->get<std::string>();
    const std::string named = where + " (\"" + name + "\")";
    if (type == entry.end() || !type->is_string()) {
        document.problems.push_back(named + ": has no \"type\" text");
        return;
    }
    if (value == entry.end()) {
        document.problems.push_back(named + ": has no \"value\"");
        return;
    }
    // The key is recorded before its value is judged, so a second entry with the same key is
    // reported as a repeat even when the first one's value was refused.
    if (!seen.insert(name).second) {
        document.problems.push_back(named + ": the key appears twice");
        return;
    }
    std::string why;
    if (auto read = ReadValue(type->get<std::string>(), *value, why))
        document.values.insert_or_assign(name, std::move(*read));
    else
        document.problems.push_back(named + ": " + why);
}

// Opened as binary so the parser gets the file's bytes without any newline translation.
bool ReadWholeFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read \"" + file.string() + "\"";
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Written beside the target first, so a failed write never leaves half a document under its name.
bool WriteWholeFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
    // In the same folder as the target, so the rename below stays within one file system and can
    // replace an existing file in a single step.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushed before the stream is tested, because a full disk may show only when the buffer
        // is written out, and the destructor would swallow that failure. A file that could not be
        // opened is caught by the same test.
        out.flush();
        if (!out) {
            error = "cannot write \"" + partial.string() + "\"";
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code renameError;
    std::filesystem::rename(partial, file, renameError);
    if (renameError) {
        error = "cannot write \"" + file.string() + "\": " + renameError.message();
        // The reason was copied into the error text above, since this call overwrites renameError.
        std::filesystem::remove(partial, renameError);
        return false;
    }
    return true;
}

// Reads the store's file without opening it as a live store, then writes the document. Returns 0
// on success and 1 when the save cannot be read or the document cannot be written.
int Export(const std::filesystem::path& store, const std::filesystem::path& file, std::FILE* out,
           std::FILE* err) {
    const PrefsFile::OpenOutcome read = PrefsFile::Read(store);
    if (read.problem != PrefsFile::Problem::None) {
        std::fprintf(err, "orcwatch: export-save: the save \"%s\" cannot be read: %s\n", store.c_str(),
                     read.reason.c_str());
        return 1;
    }
    // A skipped row does not fail the export: it is named on the error stream, the rest is
    // written, and the exit status can still be 0.
    for (const SkippedRow& row : read.skipped) {
        std::fprintf(err, "orcwatch: export-save: key \"%s\" is left out: %s\n", row.key.c_str(),
                     row.why.c_str());
    }
    std::string error;
    if (!WriteWholeFile(file, WriteSaveDocument(read.values), error)) {
        std::fprintf(err, "orcwatch: export-save: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(out, "Exported %zu key(s) from \"%s\" to \"%s\"\n", read.values.size(), store.c_str(),
                 file.c_str());
    return 0;
}

// Replaces the whole save with the document's values, so keys absent from the document are gone
// afterwards. The steps run from harmless to lasting: read the file, check all of it, open the
// store, and only then change it. Each failure returns 1.
int Import(const std::filesystem::path& store, const std::filesystem::path& file, std::FILE* out,
           std::FILE* err) {
    std::string text;
    std::string error;
    if (!ReadWholeFile(file, text, error)) {
        std::fprintf(err, "orcwatch: import-save: %s; the save is unchanged\n", error.c_str());
        return 1;
    }
    const SaveDocument document = ReadSaveDocument(text, game::LoadingSceneController::kPlayerPrefsVersion);
    if (!document.problems.empty()) {
        std::fprintf(err, "orcwatch: import-save: \"%s\" cannot be imported; the save is unchanged:\n",
                     file.c_str());
        for (const std::string& problem : document.problems)
            std::fprintf(err, "  %s\n", problem.c_str());
        return 1;
    }
    // Opening makes the usual backup of the current save first.
    PreferenceStoreOptions options;
    options.backupFolder = store.parent_path() / DataDirectory::kBackupFolderName;
    auto current = PreferenceStore::Open(store, options);
    // A store that is not persistent saves nothing, so going on would report an import that is
    // lost when the program ends.
    if (!current->OpenReport().persistent) {
        std::fprintf(err, "orcwatch: import-save: the save \"%s\" cannot be opened (%s); it is unchanged\n",
                     store.c_str(), current->OpenReport().message.c_str());
        return 1;
    }
    // Emptied and refilled in one commit: the file holds the old save or the new, never a mix.
    current->DeleteAll();
    for (const auto& [key, value] : document.values) {
        // The setter follows the type held in the variant, so a key keeps the type named in the
        // document.
        if (const int* number = std::get_if<int>(&value))
            current->SetInt(key, *number);
        else if (const float* real = std::get_if<float>(&value))
            current->SetFloat(key, *real);
        else
            current->SetString(key, std::get<std::string>(value));
    }
    // The changes above count as imported only once this reports that they were written.
    if (!current->FlushSync()) {
        std::fprintf(err, "orcwatch: import-save: writing \"%s\" failed (%s); the save is unchanged\n",
                     store.c_str(), current->SaveFailure().c_str());
        return 1;
    }
    const std::string backup = current->OpenReport().backupMade;
    // The clause about the backup is left out when none was made. The temporary text behind
    // c_str() lives until the end of this statement, so it is still valid while it is printed.
    std::fprintf(out, "Imported %zu key(s) from \"%s\" into \"%s\"%s\n", document.values.size(), file.c_str(),
                 store.c_str(),
                 backup.empty() ? "" : ("; the previous save is kept as \"" + backup + "\"").c_str());
    return 0;
}

}  // namespace

// Parses the arguments after the program name, with the command's name first. FILE and --data-dir
// may come in either order, and when --data-dir is repeated the last one wins.
std::optional<SaveCommand> ParseSaveCommand(const std::vector<std::string>& args, std::string& error) {
    // The error is left untouched here, so a caller that passes in an empty one can tell "not a
    // save command" from "a save command given wrongly".
    if (args.empty() || (args[0] != "export-save" && args[0] != "import-save"))
        return std::nullopt;
    SaveCommand command;
    command.kind = args[0] == "export-save" ? SaveCommand::Kind::Export : SaveCommand::Kind::Import;
    std::vector<std::string> files;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--data-dir" || arg.rfind("--data-dir=", 0) == 0) {
            // The bare option is 10 characters long, so anything longer carries its value after
            // the "=". "--data-dir=" alone has 11 and yields an empty value, which is refused
            // below.
            const bool inlineValue = arg.size() > std::string("--data-dir").size();
            if (!inlineValue && i + 1 >= args.size()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            // In the two-word form the index moves on as well, so the folder is not collected as a
            // FILE on the next round.
            command.dataDir = inlineValue ? arg.substr(arg.find('=') + 1) : args[++i];
            if (command.dataDir->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
        } else if (arg.rfind("--", 0) == 0) {
            // Only a double dash marks an option; an argument such as "-x" is taken as a file
            // name.
            error = args[0] + " takes only FILE and --data-dir, not '" + arg + "'";
            return std::nullopt;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 1 || files[0].empty()) {
        error = args[0] + " needs one FILE";
        return std::nullopt;
    }
    command.file = files[0];
    return command;
}

// Prepares the data folder, locks it and hands over to Export or Import, whose status it returns.
int RunSaveCommand(const SaveCommand& command, std::FILE* out, std::FILE* err) {
    const DataPaths paths =
        DataDirectory::Prepare(command.dataDir.value_or(""), DataEnvironment::FromProcess());
    if (!paths.Ok()) {
        std::fprintf(err, "orcwatch: %s\n", paths.error.c_str());
        return 1;
    }
    // A running game would write its own state over an import, and an export taken meanwhile
    // could miss its last seconds: the save is handled only while no game has the folder.
    std::string error;
    // The lock is held by this local until the function returns, so it covers the whole export or
    // import. Acquiring it as a temporary would release the folder before the work starts.
    const auto lock = DataFolderLock::Acquire(paths.dataDir, error);
    if (!lock) {
        std::fprintf(err, "orcwatch: %s: %s; the save is unchanged\n",
                     command.kind == SaveCommand::Kind::Export ? "export-save" : "import-save",
                     error.c_str());
        return 1;
    }
    const std::filesystem::path store = paths.dataDir / DataDirectory::kPrefsFileName;
    return command.kind == SaveCommand::Kind::Export ? Export(store, command.file, out, err)
                                                     : Import(store, command.file, out, err);
}

// Each entry's members appear as key, type, value because the ordered JSON type keeps the order of
// insertion; the default type would sort them by name.
std::string WriteSaveDocument(const PrefMap& values) {
    Json keys = Json::array();
    for (const auto& [key, value] : values) {
        Json entry = Json::object();
        entry["key"] = key;
        entry["type"] = std::string(PrefTypeName(value));
        entry["value"] = ValueJson(value);
        keys.push_back(std::move(entry));
    }
    Json document = Json::object();
    document[kFormatMember] = kDocumentFormat;
    document["keys"] = std::move(keys);
    return document.dump(2) + "\n";
}

// Checks from the outside in: valid JSON, an object, the right format number, a list of keys, then
// each entry and at last the version. A failure in the outer layers returns at once, since nothing
// inside could be judged.
SaveDocument ReadSaveDocument(std::string_view text, std::string_view requiredVersion) {
    SaveDocument document;
    // With exceptions off, broken input gives a discarded value, so it becomes an ordinary problem
    // in the list.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        document.problems.push_back("the file is not valid JSON");
        return document;
    }
    if (!root.is_object()) {
        document.problems.push_back("the file holds " + std::string(root.type_name()) + ", not an object");
        return document;
    }
    const auto format = root.find(kFormatMember);
    if (format == root.end() || *format != kDocumentFormat) {
        document.problems.push_back(std::string("it is no exported save (\"") + kFormatMember + "\" is not " +
                                    std::to_string(kDocumentFormat) + ")");
        return document;
    }
    for (const auto& [name, member] : root.items()) {
        if (name != kFormatMember && name != "keys")
            document.problems.push_back("the unknown member \"" + name + "\"");
    }
    const auto keys = root.find("keys");
    if (keys == root.end() || !keys->is_array()) {
        document.problems.push_back("\"keys\" is not a list");
        return document;
    }
    std::set<std::string> seen;
    // The limit is tested between entries, so the list can end slightly above it: with 19 problems
    // so far, an entry with two unknown members brings it to 21.
    for (std::size_t index = 0; index < keys->size() && document.problems.size() < kMostProblems; ++index)
        ReadEntry((*keys)[index], index, seen, document);
    const auto version = document.values.find(game::SaveKey::PLAYER_PREFS_VER);
    // A version stored as an int or a float gives a null pointer here and is reported as missing,
    // like an absent one.
    const std::string* versionText =
        version == document.values.end() ? nullptr : std::get_if<std::string>(&version->second);
    // Judged only when all else is in order: after an earlier problem the version entry may itself
    // be the one refused or never reached, and calling it missing would mislead.
    if (document.problems.empty() && (versionText == nullptr || *versionText != requiredVersion)) {
        document.problems.push_back(
            "its \"PlayerPrefsVer\" is " +
            (versionText == nullptr ? std::string("missing") : "\"" + *versionText + "\"") +
            ", and this build reads \"" + std::string(requiredVersion) +
            "\" only (the game would start a new game over it)");
    }
    // Entries read before or after a faulty one are dropped too, so a caller that overlooks the
    // problems gets an empty map instead of part of a save.
    if (!document.problems.empty())
        document.values.clear();
    return document;
}

}  // namespace orc::app

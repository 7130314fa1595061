#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefValue.h"

namespace orc::app {

// `orcwatch export-save FILE` and `orcwatch import-save FILE`, each with an optional --data-dir.
struct SaveCommand {
    enum class Kind { Export, Import };
    Kind kind = Kind::Export;
    std::filesystem::path file;
    std::optional<std::string> dataDir;
};

// The command when the first argument names one; absent otherwise. `error` is set (and the result
// absent) when the first argument names one but the rest is wrong.
std::optional<SaveCommand> ParseSaveCommand(const std::vector<std::string>& args, std::string& error);

// Runs the command on the save in the data folder; the exit status. Messages go to `out`/`err`.
int RunSaveCommand(const SaveCommand& command, std::FILE* out, std::FILE* err);

// The whole save as one JSON document:
//   {"orcwatchSave":1,"keys":[{"key":"CurrentLevel","type":"int","value":0},...]}
// in key order. Floats that are not finite are written as the texts "inf" and "-inf".
std::string WriteSaveDocument(const PrefMap& values);

struct SaveDocument {
    PrefMap values;
    // Every problem found, each naming the entry; empty when the document can be imported.
    std::vector<std::string> problems;
};

// Reads and checks a document written by WriteSaveDocument. Nothing is kept from a document with
// problems. `requiredVersion` is the store version the document's "PlayerPrefsVer" must hold, so an
// import never hands the game a save it would erase at the next start.
SaveDocument ReadSaveDocument(std::string_view text, std::string_view requiredVersion);

}  // namespace orc::app

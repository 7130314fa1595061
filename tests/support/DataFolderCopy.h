#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/catalogue/CatalogueLoader.h"
#include "tests/support/TempFolder.h"

namespace orc::test {

// A writable copy of the shipped data folder in a folder of its own, removed afterwards; tests
// break a file of it and load it.
class DataFolderCopy {
public:
    explicit DataFolderCopy(const std::string& label) : folder_("data-" + label) {
        std::filesystem::copy(game::DefaultDataDirectory(), folder_.Path(),
                              std::filesystem::copy_options::recursive);
    }
    const std::filesystem::path& Path() const { return folder_.Path(); }

    std::string ReadText(const std::string& file) const {
        std::ifstream in(folder_ / file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteText(const std::string& file, const std::string& text) const {
        std::ofstream(folder_ / file) << text;
    }
    // Parses the file, lets `edit` change it and writes it back.
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& edit) const {
        nlohmann::json document = nlohmann::json::parse(ReadText(file));
        edit(document);
        WriteText(file, document.dump(2));
    }

private:
    TempFolder folder_;
};

}  // namespace orc::test

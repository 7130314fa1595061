#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orc::test {

// A fresh folder of its own under the system temp folder (orcwatch-<label>-XXXXXX), removed with
// everything in it when the object goes. Throws when no folder can be made.
class TempFolder {
public:
    explicit TempFolder(std::string_view label = "test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace orc::test

#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/client/Mixer.h"

namespace orc::app {

// The game's sound files by clip name, read from the folder scripts/make_sounds.py writes (the
// build's sounds/ folder with its sounds.json).
class SoundBank {
public:
    struct Entry {
        std::string name;
        std::string file;
        float seconds = 0;
        bool loop = false;
    };

    // Problems (a missing folder, a broken manifest, an unreadable file) are logged and leave
    // those clips out; the rest load.
    static std::shared_ptr<const SoundBank> Load(const std::filesystem::path& folder);

    // Absent for a clip the bank does not have.
    std::shared_ptr<const Pcm> Find(const std::string& name) const;
    const std::vector<Entry>& Entries() const { return entries_; }
    std::size_t Count() const { return clips_.size(); }

private:
    std::vector<Entry> entries_;
    std::map<std::string, std::shared_ptr<const Pcm>, std::less<>> clips_;
};

}  // namespace orc::app

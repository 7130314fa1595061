/*
 * Reads sounds.json from a folder and loads each WAV it lists into memory as float samples, to be
 * found by name. Problems are logged, not returned: an unreadable or malformed list gives an empty
 * bank, never null, and a bad WAV costs only that one sound.
 */
#include "app/client/SoundBank.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace orc::app {
namespace {

std::shared_ptr<const Pcm> LoadWav(const std::filesystem::path& path, std::string& error) {
    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.string().c_str(), &wavFormat, &buffer, &length) == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    auto pcm = std::make_shared<Pcm>();
    pcm->channels = wavFormat.channels;
    pcm->rate = wavFormat.freq;
    // Whatever the file holds becomes floats through SDL's converter.
    SDL_AudioCVT cvt;
    // Channels and rate are the same on both sides, so only the sample format changes.
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS,
                          wavFormat.channels, wavFormat.freq) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest stage, len_mult times the
    // input. For example, 1000 bytes of 16-bit samples end as 2000 bytes, or 500 floats.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::copy(buffer, buffer + length, work.begin());
    SDL_FreeWAV(buffer);
    cvt.len = static_cast<int>(length);
    cvt.buf = work.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // len_cvt is set only by a conversion; a file already in the float format keeps its original
    // length.
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    pcm->samples.resize(bytes / sizeof(float));
    std::memcpy(pcm->samples.data(), work.data(), pcm->samples.size() * sizeof(float));
    return pcm;
}

}  // namespace

std::shared_ptr<const SoundBank> SoundBank::Load(const std::filesystem::path& folder) {
    auto bank = std::make_shared<SoundBank>();
    const std::filesystem::path manifest = folder / "sounds.json";
    std::ifstream in(manifest);
    if (!in) {
        Log::Warning("No sounds: " + manifest.string() +
                     " cannot be read (the build makes it with scripts/make_sounds.py)");
        return bank;
    }
    nlohmann::json document;
    try {
        in >> document;
        // A clip without name or file throws and ends the whole list; seconds and loop fall back
        // to 0 and false.
        for (const auto& clip : document.at("clips")) {
            bank->entries_.push_back({clip.at("name").get<std::string>(), clip.at("file").get<std::string>(),
                                      clip.value("seconds", 0.0f), clip.value("loop", false)});
        }
    } catch (const nlohmann::json::exception& e) {
        Log::Warning("No sounds: " + manifest.string() + " is not a sound list (" + e.what() + ")");
        // Entries read before the error are dropped too, so a broken list never gives half a bank.
        bank->entries_.clear();
        return bank;
    }
    for (const Entry& entry : bank->entries_) {
        std::string error;
        if (auto pcm = LoadWav(folder / entry.file, error)) {
            // emplace keeps the first sound when a name is listed twice.
            bank->clips_.emplace(entry.name, std::move(pcm));
        } else {
            Log::Warning("The sound '" + entry.name + "' is left out: " + (folder / entry.file).string() +
                         ": " + error);
        }
    }
    return bank;
}

// Null means the name was not listed or its WAV failed to load.
std::shared_ptr<const Pcm> SoundBank::Find(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

}  // namespace orc::app

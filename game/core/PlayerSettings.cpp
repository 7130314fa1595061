/*
 * Reads and writes the player's settings straight through the preference store, holding no copy of
 * its own. Getters repair what they read, so a missing, out-of-range or unlisted value comes back
 * as something usable without the store being rewritten. Setters round or check their input, then
 * go through StoreAndAnnounce, which ends by firing Changed. ApplySound pushes the current sound
 * values to a world's audio and has to be called again after a change.
 */
#include "game/core/PlayerSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/fx/AudioSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/SaveKey.h"

namespace orc::game {

namespace {

float ReadVolume(std::string_view key, float fallback) {
    const float stored = Prefs().GetFloat(key, fallback);
    // The finite test comes first because clamp would let NaN through; infinities also give the
    // fallback, while a stored 1.7 reads as 1.
    return std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : fallback;
}

// The signal goes out last, so a listener that calls a getter already sees the new value. It fires
// even when the value equals the old one.
void StoreAndAnnounce(std::string_view key, float value) {
    Prefs().SetFloat(key, value);
    Prefs().Flush();
    PlayerSettings::Changed().Emit();
}

void StoreAndAnnounce(std::string_view key, int value) {
    Prefs().SetInt(key, value);
    Prefs().Flush();
    PlayerSettings::Changed().Emit();
}

// Volumes move in whole steps, so ten presses of "+" from 0 land exactly on 1.
float RoundToStep(float volume) {
    // With a step of 0.1, 0.34 is 3.4 steps, rounds to 3 and gives 0.3.
    return std::round(std::clamp(volume, 0.0f, 1.0f) / PlayerSettings::kVolumeStep) *
           PlayerSettings::kVolumeStep;
}

template <typename T, std::size_t N>
std::size_t IndexOf(const std::array<T, N>& offered, T value) {
    for (std::size_t i = 0; i < N; ++i) {
        // The tolerance lets a scale match despite small float differences; whole-number caps
        // differ by at least 1, so for them it amounts to equality.
        if (std::fabs(static_cast<double>(offered[i]) - static_cast<double>(value)) < 1e-3)
            return i;
    }
    // The array size stands for "not offered"; callers must test for it before indexing.
    return N;
}

}  // namespace

Signal<>& PlayerSettings::Changed() {
    static Signal<> changed;
    return changed;
}

float PlayerSettings::MusicVolume() {
    return ReadVolume(SaveKey::MUSIC_VOLUME, kDefaultMusicVolume);
}

float PlayerSettings::EffectsVolume() {
    return ReadVolume(SaveKey::EFFECTS_VOLUME, kDefaultEffectsVolume);
}

bool PlayerSettings::Muted() {
    return Prefs().GetInt(SaveKey::SOUND_MUTED, 0) != 0;
}

bool PlayerSettings::Fullscreen() {
    return Prefs().GetInt(SaveKey::FULLSCREEN, 0) != 0;
}

int PlayerSettings::FrameRateCap() {
    const int stored = Prefs().GetInt(SaveKey::FRAME_RATE_CAP, kDefaultFrameRateCap);
    return IndexOf(kFrameRateCaps, stored) < kFrameRateCaps.size() ? stored : kDefaultFrameRateCap;
}

float PlayerSettings::InterfaceScale() {
    const float stored = Prefs().GetFloat(SaveKey::INTERFACE_SCALE, kDefaultInterfaceScale);
    const std::size_t index = IndexOf(kInterfaceScales, stored);
    // Returns the listed value rather than the stored one, so 0.8504 comes back as exactly the
    // offered 0.85.
    return index < kInterfaceScales.size() ? kInterfaceScales[index] : kDefaultInterfaceScale;
}

void PlayerSettings::SetMusicVolume(float volume) {
    StoreAndAnnounce(SaveKey::MUSIC_VOLUME, RoundToStep(volume));
}

void PlayerSettings::SetEffectsVolume(float volume) {
    StoreAndAnnounce(SaveKey::EFFECTS_VOLUME, RoundToStep(volume));
}

void PlayerSettings::SetMuted(bool muted) {
    StoreAndAnnounce(SaveKey::SOUND_MUTED, muted ? 1 : 0);
}

void PlayerSettings::SetFullscreen(bool fullscreen) {
    StoreAndAnnounce(SaveKey::FULLSCREEN, fullscreen ? 1 : 0);
}

void PlayerSettings::SetFrameRateCap(int cap) {
    if (IndexOf(kFrameRateCaps, cap) == kFrameRateCaps.size()) {
        Log::Warning("A frame-rate cap of " + std::to_string(cap) + " is not offered; the setting is kept");
        // Leaves before the store is touched, so a refused cap sends no signal either.
        return;
    }
    StoreAndAnnounce(SaveKey::FRAME_RATE_CAP, cap);
}

void PlayerSettings::SetInterfaceScale(float scale) {
    const std::size_t index = IndexOf(kInterfaceScales, scale);
    if (index == kInterfaceScales.size()) {
        Log::Warning("An interface scale of " + std::to_string(scale) +
                     " is not offered; the setting is kept");
        return;
    }
    StoreAndAnnounce(SaveKey::INTERFACE_SCALE, kInterfaceScales[index]);
}

int PlayerSettings::NextFrameRateCap() {
    const std::size_t index = IndexOf(kFrameRateCaps, FrameRateCap());
    // FrameRateCap returns only offered values, so the index is valid. From 120 at index 2 comes
    // 0, and from there (3 + 1) % 4 wraps to 30. Nothing is stored until the result is given to
    // SetFrameRateCap.
    return kFrameRateCaps[(index + 1) % kFrameRateCaps.size()];
}

float PlayerSettings::NextInterfaceScale() {
    const std::size_t index = IndexOf(kInterfaceScales, InterfaceScale());
    return kInterfaceScales[(index + 1) % kInterfaceScales.size()];
}

// Volumes are handed over even while muted, since the mute switch is separate and leaves them
// unchanged.
void PlayerSettings::ApplySound(World& world) {
    AudioSystem& audio = world.System<AudioSystem>();
    audio.SetGroupVolume(AudioGroup::Music, MusicVolume());
    audio.SetGroupVolume(AudioGroup::Effects, EffectsVolume());
    audio.SetMuted(Muted());
}

}  // namespace orc::game

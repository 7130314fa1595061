#pragma once

#include <memory>
#include <string_view>

namespace orc {
class AudioClip;
}

namespace orc::game {

// The game's sounds by name, as the sound set made by scripts/make_sounds.py names them, with
// their lengths (a clip known by name plays the set's recording of that name).
struct GameSounds {
    struct Sound {
        std::string_view name;
        float seconds;
    };
    static constexpr Sound kCalmMusic{"Music/Calm", 21.3333f};
    static constexpr Sound kBattleMusic{"Music/Battle", 13.7143f};
    static constexpr Sound kLevelUp{"SFX/LevelUp", 1.3f};
    static constexpr Sound kSawmill{"SFX/Sawmill", 0.4f};
    static constexpr Sound kQuarry{"SFX/Quarry", 0.5f};
    static constexpr Sound kSwordAttack{"SFX/Attack/Sword", 0.45f};
    static constexpr Sound kBowAttack{"SFX/Attack/Bow", 0.45f};
    static constexpr Sound kCrossbowAttack{"SFX/Attack/Crossbow", 0.4f};
    static constexpr Sound kMagicAttack{"SFX/Attack/Magic", 0.8f};
    static constexpr Sound kHealAttack{"SFX/Attack/Heal", 0.9f};
    static constexpr Sound kOrcAttack{"SFX/Attack/Orc", 0.45f};
    static constexpr Sound kVictory{"SFX/Victory", 2.2f};

    static std::shared_ptr<const AudioClip> Clip(const Sound& sound);
};

}  // namespace orc::game

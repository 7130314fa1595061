#pragma once

namespace orc::game {

// The four scenes by build index.
struct Scenes {
    static constexpr int Splash = 0;
    static constexpr int Loading = 1;
    static constexpr int StageMap = 2;
    static constexpr int Game = 3;
};

}  // namespace orc::game

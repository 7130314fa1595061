#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/headless/Autoplay.h"
#include "app/headless/Session.h"
#include "engine/base/Random.h"
#include "game/items/LootManager.h"
#include "tests/support/TempFolder.h"

namespace orc::app {

// A headless game on a fresh data folder with the bot playing it, advanced by hand in frames of
// 1/60 s of game time, so a test can step in between and look at what the bot did.
class AutoplayGameTest : public ::testing::Test {
protected:
    // Starts the game as `--headless --autoplay --seed <seed>` would.
    void StartGame(std::uint64_t seed, double seconds = 600) {
        game::LootManager::ResetClassStateForTests();
        Options options;
        options.headless = true;
        options.autoplay = true;
        options.seed = seed;
        options.seconds = seconds;
        options.dataDir = folder.string();
        std::string error;
        session = Session::Start(options, error);
        ASSERT_NE(session, nullptr) << error;
    }
    void TearDown() override {
        session.reset();
        RandomSource::Global().Unseed();
    }

    void Play(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            session->world().Step(1.0 / 60.0);
            bot.Tick(session->world());
        }
    }

    test::TempFolder temp{"autoplay"};
    std::filesystem::path folder = temp.Path();
    std::unique_ptr<Session> session;
    Autoplay bot;
};

}  // namespace orc::app

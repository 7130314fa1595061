// What the window tells the game: losing the player's attention pauses it, closing quits, F12
// takes a picture.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/core/World.h"
#include "tests/support/client/ClientHarness.h"

namespace orc::app::testing {
namespace {

void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

TEST(WindowEvents, FocusPausesAndResumesTheGameAndClosingEndsTheRun) {
    std::string why;
    bool noDisplay = false;
    auto h = ClientHarness::Start(why, noDisplay);
    if (noDisplay)
        GTEST_SKIP() << why;
    ASSERT_TRUE(h) << why;
    h->Frames(3);
    // Xvfb has no window manager to hand out the focus; start from a known state.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    h->Frames(1);
    EXPECT_FALSE(h->world().ApplicationPaused());

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    h->Frames(1);
    EXPECT_TRUE(h->world().ApplicationPaused());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    h->Frames(1);
    EXPECT_FALSE(h->world().ApplicationPaused());
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    h->Frames(1);
    EXPECT_TRUE(h->world().ApplicationPaused());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    h->Frames(1);
    EXPECT_FALSE(h->world().ApplicationPaused());

    // F12 keeps a picture of the game in the data folder.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F12;
    SDL_PushEvent(&key);
    h->Frames(1);
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    h->Frames(1);
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(h->folder())) {
        pictures +=
            entry.path().extension() == ".png" && entry.path().filename().string().starts_with("orcwatch-");
    }
    EXPECT_EQ(pictures, 1);
    EXPECT_TRUE(h->client().ScreenshotSaved());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(h->client().Frame());
}

}  // namespace
}  // namespace orc::app::testing

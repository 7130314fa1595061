#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/client/Client.h"
#include "app/headless/Session.h"
#include "tests/support/TempFolder.h"

namespace orc::app::testing {

// A picture read back from a PNG file: RGB(A) rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int y) const {
        return rgba.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                   4;
    }
};
bool LoadPicture(const std::filesystem::path& path, Picture& out);

// The desktop client in this process, on Xvfb, with a fresh data folder: what a player gets on
// a first start (or, with `options.dataDir` set, a start on that folder, which the harness then
// owns and removes). Frames advance by a fixed 1/60 s of game time.
class ClientHarness {
public:
    // Null with `why` when it cannot start; `noDisplay` tells whether only the virtual display
    // was missing (the one reason a test may skip).
    static std::unique_ptr<ClientHarness> Start(std::string& why, bool& noDisplay, Options options = {});
    ~ClientHarness();

    Client& client() { return *client_; }
    World& world() { return session_->world(); }
    const std::filesystem::path& folder() const { return folder_; }

    void Frames(int count);
    // Frames until the condition holds; false after `maxFrames` without it.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    // Frames until the game scene runs its level with the camera at rest: after the intro flight
    // (skipped when asked, as a player may). False when that does not happen in `maxFrames`.
    // The beta panel of a first start is closed with its continue button on the way.
    bool SettleInGameScene(bool skipIntro, int maxFrames = 60 * 60);
    // Presses the beta panel's continue button when the panel is shown; false when it is not.
    bool ContinuePastWelcome();
    // Draws one frame, saves it and reads it back.
    bool Screenshot(const std::filesystem::path& path, Picture& out);

private:
    ClientHarness() = default;
    // The data folder: a fresh one of its own, or the one the options gave; either is removed
    // after the client and the session that write into it.
    std::unique_ptr<test::TempFolder> freshFolder_;
    std::filesystem::path givenFolder_;
    std::filesystem::path folder_;
    std::unique_ptr<Client> client_;
    std::unique_ptr<Session> session_;
};

}  // namespace orc::app::testing

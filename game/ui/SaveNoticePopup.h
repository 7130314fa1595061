#pragma once

#include <string>

#include "engine/core/Component.h"

namespace orc::game {

// Shows the player what went wrong with the save: each posted save notice once, and a warning when
// saving starts to fail (once per run of failures, not every retry), in the shared OK popup.
// Lives on the popups canvas.
class SaveNoticePopup : public Component {
public:
    static constexpr const char* kTitle = "Saving";
    static constexpr const char* kSaveFailedText =
        "Your progress cannot be saved right now. The game keeps trying; see the log for why.";

protected:
    void Update() override;

private:
    void Show(const std::string& body);

    bool _failureShown = false;
};

}  // namespace orc::game

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace orc::game {

// A short-lived spinning coin: shows for a moment, then removes itself.
class MovingGoldCoin : public Component {
public:
    static constexpr float kRemoveCoinInterval = 0.3f;

protected:
    void Start() override;

private:
    Routine RemoveCoin();
};

}  // namespace orc::game

#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/progression/StagePickerController.h"

namespace orc::game {

// The stage map: sets every stage up for the saved progress when the map scene starts. Stage 0 is
// the home stage, stage k that of level index k - 1.
class MapSagaController : public Component {
public:
    // Authored: the stages in map order.
    void SetStages(std::vector<StagePickerController*> stages);
    const std::vector<Ref<StagePickerController>>& Stages() const { return _stages; }

    // Sets every stage up again for the saved progress and results.
    void RefreshStages();
    // The tutorial arrow of the stage of level index 1; absent on a shorter map.
    GameObject* GetLevel2StageArrow() const;

protected:
    void Start() override;

private:
    std::vector<Ref<StagePickerController>> _stages;
};

}  // namespace orc::game

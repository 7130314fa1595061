#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Renderable.h"
#include "engine/ui/PointerEvents.h"
#include "game/persistence/LevelsResultsData.h"
#include "game/progression/LevelTagUI.h"
#include "game/progression/StarTagController.h"

namespace orc::game {

// One stage platform of the map. Its look tells how far the player has come: the army stands on
// the last beaten stage (the home stage at the very start), orcs on the stages still to beat, the
// next one to beat larger and tagged with its level, beaten stages marked as cleared with their
// stars. A tap opens the level window for its level; the home stage has none.
class StagePickerController : public Component, public IPointerClickHandler {
public:
    static constexpr Vec3 kBigScale{7, 1, 7};
    static constexpr Vec3 kMediumScale{6, 1, 6};
    static constexpr Vec3 kNormalScale{5, 1, 5};

    // `level` is the zero-based level index, -1 for the home stage; the neighbours are absent at
    // the ends of the chain.
    void Init(int level, StagePickerController* prevStage, StagePickerController* nextStage,
              const LevelsResultsData& levelsResultsData);
    // Puts on the look for the saved progress ("NextLevelToBeat").
    void RefreshStage();
    GameObject* GetTutorialArrow() const { return _tutorialArrow.Get(); }

    void OnPointerClick(const PointerEventData& data) override;

    int Level() const { return _level; }
    // The figure standing on the stage now (army or orc); absent before the first refresh.
    GameObject* Figure() const { return _figure.Get(); }
    // Whether the figure is the army's (else an orc's).
    bool ShowsArmy() const { return _showsArmy; }
    StagePickerController* PreviousStage() const { return _previousStage.Get(); }
    StagePickerController* NextStage() const { return _nextStage.Get(); }

    // --- Authored parts, set before the stage starts --------------------------------------------
    void SetVisibleEnemyTemplate(TemplateRef figure) { _visibleEnemyTemplate = std::move(figure); }
    void SetHumansTemplate(TemplateRef figure) { _humansTemplate = std::move(figure); }
    void SetSpawnPosition(GameObject* where) { _spawnPosition = where; }
    void SetLevelCleared(GameObject* marker) { _levelCleared = marker; }
    void SetLevelTagUI(LevelTagUI* tag) { _levelTagUI = tag; }
    void SetStarTagController(StarTagController* tag) { _starTagController = tag; }
    void SetMeshRenderer(Renderable* platform) { _meshRenderer = platform; }
    void SetMaterials(Color blue, Color green, Color darkGreen) {
        _blueMaterial = blue;
        _greenMaterial = green;
        _darkGreenMaterial = darkGreen;
    }
    void SetTutorialArrow(GameObject* arrow) { _tutorialArrow = arrow; }

    GameObject* LevelCleared() const { return _levelCleared.Get(); }
    LevelTagUI* GetLevelTagUI() const { return _levelTagUI.Get(); }
    StarTagController* GetStarTagController() const { return _starTagController.Get(); }
    Renderable* MeshRenderer() const { return _meshRenderer.Get(); }
    Color BlueMaterial() const { return _blueMaterial; }
    Color GreenMaterial() const { return _greenMaterial; }
    Color DarkGreenMaterial() const { return _darkGreenMaterial; }

private:
    void PlaceFigure(const TemplateRef& figure, const StagePickerController* facing, Color material,
                     Vec3 scale);
    void ShowStars();

    TemplateRef _visibleEnemyTemplate;
    TemplateRef _humansTemplate;
    Ref<GameObject> _spawnPosition;
    Ref<GameObject> _levelCleared;
    Ref<LevelTagUI> _levelTagUI;
    Ref<StarTagController> _starTagController;
    Ref<Renderable> _meshRenderer;
    Color _blueMaterial{0.25f, 0.45f, 0.85f, 1};
    Color _greenMaterial{0.35f, 0.6f, 0.3f, 1};
    Color _darkGreenMaterial{0.15f, 0.38f, 0.18f, 1};
    Ref<GameObject> _tutorialArrow;

    int _level = -1;
    Ref<StagePickerController> _previousStage;
    Ref<StagePickerController> _nextStage;
    LevelsResultsData _levelsResults;
    Ref<GameObject> _figure;
    bool _showsArmy = false;
};

}  // namespace orc::game

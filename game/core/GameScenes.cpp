/*
 * Builds the objects of the splash, loading, stage map and game scenes. RegisterGameScenes hands
 * one builder function per scene to the scene manager, and each builder fills the World it
 * receives. The game scene is the largest: it creates the hub, the services, the camera and one
 * object per level, then gives the hub the complete level list. Level count and layouts come from
 * the installed GameResourcesDatabase, so data should be loaded before the stage map or game scene
 * is built.
 */
#include "game/core/GameScenes.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/audio/GameAudio.h"
#include "game/battle/BattleTemplates.h"
#include "game/battle/LevelController.h"
#include "game/battle/LevelLayout.h"
#include "game/battle/LevelSetup.h"
#include "game/battle/LevelSetupCamera.h"
#include "game/battle/LevelSetupTemplates.h"
#include "game/buildings/TapControl.h"
#include "game/core/CrashReportingInit.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/GlobalControl.h"
#include "game/core/LoadingSceneController.h"
#include "game/core/Scenes.h"
#include "game/core/SkipIntro.h"
#include "game/core/Splash.h"
#include "game/core/StartupSettings.h"
#include "game/progression/StageMapScene.h"
#include "game/progression/UnitManager.h"
#include "game/services/AdsManager.h"
#include "game/services/NotificationsScheduler.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/GameInterface.h"

namespace orc::game {

namespace {

constexpr int kLevelsWithoutCatalogue = 5;

constexpr Color kSplashBackground{0.09f, 0.11f, 0.09f, 1};
constexpr Color kSplashHintColor{0.85f, 0.82f, 0.7f, 1};
constexpr float kSplashTitleFontSize = 150;
constexpr float kSplashHintFontSize = 44;

// Fixes the frame rate when the first scene starts.
class StartupSettingsBehaviour : public Component {
protected:
    void Start() override {
        // StartupSettings decides the rate and calls back with it; the callback only stores it in
        // this component's world.
        StartupSettings::OnSceneStart([this](int fps) { world().time().targetFrameRate = fps; });
    }
};

Slider& CreateProgressSlider(GameObject& canvas) {
    GameObject& object = CreateUiObject(canvas, "LoadingSlider");
    RectTransform::Of(object).Place({0.5f, 0.2f}, {0, 0}, {800, 40});
    auto* slider = object.AddComponent<Slider>();
    CreateImage(object, "Background").Rect().Stretch();
    GameObject& fillArea = CreateUiObject(object, "Fill Area");
    RectTransform::Of(fillArea).Stretch();
    auto& fill = CreateImage(fillArea, "Fill");
    slider->SetFillRect(&fill.Rect());
    // The slider only displays progress, so dragging it is turned off. The fill image's rect must
    // exist before SetFillRect can be given its address.
    slider->SetInteractable(false);
    return *slider;
}

// The game's name and a first hint while the splash waits.
void BuildSplashCanvas(World& world) {
    GameObject& canvas = CreateCanvas(world, "SplashCanvas");
    Image& background = CreateImage(canvas, "Background");
    background.Rect().Stretch();
    background.SetColor(kSplashBackground);
    Text& title = CreateText(canvas, "Title", std::string(Splash::kGameTitle));
    title.Rect().Place({0.5f, 0.55f}, {0, 0}, {1000, 220});
    title.SetFontSize(kSplashTitleFontSize);
    Text& hint = CreateText(canvas, "Hint", std::string(Splash::kHint));
    // The hint shares the title's anchor and differs by an offset of -220, so the two keep their
    // distance whatever the canvas size.
    hint.Rect().Place({0.5f, 0.55f}, {0, -220}, {1000, 120});
    hint.SetFontSize(kSplashHintFontSize);
    hint.SetColor(kSplashHintColor);
}

}  // namespace

const LevelLayout* FindLevelLayout(int levelID) {
    const GameResourcesDatabase* database = GameResourcesDatabase::Current();
    if (database == nullptr)
        return nullptr;
    const auto& layouts = database->Catalogue().levelLayouts;
    const auto found = layouts.find(levelID);
    // The pointer leads into the installed catalogue and is valid only as long as that database
    // stays installed.
    return found == layouts.end() ? nullptr : &found->second;
}

int GameSceneLevelCount() {
    const int authored = GameResourcesDatabase::GetLevelsCount();
    // Twelve authored levels give 12; a count of 0, whether from no catalogue or an empty one,
    // gives the fallback of 5.
    return authored > 0 ? authored : kLevelsWithoutCatalogue;
}

void BuildSplashScene(World& world) {
    GameObject& root = world.CreateObject("Splash");
    root.AddComponent<StartupSettingsBehaviour>();
    root.AddComponent<CrashReportingInit>();
    root.AddComponent<Splash>();
    BuildSplashCanvas(world);
}

void BuildLoadingScene(World& world) {
    GameObject& canvas = CreateCanvas(world, "LoadingCanvas");
    Slider& slider = CreateProgressSlider(canvas);
    Text& label = CreateText(canvas, "ProgressText", "0%");
    label.Rect().Place({0.5f, 0.2f}, {0, 60}, {300, 60});
    // The slider and label are built first because the controller is given their addresses to
    // update.
    canvas.AddComponent<LoadingSceneController>()->SetProgressViews(&slider, &label);
}

void BuildStageMapScene(World& world) {
    // Uses the same count as BuildGameScene, so the map and the game scene agree on how many
    // levels exist.
    StageMapScene::Build(world, GameSceneLevelCount());
}

void BuildGameScene(World& world) {
    // Taps reach the kingdom's buildings and the interface through it, with or without a window.
    world.System<EventSystem>();
    // Registered ahead of the objects below, among them the tap control, which is handed a
    // reference to the kTapMarker template.
    RegisterLevelTemplates(world);
    GameObject& root = world.CreateObject("Game");
    auto* hub = world.CreateObject("GlobalControl", &root.transform()).AddComponent<GlobalControl>();
    world.CreateObject("AdsManager", &root.transform()).AddComponent<AdsManager>();
    world.CreateObject("UnitManager", &root.transform()).AddComponent<UnitManager>();
    world.CreateObject("NotificationsScheduler", &root.transform()).AddComponent<NotificationsScheduler>();
    GameObject& camera = GameCameraRig::Build(world, root.transform());
    world.CreateObject("TapControl", &root.transform())
        .AddComponent<TapControl>()
        ->SetDamageAreaEffectTemplate(TemplateRef{BattleTemplates::kTapMarker});
    GameObject& levels = world.CreateObject("Levels", &root.transform());
    std::vector<Ref<LevelController>> allLevels;
    for (int index = 0; index < GameSceneLevelCount(); ++index) {
        // Ids start at 1 while list positions start at 0: position 0 holds "Level 1". With 3
        // records the ids 1, 2 and 3 are built, so authored ids need to run from 1 without gaps.
        const int levelID = index + 1;
        GameObject& level = world.CreateObject("Level " + std::to_string(levelID), &levels.transform());
        // Levels are built inactive; the hub later chooses the one to start in SetLevelActive.
        level.SetActive(false);
        auto* controller = level.AddComponent<LevelController>();
        controller->SetLevelID(levelID);
        // A level without a layout stays bare but is still added to the list, which keeps each
        // position equal to its id minus 1.
        if (const LevelLayout* layout = FindLevelLayout(levelID))
            LevelSetup::Build(level, *controller, *layout, &camera);
        allLevels.emplace_back(controller);
    }
    // The hub needs the list before its Start runs, since SetLevelActive logs an error and opens
    // nothing when the list is empty.
    hub->SetAllLevels(std::move(allLevels));
    world.CreateObject("SkipIntro", &root.transform()).AddComponent<SkipIntro>();
    world.CreateObject("TutorialManager", &root.transform()).AddComponent<TutorialManager>();
    BuildGameAudio(root.transform());
    BuildGameInterface(world);
}

void RegisterGameScenes(World& world) {
    SceneManager& scenes = world.scenes();
    scenes.Register(Scenes::Splash, "Splash", BuildSplashScene);
    scenes.Register(Scenes::Loading, "Loading", BuildLoadingScene);
    scenes.Register(Scenes::StageMap, "StageMap", BuildStageMapScene);
    scenes.Register(Scenes::Game, "Game", BuildGameScene);
}

}  // namespace orc::game

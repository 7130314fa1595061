/*
 * Waits out the splash time in a coroutine begun by Start, then requests the loading scene
 * asynchronously.
 */
#include "game/core/Splash.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/core/Scenes.h"

namespace orc::game {

void Splash::Start() {
    StartCoroutine(ShowSplash());
}

Routine Splash::ShowSplash() {
    co_await WaitForSeconds(_splashTime);
    world().scenes().LoadSceneAsync(Scenes::Loading);
}

}  // namespace orc::game

/*
 * Has the canvas object kept across scene loads as soon as it wakes.
 */
#include "game/ui/PopupsCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace orc::game {

void PopupsCanvas::Awake() {
    world().scenes().DontDestroyOnLoad(gameObject());
}

}  // namespace orc::game

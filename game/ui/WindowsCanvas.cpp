/*
 * Creates a canvas and has the caller's callback fill it within a single world build.
 */
#include "game/ui/WindowsCanvas.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/InitChildrenAtStart.h"

namespace orc::game {

GameObject& BuildWindowsCanvas(World& world, std::string name, int sortOrder,
                               const std::function<void(GameObject& canvas)>& buildWindows) {
    GameObject* canvas = nullptr;
    world.Build([&] {
        canvas = &CreateCanvas(world, std::move(name), sortOrder);
        canvas->AddComponent<InitChildrenAtStart>();
        buildWindows(*canvas);
    });
    // Relies on Build having run the lambda by the time it returns; until then canvas is null.
    return *canvas;
}

}  // namespace orc::game

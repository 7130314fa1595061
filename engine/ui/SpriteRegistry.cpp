/*
 * Maps sprite names to picture data and answers lookups of unknown names with a placeholder,
 * remembering which names it has already warned about.
 */
#include "engine/ui/SpriteRegistry.h"

#include "engine/base/Log.h"

namespace orc {

SpriteRegistry::SpriteRegistry(World&) {}

void SpriteRegistry::Register(SpriteInfo info) {
    if (info.name.empty()) {
        Log::Warning("A sprite needs a name; the registration was ignored");
        return;
    }
    // Copied, so that the stored entry still has its name once the key has been moved into the
    // map.
    std::string name = info.name;
    sprites_.insert_or_assign(std::move(name), std::move(info));
}

bool SpriteRegistry::Contains(std::string_view name) const {
    return sprites_.contains(std::string(name));
}

SpriteInfo SpriteRegistry::Resolve(std::string_view name) {
    if (name.empty())
        return {};
    const std::string key(name);
    if (auto it = sprites_.find(key); it != sprites_.end())
        return it->second;
    // The insert succeeds just once per name, so a missing sprite resolved every frame logs one
    // warning.
    if (reportedMissing_.insert(key).second) {
        Log::Warning("Sprite '" + key + "' is not registered; a placeholder is drawn instead");
    }
    return {key, SpriteInfo::kPlaceholder, kPlaceholderSize, kPlaceholderColor};
}

}  // namespace orc

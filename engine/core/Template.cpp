/*
 * Keeps builder functions under string names and runs one to spawn a new object tree. The builder
 * runs inside World::Build, so no component of the tree wakes until its root is placed and its
 * children exist.
 */
#include "engine/core/Template.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace orc {

void TemplateRegistry::Register(std::string name, TemplateBuilder builder) {
    // Registering a name again replaces the earlier builder.
    builders_[std::move(name)] = std::move(builder);
}

bool TemplateRegistry::Has(std::string_view name) const {
    return builders_.contains(std::string(name));
}

GameObject* TemplateRegistry::Instantiate(std::string_view name, Transform* parent,
                                          std::optional<Vec3> position, std::optional<Quat> rotation) {
    auto it = builders_.find(std::string(name));
    if (it == builders_.end()) {
        Log::Error("No object template is registered under the name '" + std::string(name) + "'");
        return nullptr;
    }
    // "Effects/Arrow" gives "Arrow"; for a plain "Archer" find_last_of returns npos, and npos + 1
    // wraps to 0, which keeps the whole name.
    const std::string_view shortName = name.substr(name.find_last_of('/') + 1);
    GameObject* root = nullptr;
    const TemplateBuilder builder = it->second;  // a builder may register further templates
    world_.Build([&] {
        root = &world_.CreateObject(std::string(shortName), parent);
        if (position)
            root->transform().SetPosition(*position);
        if (rotation)
            root->transform().SetRotation(*rotation);
        builder(*root);
    });
    return root;
}

}  // namespace orc

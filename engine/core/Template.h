#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"

namespace orc {

class World;
class GameObject;
class Transform;

// Builds a fresh object tree under `root` (components, children). Templates are spawn
// functions, not copies of live objects, so nothing is shared between two instances.
using TemplateBuilder = std::function<void(GameObject& root)>;

// A field that names a template (game fields end in "Template").
struct TemplateRef {
    std::string name;
    bool IsNull() const { return name.empty(); }
};

class TemplateRegistry {
public:
    explicit TemplateRegistry(World& world) : world_(world) {}

    // Names may be plain ("Archer") or resource paths ("Effects/Arrow").
    void Register(std::string name, TemplateBuilder builder);
    bool Has(std::string_view name) const;

    // Absent (with an error logged) when no template has that name.
    GameObject* Instantiate(std::string_view name, Transform* parent = nullptr,
                            std::optional<Vec3> position = std::nullopt,
                            std::optional<Quat> rotation = std::nullopt);
    GameObject* Instantiate(const TemplateRef& ref, Transform* parent = nullptr,
                            std::optional<Vec3> position = std::nullopt,
                            std::optional<Quat> rotation = std::nullopt) {
        return Instantiate(ref.name, parent, position, rotation);
    }

private:
    World& world_;
    std::unordered_map<std::string, TemplateBuilder> builders_;
};

}  // namespace orc

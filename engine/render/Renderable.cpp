/*
 * Holds a renderable's look and size and keeps the world's registry informed of its state. Look
 * names pass through NormalizeLook before they are stored, so differently written names of one
 * look compare equal. Enabling adds the component to the registry and disabling removes it, while
 * waking and destruction only touch it.
 */
#include "engine/render/Renderable.h"

#include <cctype>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderableRegistry.h"

namespace orc {

void Renderable::SetLook(std::string look) {
    look_ = NormalizeLook(look);
    // A name of nothing but blanks or separators normalises to empty, so the stored look is never
    // empty.
    if (look_.empty())
        look_ = "box";
}

void Renderable::SetSize(Vec3 size) {
    const bool usable = std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z) &&
                        size.x >= 0 && size.y >= 0 && size.z >= 0;
    if (!usable) {
        Log::Warning("A renderable's size must be finite and not negative; '" + gameObject().Name() +
                     "' keeps its size");
        return;
    }
    size_ = size;
}

void Renderable::Awake() {
    world().System<RenderableRegistry>().Touch(*this);
}

void Renderable::OnEnable() {
    world().System<RenderableRegistry>().Add(*this);
}

void Renderable::OnDisable() {
    // The lookup may yield null, and then there is no list to leave.
    if (RenderableRegistry* registry = world().FindSystem<RenderableRegistry>())
        registry->Remove(*this);
}

void Renderable::OnDestroy() {
    if (RenderableRegistry* registry = world().FindSystem<RenderableRegistry>())
        registry->Touch(*this);
}

std::string NormalizeLook(std::string_view look) {
    std::size_t begin = 0;
    std::size_t end = look.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(look[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(look[end - 1])))
        --end;

    std::string out;
    out.reserve(end - begin + 4);
    // Starting as if after a dot drops leading separators and keeps a first capital from gaining
    // an underscore.
    char previous = '.';
    for (std::size_t i = begin; i < end; ++i) {
        const auto c = static_cast<unsigned char>(look[i]);
        if (c == ' ' || c == '-' || c == '_') {
            // A run of separators gives one underscore, and none right after a dot: "a - b"
            // becomes "a_b".
            if (previous != '_' && previous != '.')
                out += '_';
            previous = '_';
            continue;
        }
        if (std::isupper(c)) {
            // A capital starts a word unless it follows another capital ("UI") or a separator.
            const bool afterWord = std::islower(static_cast<unsigned char>(previous)) ||
                                   std::isdigit(static_cast<unsigned char>(previous));
            if (afterWord)
                out += '_';
            out += static_cast<char>(std::tolower(c));
        } else {
            out += static_cast<char>(c);
        }
        // Keeps the character's original case, since the capital test needs it: "UI" becomes "ui",
        // where a lowered 'u' here would give "u_i".
        previous = static_cast<char>(c);
    }
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out;
}

std::string_view LookFamily(std::string_view look) {
    const auto dot = look.find('.');
    return dot == std::string_view::npos ? look : look.substr(0, dot);
}

}  // namespace orc

/*
 * Finds the model builder for a look name and runs it. The groups' entries are gathered once into
 * a sorted table, which both BuildLookModel and KnownLooks read.
 */
#include "app/client/LookModels.h"

#include <map>

#include "app/client/Palette.h"
#include "engine/render/Renderable.h"

namespace orc::app {
namespace {

// Built on first use and kept. If two groups name the same look, emplace keeps the earlier one.
// The transparent comparison lets a string_view be looked up directly.
const std::map<std::string, models::Entry, std::less<>>& Table() {
    static const auto table = [] {
        std::map<std::string, models::Entry, std::less<>> t;
        for (auto group : {models::TerrainAndProps, models::Surroundings, models::Buildings, models::Figures,
                           models::ItemsAndEffects, models::StageMap}) {
            for (const models::Entry& e : group())
                t.emplace(e.look, e);
        }
        return t;
    }();
    return table;
}

// What an unknown variant of a family falls back to.
constexpr std::pair<const char*, const char*> kFamilyDefaults[] = {
    {"unit", "unit.swordsman"}, {"mob", "mob.orc"},           {"building", "building.barracks"},
    {"camp", "camp.orc"},       {"drop", "drop.gold"},        {"chest", "chest"},
    {"effect", "effect.burst"}, {"terrain", "terrain.level"}, {"prop", "prop.rock"},
    {"marker", "marker.spawn"},
};

}  // namespace

LookModel BuildLookModel(std::string_view look) {
    const auto& table = Table();
    auto make = [](const models::Entry& e, std::string shownAs) {
        LookModel model{e.build(Detail::Full), {}, e.traits, std::move(shownAs)};
        // Without a far model farMesh stays empty, so check the trait before using it.
        if (e.traits.hasFarModel)
            model.farMesh = e.build(Detail::Far);
        return model;
    };
    if (auto it = table.find(look); it != table.end())
        return make(it->second, it->first);
    const std::string_view family = LookFamily(look);
    for (const auto& [name, fallback] : kFamilyDefaults) {
        // The fallback's traits come along with its mesh. Both at() calls throw for a missing key,
        // so "box" and the family defaults must stay in the table.
        if (family == name)
            return make(table.at(fallback), fallback);
    }
    return make(table.at("box"), "box");
}

std::vector<std::string> KnownLooks() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Table())
        names.push_back(name);
    return names;
}

MeshData BuildSparkModel() {
    MeshBuilder b;
    b.Color(Color::White());
    // Detail 0 gives an octahedron of 8 triangles, one unit across.
    b.Ball({}, {0.5f, 0.5f, 0.5f}, 0);
    return b.Build();
}

}  // namespace orc::app

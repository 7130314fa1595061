#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace orc {

// What an object looks like on screen: a look name that the client turns into a low-poly
// model, a tint, a team colour and a size. Templates attach one to every object that should be
// seen; the renderer draws all objects of one look together, so thousands of soldiers cost a
// handful of draw calls.
//
// Look names are "family.variant", lower case with underscores; game code may pass its
// enumeration names ("unit.HeavyInfantry" is read as "unit.heavy_infantry", see NormalizeLook).
// A variant the client does not know is drawn as the family's generic model, an unknown family
// as a box of the object's size, so a new template is never invisible.
//
//   terrain.level         the ground of a level: a flat field of Size().x by Size().z world units
//                         centred on the object (y is ignored)
//   terrain.path          a dirt road, Size().x wide and Size().z long, along the object's forward
//   terrain.battlefield   trampled earth, Size().x by Size().z
//   terrain.water         a pond or a river, Size().x by Size().z
//   terrain.surroundings  the land around a level's ground of Size().x world units square (a
//                         uniform size): woods, lakes and far mountains, so no view ends in void
//   prop.tree  prop.pine  prop.rock  prop.bush  prop.fence  prop.banner
//   building.empty        an empty building slot (a stone foundation with a sign)
//   building.archery  building.barracks  building.farm  building.fletchery  building.stables
//   building.infantry_barracks  building.mage_tower  building.temple
//   building.sawmill  building.quarry  building.castle (the town keep)
//   camp.orc              an enemy camp (palisade and tents)
//   marker.spawn          the rally point of the army (a flag)
//   marker.tutorial_arrow a gold arrow pointing down at what to tap, its tip on the position
//   unit.archer  unit.swordsman  unit.crossbowman  unit.knight  unit.infantry  unit.mage
//   unit.priest           player soldiers, about 1.8 units tall, painted in the team colour
//   mob.orc  mob.orc_archer  mob.orc_heavy_infantry  mob.orc_heavy_infantry_boss
//   mob.orc_light_cavalry  mob.orc_spearman
//                         orcs, about 2 units tall (the boss twice that), in the team colour
//   drop.gold  drop.wood  drop.stone  drop.crystals
//                         a resource lying on the battlefield
//   chest  chest.card     an item chest and a unit-card chest
//   arrow                 an arrow pointing along the object's forward
//   effect.burst          a burst of sparks while a particle effect on the object plays
//   effect.magic          a magic explosion (a glowing dome)
//   effect.tap            a ring on the ground where the player tapped
//   effect.heal           a rising green glow
//   terrain.map           the stage map's landscape: a valley Size().x by Size().z, flat along its
//                         middle, hills rising toward its sides
//   stage.platform        a stage of the map: a round plinth one unit across and 0.6 high, pale,
//                         so that its tint shows
//   stage.cleared         the marker of a beaten stage (a pennant over a wreath)
//   box                   a plain box of Size()
//
// Models stand on the object's position (y = 0 is the ground under them) and face its
// forward (+Z). Size() scales the model along the object's own axes on top of its transform.
class Renderable : public Component {
public:
    Renderable() = default;
    explicit Renderable(std::string look) { SetLook(std::move(look)); }

    const std::string& Look() const { return look_; }
    // Normalised on the way in (see NormalizeLook).
    void SetLook(std::string look);

    // Multiplies every colour of the model; white draws it as designed.
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    // The colour of tabards, banners and roofs. Until set, the family's default: blue for the
    // player's units and buildings, red for orcs.
    bool HasTeamColor() const { return hasTeamColor_; }
    Color TeamColor() const { return teamColor_; }
    void SetTeamColor(Color color) {
        teamColor_ = color;
        hasTeamColor_ = true;
    }
    void ClearTeamColor() { hasTeamColor_ = false; }

    // Scale along the object's own axes, on top of its transform; non-finite or negative
    // values are refused (the size is kept).
    Vec3 Size() const { return size_; }
    void SetSize(Vec3 size);
    void SetSize(float uniform) { SetSize(Vec3{uniform, uniform, uniform}); }

    // A hidden renderable draws nothing, and neither does the box stand-in for its colliders.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

protected:
    // Keep the world's RenderableRegistry up to date (see there).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string look_ = "box";
    Color tint_ = Color::White();
    Color teamColor_ = Color::White();
    bool hasTeamColor_ = false;
    Vec3 size_{1, 1, 1};
    bool visible_ = true;
};

// Lower case, "CamelCase" words split by underscores, spaces and dashes turned into
// underscores, surrounding blanks removed: "unit.HeavyInfantry " -> "unit.heavy_infantry".
std::string NormalizeLook(std::string_view look);
// "unit.archer" -> "unit"; a name without a dot is its own family.
std::string_view LookFamily(std::string_view look);

}  // namespace orc

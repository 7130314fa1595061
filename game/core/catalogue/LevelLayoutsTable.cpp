/*
 * Reads the layout of each level and checks that it can be played. Small readers turn nested
 * objects into layout structs, checking the values they can judge alone. ReadLayout assembles them
 * and then runs the checks that need the whole level: slot IDs, camps and positions against
 * ground, obstacles and walkable areas. ReadLevelLayouts finally matches layouts with levels in
 * both directions. Every fault throws, so the first one ends the load.
 */
#include <set>
#include <string>
#include <vector>

#include "game/battle/LevelLayout.h"
#include "game/core/catalogue/CatalogueTables.h"
#include "game/core/catalogue/TableReading.h"

namespace orc::game::catalogue_tables {

namespace {

using namespace table_reading;

// Writes a point for messages without trailing zeros: 12.5 starts as "12.500000" and becomes
// "12.5", while 100 goes through "100." to "100".
std::string Shown(Vec3 point) {
    auto number = [](float value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    };
    return "(" + number(point.x) + ", " + number(point.y) + ", " + number(point.z) + ")";
}

bool OptionalBool(JsonRecord& record, std::string_view key) {
    if (!record.Has(key))
        return false;
    // Fetched through Required so that the key counts as read; Has alone would leave it to be
    // rejected as unknown.
    const nlohmann::json& value = record.Required(key);
    if (!value.is_boolean())
        record.Where(key).Fail("expected true or false, found " + JsonTypeName(value));
    return value.get<bool>();
}

// The bounds apply to a value from the file, not to the fallback.
float OptionalFloat(JsonRecord& record, std::string_view key, float fallback, Bounds bounds = {}) {
    return record.Has(key) ? record.Float(key, bounds) : fallback;
}

// Fails when the list is missing, so callers test Has first for an optional one. An empty list
// simply yields nothing; callers that need elements check afterwards. Each element is checked for
// unknown fields after `read` has taken its own.
template <typename Read>
void ForEachElement(JsonRecord& record, const char* key, Read read) {
    const auto& list = record.Array(key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        JsonRecord element(list[i], record.Where(key).Element(i));
        read(element, i);
        element.RejectUnknownFields();
    }
}

// Reads a required nested object and rejects its unknown fields. The result is kept in a variable
// until that check is done, so `read` must return a value.
template <typename Read>
auto ReadObject(JsonRecord& record, const char* key, Read read) {
    JsonRecord object = record.Object(key);
    auto value = read(object);
    object.RejectUnknownFields();
    return value;
}

// Sizes are full widths, not halves. Without `withCentre` the centre keeps its default, and a
// "center" in the data is then refused as an unknown field.
GroundRectLayout ReadRect(JsonRecord& record, bool withCentre) {
    GroundRectLayout rect;
    if (withCentre)
        rect.center = record.Point("center");
    rect.sizeX = record.Float("sizeX", Bounds::Positive());
    rect.sizeZ = record.Float("sizeZ", Bounds::Positive());
    return rect;
}

PlaceLayout ReadPlace(JsonRecord& record) {
    PlaceLayout place;
    place.position = record.Point("position");
    place.yawDegrees = OptionalFloat(record, "yaw", 0.0f);
    return place;
}

BuildingSlotLayout ReadSlot(JsonRecord& record) {
    BuildingSlotLayout slot;
    slot.slotID = record.Int("slotID", Bounds::AtLeast(1));
    // Reads from the same object, so position and yaw sit beside slotID in the data and faults are
    // reported as "farmSlot.position", without a "place" step.
    slot.place = ReadPlace(record);
    return slot;
}

ObstacleLayout ReadObstacle(JsonRecord& record) {
    ObstacleLayout obstacle;
    // An obstacle may have no look, which leaves the name empty; scenery must have one.
    obstacle.look = record.Has("look") ? record.Look("look") : std::string();
    obstacle.position = record.Point("position");
    obstacle.yawDegrees = OptionalFloat(record, "yaw", 0.0f);
    obstacle.lookSize = OptionalFloat(record, "lookSize", 1.0f, Bounds::Positive());
    const bool box = record.Has("box");
    const bool circle = record.Has("circle");
    // Equal flags mean both footprints or neither, and either case is refused.
    if (box == circle)
        record.Where().Fail("needs exactly one footprint, \"box\" or \"circle\"");
    if (box) {
        ReadObject(record, "box", [&](JsonRecord& footprint) {
            obstacle.shape = ObstacleLayout::Shape::Box;
            obstacle.halfSizeX = footprint.Float("halfSizeX", Bounds::Positive());
            obstacle.halfSizeZ = footprint.Float("halfSizeZ", Bounds::Positive());
            // Only satisfies ReadObject, which needs a value; the footprint goes straight into
            // `obstacle`.
            return 0;
        });
    } else {
        ReadObject(record, "circle", [&](JsonRecord& footprint) {
            obstacle.shape = ObstacleLayout::Shape::Circle;
            obstacle.radius = footprint.Float("radius", Bounds::Positive());
            return 0;
        });
    }
    return obstacle;
}

SceneryLayout ReadScenery(JsonRecord& record) {
    SceneryLayout scenery;
    scenery.look = record.Look("look");
    scenery.position = record.Point("position");
    scenery.yawDegrees = OptionalFloat(record, "yaw", 0.0f);
    scenery.sizeX = record.Float("sizeX", Bounds::Positive());
    scenery.sizeZ = record.Float("sizeZ", Bounds::Positive());
    return scenery;
}

CampLayout ReadCamp(JsonRecord& record) {
    CampLayout camp;
    camp.name = record.String("name");
    camp.position = record.Point("position");
    const auto& mobs = record.Array("mobs");
    if (mobs.empty())
        record.Where("mobs").Fail("a camp needs at least one mob type");
    for (std::size_t i = 0; i < mobs.size(); ++i)
        camp.mobs.push_back(AsEnum<Enums::EnemyUnitNames>(mobs[i], record.Where("mobs").Element(i)));
    camp.mobAmountMin = record.Int("mobAmountMin", Bounds::AtLeast(1));
    // The minimum must be read first, as it is the lower bound here: with a minimum of 3, a
    // maximum of 2 is refused and 3 gives a fixed amount.
    camp.mobAmountMax = record.Int("mobAmountMax", Bounds::AtLeast(camp.mobAmountMin));
    camp.respawnTime = record.Float("respawnTime", Bounds::Positive());
    camp.strength = record.Float("strength", Bounds::Positive());
    camp.spawnRadius = record.Float("spawnRadius", Bounds::AtLeast(0.0));
    if (record.Has("lookingDirection")) {
        camp.lookingDirection = record.Point("lookingDirection");
        // Height is ignored, so (0, 1, 0) is refused just like (0, 0, 0). When the field is left
        // out, the default direction stays.
        if (camp.lookingDirection.x == 0.0f && camp.lookingDirection.z == 0.0f)
            record.Where("lookingDirection")
                .Fail("must point somewhere along the ground, not straight up or down");
    }
    camp.immuneToSpells = OptionalBool(record, "immuneToSpells");
    camp.decidesVictory = OptionalBool(record, "decidesVictory");
    return camp;
}

IntroWaypointLayout ReadWaypoint(JsonRecord& record) {
    IntroWaypointLayout waypoint;
    waypoint.position = record.Point("position");
    waypoint.lookAt = record.Point("lookAt");
    if (waypoint.position == waypoint.lookAt)
        record.Where("lookAt").Fail("the camera cannot look at its own position");
    return waypoint;
}

// Every spot must lie on the level's ground; the ones agents walk from must lie on walkable
// ground outside every obstacle, or nobody could get there.
class PlacementCheck {
public:
    // Keeps references only, so the layout and the record must outlive the check.
    PlacementCheck(const LevelLayout& layout, const JsonRecord& record) : layout_(layout), record_(record) {}

    void OnGround(Vec3 point, const std::string& field) const {
        if (!layout_.ground.Contains(point))
            record_.Where(field).Fail(Shown(point) + " lies off the ground of the level");
    }
    // A camera point may stand back from the ground it looks at, over the land around it.
    void OverOrBesideGround(Vec3 point, float margin, const std::string& field) const {
        GroundRectLayout around = layout_.ground;
        // The margin is added on both sides: a ground 100 wide with a margin of 30 becomes 160
        // wide.
        around.sizeX += 2 * margin;
        around.sizeZ += 2 * margin;
        if (!around.Contains(point))
            record_.Where(field).Fail(Shown(point) + " lies more than " +
                                      std::to_string(static_cast<int>(margin)) +
                                      " off the ground of the level");
    }
    void Free(Vec3 point, const std::string& field) const {
        OnGround(point, field);
        // Obstacles must already be in the layout, otherwise nothing is found to cover the point.
        for (std::size_t i = 0; i < layout_.obstacles.size(); ++i) {
            if (layout_.obstacles[i].Covers(point))
                record_.Where(field).Fail(Shown(point) + " lies inside obstacles[" + std::to_string(i) + "]");
        }
    }
    void Walkable(Vec3 point, const std::string& field) const {
        Free(point, field);
        // One rectangle containing the point is enough, so walkable areas may overlap or adjoin.
        for (const GroundRectLayout& rect : layout_.walkable) {
            if (rect.Contains(point))
                return;
        }
        record_.Where(field).Fail(Shown(point) + " lies outside the walkable ground");
    }

private:
    const LevelLayout& layout_;
    const JsonRecord& record_;
};

// Two opposite corners suffice because the rectangles have no rotation. A rectangle centred at x
// 40 with sizeX 30 spans 25 to 55, so it fails on a ground whose x runs from -50 to 50.
void CheckRectInsideGround(const GroundRectLayout& rect, const GroundRectLayout& ground,
                           const FieldContext& where) {
    const Vec3 half{rect.sizeX / 2, 0.0f, rect.sizeZ / 2};
    const Vec3 low = rect.center - half;
    const Vec3 high = rect.center + half;
    if (!ground.Contains(low) || !ground.Contains(high))
        where.Fail("reaches beyond the ground of the level");
}

// The town view stands back this far at most: the camera looks at the kingdom from beyond
// its corner, so that the keep shows above the bottom bar.
constexpr float kTownViewMargin = 30.0f;

// Runs on a finished layout, since each spot is compared with the ground, the obstacles and the
// walkable areas. The field names are spelled out by hand and must match the keys the readers use.
void CheckPlacements(const LevelLayout& layout, const JsonRecord& record) {
    const PlacementCheck check(layout, record);
    for (std::size_t i = 0; i < layout.obstacles.size(); ++i)
        check.OnGround(layout.obstacles[i].position, "obstacles[" + std::to_string(i) + "].position");
    for (std::size_t i = 0; i < layout.buildingSlots.size(); ++i)
        check.Free(layout.buildingSlots[i].place.position,
                   "buildingSlots[" + std::to_string(i) + "].position");
    check.Free(layout.farmSlot.place.position, "farmSlot.position");
    check.Free(layout.sawmill.position, "sawmill.position");
    check.Free(layout.quarry.position, "quarry.position");
    if (layout.castle)
        check.Free(layout.castle->position, "castle.position");
    check.Walkable(layout.mainSpawnPoint.position, "mainSpawnPoint.position");
    check.OverOrBesideGround(layout.townJumpPosition, kTownViewMargin, "townJumpPosition");
    for (std::size_t i = 0; i < layout.camps.size(); ++i)
        check.Walkable(layout.camps[i].position, "camps[" + std::to_string(i) + "].position");
}

void CheckSlotIDs(const LevelLayout& layout, const JsonRecord& record) {
    std::set<int> seen;
    for (std::size_t i = 0; i < layout.buildingSlots.size(); ++i) {
        const int id = layout.buildingSlots[i].slotID;
        if (!seen.insert(id).second)
            record.Where("buildingSlots[" + std::to_string(i) + "].slotID")
                .Fail("slotID " + std::to_string(id) + " is used twice in this level");
    }
    // The farm slot shares one number range with the building slots, so its ID must differ from
    // all of theirs.
    if (seen.count(layout.farmSlot.slotID) > 0)
        record.Where("farmSlot.slotID")
            .Fail("slotID " + std::to_string(layout.farmSlot.slotID) +
                  " is already a building slot of this level");
}

void CheckCamps(const LevelLayout& layout, const JsonRecord& record) {
    if (layout.camps.size() < 2)
        record.Where("camps").Fail("a level needs at least two enemy camps");
    std::set<std::string> names;
    int deciding = 0;
    for (std::size_t i = 0; i < layout.camps.size(); ++i) {
        if (!names.insert(layout.camps[i].name).second)
            record.Where("camps[" + std::to_string(i) + "].name")
                .Fail("the camp name \"" + layout.camps[i].name + "\" is used twice in this level");
        deciding += layout.camps[i].decidesVictory ? 1 : 0;
    }
    // Counted over the whole list, so both none and several deciding camps are refused, and the
    // message gives the number found.
    if (deciding != 1)
        record.Where("camps").Fail("exactly one camp must have \"decidesVictory\": true (found " +
                                   std::to_string(deciding) + ")");
}

LevelLayout ReadLayout(JsonRecord& record, int levelID) {
    LevelLayout layout;
    layout.levelID = levelID;
    // Read first because the walkable rectangles below are checked against it.
    layout.ground = ReadObject(record, "ground", [](JsonRecord& r) { return ReadRect(r, false); });
    ForEachElement(record, "walkable",
                   [&](JsonRecord& r, std::size_t) { layout.walkable.push_back(ReadRect(r, true)); });
    if (layout.walkable.empty())
        record.Where("walkable").Fail("a level needs walkable ground");
    for (std::size_t i = 0; i < layout.walkable.size(); ++i)
        CheckRectInsideGround(layout.walkable[i], layout.ground, record.Where("walkable").Element(i));
    ForEachElement(record, "obstacles",
                   [&](JsonRecord& r, std::size_t) { layout.obstacles.push_back(ReadObstacle(r)); });
    if (record.Has("scenery"))
        ForEachElement(record, "scenery",
                       [&](JsonRecord& r, std::size_t) { layout.scenery.push_back(ReadScenery(r)); });
    ForEachElement(record, "buildingSlots",
                   [&](JsonRecord& r, std::size_t) { layout.buildingSlots.push_back(ReadSlot(r)); });
    if (layout.buildingSlots.empty())
        record.Where("buildingSlots").Fail("a level needs building slots");
    layout.farmSlot = ReadObject(record, "farmSlot", ReadSlot);
    layout.sawmill = ReadObject(record, "sawmill", ReadPlace);
    layout.quarry = ReadObject(record, "quarry", ReadPlace);
    // Without a castle the member stays unset, and CheckPlacements skips it.
    if (record.Has("castle"))
        layout.castle = ReadObject(record, "castle", ReadPlace);
    layout.mainSpawnPoint = ReadObject(record, "mainSpawnPoint", [](JsonRecord& r) {
        MainSpawnPointLayout point;
        point.position = r.Point("position");
        point.activeRadius = r.Float("activeRadius", Bounds::Positive());
        return point;
    });
    layout.townJumpPosition = record.Point("townJumpPosition");
    ForEachElement(record, "camps", [&](JsonRecord& r, std::size_t) { layout.camps.push_back(ReadCamp(r)); });
    if (record.Has("introFlight")) {
        ForEachElement(record, "introFlight",
                       [&](JsonRecord& r, std::size_t) { layout.introFlight.push_back(ReadWaypoint(r)); });
        // Leaving the flight out is fine and gives an empty list; writing an empty list is a
        // fault.
        if (layout.introFlight.empty())
            record.Where("introFlight").Fail("an intro flight needs at least one waypoint (or leave it out)");
    }
    // These come last because they compare parts of the layout with each other and need all of
    // them read.
    CheckSlotIDs(layout, record);
    CheckCamps(layout, record);
    CheckPlacements(layout, record);
    return layout;
}

}  // namespace

// Needs the levels read first: every level has exactly one layout, and no layout lacks its level.
void ReadLevelLayouts(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue) {
    UniqueKeys<int> ids;
    ForEachEntry(document, file, [&](JsonRecord& record) {
        const int levelID = record.Int("levelID", Bounds::AtLeast(1));
        record.NameEntry("levelID", levelID);
        ids.Claim(levelID, std::to_string(levelID), record.Where("levelID"));
        // Catches a layout whose level does not exist; the loop after the entries catches the
        // opposite case.
        if (catalogue.levelDataDictionary.find(levelID) == catalogue.levelDataDictionary.end())
            record.Where("levelID").Fail("no level " + std::to_string(levelID) + " in " + kLevelsFile);
        catalogue.levelLayouts[levelID] = ReadLayout(record, levelID);
    });
    // With levels 1, 2 and 3 but layouts only for 1 and 3, this fails with "no layout for level
    // 2". The entry stays empty because the fault belongs to the file as a whole.
    for (const auto& [levelID, unused] : catalogue.levelDataDictionary) {
        if (catalogue.levelLayouts.find(levelID) == catalogue.levelLayouts.end())
            FieldContext{file, "", "levelID"}.Fail("no layout for level " + std::to_string(levelID));
    }
}

}  // namespace orc::game::catalogue_tables

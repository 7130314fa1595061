/*
 * Paints the game's icons, portraits and interface sprites in code, choosing the picture from a
 * sprite name. PaintSprite makes an IconCanvas, matches the folder at the front of the name and
 * hands the rest to a painter such as BuildingIcon, Portrait, ItemIcon or UiSprite. Painters
 * describe shapes as functions from a point to a signed distance, on a square running from 0 to 1
 * with y growing downward. Later shapes cover earlier ones, so the order of calls is part of the
 * picture. Many shapes capture locals by reference, which relies on the canvas finishing with a
 * shape before Fill or Outlined returns.
 */
#include "app/client/IconPainter.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orc::app {
namespace {

using shape::Box;
using shape::Circle;
using shape::Polygon;
using shape::Segment;
using shape::TurnedBox;

// These shades are shared between painters: kWood colours logs, sword handles, bows, gloves and
// belts, so changing one value recolours pictures in several families at once.
const Color kGold = Color::Rgb(250, 200, 60);
const Color kGoldDark = Color::Rgb(196, 132, 24);
const Color kWood = Color::Rgb(160, 104, 56);
const Color kWoodLight = Color::Rgb(224, 176, 112);
const Color kStone = Color::Rgb(160, 162, 166);
const Color kCrystal = Color::Rgb(80, 200, 250);
const Color kRed = Color::Rgb(226, 64, 56);
const Color kGreen = Color::Rgb(84, 190, 70);
const Color kSteel = Color::Rgb(206, 214, 224);
const Color kPurple = Color::Rgb(160, 96, 230);
const Color kSkin = Color::Rgb(240, 196, 156);
const Color kOrcSkin = Color::Rgb(112, 164, 64);
const Color kBlue = Color::Rgb(60, 120, 220);
const Color kWhite = Color::White();
const Color kInk = Color::Rgb(40, 30, 26);

// Whether a picture's name mentions a word, whatever its case ("HuntersLongbow" has a bow).
bool Has(std::string_view s, std::string_view part) {
    // The cast to unsigned char is needed because std::tolower has undefined behaviour for
    // negative values, which a plain char can hold for non-ASCII bytes.
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    // The word may sit anywhere in the name, even inside another word: "Ring" is also found in
    // "Spring". Pick new names and new words with that in mind.
    return std::search(s.begin(), s.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != s.end();
}

// --- Resources -------------------------------------------------------------------------------

void Coin(IconCanvas& c, Vec2 at, float r) {
    // The rim and star are fractions of r, so a coin keeps its proportions at any size. For r =
    // 0.3 the ring lies at radius 0.216 and the star reaches 0.126.
    c.Outlined([&](Vec2 p) { return Circle(p, at, r); }, Color::Rgb(255, 222, 96), kGoldDark);
    c.Fill([&](Vec2 p) { return shape::Ring(p, at, r * 0.72f, r * 0.06f); }, Color::Rgb(204, 146, 30));
    c.Fill([&](Vec2 p) { return shape::Star(p, at, r * 0.42f, r * 0.2f, 5); }, Color::Rgb(255, 240, 170));
}

// The centres are about 0.27 apart while the radii add up to 0.56, so the larger coin, painted
// second, covers part of the smaller one.
void Gold(IconCanvas& c) {
    Coin(c, {0.38f, 0.58f}, 0.26f);
    Coin(c, {0.6f, 0.42f}, 0.3f);
}

void Logs(IconCanvas& c) {
    // The lower log comes first so that the upper one overlaps it where their outlines meet.
    for (const Vec2 at : {Vec2{0.5f, 0.68f}, Vec2{0.5f, 0.38f}}) {
        c.Outlined([&](Vec2 p) { return TurnedBox(p, at, {0.36f, 0.12f}, -12, 0.1f); }, kWood);
        // The cut end must follow the log's tilt: 0.33 to the right at 12 degrees rises by 0.33 *
        // tan(12°), about 0.07. Changing the angle above means recomputing this offset.
        const Vec2 end{at.x + 0.33f, at.y - 0.07f};
        c.Outlined([&](Vec2 p) { return Circle(p, end, 0.11f); }, kWoodLight, 0.025f);
        c.Fill([&](Vec2 p) { return shape::Ring(p, end, 0.05f, 0.012f); }, kWood);
    }
}

void Rock(IconCanvas& c) {
    // The corner list is built once outside the lambda, because the shape function is evaluated
    // for many points. The corners go round the outline in order, as a polygon needs.
    const std::vector<Vec2> rock = {{0.14f, 0.72f}, {0.22f, 0.38f}, {0.46f, 0.2f}, {0.74f, 0.28f},
                                    {0.88f, 0.6f},  {0.76f, 0.82f}, {0.3f, 0.84f}};
    c.Outlined([&](Vec2 p) { return Polygon(p, rock); }, kStone);
    const std::vector<Vec2> facet = {{0.3f, 0.42f}, {0.47f, 0.28f}, {0.64f, 0.34f}, {0.5f, 0.52f}};
    c.Fill([&](Vec2 p) { return Polygon(p, facet); }, Color::Rgb(206, 208, 210));
}

void Gem(IconCanvas& c, Color color) {
    const std::vector<Vec2> gem = {
        {0.22f, 0.36f}, {0.36f, 0.18f}, {0.64f, 0.18f}, {0.78f, 0.36f}, {0.5f, 0.86f}};
    c.Outlined([&](Vec2 p) { return Polygon(p, gem); }, color);
    // The lit top reuses the first four corners of the gem, so an edit to the upper outline has to
    // be made in both lists.
    const std::vector<Vec2> top = {{0.22f, 0.36f}, {0.36f, 0.18f}, {0.64f, 0.18f}, {0.78f, 0.36f}};
    c.Fill([&](Vec2 p) { return Polygon(p, top); }, IconCanvas::Lighter(color, 0.45f));
    // The shine starts on the line y = 0.36 where the top facet ends, so it marks only the lower
    // part of the gem.
    const std::vector<Vec2> shine = {{0.36f, 0.36f}, {0.44f, 0.36f}, {0.5f, 0.7f}};
    c.Fill([&](Vec2 p) { return Polygon(p, shine); }, IconCanvas::Lighter(color, 0.6f));
}

// --- Stats and upgrades ------------------------------------------------------------------------

float HeartShape(Vec2 p, Vec2 at, float s) {
    // Taking the smaller of two distances joins the shapes. The lobes sit 0.17 * s either side of
    // the middle with radius 0.2 * s, so they overlap by 0.03 * s on each side and leave no gap.
    const float lobes = std::min(Circle(p, {at.x - 0.17f * s, at.y - 0.1f * s}, 0.2f * s),
                                 Circle(p, {at.x + 0.17f * s, at.y - 0.1f * s}, 0.2f * s));
    // The triangle fills in below the lobes. With the default centre (0.5, 0.52) and s = 1, the
    // lobes are at (0.33, 0.42) and (0.67, 0.42) and the point is at (0.5, 0.88).
    const std::vector<Vec2> tip = {
        {at.x - 0.36f * s, at.y - 0.04f * s}, {at.x + 0.36f * s, at.y - 0.04f * s}, {at.x, at.y + 0.36f * s}};
    return std::min(lobes, Polygon(p, tip));
}

// The body and its highlight both use at and s, so the glint stays on the upper left lobe when the
// heart is moved or scaled.
void Heart(IconCanvas& c, Vec2 at = {0.5f, 0.52f}, float s = 1.0f) {
    c.Outlined([&](Vec2 p) { return HeartShape(p, at, s); }, kRed);
    c.Fill(
        [&](Vec2 p) {
            return Circle(p, {at.x - 0.2f * s, at.y - 0.16f * s}, 0.06f * s);
        },
        Color::Rgb(255, 170, 160));
}

// Builds a sword along any line from tip to hilt. Thicknesses and the width of the guard are
// fixed, so only the length follows the two points and a short sword looks stubbier.
void Sword(IconCanvas& c, Vec2 tip, Vec2 hilt, Color blade = kSteel) {
    // A unit vector pointing from the tip towards the hilt. The two points must differ, since
    // their distance is the divisor.
    const Vec2 d = (hilt - tip) / (hilt - tip).Length();
    // The blade's direction turned by a quarter, used to lay the guard across the blade.
    const Vec2 n{-d.y, d.x};
    // The guard sits 72% of the way down. For a tip at (0.82, 0.14) and a hilt at (0.2, 0.84) that
    // is about (0.37, 0.64), leaving the last 28% for the handle.
    const Vec2 guard = tip + (hilt - tip) * 0.72f;
    // The segment has rounded ends of radius 0.055, so its start is moved 0.03 inward to limit how
    // far the blade reaches past tip.
    c.Outlined([&](Vec2 p) { return Segment(p, tip + d * 0.03f, guard, 0.055f); }, blade);
    c.Outlined([&](Vec2 p) { return Segment(p, guard - n * 0.14f, guard + n * 0.14f, 0.04f); }, kGold);
    c.Outlined([&](Vec2 p) { return Segment(p, guard + d * 0.05f, hilt, 0.035f); }, kWood);
    c.Outlined([&](Vec2 p) { return Circle(p, hilt, 0.05f); }, kGold, 0.025f);
}

void Bolt(IconCanvas& c) {
    // The corners run round the bolt in order. The two inner notches, at y = 0.54 and y = 0.42,
    // give it the zigzag, so the polygon is not convex.
    const std::vector<Vec2> bolt = {{0.58f, 0.08f}, {0.24f, 0.54f}, {0.46f, 0.54f},
                                    {0.38f, 0.92f}, {0.78f, 0.42f}, {0.55f, 0.42f}};
    c.Outlined([&](Vec2 p) { return Polygon(p, bolt); }, Color::Rgb(255, 226, 80), Color::Rgb(240, 160, 30));
}

void Target(IconCanvas& c) {
    const Vec2 at{0.5f, 0.52f};
    // The discs go from largest to smallest, because each one covers the middle of the one before
    // and leaves a ring 0.08 to 0.1 wide.
    c.Outlined([&](Vec2 p) { return Circle(p, at, 0.38f); }, kWhite);
    c.Fill([&](Vec2 p) { return Circle(p, at, 0.3f); }, kRed);
    c.Fill([&](Vec2 p) { return Circle(p, at, 0.2f); }, kWhite);
    c.Fill([&](Vec2 p) { return Circle(p, at, 0.1f); }, kRed);
    // The shaft starts at the bull's-eye and is painted last, so it lies over the rings.
    c.Outlined([&](Vec2 p) { return Segment(p, {0.5f, 0.52f}, {0.9f, 0.12f}, 0.025f); }, kWood, 0.02f);
}

void Eye(IconCanvas& c) {
    // The eye is where two large circles overlap. One reaches up to y = 0.33 and the other down to
    // y = 0.67, and they cross at y = 0.5, near x = 0.07 and x = 0.93, which gives the pointed
    // corners.
    auto almond = [](Vec2 p) {
        return shape::Intersect(Circle(p, {0.5f, 0.95f}, 0.62f), Circle(p, {0.5f, 0.05f}, 0.62f));
    };
    c.Outlined(almond, kWhite);
    // The iris radius of 0.17 equals half the height of the eye opening, so it just touches both
    // lids; a larger one would spill over the outline.
    c.Fill([](Vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.17f); }, Color::Rgb(70, 130, 200));
    c.Fill([](Vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.08f); }, kInk);
    c.Fill([](Vec2 p) { return Circle(p, {0.45f, 0.45f}, 0.035f); }, kWhite);
}

// Fills only the lower right corner, from about (0.56, 0.52) to (0.96, 0.96), so the picture
// beneath stays recognisable. It must be painted after that picture.
void UpBadge(IconCanvas& c) {
    const std::vector<Vec2> arrow = {{0.76f, 0.52f}, {0.96f, 0.76f}, {0.84f, 0.76f}, {0.84f, 0.96f},
                                     {0.68f, 0.96f}, {0.68f, 0.76f}, {0.56f, 0.76f}};
    c.Outlined([&](Vec2 p) { return Polygon(p, arrow); }, kGreen, 0.03f);
}

void Hourglass(IconCanvas& c) {
    // The corners go down one side and up the other, narrowing to 0.08 wide at y = 0.5 for the
    // neck.
    const std::vector<Vec2> glass = {{0.28f, 0.16f}, {0.72f, 0.16f}, {0.54f, 0.5f},
                                     {0.72f, 0.84f}, {0.28f, 0.84f}, {0.46f, 0.5f}};
    c.Outlined([&](Vec2 p) { return Polygon(p, glass); }, Color::Rgb(220, 240, 255));
    const std::vector<Vec2> sand = {{0.36f, 0.82f}, {0.64f, 0.82f}, {0.5f, 0.62f}};
    c.Fill([&](Vec2 p) { return Polygon(p, sand); }, kGold);
    // The caps come last and hide the flat ends of the glass: the lower one starts at y = 0.82,
    // exactly where the sand ends.
    c.Outlined([](Vec2 p) { return Box(p, {0.5f, 0.14f}, {0.28f, 0.04f}, 0.02f); }, kWood, 0.025f);
    c.Outlined([](Vec2 p) { return Box(p, {0.5f, 0.86f}, {0.28f, 0.04f}, 0.02f); }, kWood, 0.025f);
}

void ClockFace(IconCanvas& c) {
    c.Outlined([](Vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.38f); }, kWhite);
    for (int i = 0; i < 12; ++i) {
        // The marks are 30 degrees apart. Step 0 is at three o'clock, (0.8, 0.5), and since y
        // grows downward step 3 is at six o'clock, (0.5, 0.8).
        const float a = static_cast<float>(i) * kPi / 6;
        const Vec2 at{0.5f + std::cos(a) * 0.3f, 0.5f + std::sin(a) * 0.3f};
        c.Fill([&](Vec2 p) { return Circle(p, at, 0.02f); }, kInk);
    }
    // The longer hand, 0.24, points straight up; the shorter one, about 0.19, points just below
    // three o'clock.
    c.Fill([](Vec2 p) { return Segment(p, {0.5f, 0.5f}, {0.5f, 0.26f}, 0.025f); }, kInk);
    c.Fill([](Vec2 p) { return Segment(p, {0.5f, 0.5f}, {0.68f, 0.56f}, 0.025f); }, kInk);
}

// --- Buildings ---------------------------------------------------------------------------------

void House(IconCanvas& c, Color wall, Color roof) {
    // The wall spans y from 0.46 to 0.86. The roof's base at 0.5 overlaps its top, so the roof has
    // to be painted afterwards to hide that edge.
    c.Outlined([](Vec2 p) { return Box(p, {0.5f, 0.66f}, {0.3f, 0.2f}); }, wall);
    const std::vector<Vec2> roofShape = {{0.12f, 0.5f}, {0.5f, 0.16f}, {0.88f, 0.5f}};
    c.Outlined([&](Vec2 p) { return Polygon(p, roofShape); }, roof);
    // The door's lower edge is also at 0.86, so it stands on the ground line; moving the wall
    // means moving the door.
    c.Fill([](Vec2 p) { return Box(p, {0.5f, 0.76f}, {0.07f, 0.1f}, 0.02f); }, Color::Rgb(90, 60, 40));
}

// The type is compared exactly, which keeps "Barracks" and "InfantryBarracks" apart. The tower and
// the temple are complete pictures and return early; other types share a house, and an unknown
// type gets that house without an emblem.
void BuildingIcon(IconCanvas& c, std::string_view type) {
    if (type == "MageTower") {
        c.Outlined([](Vec2 p) { return Box(p, {0.5f, 0.62f}, {0.16f, 0.3f}); }, Color::Rgb(200, 196, 186));
        const std::vector<Vec2> cone = {{0.26f, 0.36f}, {0.5f, 0.06f}, {0.74f, 0.36f}};
        c.Outlined([&](Vec2 p) { return Polygon(p, cone); }, kPurple);
        c.Fill([](Vec2 p) { return Box(p, {0.5f, 0.56f}, {0.05f, 0.07f}, 0.02f); }, kInk);
        return;
    }
    if (type == "Temple") {
        const std::vector<Vec2> pediment = {{0.12f, 0.34f}, {0.5f, 0.12f}, {0.88f, 0.34f}};
        c.Outlined([&](Vec2 p) { return Polygon(p, pediment); }, Color::Rgb(236, 230, 214));
        // The columns mirror each other around x = 0.5 and reach down to y = 0.82. The base slab
        // begins at 0.81 and is painted after them, so it covers their feet.
        for (float x : {0.24f, 0.41f, 0.59f, 0.76f}) {
            c.Outlined(
                [&](Vec2 p) {
                    return Box(p, {x, 0.6f}, {0.045f, 0.22f});
                },
                Color::Rgb(236, 230, 214), 0.025f);
        }
        c.Outlined([](Vec2 p) { return Box(p, {0.5f, 0.86f}, {0.38f, 0.05f}); }, Color::Rgb(200, 196, 186));
        return;
    }
    const bool stone = type == "Barracks" || type == "InfantryBarracks";
    // Walls are stone for both barracks, red for the farm and light wood otherwise; the farm and
    // the stables share a straw-coloured roof and the others have a blue one.
    House(c, stone ? Color::Rgb(176, 176, 170) : (type == "Farm" ? Color::Rgb(196, 70, 52) : kWoodLight),
          type == "Farm" || type == "Stables" ? Color::Rgb(226, 190, 100) : kBlue);
    // The emblem of what the building makes.
    const Vec2 badge{0.74f, 0.72f};
    if (type == "Archery") {
        c.Outlined([&](Vec2 p) { return Circle(p, badge, 0.17f); }, kWhite, 0.025f);
        c.Fill([&](Vec2 p) { return Circle(p, badge, 0.11f); }, kRed);
        c.Fill([&](Vec2 p) { return Circle(p, badge, 0.05f); }, kWhite);
    } else if (type == "Barracks") {
        // The emblem positions are offsets from badge. Here the sword runs from (0.88, 0.56) to
        // (0.62, 0.86), so it can be moved by changing badge alone.
        Sword(c, {badge.x + 0.14f, badge.y - 0.16f}, {badge.x - 0.12f, badge.y + 0.14f});
    } else if (type == "Farm") {
        for (float dx : {-0.08f, 0.0f, 0.08f}) {
            c.Outlined(
                [&](Vec2 p) {
                    // Multiplying dx by 1.6 at the top spreads the stalks: the outer ones stand
                    // 0.08 from the middle at the foot and 0.128 at the tip.
                    return Segment(p, {badge.x + dx, badge.y + 0.16f}, {badge.x + dx * 1.6f, badge.y - 0.12f},
                                   0.03f);
                },
                kGold, 0.02f);
        }
    } else if (type == "Fletchery") {
        c.Outlined(
            [&](Vec2 p) {
                return Segment(p, {badge.x - 0.16f, badge.y + 0.16f}, {badge.x + 0.14f, badge.y - 0.14f},
                               0.025f);
            },
            kWoodLight, 0.02f);
        // The arrowhead is painted after the shaft so that it covers the shaft's upper end.
        const std::vector<Vec2> head = {{badge.x + 0.2f, badge.y - 0.2f},
                                        {badge.x + 0.04f, badge.y - 0.14f},
                                        {badge.x + 0.14f, badge.y - 0.04f}};
        c.Outlined([&](Vec2 p) { return Polygon(p, head); }, kSteel, 0.02f);
    } else if (type == "Stables") {
        c.Outlined(
            [&](Vec2 p) {
                // A horseshoe is a ring with a box cut from its lower side. The box starts 0.06
                // below the centre and is 0.16 wide, which opens the bottom but leaves the two
                // arms standing.
                return shape::Subtract(shape::Ring(p, badge, 0.12f, 0.05f),
                                       Box(p, {badge.x, badge.y + 0.14f}, {0.08f, 0.08f}));
            },
            kSteel, 0.025f);
    } else if (type == "InfantryBarracks") {
        // The shield is listed clockwise from its upper left corner and ends in a point 0.2 below
        // the badge centre.
        const std::vector<Vec2> shield = {{badge.x - 0.15f, badge.y - 0.16f},
                                          {badge.x + 0.15f, badge.y - 0.16f},
                                          {badge.x + 0.13f, badge.y + 0.04f},
                                          {badge.x, badge.y + 0.2f},
                                          {badge.x - 0.13f, badge.y + 0.04f}};
        c.Outlined([&](Vec2 p) { return Polygon(p, shield); }, kBlue, 0.03f);
        c.Fill([&](Vec2 p) { return Box(p, badge, {0.025f, 0.1f}); }, kGold);
    }
}

// --- Faces -------------------------------------------------------------------------------------

void Face(IconCanvas& c, Color skin, bool orc) {
    const Vec2 at{0.5f, 0.56f};
    // An orc's head is 0.54 wide and a human's 0.46; the height is the same, so both fit the same
    // hats.
    c.Outlined([&](Vec2 p) { return Box(p, at, {orc ? 0.27f : 0.23f, 0.25f}, 0.1f); }, skin);
    c.Fill([&](Vec2 p) { return Circle(p, {at.x - 0.09f, at.y - 0.02f}, 0.035f); }, kInk);
    c.Fill([&](Vec2 p) { return Circle(p, {at.x + 0.09f, at.y - 0.02f}, 0.035f); }, kInk);
    if (orc) {
        for (float dx : {-0.12f, 0.12f}) {
            // Each tusk is a triangle standing on its base: the base is at y = 0.72 and the point
            // at y = 0.61, so it points upward.
            const std::vector<Vec2> tusk = {{at.x + dx - 0.035f, at.y + 0.16f},
                                            {at.x + dx + 0.035f, at.y + 0.16f},
                                            {at.x + dx, at.y + 0.05f}};
            c.Outlined([&](Vec2 p) { return Polygon(p, tusk); }, Color::Rgb(246, 240, 220), 0.015f);
        }
        c.Fill(
            [&](Vec2 p) {
                // The outer end of the brow is 0.03 higher than the inner end. Both brows
                // therefore slope down towards the nose, which makes the orc scowl.
                return Segment(p, {at.x - 0.15f, at.y - 0.1f}, {at.x - 0.04f, at.y - 0.07f}, 0.02f);
            },
            kInk);
        c.Fill(
            [&](Vec2 p) {
                return Segment(p, {at.x + 0.15f, at.y - 0.1f}, {at.x + 0.04f, at.y - 0.07f}, 0.02f);
            },
            kInk);
    } else {
        c.Fill(
            [&](Vec2 p) {
                return Segment(p, {at.x - 0.06f, at.y + 0.12f}, {at.x + 0.06f, at.y + 0.12f}, 0.015f);
            },
            Color::Rgb(150, 80, 70));
    }
}

void Helmet(IconCanvas& c, Color metal) {
    c.Outlined(
        [](Vec2 p) {
            // Cutting the circle with a box that ends at y = 0.5 leaves a dome with a flat lower
            // edge. The eyes begin just below it, at about y = 0.505, so they stay visible.
            return shape::Intersect(Circle(p, {0.5f, 0.5f}, 0.3f), Box(p, {0.5f, 0.34f}, {0.32f, 0.16f}));
        },
        metal);
    // The nose guard is only 0.06 wide, so it passes between the eyes at x = 0.41 and x = 0.59.
    c.Outlined([](Vec2 p) { return Box(p, {0.5f, 0.5f}, {0.03f, 0.1f}); }, metal, 0.02f);
}

void Hood(IconCanvas& c, Color cloth) {
    // The last two corners, at y = 0.4, cut a notch into the lower side. The cloth hangs down to y
    // = 0.5 beside the face while the middle stays open.
    const std::vector<Vec2> hood = {{0.22f, 0.5f}, {0.5f, 0.08f}, {0.78f, 0.5f}, {0.7f, 0.4f}, {0.3f, 0.4f}};
    c.Outlined([&](Vec2 p) { return Polygon(p, hood); }, cloth);
}

void PointyHat(IconCanvas& c, Color cloth) {
    const std::vector<Vec2> hat = {{0.2f, 0.38f}, {0.5f, 0.02f}, {0.8f, 0.38f}};
    c.Outlined([&](Vec2 p) { return Polygon(p, hat); }, cloth);
    // The brim is wider than the cone and is painted second, so it hides the cone's base line at y
    // = 0.38.
    c.Outlined([](Vec2 p) { return Box(p, {0.5f, 0.38f}, {0.34f, 0.04f}, 0.02f); }, cloth, 0.025f);
}

// Builds a unit from layers, back to front: background, mount, spear, face, then headgear. Some
// tests look for a word anywhere in the name and others need the whole name, so a unit can collect
// several layers; an unknown name still gets a background and a face.
void Portrait(IconCanvas& c, std::string_view unit) {
    // One flag sets the background, the skin and the face. The test ignores case and matches
    // inside words, so any name containing "orc" is painted as an orc.
    const bool orc = Has(unit, "Orc");
    c.Fill(
        [](Vec2 p) {
            return Box(p, {0.5f, 0.5f}, {0.46f, 0.46f}, 0.1f);
        },
        orc ? Color::Rgb(120, 50, 40) : Color::Rgb(70, 100, 160),
        orc ? Color::Rgb(70, 30, 26) : Color::Rgb(40, 60, 110));
    // "Cavalry" may be part of a longer name, while "Knight" must be the full name. The two differ
    // in the colour of the mount.
    if (Has(unit, "Cavalry") || unit == "Knight") {
        // The mount behind the rider.
        c.Outlined(
            [](Vec2 p) {
                return TurnedBox(p, {0.78f, 0.7f}, {0.14f, 0.2f}, 25, 0.06f);
            },
            Has(unit, "Cavalry") ? Color::Rgb(130, 126, 120) : Color::Rgb(150, 104, 66));
    }
    // The exact test on "Infantry" keeps names such as "HeavyInfantry" from getting a spear
    // through this half of the condition.
    if (Has(unit, "Spear") || unit == "Infantry") {
        c.Outlined([](Vec2 p) { return Segment(p, {0.82f, 0.92f}, {0.82f, 0.14f}, 0.025f); }, kWood, 0.02f);
        const std::vector<Vec2> head = {{0.76f, 0.18f}, {0.82f, 0.04f}, {0.88f, 0.18f}};
        c.Outlined([&](Vec2 p) { return Polygon(p, head); }, kSteel, 0.02f);
    }
    // The face has to come after the mount and the spear, which belong behind it, and before the
    // hats, which cover its top.
    Face(c, orc ? kOrcSkin : kSkin, orc);
    if (unit == "Archer")
        Hood(c, Color::Rgb(80, 130, 70));
    if (unit == "OrcArcher")
        Hood(c, Color::Rgb(80, 70, 60));
    if (unit == "Swordsman" || unit == "Knight")
        Helmet(c, kSteel);
    // The plume spans y from 0.06 to 0.26 and the helmet's dome starts at 0.2, so it is painted
    // after the helmet to look fixed on top.
    if (unit == "Knight")
        c.Outlined([](Vec2 p) { return TurnedBox(p, {0.5f, 0.16f}, {0.04f, 0.1f}, 0, 0.03f); }, kRed, 0.02f);
    // The cone's base at y = 0.38 lies below the top of the head at 0.31 and above the eyes, so it
    // looks worn and hides no features.
    if (unit == "Infantry") {
        const std::vector<Vec2> cone = {{0.24f, 0.38f}, {0.5f, 0.1f}, {0.76f, 0.38f}};
        c.Outlined([&](Vec2 p) { return Polygon(p, cone); }, kSteel);
    }
    if (unit == "Crossbowman") {
        // The brim comes first; the crown of the hat then overlaps its middle, so the two read as
        // one hat.
        c.Outlined([](Vec2 p) { return Box(p, {0.5f, 0.32f}, {0.34f, 0.04f}, 0.02f); }, kWood, 0.025f);
        c.Outlined([](Vec2 p) { return Box(p, {0.5f, 0.24f}, {0.18f, 0.09f}, 0.04f); }, kWood, 0.025f);
    }
    if (unit == "Mage")
        PointyHat(c, kPurple);
    // The tall hat reaches from y = 0.04 to y = 0.36, slightly over the head, and the gold stripe
    // stays inside it.
    if (unit == "Priest") {
        c.Outlined([](Vec2 p) { return Box(p, {0.5f, 0.2f}, {0.12f, 0.16f}, 0.05f); }, kWhite, 0.025f);
        c.Fill([](Vec2 p) { return Box(p, {0.5f, 0.2f}, {0.02f, 0.12f}); }, kGold);
    }
    if (Has(unit, "HeavyInfantry")) {
        Helmet(c, Color::Rgb(110, 112, 120));
        // One list serves both horns, with side mirroring it around x = 0.5: the tip lies at x =
        // 0.06 for -1 and at x = 0.94 for 1.
        for (float side : {-1.0f, 1.0f}) {
            const std::vector<Vec2> horn = {
                {0.5f + side * 0.26f, 0.3f}, {0.5f + side * 0.44f, 0.08f}, {0.5f + side * 0.3f, 0.38f}};
            c.Outlined([&](Vec2 p) { return Polygon(p, horn); }, Color::Rgb(240, 230, 200), 0.02f);
        }
    }
    // Tested separately and painted last, so a name that also matches an earlier group keeps that
    // gear and gets the crown on top.
    if (Has(unit, "Boss")) {
        const std::vector<Vec2> crown = {{0.3f, 0.24f},  {0.34f, 0.06f}, {0.42f, 0.18f}, {0.5f, 0.02f},
                                         {0.58f, 0.18f}, {0.66f, 0.06f}, {0.7f, 0.24f}};
        c.Outlined([&](Vec2 p) { return Polygon(p, crown); }, kGold, 0.025f);
    }
}

// --- Items ---------------------------------------------------------------------------------------

void Bow(IconCanvas& c, bool cross) {
    if (cross) {
        c.Outlined([](Vec2 p) { return Box(p, {0.5f, 0.55f}, {0.06f, 0.34f}, 0.03f); }, kWood);
        c.Outlined(
            [](Vec2 p) {
                // Keeps only the part of the ring between y = 0.2 and y = 0.4, an arc whose top is
                // at 0.28, so the limbs curve back on both sides of the stock.
                return shape::Intersect(shape::Ring(p, {0.5f, 0.62f}, 0.34f, 0.035f),
                                        Box(p, {0.5f, 0.3f}, {0.4f, 0.1f}));
            },
            kWood);
        c.Fill([](Vec2 p) { return Box(p, {0.5f, 0.38f}, {0.34f, 0.008f}); }, kWhite);
        return;
    }
    c.Outlined(
        [](Vec2 p) {
            // The ring's centre lies far to the right, so its left side forms the bow. The box
            // ends at x = 1 and y = 0.1 to 0.9, which trims the ends and drops the ring's right
            // side.
            return shape::Intersect(shape::Ring(p, {0.78f, 0.5f}, 0.5f, 0.04f),
                                    Box(p, {0.5f, 0.5f}, {0.5f, 0.4f}));
        },
        kWood);
    // The string stands at x = 0.52, near the ends of the bow's arc at about x = 0.48. If the ring
    // moves, the string has to move too.
    c.Fill([](Vec2 p) { return Box(p, {0.52f, 0.5f}, {0.008f, 0.36f}); }, kWhite);
    c.Outlined([](Vec2 p) { return Segment(p, {0.3f, 0.5f}, {0.86f, 0.5f}, 0.02f); }, kWoodLight, 0.015f);
}

// Shared by staffs, wands and scepters, which differ only in the colour of the orb. The orb covers
// the top of the shaft, and the white glint goes on last.
void Staff(IconCanvas& c, Color orb) {
    c.Outlined([](Vec2 p) { return Segment(p, {0.3f, 0.9f}, {0.64f, 0.32f}, 0.04f); }, kWood);
    c.Outlined([&](Vec2 p) { return Circle(p, {0.7f, 0.24f}, 0.13f); }, orb);
    c.Fill([](Vec2 p) { return Circle(p, {0.66f, 0.2f}, 0.04f); }, kWhite);
}

void Ring(IconCanvas& c, Color stone) {
    // Inside this namespace the plain name Ring is this item painter, so the distance function has
    // to be written as shape::Ring.
    c.Outlined([](Vec2 p) { return shape::Ring(p, {0.5f, 0.6f}, 0.24f, 0.06f); }, kGold);
    // The band's centre line peaks at y = 0.36 and the stone spans 0.21 to 0.43, so the stone
    // covers the top of the band and looks set into it.
    c.Outlined([&](Vec2 p) { return Circle(p, {0.5f, 0.32f}, 0.11f); }, stone);
}

void Amulet(IconCanvas& c, Color stone) {
    c.Fill(
        [](Vec2 p) {
            // The box removes the ring above y = 0.2, leaving a chain that hangs down to about y =
            // 0.56. The pendant, painted next, hides its lowest part.
            return shape::Intersect(shape::Ring(p, {0.5f, 0.3f}, 0.26f, 0.02f),
                                    Box(p, {0.5f, 0.4f}, {0.4f, 0.2f}));
        },
        kGoldDark);
    // The setting and the stone share the centre (0.5, 0.64), so they have to be moved together.
    c.Outlined([&](Vec2 p) { return shape::Star(p, {0.5f, 0.64f}, 0.2f, 0.14f, 6); }, kGold);
    c.Outlined([&](Vec2 p) { return Circle(p, {0.5f, 0.64f}, 0.09f); }, stone, 0.02f);
}

void Headgear(IconCanvas& c, std::string_view name) {
    if (Has(name, "Hood")) {
        // A hood on its own: the cowl around a shadowed opening, the cape below.
        const Color cloth = Has(name, "Mystic") ? kPurple : Color::Rgb(150, 150, 160);
        const std::vector<Vec2> cowl = {
            {0.5f, 0.08f}, {0.8f, 0.5f}, {0.86f, 0.9f}, {0.14f, 0.9f}, {0.2f, 0.5f}};
        c.Outlined([&](Vec2 p) { return Polygon(p, cowl); }, cloth);
        // The corner radius of 0.16 almost equals the half width of 0.17, which rounds the opening
        // into an oval.
        c.Fill([](Vec2 p) { return Box(p, {0.5f, 0.56f}, {0.17f, 0.22f}, 0.16f); }, Color::Rgb(40, 34, 40));
        return;
    }
    c.Outlined(
        [](Vec2 p) {
            // The box ends at y = 0.64 and leaves a dome with a flat edge. The band below spans
            // 0.59 to 0.69 and is painted over that edge.
            return shape::Intersect(Circle(p, {0.5f, 0.62f}, 0.34f), Box(p, {0.5f, 0.44f}, {0.36f, 0.2f}));
        },
        Has(name, "Leather") ? kWood : kSteel);
    c.Outlined(
        [](Vec2 p) {
            return Box(p, {0.5f, 0.64f}, {0.38f, 0.05f}, 0.02f);
        },
        Has(name, "Leather") ? kWood : kSteel, 0.025f);
}

void Torso(IconCanvas& c, Color cloth) {
    // The outline runs clockwise from the left of the neck, with each x mirrored around 0.5, such
    // as 0.3 with 0.7 and 0.1 with 0.9. Change corners in pairs to keep it even.
    const std::vector<Vec2> body = {{0.3f, 0.16f},  {0.42f, 0.2f}, {0.58f, 0.2f}, {0.7f, 0.16f},
                                    {0.9f, 0.32f},  {0.8f, 0.46f}, {0.72f, 0.4f}, {0.72f, 0.88f},
                                    {0.28f, 0.88f}, {0.28f, 0.4f}, {0.2f, 0.46f}, {0.1f, 0.32f}};
    c.Outlined([&](Vec2 p) { return Polygon(p, body); }, cloth);
    // The belt is as wide as the body's sides, x from 0.28 to 0.72, so it ends exactly at the
    // edges.
    c.Fill([](Vec2 p) { return Box(p, {0.5f, 0.6f}, {0.22f, 0.03f}); }, IconCanvas::Darker(kWood, 0.2f));
}

void Glove(IconCanvas& c, Color leather) {
    c.Outlined(
        [](Vec2 p) {
            // Palm, fingers and thumb are merged into one distance before painting, so a single
            // outline runs round the whole glove instead of crossing it at every joint.
            float d = Box(p, {0.48f, 0.62f}, {0.2f, 0.2f}, 0.08f);
            // The fingers stand at x = 0.34, 0.435, 0.53 and 0.625. They reach down to y = 0.48
            // while the palm starts at 0.42, so they overlap and leave no gap.
            for (int i = 0; i < 4; ++i)
                d = std::min(d, Box(p, {0.34f + 0.095f * i, 0.34f}, {0.04f, 0.14f}, 0.04f));
            return std::min(d, TurnedBox(p, {0.74f, 0.52f}, {0.05f, 0.12f}, -35, 0.04f));
        },
        leather);
}

void Legwear(IconCanvas& c, Color material) {
    c.Outlined(
        [](Vec2 p) {
            // Both legs form one shape, with a gap from x = 0.48 to x = 0.52. The waistband is
            // painted afterwards and covers their tops, which joins them.
            return std::min(Box(p, {0.38f, 0.5f}, {0.1f, 0.34f}, 0.04f),
                            Box(p, {0.62f, 0.5f}, {0.1f, 0.34f}, 0.04f));
        },
        material);
    c.Outlined(
        [](Vec2 p) {
            return Box(p, {0.5f, 0.18f}, {0.24f, 0.05f}, 0.02f);
        },
        IconCanvas::Darker(material, 0.2f), 0.025f);
}

void Belt(IconCanvas& c, Color leather) {
    // The strap is tilted by 10 degrees but the buckle is a circle, so it needs no matching turn.
    c.Outlined([](Vec2 p) { return TurnedBox(p, {0.5f, 0.5f}, {0.42f, 0.09f}, -10, 0.04f); }, leather);
    c.Outlined([](Vec2 p) { return shape::Ring(p, {0.5f, 0.5f}, 0.1f, 0.03f); }, kGold, 0.02f);
}

void Scroll(IconCanvas& c) {
    // The sheet ends at y = 0.2 and y = 0.8, exactly where the two rolls are centred, so the rolls
    // painted next hide its edges.
    c.Outlined([](Vec2 p) { return Box(p, {0.5f, 0.5f}, {0.24f, 0.3f}, 0.02f); }, Color::Rgb(246, 232, 196));
    c.Outlined(
        [](Vec2 p) {
            return Box(p, {0.5f, 0.2f}, {0.3f, 0.06f}, 0.06f);
        },
        Color::Rgb(226, 206, 160), 0.025f);
    c.Outlined(
        [](Vec2 p) {
            return Box(p, {0.5f, 0.8f}, {0.3f, 0.06f}, 0.06f);
        },
        Color::Rgb(226, 206, 160), 0.025f);
    for (float y : {0.38f, 0.48f, 0.58f})
        c.Fill([&](Vec2 p) { return Box(p, {0.5f, y}, {0.16f, 0.012f}); }, Color::Rgb(150, 120, 90));
}

void Whetstone(IconCanvas& c) {
    c.Outlined(
        [](Vec2 p) {
            return TurnedBox(p, {0.5f, 0.56f}, {0.34f, 0.14f}, -20, 0.06f);
        },
        Color::Rgb(120, 130, 150));
    c.Fill([](Vec2 p) { return shape::Star(p, {0.72f, 0.26f}, 0.12f, 0.04f, 4, 0); }, kWhite);
}

void Rune(IconCanvas& c) {
    // Reuses the whole gem picture and adds a sparkle outside its upper right corner, so a change
    // to Gem also changes this item.
    Gem(c, kPurple);
    c.Fill([](Vec2 p) { return shape::Star(p, {0.74f, 0.2f}, 0.1f, 0.035f, 4, 0); }, kWhite);
}

// The first matching word decides the picture, so the order of the tests matters. A new item whose
// name contains an earlier word gets that earlier picture, and its own test has to be placed above
// it.
void ItemIcon(IconCanvas& c, std::string_view name) {
    if (Has(name, "UpgradeScroll"))
        return Scroll(c);
    if (Has(name, "UpgradeModifier"))
        return Rune(c);
    if (Has(name, "UpgradeStone"))
        return Whetstone(c);
    // Has to be tested before "Bow", because the search ignores case and finds "bow" inside
    // "Crossbow" as well.
    if (Has(name, "Crossbow"))
        return Bow(c, true);
    if (Has(name, "Bow") || Has(name, "piercer"))
        return Bow(c, false);
    if (Has(name, "Axe")) {
        c.Outlined([](Vec2 p) { return Segment(p, {0.3f, 0.9f}, {0.62f, 0.2f}, 0.035f); }, kWood);
        c.Outlined(
            [](Vec2 p) {
                // The box starts at x = 0.58, beside the handle, and keeps only the right part of
                // the circle, which gives a blade with a curved edge.
                return shape::Intersect(Circle(p, {0.5f, 0.3f}, 0.26f), Box(p, {0.72f, 0.3f}, {0.14f, 0.2f}));
            },
            kSteel);
        return;
    }
    if (Has(name, "Sword") || Has(name, "bane"))
        return Sword(c, {0.82f, 0.14f}, {0.2f, 0.84f});
    if (Has(name, "Staff"))
        return Staff(c, Has(name, "Ember") ? Color::Rgb(255, 120, 40) : kGreen);
    if (Has(name, "Wand"))
        return Staff(c, kCrystal);
    if (Has(name, "Scepter"))
        return Staff(c, kGold);
    if (Has(name, "Ring") || Has(name, "Signet")) {
        return Ring(c,
                    Has(name, "Moonstone") ? Color::Rgb(220, 230, 255) : (Has(name, "Eagle") ? kBlue : kRed));
    }
    if (Has(name, "Amulet") || Has(name, "Pendant") || Has(name, "Necklace")) {
        return Amulet(c, Has(name, "Dawn") ? Color::Rgb(255, 160, 80) : kCrystal);
    }
    // The name is passed on because Headgear looks at it again, to tell hoods from helmets and to
    // choose the material.
    if (Has(name, "Hood") || Has(name, "Cap") || Has(name, "Helm"))
        return Headgear(c, name);
    if (Has(name, "Robe"))
        return Torso(c, kPurple);
    if (Has(name, "Vest") || Has(name, "Jerkin"))
        return Torso(c, Color::Rgb(140, 100, 64));
    if (Has(name, "Gloves") || Has(name, "Gauntlets"))
        return Glove(c, Has(name, "Plated") ? kSteel : kWood);
    // Leggings and sandals share the leather-coloured picture; only greaves are steel.
    if (Has(name, "Greaves") || Has(name, "Leggings") || Has(name, "Sandals")) {
        return Legwear(c, Has(name, "Greaves") ? kSteel : Color::Rgb(140, 100, 64));
    }
    if (Has(name, "Belt") || Has(name, "Sash") || Has(name, "Quiver"))
        return Belt(c, Has(name, "Silk") ? kRed : kWood);
    // Anything else: a pouch.
    c.Outlined([](Vec2 p) { return Circle(p, {0.5f, 0.6f}, 0.3f); }, kWood);
    c.Outlined([](Vec2 p) { return Box(p, {0.5f, 0.28f}, {0.14f, 0.06f}, 0.03f); }, kWoodLight, 0.025f);
}

// --- Frames and interface ------------------------------------------------------------------------

void Frame(IconCanvas& c, Color grade) {
    // The light panel is painted first and the border after it. Both use the same outer box, so
    // their outer edges coincide.
    c.Fill(
        [](Vec2 p) {
            return Box(p, {0.5f, 0.5f}, {0.47f, 0.47f}, 0.1f);
        },
        IconCanvas::Lighter(grade, 0.55f), IconCanvas::Lighter(grade, 0.25f));
    c.Fill(
        [](Vec2 p) {
            // Subtracting the smaller box leaves a border 0.08 wide and keeps the middle free for
            // the panel beneath.
            return shape::Subtract(Box(p, {0.5f, 0.5f}, {0.47f, 0.47f}, 0.1f),
                                   Box(p, {0.5f, 0.5f}, {0.39f, 0.39f}, 0.06f));
        },
        IconCanvas::Lighter(grade, 0.15f), IconCanvas::Darker(grade, 0.25f));
}

void Gear(IconCanvas& c) {
    c.Outlined(
        [](Vec2 p) {
            float d = Circle(p, {0.5f, 0.5f}, 0.27f);
            // Each of the 8 teeth is placed by an angle in radians and turned by the same angle in
            // degrees: tooth 1 sits at pi / 4 and is turned by 45. The two have to change together
            // or the teeth no longer point outward.
            for (int i = 0; i < 8; ++i)
                d = std::min(
                    d,
                    TurnedBox(p, {0.5f + std::cos(i * kPi / 4) * 0.3f, 0.5f + std::sin(i * kPi / 4) * 0.3f},
                              {0.07f, 0.07f}, i * 45.0f, 0.02f));
            // The hole is cut after the teeth have been joined, so the finished gear is one shape
            // and the outline also follows the hole.
            return shape::Subtract(d, Circle(p, {0.5f, 0.5f}, 0.11f));
        },
        Color::Rgb(200, 204, 212));
}

void Bag(IconCanvas& c, Color cloth) {
    c.Outlined([](Vec2 p) { return Box(p, {0.5f, 0.62f}, {0.32f, 0.26f}, 0.1f); }, cloth);
    c.Outlined(
        [](Vec2 p) {
            // Only the upper arc of the ring is kept, down to y = 0.38. That is just below the top
            // of the bag at 0.36, so the handle meets the bag.
            return shape::Intersect(shape::Ring(p, {0.5f, 0.36f}, 0.16f, 0.035f),
                                    Box(p, {0.5f, 0.26f}, {0.3f, 0.12f}));
        },
        IconCanvas::Darker(cloth, 0.2f), 0.02f);
}

void Chest(IconCanvas& c) {
    c.Outlined([](Vec2 p) { return Box(p, {0.5f, 0.64f}, {0.36f, 0.2f}, 0.03f); }, kWood);
    c.Outlined(
        [](Vec2 p) {
            // The lid is a circle cut by a box from y = 0.22 to y = 0.46, which gives a gently
            // curved top. It overlaps the body, which starts at 0.44, by 0.02.
            return shape::Intersect(Circle(p, {0.5f, 0.64f}, 0.42f), Box(p, {0.5f, 0.34f}, {0.36f, 0.12f}));
        },
        IconCanvas::Lighter(kWood, 0.1f));
    // The clasp spans y from 0.42 to 0.58, across the seam between lid and body, so it has to be
    // painted after both.
    c.Outlined([](Vec2 p) { return Box(p, {0.5f, 0.5f}, {0.06f, 0.08f}, 0.02f); }, kGold, 0.02f);
}

// The shop's chests: a plain wooden one for free, one with a play badge for an advertisement and a
// royal purple one with gold trim for Crystals.
void ShopChest(IconCanvas& c, std::string_view kind) {
    // Only "Premium" and "Ads" are treated specially; another kind, known or not, gets the plain
    // wooden chest.
    const bool premium = kind == "Premium";
    const Color body = premium ? kPurple : kWood;
    const Color trim = premium ? kGold : IconCanvas::Darker(kWood, 0.35f);
    c.Outlined([](Vec2 p) { return Box(p, {0.5f, 0.66f}, {0.4f, 0.22f}, 0.03f); }, body);
    c.Outlined(
        [](Vec2 p) {
            return shape::Intersect(Circle(p, {0.5f, 0.68f}, 0.46f), Box(p, {0.5f, 0.34f}, {0.4f, 0.12f}));
        },
        IconCanvas::Lighter(body, 0.12f));
    // The straps run from y = 0.24 to y = 0.88, over both lid and body, so they come after those
    // two and before the lock.
    for (const float x : {0.22f, 0.78f})
        c.Fill([x](Vec2 p) { return Box(p, {x, 0.56f}, {0.04f, 0.32f}); }, trim);
    c.Outlined([](Vec2 p) { return Box(p, {0.5f, 0.52f}, {0.07f, 0.09f}, 0.02f); }, kGold, 0.02f);
    if (kind == "Ads") {
        c.Outlined([](Vec2 p) { return Circle(p, {0.76f, 0.24f}, 0.2f); }, kGreen, 0.025f);
        const std::vector<Vec2> tri = {{0.7f, 0.14f}, {0.86f, 0.24f}, {0.7f, 0.34f}};
        c.Fill([&](Vec2 p) { return Polygon(p, tri); }, kWhite);
    }
    if (premium)
        c.Fill([](Vec2 p) { return shape::Star(p, {0.5f, 0.2f}, 0.13f, 0.06f, 5); }, kGold);
}

// Names are matched exactly. Several basic shapes are plain white so that the image colour can
// tint them, while the symbols carry their own colours.
void UiSprite(IconCanvas& c, std::string_view element) {
    const Vec2 mid{0.5f, 0.5f};
    if (element == "Circle")
        return c.Fill([&](Vec2 p) { return Circle(p, mid, 0.48f); }, kWhite);
    if (element == "Ring")
        return c.Fill([&](Vec2 p) { return shape::Ring(p, mid, 0.42f, 0.06f); }, kWhite);
    if (element == "RoundedRect")
        return c.Fill([&](Vec2 p) { return Box(p, mid, {0.48f, 0.48f}, 0.14f); }, kWhite);
    if (element == "Shine") {
        // Twelve faint discs lie on top of each other, with radii from 0.48 down to 0.04 in steps
        // of 0.04. The centre is under twelve of them and the rim under one, so the glow grows
        // stronger towards the middle.
        for (int i = 12; i >= 1; --i) {
            const float r = 0.48f * static_cast<float>(i) / 12;
            c.Fill([&](Vec2 p) { return Circle(p, mid, r); }, {1, 1, 1, 0.09f});
        }
        return;
    }
    if (element == "Star")
        return c.Outlined([&](Vec2 p) { return shape::Star(p, {0.5f, 0.54f}, 0.44f, 0.2f, 5); }, kGold);
    // Uses the same star measurements as "Star", so a screen can swap one for the other without
    // the shape shifting.
    if (element == "StarEmpty")
        return c.Outlined(
            [&](Vec2 p) {
                return shape::Star(p, {0.5f, 0.54f}, 0.44f, 0.2f, 5);
            },
            Color::Rgb(120, 120, 130));
    if (element == "Lock") {
        c.Outlined(
            [](Vec2 p) {
                // The shackle is the upper part of a ring, cut off at y = 0.44. The body starts at
                // 0.42 and is painted afterwards, so it hides the cut ends.
                return shape::Intersect(shape::Ring(p, {0.5f, 0.4f}, 0.18f, 0.05f),
                                        Box(p, {0.5f, 0.3f}, {0.3f, 0.14f}));
            },
            kSteel);
        c.Outlined([](Vec2 p) { return Box(p, {0.5f, 0.64f}, {0.28f, 0.22f}, 0.05f); }, kGold);
        return c.Fill([](Vec2 p) { return Circle(p, {0.5f, 0.62f}, 0.05f); }, kInk);
    }
    if (element == "Check") {
        return c.Outlined(
            [](Vec2 p) {
                // Both strokes share the point (0.42, 0.72) and are joined before painting, so no
                // outline runs through the corner.
                return std::min(Segment(p, {0.22f, 0.52f}, {0.42f, 0.72f}, 0.07f),
                                Segment(p, {0.42f, 0.72f}, {0.8f, 0.28f}, 0.07f));
            },
            kGreen);
    }
    if (element == "Cross") {
        return c.Outlined(
            [](Vec2 p) {
                return std::min(Segment(p, {0.22f, 0.22f}, {0.78f, 0.78f}, 0.08f),
                                Segment(p, {0.78f, 0.22f}, {0.22f, 0.78f}, 0.08f));
            },
            kRed);
    }
    if (element == "Close") {
        c.Outlined([&](Vec2 p) { return Circle(p, mid, 0.44f); }, kRed);
        return c.Fill(
            [](Vec2 p) {
                return std::min(Segment(p, {0.32f, 0.32f}, {0.68f, 0.68f}, 0.06f),
                                Segment(p, {0.68f, 0.32f}, {0.32f, 0.68f}, 0.06f));
            },
            kWhite);
    }
    if (element == "Exclamation") {
        c.Outlined([&](Vec2 p) { return Circle(p, mid, 0.44f); }, kRed);
        c.Fill([](Vec2 p) { return Segment(p, {0.5f, 0.24f}, {0.5f, 0.56f}, 0.06f); }, kWhite);
        return c.Fill([](Vec2 p) { return Circle(p, {0.5f, 0.74f}, 0.065f); }, kWhite);
    }
    if (element == "Info") {
        c.Outlined([&](Vec2 p) { return Circle(p, mid, 0.44f); }, kBlue);
        c.Fill([](Vec2 p) { return Segment(p, {0.5f, 0.44f}, {0.5f, 0.74f}, 0.06f); }, kWhite);
        return c.Fill([](Vec2 p) { return Circle(p, {0.5f, 0.27f}, 0.065f); }, kWhite);
    }
    if (element == "Arrow") {
        // The arrow points down, with its tip at (0.5, 0.9); other directions need the image to be
        // rotated.
        const std::vector<Vec2> arrow = {{0.36f, 0.1f}, {0.64f, 0.1f}, {0.64f, 0.5f}, {0.84f, 0.5f},
                                         {0.5f, 0.9f},  {0.16f, 0.5f}, {0.36f, 0.5f}};
        return c.Outlined([&](Vec2 p) { return Polygon(p, arrow); }, Color::Rgb(255, 220, 80));
    }
    if (element == "Plus" || element == "Minus") {
        c.Outlined([&](Vec2 p) { return Circle(p, mid, 0.44f); }, element == "Plus" ? kGreen : kRed);
        // Both signs need this horizontal bar; the plus adds the same bar turned upright.
        c.Fill([](Vec2 p) { return Box(p, {0.5f, 0.5f}, {0.24f, 0.06f}, 0.03f); }, kWhite);
        if (element == "Plus")
            c.Fill([](Vec2 p) { return Box(p, {0.5f, 0.5f}, {0.06f, 0.24f}, 0.03f); }, kWhite);
        return;
    }
    if (element == "Settings")
        return Gear(c);
    if (element == "Shop")
        return Bag(c, Color::Rgb(230, 180, 80));
    if (element == "Inventory")
        return Bag(c, Color::Rgb(150, 100, 60));
    if (element == "Chest")
        return Chest(c);
    if (element == "Cards") {
        // The left card is painted first so that the light one lies over it like a fanned hand.
        c.Outlined([](Vec2 p) { return TurnedBox(p, {0.42f, 0.52f}, {0.2f, 0.28f}, -12, 0.04f); }, kBlue);
        return c.Outlined(
            [](Vec2 p) {
                return TurnedBox(p, {0.58f, 0.5f}, {0.2f, 0.28f}, 10, 0.04f);
            },
            Color::Rgb(240, 236, 226));
    }
    if (element == "Collections") {
        c.Outlined(
            [](Vec2 p) {
                return Box(p, {0.5f, 0.5f}, {0.32f, 0.38f}, 0.04f);
            },
            Color::Rgb(150, 60, 50));
        return c.Fill(
            [](Vec2 p) {
                // The page is shifted to the right, leaving 0.18 of the cover on the left but only
                // 0.06 on the right, so the wide side reads as a book's spine.
                return Box(p, {0.56f, 0.5f}, {0.2f, 0.3f}, 0.02f);
            },
            Color::Rgb(246, 232, 196));
    }
    if (element == "Town") {
        c.Outlined([](Vec2 p) { return Box(p, {0.5f, 0.62f}, {0.3f, 0.24f}); }, Color::Rgb(190, 190, 184));
        // The battlements reach down to y = 0.41 and the wall starts at 0.38, so they overlap and
        // look attached.
        for (float x : {0.26f, 0.5f, 0.74f})
            c.Outlined(
                [&](Vec2 p) {
                    return Box(p, {x, 0.34f}, {0.07f, 0.07f});
                },
                Color::Rgb(190, 190, 184), 0.025f);
        return c.Fill([](Vec2 p) { return Box(p, {0.5f, 0.74f}, {0.08f, 0.12f}, 0.04f); }, kInk);
    }
    if (element == "Fight") {
        // The second sword is the first mirrored around x = 0.5, so the blades cross in the
        // middle, with the later one on top.
        Sword(c, {0.18f, 0.16f}, {0.78f, 0.8f});
        return Sword(c, {0.82f, 0.16f}, {0.22f, 0.8f});
    }
    if (element == "Flag") {
        c.Outlined([](Vec2 p) { return Segment(p, {0.28f, 0.1f}, {0.28f, 0.92f}, 0.03f); }, kWood, 0.02f);
        // The cloth starts at x = 0.31, the right edge of the pole: 0.28 plus its radius of 0.03.
        const std::vector<Vec2> flag = {{0.31f, 0.12f}, {0.82f, 0.26f}, {0.31f, 0.44f}};
        return c.Outlined([&](Vec2 p) { return Polygon(p, flag); }, kRed);
    }
    if (element == "Play") {
        c.Outlined([&](Vec2 p) { return Circle(p, mid, 0.44f); }, kGreen);
        const std::vector<Vec2> tri = {{0.4f, 0.3f}, {0.72f, 0.5f}, {0.4f, 0.7f}};
        return c.Fill([&](Vec2 p) { return Polygon(p, tri); }, kWhite);
    }
    if (element == "Beta") {
        c.Outlined([&](Vec2 p) { return Box(p, mid, {0.42f, 0.26f}, 0.08f); }, kPurple);
        return c.Fill([](Vec2 p) { return shape::Star(p, {0.5f, 0.5f}, 0.16f, 0.07f, 5); }, kWhite);
    }
    if (element == "Highlight") {
        return c.Fill(
            [](Vec2 p) {
                // Only a border 0.05 wide is filled, so whatever the sprite is laid over stays
                // visible in the middle.
                return shape::Subtract(Box(p, {0.5f, 0.5f}, {0.48f, 0.48f}, 0.1f),
                                       Box(p, {0.5f, 0.5f}, {0.43f, 0.43f}, 0.07f));
            },
            Color::Rgb(255, 226, 110), Color::Rgb(240, 180, 50));
    }
    if (element == "Skull") {
        c.Outlined(
            [](Vec2 p) {
                // Skull and jaw are joined into one shape, so no outline separates them; the eye
                // sockets go on afterwards.
                return std::min(Circle(p, {0.5f, 0.44f}, 0.3f), Box(p, {0.5f, 0.72f}, {0.16f, 0.1f}, 0.03f));
            },
            Color::Rgb(236, 230, 214));
        c.Fill([](Vec2 p) { return Circle(p, {0.39f, 0.46f}, 0.07f); }, kInk);
        return c.Fill([](Vec2 p) { return Circle(p, {0.61f, 0.46f}, 0.07f); }, kInk);
    }
    // Unknown interface names: a plain white panel, tinted by the image colour.
    c.Fill([&](Vec2 p) { return Box(p, mid, {0.48f, 0.48f}, 0.08f); }, kWhite);
}

// The grade has to match exactly. Any other text, including an empty one, gives grey.
Color GradeColor(std::string_view grade) {
    if (grade == "Rare")
        return Color::Rgb(60, 130, 230);
    if (grade == "Epic")
        return Color::Rgb(160, 80, 220);
    if (grade == "Legendary")
        return Color::Rgb(240, 150, 40);
    return Color::Rgb(150, 150, 150);
}

// Cuts off as many characters as the prefix has without comparing them, so the caller must check
// starts_with first; substr throws if the name is shorter. The result points into name and is
// valid only as long as that text is.
std::string_view After(std::string_view name, std::string_view prefix) {
    return name.substr(prefix.size());
}

// An empty equipment slot shows what belongs there: an item of its kind.
std::string_view SlotItem(std::string_view slot) {
    // The returned words are search words for ItemIcon, so they have to contain something it tests
    // for: "Helm" leads to Headgear, for example. They are literals, so the returned view stays
    // valid.
    if (slot == "Weapon")
        return "Sword";
    if (slot == "Hands")
        return "Gloves";
    if (slot == "Head")
        return "Helm";
    if (slot == "Torso")
        return "Vest";
    if (slot == "Neck")
        return "Amulet";
    if (slot == "Finger")
        return "Ring";
    if (slot == "Legs")
        return "Leggings";
    return "Belt";
}

}  // namespace

// The list is built on the first call and then kept for the life of the program, so callers may
// hold on to the reference.
const std::vector<std::string>& UiSpriteNames() {
    // Most names have their own branch in UiSprite. "UI/Panel" has none and relies on the plain
    // white panel at its end, so that default has to stay usable as a panel.
    static const std::vector<std::string> names = {
        "UI/Circle", "UI/Ring",        "UI/RoundedRect", "UI/Shine",       "UI/Star",      "UI/StarEmpty",
        "UI/Lock",   "UI/Check",       "UI/Close",       "UI/Exclamation", "UI/Info",      "UI/Arrow",
        "UI/Plus",   "UI/Minus",       "UI/Settings",    "UI/Shop",        "UI/Inventory", "UI/Chest",
        "UI/Cards",  "UI/Collections", "UI/Town",        "UI/Fight",       "UI/Flag",      "UI/Play",
        "UI/Beta",   "UI/Skull",       "UI/Panel",       "UI/Highlight",   "UI/Cross",
    };
    return names;
}

std::optional<IconCanvas> PaintSprite(std::string_view name, int size) {
    IconCanvas c(size);
    // Tells whether it painted something. On false the canvas is still untouched, so the caller
    // can paint a substitute of its own.
    auto resource = [&](std::string_view r) {
        if (r == "Gold") {
            Gold(c);
        } else if (r == "Wood") {
            Logs(c);
        } else if (r == "Stone") {
            Rock(c);
        } else if (r == "Crystals") {
            Gem(c, kCrystal);
        } else {
            return false;
        }
        return true;
    };
    // Accepts the bare resource names, such as "Gold", without a folder.
    if (resource(name))
        return c;
    // "Icons/Resources/Wood" becomes "Wood" and paints the logs; a resource without a picture of
    // its own becomes a single coin.
    if (name.starts_with("Icons/Resources/")) {
        if (!resource(After(name, "Icons/Resources/")))
            Coin(c, {0.5f, 0.5f}, 0.36f);
        return c;
    }
    if (name.starts_with("Icons/Rewards/")) {
        const std::string_view r = After(name, "Icons/Rewards/");
        // Rewards share the resource pictures; anything else is shown as a green star with a white
        // dot.
        if (!resource(r)) {
            c.Outlined(
                [](Vec2 p) {
                    return shape::Star(p, {0.5f, 0.52f}, 0.44f, 0.2f, 5);
                },
                Color::Rgb(120, 220, 110));
            c.Fill([](Vec2 p) { return Circle(p, {0.5f, 0.54f}, 0.1f); }, kWhite);
        }
        return c;
    }
    // Stats and upgrades share one set of pictures. "Icons/Stats/Health" gives a heart, and
    // "Icons/Upgrades/Health" gives the same heart with a green arrow.
    if (name.starts_with("Icons/Stats/") || name.starts_with("Icons/Upgrades/")) {
        const bool upgrade = name.starts_with("Icons/Upgrades/");
        const std::string_view s = upgrade ? After(name, "Icons/Upgrades/") : After(name, "Icons/Stats/");
        if (s == "Health") {
            Heart(c);
        } else if (s == "Strength") {
            Sword(c, {0.84f, 0.14f}, {0.2f, 0.82f});
        } else if (s == "AttackSpeed") {
            Bolt(c);
        } else if (s == "AttackRange") {
            Target(c);
        } else if (s == "AggroRange") {
            Eye(c);
        } else if (s == "SpawnSpeed") {
            Hourglass(c);
        } else if (s == "GoldPerTick") {
            Coin(c, {0.46f, 0.5f}, 0.34f);
        } else if (s == "GenerateTime") {
            ClockFace(c);
        } else {
            c.Outlined([](Vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.36f); }, kBlue);
        }
        // The arrow comes after the picture has been chosen and painted, because it has to lie
        // over its lower right corner.
        if (upgrade)
            UpBadge(c);
        return c;
    }
    if (name.starts_with("Icons/Chests/")) {
        ShopChest(c, After(name, "Icons/Chests/"));
        return c;
    }
    if (name.starts_with("Icons/Buildings/")) {
        BuildingIcon(c, After(name, "Icons/Buildings/"));
        return c;
    }
    // Enemies and cards both go to Portrait, so a unit looks the same in either folder.
    if (name.starts_with("Icons/Enemies/")) {
        Portrait(c, After(name, "Icons/Enemies/"));
        return c;
    }
    if (name.starts_with("Cards/")) {
        Portrait(c, After(name, "Cards/"));
        return c;
    }
    if (name.starts_with("Frames/")) {
        Frame(c, GradeColor(After(name, "Frames/")));
        return c;
    }
    // Goes through two steps: "Icons/Slots/Head" becomes "Helm", which ItemIcon then paints as a
    // steel helmet.
    if (name.starts_with("Icons/Slots/")) {
        ItemIcon(c, SlotItem(After(name, "Icons/Slots/")));
        return c;
    }
    if (name.starts_with("Items/")) {
        ItemIcon(c, After(name, "Items/"));
        return c;
    }
    if (name.starts_with("UI/")) {
        UiSprite(c, After(name, "UI/"));
        return c;
    }
    return std::nullopt;
}

}  // namespace orc::app

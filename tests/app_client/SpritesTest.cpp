/*
 * Checks the pictures the client paints by name and the shader text it prepares for GL. The sprite
 * tests paint into memory and judge the pixels alone: enough of them must be opaque, and across
 * the whole name list the pictures must mostly differ. The shader test compares source strings, so
 * nothing here opens a window.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/client/GameSprites.h"
#include "app/client/GlShader.h"
#include "app/client/IconPainter.h"
#include "game/core/GameApp.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/ResourceNames.h"

namespace orc::app {
namespace {

// Reduces a picture to one number so that a set can count the different ones. Each byte is xored
// in before the multiplication, so byte order matters; overflow wraps in 64 bits.
std::uint64_t Fingerprint(const std::vector<std::uint8_t>& pixels) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : pixels)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

// Starting at byte 3 and stepping by 4 reads only the alpha of each four-byte pixel; an alpha of
// exactly 128 does not count.
int CoveredPixels(const IconCanvas& c) {
    int n = 0;
    for (std::size_t i = 3; i < c.Pixels().size(); i += 4)
        n += c.Pixels()[i] > 128 ? 1 : 0;
    return n;
}

TEST(Sprites, EveryPictureTheGameNamesIsPainted) {
    ASSERT_FALSE(game::GameResourcesDatabase::LoadAndInstall(game::DefaultAuthoredDataDir()).has_value());
    const std::vector<std::string> names = GameSpriteNames();
    EXPECT_GT(names.size(), 90u);
    std::set<std::uint64_t> pictures;
    for (const std::string& name : names) {
        const auto picture = PaintSprite(name, 64);
        ASSERT_TRUE(picture.has_value()) << name;
        // In whole numbers 4096 / 20 is 204, so a picture passes from 205 covered pixels on.
        EXPECT_GT(CoveredPixels(*picture), 64 * 64 / 20) << name << " is (almost) empty";
        pictures.insert(Fingerprint(picture->Pixels()));
    }
    // Aliases share pictures ("Gold" and "Icons/Resources/Gold"); otherwise they differ.
    EXPECT_GT(pictures.size(), names.size() * 8 / 10);
    game::GameResourcesDatabase::Uninstall();
}

// The data may name exactly the pictures the game's own list admits; each of them must be drawn.
TEST(Sprites, EveryPictureTheDataMayNameIsPainted) {
    for (const std::string& name : game::ResourceNames::EnumeratedSprites()) {
        EXPECT_TRUE(game::ResourceNames::IsSprite(name)) << name;
        const auto picture = PaintSprite(name, 32);
        ASSERT_TRUE(picture.has_value()) << name;
        EXPECT_GT(CoveredPixels(*picture), 32 * 32 / 20) << name << " is (almost) empty";
    }
    // A misspelt stat is refused while an unknown item passes: the item family is open to new
    // names.
    EXPECT_FALSE(game::ResourceNames::IsSprite("Textures/Grass"));
    EXPECT_FALSE(game::ResourceNames::IsSprite("Icons/Stats/Helth"));
    EXPECT_TRUE(game::ResourceNames::IsSprite("Items/SomethingNew"));
}

TEST(Sprites, NamesOutsideThePaintedFamiliesAreLeftToThePlaceholder) {
    EXPECT_FALSE(PaintSprite("Textures/Grass", 32).has_value());
    EXPECT_FALSE(PaintSprite("", 32).has_value());
    EXPECT_TRUE(PaintSprite("Items/SomethingNew", 32).has_value());  // a pouch
    EXPECT_TRUE(PaintSprite("UI/SomethingNew", 32).has_value());     // a plain panel
}

// GLSL wants the version line first, so the newline ahead of it must go; a source without such a
// line gets one put in front.
TEST(ShaderSource, TheVersionLineFollowsTheContext) {
    const char* es = "\n#version 300 es\nprecision highp float;\nvoid main() {}\n";
    EXPECT_EQ(ShaderSourceFor(es, GlFlavor::Es3),
              "#version 300 es\nprecision highp float;\nvoid main() {}\n");
    EXPECT_EQ(ShaderSourceFor(es, GlFlavor::DesktopCore33),
              "#version 330 core\nprecision highp float;\nvoid main() {}\n");
    EXPECT_EQ(ShaderSourceFor("void main() {}\n", GlFlavor::DesktopCore33),
              "#version 330 core\nvoid main() {}\n");
}

}  // namespace
}  // namespace orc::app

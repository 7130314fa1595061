/*
 * Shows one reward in a tile, be it a resource, unit experience or an item. The InitTile overloads
 * first set or clear the frame, then hand a description and an icon name to RefreshTile, which
 * activates the object. Handling the frame every time keeps a reused tile from showing an earlier
 * item's grade.
 */
#include "game/ui/ItemTile.h"

#include "engine/core/GameObject.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/UnitConverter.h"
#include "game/items/ItemInstance.h"
#include "game/items/ItemSchema.h"

namespace orc::game {

namespace {

// Turns a lookup without a result, reported as null, into an empty string.
std::string OrEmpty(const std::string* text) {
    return text == nullptr ? std::string() : *text;
}

}  // namespace

void ItemTile::InitTile(Enums::ResourceType resourceType, int amount) {
    ShowFrame(nullptr);
    RefreshTile(UnitConverter::ConvertUnitsToReadable(static_cast<float>(amount)),
                OrEmpty(GameResourcesDatabase::GetResourceIcon(resourceType)));
}

void ItemTile::InitTile(Enums::UnitNames unitNames, int xpAmount) {
    ShowFrame(nullptr);
    RefreshTile(UnitConverter::ConvertUnitsToReadable(static_cast<float>(xpAmount)) + std::string(kXpSuffix),
                OrEmpty(GameResourcesDatabase::GetBuildingIconByUnitType(unitNames)));
}

void ItemTile::InitTile(const ItemInstance& item) {
    const ItemSchema* schema = item.itemSchema;
    // An item without a schema still shows its tile, with no name and no frame.
    if (schema == nullptr) {
        ShowFrame(nullptr);
        RefreshTile({}, {});
        return;
    }
    ShowFrame(GameResourcesDatabase::GetItemFrameSprite(schema->grade));
    RefreshTile(schema->name, schema->icon);
}

void ItemTile::RefreshTile(const std::string& desc, const std::string& icon) {
    if (Text* text = _descText.Get())
        text->SetText(desc);
    if (Image* image = _icon.Get())
        image->SetSprite(icon);
    gameObject().SetActive(true);
}

void ItemTile::ShowFrame(const std::string* sprite) {
    Image* frame = _frame.Get();
    if (frame == nullptr)
        return;
    frame->SetSprite(OrEmpty(sprite));
    // A missing or empty sprite name hides the frame's object.
    frame->gameObject().SetActive(sprite != nullptr && !sprite->empty());
}

}  // namespace orc::game

/*
 * Keeps the player's unit cards, their grades and the unlocked types, and decides what can be
 * upgraded. StartUp seeds an entry for each authored card, lets LoadData replace the lists with
 * the saved ones, then fills the gaps; only after that may SaveData write. Costs and limits are
 * derived from the current grade on each call, so nothing has to be kept in step when UpgradeUnit
 * raises it. Changes to cards and grades are announced through EventStream once the lists are up
 * to date.
 */
#include "game/progression/UnitManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/Constants.h"
#include "game/core/EventStream.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/GlobalControl.h"
#include "game/core/Randomizer.h"
#include "game/persistence/PlayerPrefsWrapper.h"
#include "game/persistence/SaveKey.h"
#include "game/persistence/SavedRecords.h"

namespace orc::game {

namespace {

constexpr Enums::UnitNames kStartingUnit = Enums::UnitNames::Swordsman;

// The lists hold each type once, so the order does not depend on the order in which types were
// unlocked.
void SortHighestFirst(std::vector<Enums::UnitNames>& units) {
    std::sort(units.begin(), units.end(), [](Enums::UnitNames a, Enums::UnitNames b) {
        return static_cast<int>(a) > static_cast<int>(b);
    });
}

bool Contains(const std::vector<Enums::UnitNames>& units, Enums::UnitNames unit) {
    return std::find(units.begin(), units.end(), unit) != units.end();
}

bool HubHasGold(int amount) {
    // HasInstance is asked first, so Instance is only fetched when there is a hub. Without a hub
    // no amount counts as affordable.
    const GlobalControl* hub = GlobalControl::HasInstance() ? GlobalControl::Instance() : nullptr;
    return hub != nullptr && hub->HasEnoughResource(Enums::ResourceType::Gold, amount);
}

int SaturatingAdd(int a, int b) {
    // The sum is formed in 64 bits, where two ints cannot overflow. Only the upper end is clamped
    // because the callers here add positive amounts.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}

}  // namespace

// --- Start-up -------------------------------------------------------------------------------

void UnitManager::Awake() {
    Singleton<UnitManager>::Awake();
    if (!IsTheInstance())
        return;
    // Done on creation rather than at the first frame, so a card chest or a save in the very first
    // frame already finds the player's collection.
    StartUp();
}

void UnitManager::StartUp() {
    // Cards set through SetAllAvailableCards take precedence over the catalogue, even when the
    // list given was empty.
    if (!_cardsAuthored)
        _allAvailableCards = GameResourcesDatabase::GetAllUnitCards();
    UnitCards.clear();
    UnitGradeLevels.clear();
    for (const UnitCard* card : _allAvailableCards) {
        // Two cards of the same type share one entry, because the lookups below stop at the first
        // match.
        if (Find(UnitCards, card->unitName) == nullptr) {
            UnitCards.emplace_back(card->unitName, 0);
            UnitGradeLevels.emplace_back(card->unitName, 0);
        }
    }
    // Must follow the seeding: without a readable save the zero entries above stay as they are,
    // while a save replaces all three lists.
    LoadData();
    // Covers a new game as well as a save that does not list the starting unit. The grade is set
    // with the unlock, since grade 0 stands for a locked type.
    if (!Contains(_unlockedUnits, kStartingUnit)) {
        if (int* grade = Find(UnitGradeLevels, kStartingUnit))
            *grade = 1;
        else
            UnitGradeLevels.emplace_back(kStartingUnit, 1);
        _unlockedUnits.push_back(kStartingUnit);
    }
    // Types added to the game after the record was saved.
    for (const UnitCard* card : _allAvailableCards) {
        // Cards and grades are checked separately, because a partly read save can hold a type in
        // one list and lack it in the other.
        if (Find(UnitCards, card->unitName) == nullptr)
            UnitCards.emplace_back(card->unitName, 0);
        if (Find(UnitGradeLevels, card->unitName) == nullptr)
            UnitGradeLevels.emplace_back(card->unitName, 0);
    }
    // Set last, since SaveData does nothing until then and so cannot store half-built lists.
    _started = true;
}

// --- Cards and grades -----------------------------------------------------------------------

void UnitManager::AddCards(Enums::UnitNames unit, int amount) {
    int* owned = Find(UnitCards, unit);
    if (owned == nullptr) {
        Log::Warning("[UnitManager] The game has no card of " + Enums::GetEnumName(unit) +
                     "; no cards added");
        return;
    }
    // Zero is a silent no-op and a negative amount only logs a warning; neither changes the count
    // or fires the event.
    if (amount <= 0) {
        if (amount < 0)
            Log::Warning("[UnitManager] " + std::to_string(amount) + " cards of " + Enums::GetEnumName(unit) +
                         " cannot be added");
        return;
    }
    *owned = SaturatingAdd(*owned, amount);
    EventStream::FireEvent(Enums::EventTypes::CardAdded);
}

bool UnitManager::UpgradeUnit(Enums::UnitNames unit) {
    int* owned = Find(UnitCards, unit);
    int* grade = Find(UnitGradeLevels, unit);
    // Everything is checked before anything is paid. CanUpgradeCard is also false without a hub,
    // which is why the hub is used below without a check of its own.
    if (owned == nullptr || grade == nullptr || !CanUpgradeCard(unit))
        return false;
    // Both costs depend on the grade, so they have to be read before it is raised. From grade 2
    // with the factors named in the header, the upgrade takes 10 cards and 250 gold and leads to
    // grade 3.
    const int cardCost = GetNextUpgradeCardCost(unit);
    GlobalControl::Instance()->SpendResource(Enums::ResourceType::Gold, GetNextUpgradeCoinCost(unit));
    *owned -= cardCost;
    *grade = SaturatingAdd(*grade, 1);
    // A type already unlocked must not be listed a second time. The event follows, so its
    // listeners find the cards, grade and unlock all updated.
    if (!Contains(_unlockedUnits, unit))
        _unlockedUnits.push_back(unit);
    EventStream::FireEvent(Enums::EventTypes::CardsUpdated);
    return true;
}

int UnitManager::GetNextUpgradeCardCost(Enums::UnitNames unit) const {
    const int grade = GetCurrentCardLevel(unit);
    // The product below would make the unlock free at grade 0, so the price of one card is fixed
    // here.
    if (grade <= 0)
        return 1;
    const std::int64_t cost = static_cast<std::int64_t>(grade) * Constants::UNIT_CARD_BASE_COUNT;
    return cost > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(cost);
}

int UnitManager::GetNextUpgradeCoinCost(Enums::UnitNames unit) const {
    // Grade 0 leaves only the base cost, so unlocking a type also takes gold. The 64-bit product
    // lets very high grades be clamped instead of wrapping round.
    const std::int64_t cost =
        static_cast<std::int64_t>(GetCurrentCardLevel(unit)) * Constants::UNIT_CARD_COST_FACTOR +
        Constants::UNIT_CARD_BASE_COST;
    return cost > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(cost);
}

bool UnitManager::CanUpgradeCard(Enums::UnitNames unit) const {
    return HasGoldForUpgrade(unit) && HasCardsForUpgrade(unit);
}

bool UnitManager::HasGoldForUpgrade(Enums::UnitNames unit) const {
    return HubHasGold(GetNextUpgradeCoinCost(unit));
}

bool UnitManager::HasCardsForUpgrade(Enums::UnitNames unit) const {
    return GetCurrentCards(unit) >= GetNextUpgradeCardCost(unit);
}

int UnitManager::GetUnitMaxLevel(Enums::UnitNames unitName) const {
    const int* grade = Find(UnitGradeLevels, unitName);
    if (grade == nullptr)
        return Constants::UNIT_MAX_LEVEL_PER_GRADE;
    // Grade 3 gives 15 levels. An entry with grade 0 gives 0, unlike a missing entry, which falls
    // back to one grade's worth above.
    const std::int64_t level = static_cast<std::int64_t>(*grade) * Constants::UNIT_MAX_LEVEL_PER_GRADE;
    return level > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : static_cast<int>(level);
}

int UnitManager::GetUnitCardNextGradeLevel(Enums::UnitNames unitName) const {
    return SaturatingAdd(GetCurrentCardLevel(unitName), 1);
}

int UnitManager::GetCurrentCards(Enums::UnitNames unit) const {
    const int* owned = Find(UnitCards, unit);
    return owned == nullptr ? 0 : *owned;
}

int UnitManager::GetCurrentCardLevel(Enums::UnitNames unit) const {
    const int* grade = Find(UnitGradeLevels, unit);
    return grade == nullptr ? 0 : *grade;
}

bool UnitManager::IsUnlocked(Enums::UnitNames unit) const {
    return Contains(_unlockedUnits, unit);
}

// --- Lists ----------------------------------------------------------------------------------

std::vector<Enums::UnitNames> UnitManager::GetUnlockedUnits() const {
    // Sorting a copy leaves the stored list in the order of unlocking.
    std::vector<Enums::UnitNames> units = _unlockedUnits;
    SortHighestFirst(units);
    return units;
}

std::vector<Enums::UnitNames> UnitManager::GetVisibleUnits() const {
    std::vector<Enums::UnitNames> units = _unlockedUnits;
    for (const auto& [unit, owned] : UnitCards) {
        // The check keeps an unlocked type with spare cards from appearing twice. A type with
        // neither cards nor an unlock stays out.
        if (owned > 0 && !Contains(units, unit))
            units.push_back(unit);
    }
    SortHighestFirst(units);
    return units;
}

std::vector<const UnitCard*> UnitManager::GetCardsForVisibleUnits() const {
    std::vector<const UnitCard*> cards;
    for (const auto unit : GetVisibleUnits()) {
        // A type in the lists may have no authored card, for example one known only from the save.
        // It is skipped, so the result can be shorter than GetVisibleUnits and holds no null.
        if (const UnitCard* card = GetCardForGivenUnit(unit))
            cards.push_back(card);
    }
    return cards;
}

const UnitCard* UnitManager::GetCardForGivenUnit(Enums::UnitNames unit) const {
    for (const UnitCard* card : _allAvailableCards) {
        if (card->unitName == unit)
            return card;
    }
    return nullptr;
}

int UnitManager::CalculateCardCountForDrop() const {
    return Randomizer::GetRandomNumber(Constants::CARDS_DROP_AMOUNT_RANGE);
}

bool UnitManager::CheckIfHasAnyCardToUnlockOrToUpgrade() const {
    for (const UnitCard* card : _allAvailableCards) {
        const Enums::UnitNames unit = card->unitName;
        // For a locked type a single card is enough and gold is not asked for, whereas an unlocked
        // type needs both the cards and the gold.
        if (IsUnlocked(unit) ? CanUpgradeCard(unit) : GetCurrentCards(unit) > 0)
            return true;
    }
    return false;
}

// --- Saving ---------------------------------------------------------------------------------

UnitManagerJSON UnitManager::ToRecord() const {
    // The unlocked types go in sorted, so the record compares equal for the same set whatever the
    // order of unlocking, and the cached text can be reused.
    return UnitManagerJSON{GetUnlockedUnits(), UnitCards, UnitGradeLevels};
}

void UnitManager::SaveData() const {
    // Before start-up the lists are empty: writing them would wipe the player's collection.
    if (!_started)
        return;
    PlayerPrefsWrapper::SetString(
        SaveKey::UNIT_MANAGER_DATA,
        _savedText.TextOf(ToRecord(), [](const UnitManagerJSON& record) { return record.ToJson(); }));
}

void UnitManager::LoadData() {
    const std::string_view key = SaveKey::UNIT_MANAGER_DATA;
    const auto text = SavedRecords::ReadText(key);
    if (!text)
        return;
    UnitManagerJSONRead read = UnitManagerJSON::FromJson(*text);
    SavedRecords::SetAsideDamaged(key, read.damage, read.record);
    if (read.damage) {
        // A text that could not be read at all leaves the current lists untouched; a partly read
        // one goes on with the entries that were kept.
        if (read.damage->extent != RecordDamage::Extent::Partly)
            return;
        // A grade is only ever taken together with the unlock, so a damaged list loses no type.
        for (const auto& [unit, grade] : read.record.unitGradeLevels) {
            // If the unlocked list was lost but the grades still hold Archer at 2, Archer is
            // unlocked again here.
            if (grade > 0 && !Contains(read.record.unlockedUnits, unit))
                read.record.unlockedUnits.push_back(unit);
        }
    }
    _unlockedUnits = std::move(read.record.unlockedUnits);
    UnitCards = std::move(read.record.unitCards);
    UnitGradeLevels = std::move(read.record.unitGradeLevels);
}

// The pointer leads into the list itself, so callers can change the count through it, but only
// until an entry is added or the list is replaced.
int* UnitManager::Find(Counts& counts, Enums::UnitNames unit) {
    for (auto& [type, count] : counts) {
        if (type == unit)
            return &count;
    }
    return nullptr;
}

const int* UnitManager::Find(const Counts& counts, Enums::UnitNames unit) {
    for (const auto& [type, count] : counts) {
        if (type == unit)
            return &count;
    }
    return nullptr;
}

}  // namespace orc::game

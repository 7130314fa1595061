#pragma once

#include <utility>
#include <vector>

#include "engine/core/Singleton.h"
#include "game/core/Enums.h"
#include "game/persistence/RecordTextCache.h"
#include "game/progression/UnitCard.h"
#include "game/progression/UnitManagerJSON.h"

namespace orc::game {

// The unit card collection: cards owned and the card grade of every unit type, and which types are
// unlocked (their buildings can be built). Cards and gold raise a type's grade; grade 1 unlocks it.
// A new game starts with the Swordsman unlocked at grade 1. Lives in the game scene; saved by the
// hub's periodic save under "UnitManagerData".
class UnitManager : public Singleton<UnitManager> {
public:
    // Adds cards of a type the game has a card for; fires CardAdded.
    void AddCards(Enums::UnitNames unit, int amount);
    // Pays the card and gold cost of the next grade and takes it, unlocking the type; fires
    // CardsUpdated. Without enough cards or gold nothing changes and false is returned.
    bool UpgradeUnit(Enums::UnitNames unit);

    // 1 to unlock (grade 0), otherwise grade x 5.
    int GetNextUpgradeCardCost(Enums::UnitNames unit) const;
    // grade x 100 + 50 Gold.
    int GetNextUpgradeCoinCost(Enums::UnitNames unit) const;
    // The wallet holds the gold cost and the type has the cards.
    bool CanUpgradeCard(Enums::UnitNames unit) const;
    // The two halves of that: the next grade's gold in the wallet, its cards in the collection.
    bool HasGoldForUpgrade(Enums::UnitNames unit) const;
    bool HasCardsForUpgrade(Enums::UnitNames unit) const;
    // The highest experience level the unit window shows for the grade: grade x 5 (5 for a type
    // without a grade entry).
    int GetUnitMaxLevel(Enums::UnitNames unitName) const;
    int GetUnitCardNextGradeLevel(Enums::UnitNames unitName) const;
    int GetCurrentCards(Enums::UnitNames unit) const;
    int GetCurrentCardLevel(Enums::UnitNames unit) const;
    bool IsUnlocked(Enums::UnitNames unit) const;

    // Highest enumeration value first.
    std::vector<Enums::UnitNames> GetUnlockedUnits() const;
    // The types the player has seen (with a card, or unlocked), highest enumeration value first.
    std::vector<Enums::UnitNames> GetVisibleUnits() const;
    std::vector<const UnitCard*> GetCardsForVisibleUnits() const;
    // Absent when the game has no card for the type.
    const UnitCard* GetCardForGivenUnit(Enums::UnitNames unit) const;
    const std::vector<const UnitCard*>& GetAllAvailableUnits() const { return _allAvailableCards; }
    // How many cards a card chest holds: 1 to 4.
    int CalculateCardCountForDrop() const;
    // A locked type with a card, or an unlocked one that can be upgraded now.
    bool CheckIfHasAnyCardToUnlockOrToUpgrade() const;

    // "UnitManagerData". The periodic save flushes once after every record, so the whole save
    // reaches the file as one transaction.
    void SaveData() const;
    // Replaces the lists with the saved ones when there are some; a damaged text is set aside
    // (with a warning) and what could be read is kept.
    void LoadData();

    // The record SaveData writes.
    UnitManagerJSON ToRecord() const;

    // --- Authored, set before the manager wakes (the catalogue's cards otherwise) --------------
    void SetAllAvailableCards(std::vector<const UnitCard*> cards) {
        _allAvailableCards = std::move(cards);
        _cardsAuthored = true;
    }

protected:
    void Awake() override;

private:
    using Counts = std::vector<std::pair<Enums::UnitNames, int>>;

    static int* Find(Counts& counts, Enums::UnitNames unit);
    static const int* Find(const Counts& counts, Enums::UnitNames unit);
    void StartUp();

    std::vector<Enums::UnitNames> _unlockedUnits;
    Counts UnitCards;
    Counts UnitGradeLevels;
    std::vector<const UnitCard*> _allAvailableCards;
    bool _cardsAuthored = false;
    bool _started = false;
    // The text the last save wrote, rebuilt whenever the record differs from the one it was built
    // from. Mutable: saving does not change the cards.
    mutable RecordTextCache<UnitManagerJSON> _savedText;
};

}  // namespace orc::game

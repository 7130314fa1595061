#include "game/core/Wallet.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace orc::game {
namespace {

using R = Enums::ResourceType;

constexpr const char* kNewGameText =
    R"({"Gold":{"resourceType":0,"resourceAmount":200},"Wood":{"resourceType":1,"resourceAmount":450},)"
    R"("Stone":{"resourceType":2,"resourceAmount":120},"Crystals":{"resourceType":3,"resourceAmount":5}})";

std::vector<std::pair<R, int>> Contents(const Wallet& wallet) {
    std::vector<std::pair<R, int>> contents;
    for (const auto& resource : wallet.GameResources()) {
        contents.emplace_back(resource->ResourceType(), resource->GetResourceAmount());
    }
    return contents;
}

class WalletTest : public ::testing::Test {
protected:
    void SetUp() override { wallet.InitResourcesDictionary(std::nullopt); }
    ScopedLogCapture log;
    Wallet wallet;
};

TEST_F(WalletTest, NewGameHoldsTheStartAmountsAndSavesThemByteForByte) {
    EXPECT_EQ(Contents(wallet), (std::vector<std::pair<R, int>>{
                                    {R::Gold, 200}, {R::Wood, 450}, {R::Stone, 120}, {R::Crystals, 5}}));
    EXPECT_EQ(wallet.ToSavedText(), kNewGameText);
}

TEST_F(WalletTest, SavedTextReadsBackInItsOwnOrderAndWritesTheSameText) {
    const std::string saved =
        R"({"Wood":{"resourceType":1,"resourceAmount":3},"Gold":{"resourceType":0,"resourceAmount":2147483647},)"
        R"("Crystals":{"resourceType":3,"resourceAmount":0},"Stone":{"resourceType":2,"resourceAmount":7}})";
    Wallet loaded;
    loaded.InitResourcesDictionary(saved);
    EXPECT_EQ(Contents(loaded), (std::vector<std::pair<R, int>>{
                                    {R::Wood, 3}, {R::Gold, 2147483647}, {R::Crystals, 0}, {R::Stone, 7}}));
    EXPECT_EQ(loaded.ToSavedText(), saved);
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(WalletTest, AKindMissingFromTheSaveStartsAtItsStartAmountAndWorks) {
    Wallet loaded;
    loaded.InitResourcesDictionary(R"({"Gold":{"resourceType":0,"resourceAmount":10}})");
    EXPECT_EQ(Contents(loaded), (std::vector<std::pair<R, int>>{
                                    {R::Gold, 10}, {R::Wood, 450}, {R::Stone, 120}, {R::Crystals, 5}}));
    EXPECT_EQ(log->Count(LogLevel::Warning, "entry \"Wood\" is missing; it starts at 450"), 1);
    loaded.AddResource(R::Wood, 50);
    EXPECT_TRUE(loaded.TrySpendResource(R::Wood, 500));
    EXPECT_TRUE(loaded.CanUpgradeBuilding(0, 120));
    loaded.InitWoodAndStoneResource(300, 60);
    EXPECT_EQ(
        loaded.ToSavedText(),
        R"({"Gold":{"resourceType":0,"resourceAmount":10},"Wood":{"resourceType":1,"resourceAmount":300},)"
        R"("Stone":{"resourceType":2,"resourceAmount":60},"Crystals":{"resourceType":3,"resourceAmount":5}})");
}

TEST_F(WalletTest, AmountsOutsideWhatAWalletHoldsAreClampedWithAWarning) {
    struct Case {
        const char* amount;
        int read;
        const char* says;
    };
    for (const Case& c :
         {Case{"-3", 0, "is below 0; read as 0"}, Case{"-9223372036854775808", 0, "is below 0; read as 0"},
          Case{"4294967296", 2147483647, "is more than a wallet holds; read as 2147483647"},
          Case{"18446744073709551615", 2147483647, "is more than a wallet holds"}}) {
        log->Clear();
        Wallet loaded;
        loaded.InitResourcesDictionary(R"({"Gold":{"resourceType":0,"resourceAmount":)" +
                                       std::string(c.amount) + "}}");
        ASSERT_NE(loaded.GetGameResource(R::Gold), nullptr);
        EXPECT_EQ(loaded.GetGameResource(R::Gold)->GetResourceAmount(), c.read) << c.amount;
        EXPECT_EQ(log->Count(LogLevel::Warning, c.says), 1) << c.amount;
    }
}

TEST_F(WalletTest, UnreadableTextFallsBackToTheStartAmountsAndSaysWhy) {
    for (const char* text : {"", "{\"Gold\":", "[1,2]", "42"}) {
        log->Clear();
        Wallet loaded;
        loaded.InitResourcesDictionary(std::string_view(text));
        EXPECT_EQ(loaded.ToSavedText(), kNewGameText) << text;
        EXPECT_EQ(log->Count(LogLevel::Error, "GameResources could not be read"), 1) << text;
    }
}

TEST_F(WalletTest, ADamagedEntryRestartsAtItsStartAmountAndKeepsTheGoodOnes) {
    const std::string saved =
        R"({"Gold":{"resourceType":0,"resourceAmount":"lots"},"Wood":{"resourceType":1,"resourceAmount":9},)"
        R"("Stone":{"resourceType":9,"resourceAmount":3},"Crystals":{"resourceType":3,"resourceAmount":1e20},)"
        R"("Diamonds":{"resourceType":4,"resourceAmount":1}})";
    Wallet loaded;
    loaded.InitResourcesDictionary(saved);
    EXPECT_EQ(Contents(loaded), (std::vector<std::pair<R, int>>{
                                    {R::Gold, 200}, {R::Wood, 9}, {R::Stone, 120}, {R::Crystals, 5}}));
    EXPECT_TRUE(log->Contains("entry \"Gold\" is damaged (member \"resourceAmount\" is not a whole number)"));
    EXPECT_TRUE(log->Contains("entry \"Crystals\" is damaged"));
    EXPECT_EQ(log->Count(LogLevel::Error, "Wrong resource type!"), 1);
    EXPECT_TRUE(log->Contains("entry \"Stone\" has resourceType 9"));
    EXPECT_TRUE(log->Contains("\"Diamonds\" is not a resource kind"));
}

TEST_F(WalletTest, AnEntryWhoseTypeContradictsItsNameKeepsItsAmountUnderItsName) {
    Wallet loaded;
    loaded.InitResourcesDictionary(R"({"Gold":{"resourceType":1,"resourceAmount":77}})");
    ASSERT_NE(loaded.GetGameResource(R::Gold), nullptr);
    EXPECT_EQ(loaded.GetGameResource(R::Gold)->ResourceType(), R::Gold);
    EXPECT_EQ(loaded.GetGameResource(R::Gold)->GetResourceAmount(), 77);
    EXPECT_EQ(loaded.GetGameResource(R::Wood)->GetResourceAmount(), 450);
    EXPECT_EQ(log->Count(LogLevel::Warning, "entry \"Gold\" says resourceType 1"), 1);
}

TEST_F(WalletTest, SpendingChecksFirstAndRefusesWithoutChange) {
    EXPECT_TRUE(wallet.TrySpendResource(R::Crystals, 5));
    EXPECT_EQ(wallet.GetGameResource(R::Crystals)->GetResourceAmount(), 0);
    EXPECT_FALSE(wallet.TrySpendResource(R::Crystals, 1));
    wallet.SpendResource(R::Gold, 201);
    EXPECT_EQ(wallet.GetGameResource(R::Gold)->GetResourceAmount(), 200);
    wallet.SpendResource(R::Gold, 200);
    EXPECT_EQ(wallet.GetGameResource(R::Gold)->GetResourceAmount(), 0);
}

TEST_F(WalletTest, UpgradeNeedsBothWoodAndStone) {
    wallet.InitWoodAndStoneResource(50, 10);
    EXPECT_TRUE(wallet.CanUpgradeBuilding(50, 10));
    EXPECT_FALSE(wallet.CanUpgradeBuilding(51, 10));
    EXPECT_FALSE(wallet.CanUpgradeBuilding(50, 11));
}

TEST_F(WalletTest, InitWoodAndStoneSetsTheAmountsAndNotifiesWatchersOfTheSameObjects) {
    GameResource* wood = wallet.GetGameResource(R::Wood);
    int woodNotes = 0;
    int stoneNotes = 0;
    ScopedConnection a = wood->OnResourceAmountChanged.Connect([&](GameResource&) { ++woodNotes; });
    ScopedConnection b = wallet.GetGameResource(R::Stone)->OnResourceAmountChanged.Connect(
        [&](GameResource&) { ++stoneNotes; });
    wallet.InitWoodAndStoneResource(300, 120);  // stone unchanged still notifies
    EXPECT_EQ(wallet.GetGameResource(R::Wood), wood);
    EXPECT_EQ(wood->GetResourceAmount(), 300);
    EXPECT_EQ(wallet.GetGameResource(R::Stone)->GetResourceAmount(), 120);
    EXPECT_EQ(woodNotes, 1);
    EXPECT_EQ(stoneNotes, 1);
    wallet.AddResource(R::Wood, 0);
    EXPECT_EQ(woodNotes, 1);
}

TEST_F(WalletTest, HugeRewardsSaturateInTheWallet) {
    wallet.AddResource(R::Gold, std::numeric_limits<int>::max());
    wallet.AddResource(R::Gold, std::numeric_limits<int>::max());
    EXPECT_EQ(wallet.GetGameResource(R::Gold)->GetResourceAmount(), std::numeric_limits<int>::max());
    EXPECT_TRUE(wallet.HasEnoughResource(R::Gold, std::numeric_limits<int>::max()));
}

}  // namespace
}  // namespace orc::game

/*
 * Checks the game's stored numbers and the coin wallet built on them. The tests write through one
 * route, such as a key or the wallet, and read back through another, such as the raw store, so
 * that names, defaults and kept values must agree. The wallet tests push balances past both ends
 * of their range. The last test follows stored unlocks through to the buttons the screen shows.
 */
#include <gtest/gtest.h>

#include <limits>

#include "src/game/CoinsManager.h"
#include "src/game/StoredKeys.h"
#include "tests/src/game/GameFixture.h"

using Coins = CoinsManager::CoinsType;

class StoredKeysTest : public GameFixture {};

TEST_F(StoredKeysTest, FreshStoreReadsTheDefaults) {
    struct Case {
        // A reference, so each row reads the game's own key object and not a copy.
        const StoredKey& key;
        const char* name;
        int32_t expected;
    };
    const Case cases[] = {
        {StoredKeys::SelectedLevel, "SelectedLevel", 1},
        {StoredKeys::SelectedVisualLevel, "SelectedVisualLevel", 1},
        {StoredKeys::LevelsAreCompleted, "LevelsAreCompleted", 0},
        {StoredKeys::CoinsStorageCoins, "CoinsStorageCoins", 0},
        {StoredKeys::CoinsInLevelCoins, "CoinsInLevelCoins", 0},
        {StoredKeys::LevelCoins, "LevelCoins", 0},
        {StoredKeys::MultipleCoins, "MultipleCoins", 0},
        {StoredKeys::MultipleCoinsText, "multipleCoinsText", 0},
        {StoredKeys::MultipleCoinsUnlock, "MultipleCoinsUnlock", 0},
        {StoredKeys::PlayerLife, "PlayerLife", 0},
        {StoredKeys::GlovesTextureNumber, "GlovesTextureNumber", 0},
        {StoredKeys::StonePower, "StonePower", 0},
        {StoredKeys::ThunderPower, "ThunderPower", 0},
        {StoredKeys::WaterPower, "WaterPower", 0},
        {StoredKeys::LeafPower, "LeafPower", 0},
        {StoredKeys::FirstEnemyDone, "1stEnemyDone", 0},
        {StoredKeys::BossLevelIndicatorPref, "BossLevelIndicatorPref", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.key.Name(), c.name);
        EXPECT_EQ(c.key.Get(), c.expected) << c.name;
    }
    // The same defaults seen through the game's accessors: levels start at 1, coins at 0.
    EXPECT_EQ(GameplayController::SelectedLevel(), 1);
    EXPECT_EQ(GameplayController::SelectedVisualLevel(), 1);
    EXPECT_EQ(CoinsManager::GetCoins(Coins::StorageCoins), 0);
}

TEST_F(StoredKeysTest, KeysAreExactAndCaseSensitive) {
    StoredKeys::MultipleCoinsText.Set(400);
    EXPECT_EQ(StoredKeys::MultipleCoins.Get(), 0);
    // Reading the raw store with the literal name pins its spelling, including the small first
    // letter; a renamed key would lose the values players have saved.
    EXPECT_EQ(Engine::Storage::GetInt("multipleCoinsText", 0), 400);
    StoredKeys::FirstEnemyDone.Set(1);
    EXPECT_EQ(Engine::Storage::GetInt("1stEnemyDone", 0), 1);
}

// A key keeps what it read between frames; every way the store can change must show in the next read.
TEST_F(StoredKeysTest, ReadsFollowEveryChangeOfTheStore) {
    const StoredKey& key = StoredKeys::LevelCoins;
    // This first read gives the key a value to keep, so the later reads can tell a stale value
    // from a fresh one.
    EXPECT_EQ(key.Get(), 0);
    key.Set(5);
    EXPECT_EQ(key.Get(), 5);
    // Written past the key, straight into the store, so the key has to notice a change it did not
    // make.
    Engine::Storage::SetInt("LevelCoins", 6);
    EXPECT_EQ(key.Get(), 6);
    Engine::Storage::DeleteKey("LevelCoins");
    EXPECT_EQ(key.Get(), 0);
    Engine::Storage::SetInt("LevelCoins", 7);
    EXPECT_EQ(key.Get(), 7);
    Engine::Storage::DeleteAll();
    EXPECT_EQ(key.Get(), 0);
    Engine::Storage::SetInt("LevelCoins", 8);
    Engine::Storage::Flush();
    ReopenStore();  // a fresh store in memory
    // The last value written was 8, so reading 0 shows that the key let go of it when the store
    // was replaced.
    EXPECT_EQ(key.Get(), 0);
}

TEST_F(StoredKeysTest, WalletAddsAndClampsAtZero) {
    CoinsManager::AddStorageCoins(100);
    CoinsManager::AddStorageCoins(100);
    EXPECT_EQ(Engine::Storage::GetInt("CoinsStorageCoins", 0), 200);
    CoinsManager::SetCoins(Coins::StorageCoins, 300);
    // 300 - 500 would be -200; the balance stops at 0.
    CoinsManager::RemoveStorageCoins(500);
    EXPECT_EQ(CoinsManager::GetCoins(Coins::StorageCoins), 0);

    CoinsManager::AddInLevelCoins(30);
    CoinsManager::RemoveInLevelCoins(10);
    // 30 - 10 = 20 under the in-level name, while the storage balance checked next stays at 0: the
    // two wallets do not mix.
    EXPECT_EQ(Engine::Storage::GetInt("CoinsInLevelCoins", 0), 20);
    EXPECT_EQ(CoinsManager::GetCoins(Coins::StorageCoins), 0);
}

TEST_F(StoredKeysTest, WalletSaturatesInsteadOfWrapping) {
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    CoinsManager::SetCoins(Coins::StorageCoins, max - 50);
    // max - 50 + 100 would pass the top by 50 and wrap to a negative balance in 32 bits; it must
    // stop at max.
    CoinsManager::AddStorageCoins(100);
    EXPECT_EQ(CoinsManager::GetCoins(Coins::StorageCoins), max);
    CoinsManager::SetCoins(Coins::StorageCoins, 10);
    // Removing the lowest int32 means adding 2147483648, a number that int32 cannot hold. So the
    // negation must not be done in 32 bits, and 10 plus that amount again stops at max.
    CoinsManager::RemoveStorageCoins(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(CoinsManager::GetCoins(Coins::StorageCoins), max);
}

// From visual level 4 on, the screen shows the Stone and Thunder buttons each by its own stored unlock.
TEST_F(StoredKeysTest, UnlockedPowersShowTheirOwnButtonsFromLevelFour) {
    struct Case {
        int visualLevel;
        int stone;
        int thunder;
        bool stoneShown;
        bool thunderShown;
    };
    // Rows are level, stone unlock, thunder unlock, then what shows. The last row has both unlocks
    // but stands at level 3, so neither button appears.
    const Case cases[] = {
        {4, 1, 0, true, false}, {5, 0, 1, false, true}, {4, 1, 1, true, true}, {3, 1, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("visual level " + std::to_string(c.visualLevel) + ", stone " + std::to_string(c.stone) +
                     ", thunder " + std::to_string(c.thunder));
        // A new world for each row, so that buttons and screens of the row before cannot take
        // part.
        NewWorld();
        GameplayController::SetSelectedVisualLevel(c.visualLevel);
        StoredKeys::StonePower.Set(c.stone);
        StoredKeys::ThunderPower.Set(c.thunder);
        Engine::GameObject* stone = Engine::GameObject::Create("Stone");
        Engine::GameObject* thunder = Engine::GameObject::Create("Thunder");
        // Both start hidden, so a shown button can only be the screen's doing.
        stone->SetActive(false);
        thunder->SetActive(false);
        auto* ui = Engine::GameObject::Create("Screen")->AddComponent<UIManager>();
        ui->Stonebutton = {stone};
        ui->Thunderbutton = {thunder};
        runner->StepFrames(1);
        EXPECT_EQ(stone->ActiveSelf(), c.stoneShown);
        EXPECT_EQ(thunder->ActiveSelf(), c.thunderShown);
    }
}

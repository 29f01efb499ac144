// The table of saved keys, the defaults of a fresh installation, the flag rule.

#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/TempDirectory.h"
#include "game/state/CoinBalance.h"
#include "game/state/SavedKeys.h"

namespace horde {
namespace {

/// The fresh-installation checks run on the in-memory store and on a brand-new SQLite file.
class FreshInstall : public ::testing::TestWithParam<bool> {
protected:
    // The work is done here and not in a constructor because ASSERT_TRUE needs a function it can
    // return from. When it fails in SetUp, the test body is skipped, so the bodies can use store
    // without checking it for null.
    void SetUp() override {
        if (GetParam()) {
            auto result = SqlitePreferenceStore::Open(directory / "prefs.sqlite");
            ASSERT_TRUE(result.store) << result.error;
            store = std::move(result.store);
        } else {
            store = std::make_unique<MemoryPreferenceStore>();
        }
    }
    // Declared before store and so destroyed after it: the SQLite store is gone before the
    // directory that holds its file.
    test::TempDirectory directory;
    std::unique_ptr<PreferenceStore> store;
};

// Each TEST_P of the fixture runs twice, with false for the in-memory store and true for SQLite;
// the lambda puts the store's name into the test's name in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Stores, FreshInstall, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Sqlite" : "Memory"; });

TEST_P(FreshInstall, ReadsEveryListedDefault) {
    // The const reference shows that reading a default needs no write access to the store.
    const PreferenceStore& s = *store;
    EXPECT_EQ(SavedKeys::currentPlayerName.Read(s), "no name");
    EXPECT_EQ(SavedKeys::coins.Read(s), 0);
    EXPECT_EQ(CoinBalance::Read(s), 0);
    EXPECT_EQ(SavedKeys::wins.Read(s), 0);
    EXPECT_EQ(SavedKeys::firstTime.Read(s), 0) << "0: the profile panel is shown on the first menu start";
    EXPECT_EQ(SavedKeys::imageIndex.Read(s), 0);
    EXPECT_EQ(SavedKeys::changeTimes.Read(s), 0) << "0: the free name change is offered";
    EXPECT_EQ(SavedKeys::vol.Read(s), 1.0f);
    EXPECT_FALSE(SavedKeys::autoShoot.IsSet(s));
    EXPECT_EQ(SavedKeys::currentLevel.Read(s), 0);
    EXPECT_EQ(SavedKeys::weaponGameplayIndex.Read(s), 20) << "the match arms weapon 20 when none was chosen";
    EXPECT_EQ(SavedKeys::selectedWeapon.Read(s), 0);
    EXPECT_EQ(SavedKeys::dailyRewardTotal.Read(s), 0);
    for (int level = 0; level < 10; ++level) {
        EXPECT_FALSE(IsFlagSet(s, SavedKeys::LevelKey("Gameplay", level))) << level;
    }
    EXPECT_FALSE(IsFlagSet(s, SavedKeys::WeaponOwnedKey("AK47")));
    EXPECT_EQ(s.GetInt(SavedKeys::WatchAdToUnlockKey("AK47"), 3), 3)
        << "its default is the weapon's own count";
}

TEST_P(FreshInstall, TheProfilePanelShowsOnTheFirstMenuStartAndNeverAgain) {
    // What MainMenuManager will do: show when 0, write 1 once shown.
    EXPECT_EQ(SavedKeys::firstTime.Read(*store), 0);
    SavedKeys::firstTime.Write(*store, 1);
    // Saving between the write and the read checks that the value outlasts a save in either store.
    store->Save();
    EXPECT_NE(SavedKeys::firstTime.Read(*store), 0);
}

// These texts are what the store is searched by, so renaming a member is harmless while changing
// its text loses sight of saved values. Some differ from their member: firstTime is "fristTime",
// coins is "Coins" and dailyRewardTotal is "MY_REWARD_KEY".
TEST(SavedKeys, KeysCarryTheirListedNames) {
    EXPECT_EQ(SavedKeys::currentPlayerName.name, "currentPlayerName");
    EXPECT_EQ(SavedKeys::coins.name, "Coins");
    EXPECT_EQ(SavedKeys::wins.name, "wins");
    EXPECT_EQ(SavedKeys::firstTime.name, "fristTime");
    EXPECT_EQ(SavedKeys::imageIndex.name, "imageIndex");
    EXPECT_EQ(SavedKeys::changeTimes.name, "changeTimes");
    EXPECT_EQ(SavedKeys::vol.name, "vol");
    EXPECT_EQ(SavedKeys::autoShoot.name, "autoShoot");
    EXPECT_EQ(SavedKeys::currentLevel.name, "currentLevel");
    EXPECT_EQ(SavedKeys::weaponGameplayIndex.name, "weaponGameplayIndex");
    EXPECT_EQ(SavedKeys::selectedWeapon.name, "selectedWeapon");
    EXPECT_EQ(SavedKeys::dailyRewardTotal.name, "MY_REWARD_KEY");
}

// Nothing is put between name and number and the number is not padded, so level 3 gives
// "Gameplay3" and level 12 "Gameplay12"; level 0 keeps its digit.
TEST(SavedKeys, TheLevelKeyIsTheSceneNameFollowedByTheDecimalLevel) {
    EXPECT_EQ(SavedKeys::LevelKey("Gameplay", 3), "Gameplay3");
    EXPECT_EQ(SavedKeys::LevelKey("Gameplay", 0), "Gameplay0");
    EXPECT_EQ(SavedKeys::LevelKey("Gameplay", 12), "Gameplay12");
    EXPECT_EQ(SavedKeys::LevelKey("Custom", 1), "Custom1");
}

TEST(SavedKeys, WeaponKeys) {
    // The owned flag is stored under the bare weapon name, in the same store as the other keys. A
    // weapon must therefore not be named like one of them: one called "wins" would share its
    // value.
    EXPECT_EQ(SavedKeys::WeaponOwnedKey("Sniper_01"), "Sniper_01");
    EXPECT_EQ(SavedKeys::WatchAdToUnlockKey("Sniper_01"), "Sniper_01watchAdToUnlockWeapon");
}

// Being non-zero is not enough: 2 and -1 read as off, and so do values of another type. Each write
// replaces the one before it under the same key.
TEST(FlagRule, AutoShootIsOnOnlyWhenExactlyOne) {
    MemoryPreferenceStore store;
    EXPECT_FALSE(SavedKeys::autoShoot.IsSet(store)) << "missing";
    store.SetInt("autoShoot", 0);
    EXPECT_FALSE(SavedKeys::autoShoot.IsSet(store));
    store.SetInt("autoShoot", 1);
    EXPECT_TRUE(SavedKeys::autoShoot.IsSet(store));
    store.SetInt("autoShoot", 2);
    EXPECT_FALSE(SavedKeys::autoShoot.IsSet(store));
    store.SetInt("autoShoot", -1);
    EXPECT_FALSE(SavedKeys::autoShoot.IsSet(store));
    store.SetFloat("autoShoot", 1.0f);
    EXPECT_FALSE(SavedKeys::autoShoot.IsSet(store)) << "a float 1.0 is not the integer 1";
    store.SetString("autoShoot", "1");
    EXPECT_FALSE(SavedKeys::autoShoot.IsSet(store));
}

TEST(FlagRule, WritingAFlagStoresExactlyZeroOrOne) {
    MemoryPreferenceStore store;
    SavedKeys::autoShoot.Write(store, true);
    // The default of -1 tells a stored 0 or 1 from a key that was not written at all.
    EXPECT_EQ(store.GetInt("autoShoot", -1), 1);
    SavedKeys::autoShoot.Write(store, false);
    EXPECT_EQ(store.GetInt("autoShoot", -1), 0);
    SetFlag(store, SavedKeys::LevelKey("Gameplay", 1), true);
    EXPECT_EQ(store.GetInt("Gameplay1", 0), 1);
}

TEST(SavedKeys, ReadAndWriteReachTheCurrentStore) {
    MemoryPreferenceStore store;
    ScopedCurrentPreferenceStore use(store);
    // 0.5 differs from the default of 1.0, so a write that went elsewhere would show, and it is
    // exact in binary, so the floats can be compared for equality.
    SavedKeys::vol.Write(0.5f);
    EXPECT_EQ(store.GetFloat("vol", 1.0f), 0.5f);
    EXPECT_EQ(SavedKeys::vol.Read(), 0.5f);
    SavedKeys::currentPlayerName.Write("Ada");
    EXPECT_EQ(SavedKeys::currentPlayerName.Read(), "Ada");
}

}  // namespace
}  // namespace horde

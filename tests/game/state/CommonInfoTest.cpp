// CommonInfo's statics, its saved-key constants and the shared enumerations.

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "game/state/CommonInfo.h"
#include "game/state/StoredEnums.h"
#include "game/state/Transform_Directions.h"

namespace horde {
namespace {

// A copy of CommonInfo's statics, so that ExpectZero can check the values at process start and
// those after a reset in the same way. Now() fills it by position: a field added or moved here has
// to be added or moved at the same place there, because two int fields that changed places would
// still compile.
struct Statics {
    RewardType rewardType;
    // Copies the view, not the characters, so the text it points to has to outlive the snapshot.
    std::string_view currentMode;
    bool autoShoot;
    int levelToLoad;
    BattleType battleType;
    int bossesToSpawn;
    int infiniteZombiesExtra;
    int infiniteLevel;
    int infiniteBossesCount;
    int sniperInfiniteZombiesExtra;

    static Statics Now() {
        return {CommonInfo::rewardType,
                CommonInfo::currentMode,
                CommonInfo::autoShoot,
                CommonInfo::levelToLoad,
                CommonInfo::battleType,
                CommonInfo::bossesToSpawn,
                CommonInfo::infiniteZombiesExtra,
                CommonInfo::infiniteLevel,
                CommonInfo::infiniteBossesCount,
                CommonInfo::sniperInfiniteZombiesExtra};
    }
};

// Taken while the process starts, before main and before any test can change a field.
const Statics atProcessStart = Statics::Now();

// For an enum, zero is the member whose value is 0, which need not be the one that reads as empty:
// a zeroed rewardType is ChangeProfileName, while None is 3.
void ExpectZero(const Statics& s) {
    EXPECT_EQ(s.rewardType, RewardType::ChangeProfileName);
    EXPECT_EQ(s.currentMode, "");
    EXPECT_FALSE(s.autoShoot);
    EXPECT_EQ(s.levelToLoad, 0);
    EXPECT_EQ(s.battleType, BattleType::Story);
    EXPECT_EQ(s.bossesToSpawn, 0);
    EXPECT_EQ(s.infiniteZombiesExtra, 0);
    EXPECT_EQ(s.infiniteLevel, 0);
    EXPECT_EQ(s.infiniteBossesCount, 0);
    EXPECT_EQ(s.sniperInfiniteZombiesExtra, 0);
}

TEST(CommonInfo, EveryStaticHoldsItsTypesZeroValueAtProcessStart) {
    // Checks the early snapshot and not the live statics, which another test in the same process
    // may have changed by now.
    ExpectZero(atProcessStart);
}

TEST(CommonInfo, ResetToProcessStartPutsTheZeroValuesBack) {
    // Each static first gets a value that differs from its zero value, RewardType::None included
    // since it is 3. A field left out of the reset would therefore keep its value and fail in
    // ExpectZero. A static added to CommonInfo needs a line here as well as in Statics.
    CommonInfo::rewardType = RewardType::None;
    CommonInfo::currentMode = CommonInfo::MISSIONS;
    CommonInfo::autoShoot = true;
    CommonInfo::levelToLoad = 4;
    CommonInfo::battleType = BattleType::Sniper;
    CommonInfo::bossesToSpawn = 3;
    CommonInfo::infiniteZombiesExtra = 10;
    CommonInfo::infiniteLevel = 7;
    CommonInfo::infiniteBossesCount = 2;
    CommonInfo::sniperInfiniteZombiesExtra = 5;
    CommonInfo::ResetToProcessStart();
    ExpectZero(Statics::Now());
}

// Code that runs before main (another file's static initialiser, as `atProcessStart` above) may read
// the statics, so each is constant-initialised (constinit in CommonInfo.cpp), which only a type with
// a constant constructor and a trivial destructor allows on every compiler.
template <typename... T>
constexpr bool allTrivial = (std::is_trivially_destructible_v<T> && ...);
// The fold is true when each listed type passes, so one type with a destructor of its own is
// enough to stop the build: declaring currentMode as std::string, for example, would fail here.
static_assert(
    allTrivial<decltype(CommonInfo::rewardType), decltype(CommonInfo::currentMode),
               decltype(CommonInfo::autoShoot), decltype(CommonInfo::levelToLoad),
               decltype(CommonInfo::battleType), decltype(CommonInfo::bossesToSpawn),
               decltype(CommonInfo::infiniteZombiesExtra), decltype(CommonInfo::infiniteLevel),
               decltype(CommonInfo::infiniteBossesCount), decltype(CommonInfo::sniperInfiniteZombiesExtra)>);

// The statics' types are part of what other code relies on; checked where the file compiles.
static_assert(std::is_same_v<decltype(CommonInfo::rewardType), RewardType>);
static_assert(std::is_same_v<decltype(CommonInfo::currentMode), std::string_view>);
static_assert(std::is_same_v<decltype(CommonInfo::autoShoot), bool>);
static_assert(std::is_same_v<decltype(CommonInfo::battleType), BattleType>);
// The language lets the width of int vary by platform, so the size is pinned along with the type.
static_assert(std::is_same_v<decltype(CommonInfo::levelToLoad), int> && sizeof(int) == 4);

// A saved value is found by the exact text of its key, so editing one of these strings would leave
// values already saved under the old text unread. The text does not always follow the constant's
// name: IS_FIRST_TIME is "fristTime" and CHANGE_NAME_TIMES is "changeTimes", and the capital in
// "Coins" counts too.
TEST(CommonInfo, SavedKeyConstantsHoldTheirListedStrings) {
    EXPECT_EQ(CommonInfo::CURRENT_PLAYER_NAME, "currentPlayerName");
    EXPECT_EQ(CommonInfo::COINS, "Coins");
    EXPECT_EQ(CommonInfo::WINS, "wins");
    EXPECT_EQ(CommonInfo::IS_FIRST_TIME, "fristTime");
    EXPECT_EQ(CommonInfo::CURRNET_PROFILE_IMAGE_INDEX, "imageIndex");
    EXPECT_EQ(CommonInfo::CHANGE_NAME_TIMES, "changeTimes");
    EXPECT_EQ(CommonInfo::VOL, "vol");
    EXPECT_EQ(CommonInfo::CURRENT_LEVEL, "currentLevel");
    EXPECT_EQ(CommonInfo::WEAPON_GAMEPLAY_INDEX, "weaponGameplayIndex");
    EXPECT_EQ(CommonInfo::SELECTED_WEAPON, "selectedWeapon");
    EXPECT_EQ(CommonInfo::WATCH_AD_TO_UNLOCK_WEAPON, "watchAdToUnlockWeapon");
    EXPECT_EQ(CommonInfo::MISSIONS, "missions");
    EXPECT_EQ(CommonInfo::SNIPER_LEVELS, "sniperLevels");
    EXPECT_EQ(CommonInfo::AUTO_SHOOT, "autoShoot");
}

// Gives the number behind an enumerator. The checks inside run at compile time for each enum type
// it is called with, so the test below also fixes the storage type of the enums it lists.
template <typename E>
constexpr std::int32_t Value(E e) {
    static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>,
                  "stored as 32-bit signed integers");
    static_assert(sizeof(E) == 4);
    return static_cast<std::int32_t>(e);
}

// The numbers are written out because a stored value carries no name. A member inserted before
// WinType::Timer, for example, would move Timer from 3 to 4, and a stored 3 would then mean the
// new member.
TEST(Enumerations, HoldTheListedValues) {
    EXPECT_EQ(Value(BattleType::Story), 0);
    EXPECT_EQ(Value(BattleType::Infinite), 1);
    EXPECT_EQ(Value(BattleType::BossBattles), 2);
    EXPECT_EQ(Value(BattleType::Sniper), 3);

    EXPECT_EQ(Value(WinType::GameLose), 0);
    EXPECT_EQ(Value(WinType::KillAllZombie), 1);
    EXPECT_EQ(Value(WinType::TriggerWin), 2);
    EXPECT_EQ(Value(WinType::Timer), 3);
    EXPECT_EQ(Value(WinType::GameWin), 4);
    EXPECT_EQ(Value(WinType::SemiTimerLevel), 5);

    EXPECT_EQ(Value(RewardType::ChangeProfileName), 0);
    EXPECT_EQ(Value(RewardType::UnlockWeapon), 1);
    EXPECT_EQ(Value(RewardType::Revive), 2);
    EXPECT_EQ(Value(RewardType::None), 3);

    EXPECT_EQ(Value(PickUpType::Health), 0);
    EXPECT_EQ(Value(PickUpType::Coins), 1);
    EXPECT_EQ(Value(PickUpType::Ammo), 2);

    EXPECT_EQ(Value(Transform_Directions::Move), 0);
    EXPECT_EQ(Value(Transform_Directions::Rotate), 1);
    EXPECT_EQ(Value(Transform_Directions::Scale), 2);
}

}  // namespace
}  // namespace horde

namespace horde {
namespace {

// Copies the member table of E into pairs of plain values, in table order. Pairs in a vector
// compare with == in one go, and a mismatch prints both lists in full.
template <typename E>
std::vector<std::pair<std::string, std::int64_t>> NamedMembers() {
    std::vector<std::pair<std::string, std::int64_t>> members;
    for (const EnumMember& member : EnumMembersOf<E>()) {
        members.emplace_back(std::string(member.name), member.value);
    }
    return members;
}

// Scene files give these enums by name: a name paired with the wrong value would load the wrong
// finish condition or mode without any error.
TEST(Enumerations, SceneFileNamesPairWithTheirValues) {
    using Members = std::vector<std::pair<std::string, std::int64_t>>;
    // Comparing whole lists also catches a missing name, an extra one or a changed order, which
    // looking up single names would let through. A member added to one of these enums has to be
    // added here too.
    EXPECT_EQ(NamedMembers<BattleType>(),
              (Members{{"Story", 0}, {"Infinite", 1}, {"BossBattles", 2}, {"Sniper", 3}}));
    EXPECT_EQ(NamedMembers<WinType>(), (Members{{"GameLose", 0},
                                                {"KillAllZombie", 1},
                                                {"TriggerWin", 2},
                                                {"Timer", 3},
                                                {"GameWin", 4},
                                                {"SemiTimerLevel", 5}}));
    EXPECT_EQ(NamedMembers<RewardType>(),
              (Members{{"ChangeProfileName", 0}, {"UnlockWeapon", 1}, {"Revive", 2}, {"None", 3}}));
    EXPECT_EQ(NamedMembers<PickUpType>(), (Members{{"Health", 0}, {"Coins", 1}, {"Ammo", 2}}));
    EXPECT_EQ(NamedMembers<Transform_Directions>(), (Members{{"Move", 0}, {"Rotate", 1}, {"Scale", 2}}));
}

}  // namespace
}  // namespace horde

/*
 * Defines the state that menu and match share as zero-initialised statics, with one function that
 * restores those zeros.
 */
#include "game/state/CommonInfo.h"

namespace horde {

static_assert(sizeof(int) == 4, "CommonInfo's ints are 32-bit integers");

// No initialisers: constant (zero) initialisation, before any code runs.
constinit RewardType CommonInfo::rewardType{};
// With constinit, an initialiser that needed code to run at start-up would fail to compile.
constinit std::string_view CommonInfo::currentMode{};
constinit bool CommonInfo::autoShoot{};
constinit int CommonInfo::levelToLoad{};
constinit BattleType CommonInfo::battleType{};
constinit int CommonInfo::bossesToSpawn{};
constinit int CommonInfo::infiniteZombiesExtra{};
constinit int CommonInfo::infiniteLevel{};
constinit int CommonInfo::infiniteBossesCount{};
constinit int CommonInfo::sniperInfiniteZombiesExtra{};

// Must name every field defined above; one left out would carry its value into the next test.
void CommonInfo::ResetToProcessStart() {
    rewardType = RewardType{};
    currentMode = {};
    autoShoot = false;
    levelToLoad = 0;
    battleType = BattleType{};
    bossesToSpawn = 0;
    infiniteZombiesExtra = 0;
    infiniteLevel = 0;
    infiniteBossesCount = 0;
    sniperInfiniteZombiesExtra = 0;
}

}  // namespace horde

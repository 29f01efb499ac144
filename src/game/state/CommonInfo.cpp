#include "game/state/CommonInfo.h"

namespace horde {

static_assert(sizeof(int) == 4, "CommonInfo's ints are 32-bit integers");

// No initialisers: constant (zero) initialisation, before any code runs.
constinit RewardType CommonInfo::rewardType{};
// Constant-initialised too wherever std::string's constructor is constexpr (not asserted with
// constinit, which clang 14 with libstdc++ 12 cannot honour).
std::string CommonInfo::currentMode{};
constinit bool CommonInfo::autoShoot{};
constinit int CommonInfo::levelToLoad{};
constinit BattleType CommonInfo::battleType{};
constinit int CommonInfo::bossesToSpawn{};
constinit int CommonInfo::infiniteZombiesExtra{};
constinit int CommonInfo::infiniteLevel{};
constinit int CommonInfo::infiniteBossesCount{};
constinit int CommonInfo::sniperInfiniteZombiesExtra{};

void CommonInfo::ResetToProcessStart() {
    rewardType = RewardType{};
    currentMode = std::string();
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

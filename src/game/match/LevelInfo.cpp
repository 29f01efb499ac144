/*
 * Hands a story level's settings to the reflector, pairing each data member with a text name.
 */
#include "game/match/LevelInfo.h"

namespace horde {

// All the struct's data members are listed, under names spelled exactly like the members; a newly
// added member stays unknown to the reflector until it gets its own line.
void LevelInfo::Reflect(RecordReflector<LevelInfo>& r) {
    r.Field("levelObject", &LevelInfo::levelObject);
    r.Field("playerPoint", &LevelInfo::playerPoint);
    r.Field("winType", &LevelInfo::winType);
    r.Field("startCinematicTime", &LevelInfo::startCinematicTime);
    r.Field("timer", &LevelInfo::timer);
    r.Field("zombiesSpawnPoints", &LevelInfo::zombiesSpawnPoints);
    r.Field("zombies", &LevelInfo::zombies);
    r.Field("hiddenZombies", &LevelInfo::hiddenZombies);
    r.Field("numberOfZombiesDeadForHiddenZombies", &LevelInfo::numberOfZombiesDeadForHiddenZombies);
    r.Field("startObjectsToOn", &LevelInfo::startObjectsToOn);
    r.Field("startObjectsToOff", &LevelInfo::startObjectsToOff);
    r.Field("levelTitle", &LevelInfo::levelTitle);
    r.Field("levelDescription", &LevelInfo::levelDescription);
}

}  // namespace horde

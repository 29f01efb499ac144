#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/RecordReflector.h"
#include "game/state/StoredEnums.h"

namespace horde {

/// One story level as designers set it up in the match scene: the level's root, where the player
/// starts, how the level is won, its opening cinematic and the enemies it adds while it is played.
///
/// Designer notes: `levelObject` needs a direct child "Cinemtics" with at least two children (the
/// cinematic's camera rig and its timeline); both are switched off when the opening cinematic ends.
struct LevelInfo {
    static void Reflect(RecordReflector<LevelInfo>& r);

    Ref<GameObject> levelObject;
    /// Player start; its rotation is the initial look.
    Ref<Transform> playerPoint;
    WinType winType = WinType::GameLose;
    /// Seconds of the opening cinematic; also how long the level description stays up.
    float startCinematicTime = 0.0f;
    /// Countdown seconds of `Timer` and `SemiTimerLevel` levels.
    float timer = 0.0f;
    /// Where replacement enemies appear.
    std::vector<Ref<Transform>> zombiesSpawnPoints;
    /// Replacement enemy templates.
    std::vector<Ref<GameObject>> zombies;
    /// Enemies placed inactive, released once `numberOfZombiesDeadForHiddenZombies` kills are counted.
    std::vector<Ref<GameObject>> hiddenZombies;
    int numberOfZombiesDeadForHiddenZombies = 0;
    std::vector<Ref<GameObject>> startObjectsToOn;
    std::vector<Ref<GameObject>> startObjectsToOff;
    std::string levelTitle;
    std::string levelDescription;
};

}  // namespace horde

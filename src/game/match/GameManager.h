#pragma once

#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "game/match/LevelInfo.h"
#include "game/state/StoredEnums.h"

namespace horde {

class PlayerController;
class Reflector;

/// The match controller of the match scene: sets the match up for the mode chosen in CommonInfo,
/// spawns enemies, counts kills by the mode's finish condition, runs level countdowns and tells the
/// interface when the match is won.
///
/// Designer notes: one per match scene, created anew with each load. `levels` starts with a
/// placeholder entry that is dropped when the controller is created, so story level 0 is the second
/// entry. Templates are "@Name" references; spawn points and player points are scene transforms.
/// Kill effect templates carry a ParticleEffect, pickup templates a Rigidbody.
class GameManager final : public Component {
public:
    static void Reflect(Reflector& r);

    /// The live match controller; empty outside a match scene.
    static Ref<GameManager> instance;

    /// Copies the mode and level from CommonInfo, registers as `instance`, hides every story level.
    void OnCreate() override;
    /// Builds the kill effect pool, arms the saved weapon and sets the match up for its mode.
    void OnStart() override;

    /// The player's initial look for this match's mode (identity when its point is not set).
    glm::quat GetPlayerRotation() const;
    Ref<GameObject> GetCinematicCameraObject() const { return cinematicCamera; }
    /// Story levels, the placeholder entry not counted.
    int GetStoryLevelCount() const { return static_cast<int>(levels.size()); }
    BattleType GetBattleType() const { return battleType; }

    /// Grows the next endless or sniper wave; called by the next-level button before the reload.
    void IncreaseZombiesIniniteMode();
    /// Pushes every live sniper target 50 units towards negative x (a granted sniper revive).
    void ResetSniperEnemiesPosition();

    /// One enemy died at `pos` (its local position): count it, decide the match, play the feedback.
    void KillEffect(glm::vec3 pos, bool isBoss, bool isSummonZombie, GameObject& enemy);
    /// Starts the semi-timer of a SemiTimerLevel level: three replacements and the level countdown.
    void SetTimer();
    /// Marks the match as won or lost; replacements stop, counting goes on.
    void GameFinish();
    /// Whether the next sniper kill is the last of the wave.
    bool CanPerformBullteSlowMo() const;
    bool CanGivePlayerHealth() const;
    void GiveHealth(float amt);

    // Read-only views of the match state.
    int GetNumberOfZombiesKilled() const { return numberOfZombiesKilled; }
    int GetNumberOfZombiesKilledInfiniteMode() const { return numberOfZombiesKilledInfiniteMode; }
    int GetSnipoerNumberOfZombiesKilledInfiniteMode() const {
        return snipoerNumberOfZombiesKilledInfiniteMode;
    }
    int GetNumberOfBossesKilled() const { return numberOfBossesKilled; }
    int GetNumberOfBossesToSpawn() const { return numberOfBossesToSpawn; }
    int GetInfiniteEnemiesToSpawn() const { return infiniteEnemiesToSpawn; }
    int GetSniperNumberOfZombiesToSpawn() const { return sniperNumberOfZombiesToSpawn; }
    const std::vector<Ref<GameObject>>& GetSniperEnemiesSpawned() const { return sniperEnemiesSpawned; }
    const std::vector<Ref<GameObject>>& GetEffects() const { return effects; }
    const LevelInfo& GetInfo() const { return info; }
    int GetLevelToLoad() const { return levelToLoad; }
    bool IsGameFinish() const { return isGameFinish; }
    bool IsSemiTimerLevel() const { return isSemiTimerLevel; }
    bool IsActive() const { return isActive; }

    // Configured in the scene.
    std::vector<Ref<GameObject>> pickups;
    std::vector<Ref<GameObject>> uiExtraElementsTohide;
    Ref<GameObject> sniperInfiniteModeObject;
    Ref<Transform> sniperPlayerInfinitePoint;
    std::vector<Ref<GameObject>> sniperEnemies;
    std::vector<Ref<Transform>> sniperEnemiesSpawnPoints;
    int sniperStartNumberOfEnemies = 5;
    int sniperIncrementOfNextWave = 1;
    Ref<GameObject> zombieBossLevel;
    Ref<Transform> bossBattlePlayerPoint;
    std::vector<Ref<Transform>> bossSpawnPoints;
    std::vector<Ref<GameObject>> bosses;
    Ref<GameObject> infiniteModeObject;
    Ref<Transform> playerInfinitePoint;
    std::vector<Ref<GameObject>> enemies;
    std::vector<Ref<GameObject>> infiniteModeBoss;
    std::vector<Ref<Transform>> enemiesSpawnPoints;
    int startNumberOfEnemies = 5;
    int incrementOfNextWave = 1;
    Ref<PlayerController> player;
    Ref<GameObject> cinematicCamera;
    std::vector<Ref<GameObject>> enemyKillEffects;
    std::vector<LevelInfo> levels;

    /// Enemies of a story level that have become active so far; each ZombieDead adds itself.
    int numberOfZombies = 0;

private:
    // Setup by mode.
    void SelectStoryLevel();
    void SetWeapon();
    void SetUpStory();
    void SetUpInfinite();
    void SetUpBossBattle();
    void SetUpSniper();
    /// Scaled: hides the play interface for the level's startCinematicTime, then ends the cinematic.
    Sequence PlayOpeningCinematic();
    void EndOpeningCinematic();
    void MovePlayerTo(const Ref<Transform>& point, std::string_view pointName);

    // Spawning.
    void SpawnEnemies();
    const Ref<GameObject>& RandomEnemy() const;
    const Ref<Transform>& RandomSpawnPoint() const;
    bool CanSpawnBossInInfiniteLevel() const;
    void SpawnZombie();
    void ActiveZombies();

    // Kills and timers.
    void CountStoryKill(bool isSummonZombie);
    void WinWhenReached(int killed, int needed);
    void SpawnEnemyKillEffects();
    GameObject* GetRandomKillEffect() const;
    /// Shows a pooled kill effect at `pos` plus its offset; returns where it went.
    glm::vec3 ShowKillEffect(glm::vec3 pos);
    void DropPickup(glm::vec3 position);
    GameObject* SpawnAt(const Ref<GameObject>& templateObject, const Ref<Transform>& point,
                        std::string_view listName, GameObject* parent = nullptr);
    /// Scaled: shows t, then t - 1 a second later, until it is 0 or less; then the level is won.
    Sequence SetUpTimer(float t);

    BattleType battleType = BattleType::Story;
    int sniperNumberOfZombiesToSpawn = 0;
    std::vector<Ref<GameObject>> sniperEnemiesSpawned;
    int numberOfBossesToSpawn = 0;
    int numberOfBossesKilled = 0;
    int levelToLoad = 0;
    int infiniteEnemiesToSpawn = 0;
    bool isGameFinish = false;
    LevelInfo info;
    std::vector<Ref<GameObject>> effects;
    bool isSemiTimerLevel = false;
    int numberOfZombiesKilled = 0;
    int numberOfZombiesKilledInfiniteMode = 0;
    int snipoerNumberOfZombiesKilledInfiniteMode = 0;
    bool isActive = false;
};

}  // namespace horde

/*
 * Runs one match: takes the mode and level from CommonInfo, sets up the scene, counts kills and
 * reports a win to UIManager. OnCreate has to come first, because it fixes the mode, the level
 * info and the wave sizes that OnStart's setup and later kills read. From then on KillEffect is
 * the hub: it counts a kill by the rules of the mode, which may bring a replacement or the win,
 * then shows an effect and drops a pickup. CommonInfo also carries the growth of the endless modes
 * from one match to the next.
 */
#include "game/match/GameManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/reflect/Reflector.h"
#include "game/hud/UIManager.h"
#include "game/state/CommonInfo.h"
#include "game/state/SavedKeys.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/player/PlayerController.h"
#include "platform/player/WeaponSwitcher.h"

namespace horde {

namespace {

/// Name of the level object's child that holds the opening cinematic's two parts.
constexpr std::string_view cinematicsChildName = "Cinemtics";
/// How far a granted sniper revive pushes the live targets along negative x.
constexpr float sniperPushBack = 50.0f;

/// A list that a step draws from must hold something; an empty one skips the step with a line
/// that names the list, so a designer can tell which field to fill.
template <typename T>
bool CanDrawFrom(const std::vector<T>& list, std::string_view listName, std::string_view step) {
    if (!list.empty()) {
        return true;
    }
    Log::Error("GameManager: {} skipped: the list {} is empty", step, listName);
    return false;
}

// Picks one element at random; draws are independent, so the same one can come up again. The list
// must not be empty, which is why CanDrawFrom is asked first. With three elements the index has to
// be 0, 1 or 2. The result refers into the list, so it is good only while the list stays
// unchanged.
template <typename T>
const T& Draw(const std::vector<T>& list) {
    return list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

// Entries that are not set are passed over without a log line, so a list may have gaps.
void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
    for (const Ref<GameObject>& object : objects) {
        if (GameObject* target = object.Get()) {
            target->SetActive(active);
        }
    }
}

void SetActiveIfSet(const Ref<GameObject>& object, bool active) {
    if (GameObject* target = object.Get()) {
        target->SetActive(active);
    }
}

}  // namespace

Ref<GameManager> GameManager::instance;

void GameManager::Reflect(Reflector& r) {
    r.Field("pickups", &GameManager::pickups);
    r.Field("uiExtraElementsTohide", &GameManager::uiExtraElementsTohide);
    r.Field("sniperInfiniteModeObject", &GameManager::sniperInfiniteModeObject);
    r.Field("sniperPlayerInfinitePoint", &GameManager::sniperPlayerInfinitePoint);
    r.Field("sniperEnemies", &GameManager::sniperEnemies);
    r.Field("sniperEnemiesSpawnPoints", &GameManager::sniperEnemiesSpawnPoints);
    r.Field("sniperStartNumberOfEnemies", &GameManager::sniperStartNumberOfEnemies);
    r.Field("sniperIncrementOfNextWave", &GameManager::sniperIncrementOfNextWave);
    r.Field("zombieBossLevel", &GameManager::zombieBossLevel);
    r.Field("bossBattlePlayerPoint", &GameManager::bossBattlePlayerPoint);
    r.Field("bossSpawnPoints", &GameManager::bossSpawnPoints);
    r.Field("bosses", &GameManager::bosses);
    r.Field("infiniteModeObject", &GameManager::infiniteModeObject);
    r.Field("playerInfinitePoint", &GameManager::playerInfinitePoint);
    r.Field("enemies", &GameManager::enemies);
    r.Field("infiniteModeBoss", &GameManager::infiniteModeBoss);
    r.Field("enemiesSpawnPoints", &GameManager::enemiesSpawnPoints);
    r.Field("startNumberOfEnemies", &GameManager::startNumberOfEnemies);
    r.Field("incrementOfNextWave", &GameManager::incrementOfNextWave);
    r.Field("player", &GameManager::player);
    r.Field("cinematicCamera", &GameManager::cinematicCamera);
    r.Field("enemyKillEffects", &GameManager::enemyKillEffects);
    r.Field("levels", &GameManager::levels);
    r.Operation("IncreaseZombiesIniniteMode", &GameManager::IncreaseZombiesIniniteMode);
    r.Operation("ResetSniperEnemiesPosition", &GameManager::ResetSniperEnemiesPosition);
    r.Operation("SetTimer", &GameManager::SetTimer);
    r.Operation("GameFinish", &GameManager::GameFinish);
    r.Operation("GiveHealth", &GameManager::GiveHealth);
    r.Operation("ActiveZombies", &GameManager::ActiveZombies);
}

// ---- Creation and start ------------------------------------------------------------------------

void GameManager::OnCreate() {
    // The match works on its own copies, so a later change to the shared values does not switch
    // the mode or level under way.
    battleType = CommonInfo::battleType;
    levelToLoad = CommonInfo::levelToLoad;

    snipoerNumberOfZombiesKilledInfiniteMode = 0;
    isGameFinish = false;
    numberOfBossesKilled = 0;
    numberOfZombies = 0;
    numberOfZombiesKilled = 0;
    isActive = false;

    // The base size comes from the scene and the extra from earlier matches: 10 to start with and
    // 6 extra make a wave of 16.
    infiniteEnemiesToSpawn = startNumberOfEnemies + CommonInfo::infiniteZombiesExtra;
    sniperNumberOfZombiesToSpawn = sniperStartNumberOfEnemies + CommonInfo::sniperInfiniteZombiesExtra;

    // The first manager keeps the slot while it lives. Once its reference is empty, the next one
    // created takes over.
    if (!instance.Get()) {
        instance = this;
    }

    // The first entry is a placeholder. Dropping it before SelectStoryLevel runs lets levelToLoad
    // index the list directly, with 0 as the first story level.
    if (!levels.empty()) {
        levels.erase(levels.begin());
    }
    // All levels start switched off in every mode; SetUpStory later switches on just the one being
    // played.
    for (const LevelInfo& level : levels) {
        SetActiveIfSet(level.levelObject, false);
    }
    SelectStoryLevel();
}

void GameManager::SelectStoryLevel() {
    // Negative and too large numbers both fall back to 0: with five story levels, 0 to 4 pass and
    // 5 does not. The check has to come before the list is indexed below.
    if (levelToLoad < 0 || levelToLoad >= GetStoryLevelCount()) {
        if (!levels.empty()) {
            Log::Error(
                "GameManager: levelToLoad {} is outside the {} story levels; playing story level 0 instead",
                levelToLoad, GetStoryLevelCount());
        }
        levelToLoad = 0;
        // The win's unlock and the next button read the shared level: it must name the level played,
        // and so stays below the level count, where adding one cannot overflow.
        CommonInfo::levelToLoad = 0;
    }
    if (levels.empty()) {
        return;  // only a story match needs one; its setup says so
    }
    info = levels[static_cast<std::size_t>(levelToLoad)];
}

void GameManager::OnStart() {
    // The pool must be filled before the first kill, since ShowKillEffect draws from it and
    // creates nothing itself.
    SpawnEnemyKillEffects();
    SetWeapon();
    switch (battleType) {
        case BattleType::Story:
            SetUpStory();
            break;
        case BattleType::Infinite:
            SetUpInfinite();
            break;
        case BattleType::BossBattles:
            SetUpBossBattle();
            break;
        case BattleType::Sniper:
            SetUpSniper();
            break;
    }
}

void GameManager::SetWeapon() {
    const int index = SavedKeys::weaponGameplayIndex.Read();
    PlayerController* playerController = player.Get();
    WeaponSwitcher* switcher = playerController ? playerController->GetWeaponSwitcher() : nullptr;
    // Two causes end in the same null switcher; the message tells them apart by whether the player
    // was found.
    if (switcher == nullptr) {
        Log::Error("GameManager: cannot arm weapon {}: {}", index,
                   playerController ? "the player has no WeaponSwitcher" : "player is not set");
        return;
    }
    StartSequence(switcher->SelectWeapon(index, false, false));
}

// Sets the position only. The matching rotation is handed out by GetPlayerRotation, and pointName
// serves the log line alone.
void GameManager::MovePlayerTo(const Ref<Transform>& point, std::string_view pointName) {
    PlayerController* playerController = player.Get();
    Transform* target = point.Get();
    if (playerController == nullptr || target == nullptr) {
        Log::Error("GameManager: cannot move the player to {}: {} is not set", pointName,
                   playerController ? pointName : "player");
        return;
    }
    playerController->transform().SetPosition(target->GetPosition());
}

// Picks the same point for each mode as that mode's setup passes to MovePlayerTo, so the two have
// to change together. In a story match it depends on the info that SelectStoryLevel filled in.
// When the point is not set, the result is the identity rotation.
glm::quat GameManager::GetPlayerRotation() const {
    const Ref<Transform>* point = nullptr;
    switch (battleType) {
        case BattleType::Story:
            point = &info.playerPoint;
            break;
        case BattleType::Infinite:
            point = &playerInfinitePoint;
            break;
        case BattleType::BossBattles:
            point = &bossBattlePlayerPoint;
            break;
        case BattleType::Sniper:
            point = &sniperPlayerInfinitePoint;
            break;
    }
    const Transform* target = point ? point->Get() : nullptr;
    return target ? target->GetRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// ---- Setup by mode -----------------------------------------------------------------------------

void GameManager::SetUpStory() {
    if (levels.empty()) {
        Log::Error(
            "GameManager: story setup skipped: levels holds no story level after its placeholder entry");
        return;
    }
    if (UIManager* ui = UIManager::instance.Get()) {
        ui->SetLevelDescription(info.levelTitle, info.levelDescription, info.startCinematicTime);
    }
    SetActiveIfSet(info.levelObject, true);
    MovePlayerTo(info.playerPoint, "playerPoint of the story level");
    SetActiveIfSet(cinematicCamera, true);
    StartSequence(PlayOpeningCinematic());
    // Off comes before on, so an object that stands in both lists ends up active.
    SetAllActive(info.startObjectsToOff, false);
    SetAllActive(info.startObjectsToOn, true);
}

Sequence GameManager::PlayOpeningCinematic() {
    if (UIManager* ui = UIManager::instance.Get()) {
        ui->ToggleUIPlayElements(false);
    }
    // This wait runs in scaled time, so a pause holds the opening, unlike the real-time wait of
    // TriggerCinematics.
    co_await Wait(info.startCinematicTime);
    EndOpeningCinematic();
}

// Hands the view and the interface back before it looks for the cinematic's parts, so a level
// object built differently costs a log line and not the player's controls.
void GameManager::EndOpeningCinematic() {
    SetActiveIfSet(cinematicCamera, false);
    if (UIManager* ui = UIManager::instance.Get()) {
        ui->ToggleUIPlayElements(true);
    }
    GameObject* levelObject = info.levelObject.Get();
    GameObject* cinematics = levelObject ? levelObject->FindChild(cinematicsChildName) : nullptr;
    if (cinematics == nullptr) {
        Log::Error(
            "GameManager: the story level object {} has no child \"Cinemtics\"; its cinematic is left on",
            levelObject ? levelObject->Path() : std::string("(not set)"));
    } else if (cinematics->GetChildren().size() < 2) {
        Log::Error("GameManager: {} needs two children (camera and timeline); it has {}, left on",
                   cinematics->Path(), cinematics->GetChildren().size());
    } else {
        // The two parts are found by their order under the parent, not by name; reordering the
        // children in the scene would switch off the wrong objects.
        cinematics->GetChildren()[0]->SetActive(false);
        cinematics->GetChildren()[1]->SetActive(false);
    }
    // The countdown starts here and not in SetUpStory, so the opening does not use up any of the
    // level's time.
    if (info.winType == WinType::Timer) {
        StartSequence(SetUpTimer(info.timer));
    }
}

void GameManager::SetUpInfinite() {
    SetActiveIfSet(infiniteModeObject, true);
    MovePlayerTo(playerInfinitePoint, "playerInfinitePoint");
    SpawnEnemies();
}

void GameManager::SetUpBossBattle() {
    numberOfBossesToSpawn = CommonInfo::bossesToSpawn;
    SetActiveIfSet(zombieBossLevel, true);
    MovePlayerTo(bossBattlePlayerPoint, "bossBattlePlayerPoint");
    if (!CanDrawFrom(bossSpawnPoints, "bossSpawnPoints", "spawning the bosses")) {
        numberOfBossesToSpawn = 0;  // none came, so none is needed for the win
        return;
    }
    // Bosses are taken in list order, each template once, while their points are drawn at random
    // and may repeat. With 3 wanted and 2 templates, available is 2; if one of those is not set,
    // only 1 spawns, and a single boss kill then wins.
    const int available = std::min(numberOfBossesToSpawn, static_cast<int>(bosses.size()));
    if (available < numberOfBossesToSpawn) {
        Log::Error("GameManager: the list bosses holds {} templates for {} bosses; spawning {}",
                   bosses.size(), numberOfBossesToSpawn, available);
    }
    int spawned = 0;
    for (int i = 0; i < available; ++i) {
        const Ref<GameObject>& boss = bosses[static_cast<std::size_t>(i)];
        spawned += SpawnAt(boss, Draw(bossSpawnPoints), "bosses", &gameObject()) != nullptr ? 1 : 0;
    }
    // Bosses that never came must not be needed for the win.
    numberOfBossesToSpawn = spawned;
}

void GameManager::SetUpSniper() {
    CommonInfo::autoShoot = false;
    SetActiveIfSet(sniperInfiniteModeObject, true);
    sniperEnemiesSpawned.clear();
    SetAllActive(uiExtraElementsTohide, false);
    // Both lists are checked once before the loop, so neither draw inside it can meet an empty
    // one.
    if (!CanDrawFrom(sniperEnemies, "sniperEnemies", "spawning the sniper targets") ||
        !CanDrawFrom(sniperEnemiesSpawnPoints, "sniperEnemiesSpawnPoints", "spawning the sniper targets")) {
        return;
    }
    for (int i = 0; i < sniperNumberOfZombiesToSpawn; ++i) {
        const Ref<GameObject>& target = Draw(sniperEnemies);
        const Ref<Transform>& point = Draw(sniperEnemiesSpawnPoints);
        if (GameObject* spawned = SpawnAt(target, point, "sniperEnemies")) {
            spawned->SetActive(true);
            // Kept so that ResetSniperEnemiesPosition can find the targets; KillEffect removes
            // each one as it dies.
            sniperEnemiesSpawned.emplace_back(spawned);
        }
    }
}

// ---- Spawning ----------------------------------------------------------------------------------

GameObject* GameManager::SpawnAt(const Ref<GameObject>& templateObject, const Ref<Transform>& point,
                                 std::string_view listName, GameObject* parent) {
    const GameObject* original = templateObject.Get();
    const Transform* at = point.Get();
    // The null result matters to callers: the boss setup counts only real spawns, and the sniper
    // setup lists only those.
    if (original == nullptr || at == nullptr) {
        Log::Error("GameManager: cannot spawn from {}: {} is not set", listName,
                   original == nullptr ? "the template" : "the spawn point");
        return nullptr;
    }
    return gameObject().GetWorld().Instantiate(*original, at->GetPosition(), at->GetRotation(), parent);
}

// Spawns the regular wave first and then, on boss levels, the bosses. The two parts check their
// lists separately, so a missing enemy list does not keep the bosses away.
void GameManager::SpawnEnemies() {
    if (CanDrawFrom(enemies, "enemies", "spawning the Infinite wave") &&
        CanDrawFrom(enemiesSpawnPoints, "enemiesSpawnPoints", "spawning the Infinite wave")) {
        for (int i = 0; i < infiniteEnemiesToSpawn; ++i) {
            const Ref<GameObject>& enemy = RandomEnemy();
            SpawnAt(enemy, RandomSpawnPoint(), "enemies");
        }
    }
    if (!CanSpawnBossInInfiniteLevel()) {
        return;
    }
    // The count lives in shared state and grows by one with each boss wave, so if the last one
    // brought 1 boss, this one brings 2.
    CommonInfo::infiniteBossesCount += 1;
    if (!CanDrawFrom(infiniteModeBoss, "infiniteModeBoss", "spawning the bosses of the Infinite wave") ||
        !CanDrawFrom(enemiesSpawnPoints, "enemiesSpawnPoints", "spawning the bosses of the Infinite wave")) {
        return;  // bosses that never came must not be needed for the win
    }
    for (int i = 0; i < CommonInfo::infiniteBossesCount; ++i) {
        const Ref<GameObject>& boss = Draw(infiniteModeBoss);
        SpawnAt(boss, RandomSpawnPoint(), "infiniteModeBoss");
    }
    // Any kill counts in Infinite, so the bosses join the number needed: 20 enemies and 2 bosses
    // make 22. Adding them before the enemy loop would spawn 2 extra regular enemies as well.
    infiniteEnemiesToSpawn += CommonInfo::infiniteBossesCount;
}

const Ref<GameObject>& GameManager::RandomEnemy() const {
    return Draw(enemies);
}

const Ref<Transform>& GameManager::RandomSpawnPoint() const {
    return Draw(enemiesSpawnPoints);
}

bool GameManager::CanSpawnBossInInfiniteLevel() const {
    // True for levels 5, 10, 15 and so on, and also for level 0.
    return CommonInfo::infiniteLevel % 5 == 0;
}

// Draws from the lists of the current story level, not from those of the Infinite mode. SetTimer
// calls it for the first enemies and CountStoryKill for replacements.
void GameManager::SpawnZombie() {
    if (!CanDrawFrom(info.zombiesSpawnPoints, "zombiesSpawnPoints", "spawning a replacement enemy") ||
        !CanDrawFrom(info.zombies, "zombies", "spawning a replacement enemy")) {
        return;
    }
    const Ref<Transform>& point = Draw(info.zombiesSpawnPoints);
    const Ref<GameObject>& zombie = Draw(info.zombies);
    SpawnAt(zombie, point, "zombies");
}

void GameManager::ActiveZombies() {
    SetAllActive(info.hiddenZombies, true);
    // Tells CountStoryKill that the hidden enemies are out, which ends its scheduling of this
    // call.
    isActive = true;
}

// Raises the shared extras for the next match only, as OnCreate has already worked out this one's
// wave. From 10 enemies with an increment of 5, two calls lead to a later wave of 20.
void GameManager::IncreaseZombiesIniniteMode() {
    switch (battleType) {
        case BattleType::Sniper:
            CommonInfo::sniperInfiniteZombiesExtra += sniperIncrementOfNextWave;
            break;
        case BattleType::Infinite:
            CommonInfo::infiniteLevel += 1;
            CommonInfo::infiniteZombiesExtra += incrementOfNextWave;
            break;
        case BattleType::Story:
        case BattleType::BossBattles:
            break;
    }
}

void GameManager::ResetSniperEnemiesPosition() {
    for (const Ref<GameObject>& target : sniperEnemiesSpawned) {
        if (GameObject* enemy = target.Get()) {
            Transform& pose = enemy->transform();
            // The shift is relative, so calls add up: a target at x 30 goes to -20, and to -70
            // after a second call.
            pose.SetPosition(pose.GetPosition() - glm::vec3(sniperPushBack, 0.0f, 0.0f));
        }
    }
}

// ---- Kills -------------------------------------------------------------------------------------

void GameManager::KillEffect(glm::vec3 pos, bool isBoss, bool isSummonZombie, GameObject& enemy) {
    // Counting comes first, but a win does not return early, so the last kill still gets its
    // sound, effect and pickup. In a boss battle the deaths of other enemies do not count towards
    // the win.
    switch (battleType) {
        case BattleType::Story:
            CountStoryKill(isSummonZombie);
            break;
        case BattleType::Infinite:
            numberOfZombiesKilledInfiniteMode += 1;
            WinWhenReached(numberOfZombiesKilledInfiniteMode, infiniteEnemiesToSpawn);
            break;
        case BattleType::BossBattles:
            if (isBoss) {
                numberOfBossesKilled += 1;
                WinWhenReached(numberOfBossesKilled, numberOfBossesToSpawn);
            }
            break;
        case BattleType::Sniper: {
            snipoerNumberOfZombiesKilledInfiniteMode += 1;
            // Compares the objects themselves, because several targets may be copies of one
            // template.
            std::erase_if(sniperEnemiesSpawned,
                          [&enemy](const Ref<GameObject>& target) { return target.Get() == &enemy; });
            WinWhenReached(snipoerNumberOfZombiesKilledInfiniteMode, sniperNumberOfZombiesToSpawn);
            break;
        }
    }

    if (UIManager* ui = UIManager::instance.Get()) {
        ui->KillEffectSound();
    }

    // The pickup appears where the effect was shown, offset included. ShowKillEffect returns the
    // plain kill position when it has no effect to show, so the drop does not depend on the pool.
    DropPickup(ShowKillEffect(pos));
}

// Applies the story level's win rule to one kill. Summoned enemies leave the count alone but still
// pass through the switch, so their deaths can bring a replacement too.
void GameManager::CountStoryKill(bool isSummonZombie) {
    if (!isSummonZombie) {
        numberOfZombiesKilled += 1;
    }
    switch (info.winType) {
        case WinType::KillAllZombie:
            WinWhenReached(numberOfZombiesKilled, numberOfZombies);
            break;
        case WinType::TriggerWin:
            // A level of this type may have no spawn points and so no replacements; testing for
            // that here keeps SpawnZombie from logging an error at each kill.
            if (!isGameFinish && !info.zombiesSpawnPoints.empty()) {
                SpawnZombie();
            }
            break;
        case WinType::Timer:
            if (!isGameFinish) {
                SpawnZombie();
            }
            break;
        case WinType::SemiTimerLevel:
            // Replacements begin only after SetTimer has raised isSemiTimerLevel; until then kills
            // just thin out the enemies.
            if (!isGameFinish && isSemiTimerLevel) {
                SpawnZombie();
            }
            break;
        case WinType::GameLose:
        case WinType::GameWin:
            break;
    }
    // Checked after each story kill, whatever the win type: with a threshold of 5, the fifth
    // counted kill schedules the hidden enemies.
    if (numberOfZombiesKilled >= info.numberOfZombiesDeadForHiddenZombies && !isActive) {
        // The method is named by a string, so a rename has to reach this line as well. Another
        // kill within the second schedules a further call, which merely switches the same objects
        // on again.
        Invoke("ActiveZombies", 1.0f);
    }
}

void GameManager::WinWhenReached(int killed, int needed) {
    // Reaching the number is enough, and kills beyond it report the win again; the interface keeps
    // the first outcome.
    if (killed < needed) {
        return;
    }
    if (UIManager* ui = UIManager::instance.Get()) {
        ui->GameWin();
    }
}

// Builds the pool with one inactive copy per template. Kills reuse these copies, so no effect is
// created during play.
void GameManager::SpawnEnemyKillEffects() {
    effects.clear();
    for (const Ref<GameObject>& effectTemplate : enemyKillEffects) {
        const GameObject* original = effectTemplate.Get();
        if (original == nullptr) {
            Log::Error("GameManager: an entry of enemyKillEffects is not set; it is left out of the pool");
            continue;
        }
        if (GameObject* effect = gameObject().GetWorld().Instantiate(*original)) {
            effect->SetActive(false);
            effects.emplace_back(effect);
        }
    }
}

GameObject* GameManager::GetRandomKillEffect() const {
    return Draw(effects).Get();
}

glm::vec3 GameManager::ShowKillEffect(glm::vec3 pos) {
    if (!CanDrawFrom(effects, "effects (the pool of enemyKillEffects)", "showing a kill effect")) {
        return pos;
    }
    GameObject* effect = GetRandomKillEffect();
    if (effect == nullptr) {
        return pos;  // the pool's instances live as long as the scene; only an unload empties them
    }
    // An effect can shift where it appears: a kill at (2, 0, 5) with an offset of (0, 1, 0) shows
    // it at (2, 1, 5). Without the component the kill position is used as it is.
    const ParticleEffect* particles = effect->GetComponent<ParticleEffect>();
    const glm::vec3 position = particles ? pos + particles->positionOffset : pos;
    effect->SetActive(true);
    effect->transform().SetPosition(position);
    return position;
}

void GameManager::DropPickup(glm::vec3 position) {
    if (!CanDrawFrom(pickups, "pickups", "dropping a pickup")) {
        return;
    }
    const GameObject* original = Draw(pickups).Get();
    if (original == nullptr) {
        Log::Error("GameManager: an entry of pickups is not set; no pickup dropped");
        return;
    }
    GameObject* pickup =
        gameObject().GetWorld().Instantiate(*original, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (pickup == nullptr) {
        return;
    }
    // The upward impulse makes the pickup hop out of the kill. Without a body it stays where it
    // was created and can still be collected.
    if (Rigidbody* body = pickup->GetComponent<Rigidbody>()) {
        body->AddImpulse(glm::vec3(0.0f, 1.0f, 0.0f));
    } else {
        Log::Error("GameManager: pickup {} has no Rigidbody to throw up", pickup->Path());
    }
}

// ---- Timers and finishing ----------------------------------------------------------------------

void GameManager::SetTimer() {
    // Raised before the three spawns so that a kill from now on brings a replacement, which keeps
    // their number up until the match is finished.
    isSemiTimerLevel = true;
    SpawnZombie();
    SpawnZombie();
    SpawnZombie();
    StartSequence(SetUpTimer(info.timer));
}

// Shows the time, tests it, then waits a second, so the interface also receives the final value.
// From 2.5 it shows 2.5, 1.5, 0.5 and -0.5 and wins after three seconds; a start at 0 or below
// wins without waiting. The wait is in scaled time, so a pause holds the countdown.
Sequence GameManager::SetUpTimer(float t) {
    for (;;) {
        if (UIManager* ui = UIManager::instance.Get()) {
            ui->SetTimer(t);
        }
        if (t <= 0.0f) {
            break;
        }
        Log::Info("{}", t);
        co_await Wait(1.0f);
        t -= 1.0f;
    }
    if (UIManager* ui = UIManager::instance.Get()) {
        // Set before the win is announced, so that a kill during the announcement no longer brings
        // a replacement.
        isGameFinish = true;
        ui->GameWin();
    }
}

void GameManager::GameFinish() {
    // Stops the replacements in CountStoryKill; kills are still counted and still drop pickups.
    isGameFinish = true;
}

bool GameManager::CanPerformBullteSlowMo() const {
    // True while exactly one more kill is needed: with 5 targets, after the fourth. It has to be
    // asked before KillEffect counts the last one.
    return snipoerNumberOfZombiesKilledInfiniteMode + 1 == sniperNumberOfZombiesToSpawn;
}

bool GameManager::CanGivePlayerHealth() const {
    const PlayerController* playerController = player.Get();
    // Strictly below the maximum, so full health refuses, and so does a missing player; PickUp
    // then leaves its item lying.
    return playerController != nullptr && playerController->GetHealth() < playerController->GetMaxHealth();
}

// Does not ask CanGivePlayerHealth itself, so a caller that must not waste the healing has to ask
// first, as PickUp does.
void GameManager::GiveHealth(float amt) {
    if (PlayerController* playerController = player.Get()) {
        playerController->Heal(amt, false);
    } else {
        Log::Error("GameManager: cannot give {} health: player is not set", amt);
    }
}

}  // namespace horde

/*
 * Turns the state of a running world into event lines by comparing each look with the one before.
 * Observe is the entry: it notices a new scene and starts a fresh view for it, then runs the
 * watchers in a fixed order; they compare the live state with what is remembered, print the
 * difference and store the new state. The order matters where one watcher uses what another has
 * stored: the kills go over the enemies listed just before, and the revive line prints the health
 * saved by the player's watcher. Settings and the count of end screens are kept outside the view,
 * so they outlive a load.
 */
#include "app/headless/Transcript.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include "app/headless/SceneOrder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/hud/UIManager.h"
#include "game/match/GameManager.h"
#include "game/settings/SettingsController.h"
#include "game/state/CommonInfo.h"
#include "game/state/SavedKeys.h"
#include "platform/ads/AdSimulation.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/enemy/EnemyRoster.h"
#include "platform/player/PlayerController.h"
#include "platform/player/Weapon.h"
#include "platform/player/WeaponSwitcher.h"
#include "services/ads/AdEnumNames.h"

namespace horde {

namespace {

using HandleKey = std::pair<std::uint32_t, std::uint32_t>;

// The generation goes with the slot because a slot number alone could stand for a later object
// that took the same place. Enemies and pickups share one set of these keys.
HandleKey KeyOf(const GameObject& object) {
    const Handle handle = object.GetHandle();
    return {handle.slot, handle.generation};
}

std::string_view WinTypeName(WinType type) {
    switch (type) {
        case WinType::GameLose:
            return "GameLose";
        case WinType::KillAllZombie:
            return "KillAllZombie";
        case WinType::TriggerWin:
            return "TriggerWin";
        case WinType::Timer:
            return "Timer";
        case WinType::GameWin:
            return "GameWin";
        case WinType::SemiTimerLevel:
            return "SemiTimerLevel";
    }
    // The switch has no default, so a compiler can warn when a type is added without a name; this
    // is left for a value outside the listed ones.
    return "?";
}

std::string Where(const GameObject& object) {
    const glm::vec3 p = object.transform().GetPosition();
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z);
}

// The view points into the label's own string, so use it at once or copy it, as WatchTimer does.
// An empty reference gives empty text.
std::string_view TextOf(const Ref<Text>& label) {
    const Text* text = label.Get();
    return text ? std::string_view(text->text) : std::string_view();
}

bool IsShown(const Ref<GameObject>& object) {
    const GameObject* target = object.Get();
    // An object that is switched on under a hidden parent counts as hidden too.
    return target != nullptr && target->IsActiveInHierarchy();
}

/// The match controller spawns enemies as roots of the scene, and bosses under its own object;
/// enemies placed by designers sit inside their level.
bool IsSpawned(const GameObject& enemy) {
    const GameObject* parent = enemy.GetParent();
    // Decides the word in the line: a root or a child of the match controller's object prints as
    // "spawn", one under a level's object as "enemy".
    return parent == nullptr || parent->GetComponent<GameManager>() != nullptr;
}

}  // namespace

Transcript::Transcript(std::ostream& output) : out(output) {}

void Transcript::Say(const World& world, std::string_view line) {
    // The time comes from the world, since `now` holds that of the last Observe and is still 0
    // before the first.
    Print(world.time.unscaledTime, line);
}

void Transcript::Print(double time, std::string_view line) {
    // The time is padded to eight characters with two decimals, so 12.34 prints as "[   12.34]"
    // and the lines stay aligned. Flushing after each line keeps what was printed readable even if
    // the run is cut short.
    out << fmt::format("[{:8.2f}] {}\n", time, line);
    out.flush();
}

void Transcript::Observe(World& world) {
    // Set before anything else, because the watchers below print with this time.
    now = world.time.unscaledTime;
    outcomeJustShown = false;
    sceneJustLoaded = DetectLoad(world);
    // Settings belong to no scene, so they are looked at before the return for a world that has
    // not had a scene yet.
    WatchSettings();
    if (view.scene == nullptr) {
        return;
    }
    if (sceneJustLoaded) {
        // Has to follow DetectLoad, which reads the coins printed here.
        DescribeMatch();
    }
    WatchCinematic();
    WatchDescription();
    WatchEnemies(world);
    WatchKillCam(world);
    // Runs after WatchEnemies, so that an enemy joining in this frame is already tracked.
    WatchKills();
    WatchPickups(world);
    WatchLevelScript(world);
    WatchPlayer();
    WatchTimer();
    WatchRevive();
    WatchPause();
    WatchFinish(world);
    WatchEndScreens(world);
    WatchAds(world);
    // The zone watch is part of the view and so starts afresh with each load; the callback gives
    // its lines the time of this look.
    view.zone.Observe(world, [this](std::string_view line) { Print(now, line); });
}

// ---- Settings ----------------------------------------------------------------------------------

void Transcript::WatchSettings() {
    const std::uint64_t version = SettingsController::Version();
    if (version == settingsVersion) {
        return;
    }
    // Read before the version is overwritten: the first look stores the settings as a baseline and
    // prints none of them.
    const bool first = settingsVersion == 0;
    settingsVersion = version;
    std::vector<std::pair<std::string, std::string>> entries = SettingsController::Current().Entries();
    if (!first) {
        for (const auto& entry : entries) {
            // Name and value are compared as a pair. When fieldOfView goes from 80 to 90, the pair
            // with 90 is not among those seen and is printed; unchanged pairs are found and
            // skipped. An entry that has vanished, such as a conflict now resolved, prints
            // nothing.
            if (std::find(settingsSeen.begin(), settingsSeen.end(), entry) != settingsSeen.end()) {
                continue;
            }
            Print(now, entry.first == "conflict" ? "binding conflict " + entry.second
                                                 : "setting " + entry.first + " " + entry.second);
        }
    }
    settingsSeen = std::move(entries);
}

// ---- Scenes ------------------------------------------------------------------------------------

bool Transcript::DetectLoad(World& world) {
    const Scene* scene = world.ActiveScene();
    if (scene == nullptr) {
        return false;
    }
    // A reload makes a new scene; its address may repeat an old one's, so a root of the last scene is
    // watched too: it reads as empty once that scene is gone.
    const bool markerGone = view.marker.GetHandle().generation != 0 && view.marker.Get() == nullptr;
    // Generation 0 means no marker was ever set, as for a scene without roots; then the address
    // alone decides.
    if (scene == view.scene && !markerGone) {
        return false;
    }
    // Replaces all that was remembered of the old scene, so it must come before the scene, marker
    // and coins are filled in.
    view = SceneView{};
    view.scene = scene;
    levelWatch.Reset();
    if (!scene->GetRoots().empty()) {
        view.marker = scene->GetRoots().front().get();
    }
    // The balance at load is what WatchFinish subtracts to tell the coins won.
    view.coinsAtStart = SavedKeys::coins.Read();
    Print(now, fmt::format("scene {} loaded", scene->GetName()));
    return true;
}

void Transcript::DescribeMatch() {
    const GameManager* gm = GameManager::instance.Get();
    if (gm == nullptr) {
        return;  // the splash or the menu: MenuTranscript tells what the menu shows
    }
    std::string match;
    switch (gm->GetBattleType()) {
        case BattleType::Story: {
            const LevelInfo& info = gm->GetInfo();
            match = fmt::format("story level {} of {}: \"{}\", {}", gm->GetLevelToLoad(),
                                gm->GetStoryLevelCount(), info.levelTitle, WinTypeName(info.winType));
            if (info.winType == WinType::Timer || info.winType == WinType::SemiTimerLevel) {
                // The g format drops trailing zeros: a timer of 90 prints as "90 s", one of 92.5
                // as "92.5 s".
                match += fmt::format(" ({:g} s countdown)", info.timer);
            }
            break;
        }
        case BattleType::Infinite:
            match = fmt::format("Infinite wave {}: {} kills to win", CommonInfo::infiniteLevel,
                                gm->GetInfiniteEnemiesToSpawn());
            break;
        case BattleType::BossBattles:
            match = fmt::format("boss battle: {} bosses", gm->GetNumberOfBossesToSpawn());
            break;
        case BattleType::Sniper:
            match = fmt::format("sniper wave: {} targets", gm->GetSniperNumberOfZombiesToSpawn());
            break;
    }
    Print(now, fmt::format("{}; coins {}", match, view.coinsAtStart));
}

void Transcript::WatchCinematic() {
    if (const GameManager* gm = GameManager::instance.Get()) {
        // The view starts with the camera taken as hidden, so a cinematic already running at the
        // first look is announced, and a match without one prints neither line.
        WatchShown(Shown::Cinematic, gm->GetCinematicCameraObject(), "opening cinematic",
                   "cinematic over, play begins");
    }
}

void Transcript::WatchDescription() {
    const UIManager* ui = UIManager::instance.Get();
    if (ui == nullptr) {
        return;
    }
    // The panel may hide before the description is typed out; the line says what was shown.
    if (const std::optional<bool> shown = ShownChange(Shown::Description, ui->descriptionPanel)) {
        Print(now,
              *shown ? fmt::format("title \"{}\"", TextOf(ui->titleText))
                     : fmt::format("description panel hidden, showing \"{}\"", TextOf(ui->descriptionText)));
    }
}

// ---- Enemies, kills, pickups --------------------------------------------------------------------

void Transcript::WatchEnemies(World& world) {
    const EnemyRoster& roster = EnemyRoster::In(world);
    // An unchanged last serial means nobody has joined since the last look, which spares the walk
    // over the roster.
    if (roster.LastSerial() == view.rosterSerialSeen) {
        return;
    }
    const Scene* scene = world.ActiveScene();
    std::vector<const GameObject*> joined;
    for (const EnemyRoster::Entry& entry : roster.Entries()) {
        const GameObject& object = entry.agent->gameObject();
        // Keeps the agents that joined since the last look and whose object is in the active
        // scene. On an object with several agents only the one GetComponent returns passes, the
        // same one that is tracked below.
        if (entry.serial > view.rosterSerialSeen && &object.GetScene() == scene &&
            object.GetComponent<EnemyAgent>() == entry.agent) {
            joined.push_back(&object);
        }
    }
    // Stored after the loop, which still compares against the old value.
    view.rosterSerialSeen = roster.LastSerial();
    // Sorted into scene order, so the lines do not depend on the order of the roster's entries.
    std::sort(joined.begin(), joined.end(),
              [](const GameObject* a, const GameObject* b) { return ComesBefore(*a, *b); });
    for (const GameObject* object : joined) {
        // An object already announced is skipped, even if it turns up again under a higher serial.
        if (!view.seenObjects.insert(KeyOf(*object)).second) {
            continue;
        }
        EnemyAgent* agent = object->GetComponent<EnemyAgent>();
        // The dead flag starts from the present state, so an enemy that is already dead when first
        // seen gives no kill line later.
        view.enemies.push_back({Ref<EnemyAgent>(agent), object->GetName(), agent->IsDead()});
        Print(now, fmt::format("{} {} at {}", IsSpawned(*object) ? "spawn" : "enemy", object->GetName(),
                               Where(*object)));
    }
}

void Transcript::WatchKills() {
    for (TrackedEnemy& enemy : view.enemies) {
        const EnemyAgent* agent = enemy.agent.Get();
        // An agent that no longer exists is passed over, and the flag limits each enemy to one
        // line.
        if (agent == nullptr || enemy.dead || !agent->IsDead()) {
            continue;
        }
        enemy.dead = true;
        // The count comes from the match controller and is not kept here, so two deaths found in
        // one look print the same number.
        Print(now, fmt::format("kill {}({})", KillCount(), enemy.name));
    }
}

// The text ends in a space because the caller puts the name right behind it: "3/5 " gives "kill
// 3/5 (Zombie)", and the empty text without a match gives "kill (Zombie)".
std::string Transcript::KillCount() const {
    const GameManager* gm = GameManager::instance.Get();
    if (gm == nullptr) {
        return "";
    }
    switch (gm->GetBattleType()) {
        case BattleType::Story:
            return fmt::format("{}/{} ", gm->GetNumberOfZombiesKilled(), gm->numberOfZombies);
        case BattleType::Infinite:
            return fmt::format("{}/{} ", gm->GetNumberOfZombiesKilledInfiniteMode(),
                               gm->GetInfiniteEnemiesToSpawn());
        case BattleType::BossBattles:
            return fmt::format("{}/{} bosses ", gm->GetNumberOfBossesKilled(),
                               gm->GetNumberOfBossesToSpawn());
        case BattleType::Sniper:
            return fmt::format("{}/{} ", gm->GetSnipoerNumberOfZombiesKilledInfiniteMode(),
                               gm->GetSniperNumberOfZombiesToSpawn());
    }
    return "";
}

void Transcript::WatchPickups(World& world) {
    const GameManager* gm = GameManager::instance.Get();
    if (gm == nullptr) {
        return;
    }
    // Pickups drop as new roots of the scene, which go to the end of its roots: only the roots added
    // since the last look, and the dropped pickups still inactive, are looked at.
    std::erase_if(view.waitingPickups, [this](const Ref<GameObject>& waiting) {
        const GameObject* object = waiting.Get();
        // Drops entries whose object is gone or has just become active. ReportPickup returns true
        // even if it prints nothing, so an active one leaves the list either way.
        return object == nullptr || (object->IsActiveInHierarchy() && ReportPickup(*object));
    });
    const auto& roots = world.ActiveScene()->GetRoots();
    std::size_t first = roots.size();
    // Walks back from the end to the last root seen. With roots A B C D E and C seen last, it
    // stops at 3 and leaves D and E to look at. If that root is gone or none was seen yet, it runs
    // down to 0 and all roots are looked at again.
    while (first > 0 && roots[first - 1].get() != view.lastRootSeen.Get()) {
        --first;
    }
    for (std::size_t i = first; i < roots.size(); ++i) {
        const GameObject& object = *roots[i];
        // The check of seen objects keeps such a full pass from reporting a pickup twice.
        if (!IsPickup(*gm, object) || view.seenObjects.contains(KeyOf(object))) {
            continue;
        }
        if (object.IsActiveInHierarchy()) {
            // An inactive pickup waits in the list instead, and is entered once even when the
            // roots are gone through again.
            ReportPickup(object);
        } else if (const auto waiting = Ref<GameObject>::FromHandle(object.GetHandle());
                   std::find(view.waitingPickups.begin(), view.waitingPickups.end(), waiting) ==
                   view.waitingPickups.end()) {
            view.waitingPickups.push_back(waiting);
        }
    }
    view.lastRootSeen = roots.empty() ? nullptr : roots.back().get();
}

// A drop is recognised by bearing exactly the name of one of the controller's pickups; empty
// entries in that list are skipped.
bool Transcript::IsPickup(const GameManager& gm, const GameObject& object) {
    for (const Ref<GameObject>& pickup : gm.pickups) {
        const GameObject* original = pickup.Get();
        if (original != nullptr && original->GetName() == object.GetName()) {
            return true;
        }
    }
    return false;
}

bool Transcript::ReportPickup(const GameObject& object) {
    if (view.seenObjects.insert(KeyOf(object)).second) {
        Print(now, fmt::format("pickup {} dropped at {}", object.GetName(), Where(object)));
    }
    return true;
}

void Transcript::WatchLevelScript(World& world) {
    std::vector<std::string> lines;
    // The level watch fills a list, which is then printed in its order with the time of this look.
    levelWatch.Observe(*world.ActiveScene(), lines);
    for (const std::string& line : lines) {
        Print(now, line);
    }
}

// ---- Player and interface -----------------------------------------------------------------------

void Transcript::WatchPlayer() {
    const GameManager* gm = GameManager::instance.Get();
    const PlayerController* player = gm ? gm->player.Get() : nullptr;
    if (player == nullptr) {
        return;
    }
    // Health is compared as a whole number, so a move from 74.6 to 75.4 prints nothing: both round
    // to 75.
    const int health = static_cast<int>(std::lround(player->GetHealth()));
    // The first health seen in a scene is stored without a line.
    if (view.healthKnown && health != view.health) {
        Print(now, fmt::format("health {}", health));
    }
    view.health = health;
    view.healthKnown = true;
    // Changed must be called first, since it also stores the state. The other way round, a return
    // to life would go unrecorded and the next death would look like no change.
    if (Changed(Shown::PlayerDead, player->IsDead()) && player->IsDead()) {
        Print(now, "the player died");
    }

    const WeaponSwitcher* switcher = player->GetWeaponSwitcher();
    const Weapon* weapon = switcher ? switcher->CurrentWeapon() : nullptr;
    // The remembered slot starts at -1, so the weapon in hand at the first look is printed as
    // well.
    if (switcher != nullptr && switcher->CurrentWeaponIndex() != view.weaponIndex) {
        view.weaponIndex = switcher->CurrentWeaponIndex();
        Print(now, weapon ? fmt::format("weapon {} in hand (slot {})", weapon->gameObject().GetName(),
                                        view.weaponIndex)
                          : fmt::format("unarmed (slot {})", view.weaponIndex));
    }
    // Both the magazine and the reserve must be empty, and bare hands do not count. The line comes
    // when this turns true, and can come again after rounds were found or the weapon changed.
    const bool outOfAmmo = weapon != nullptr && weapon->AmmoInMagazine() == 0 && weapon->ReserveAmmo() == 0;
    if (outOfAmmo && !view.outOfAmmo) {
        Print(now, "out of ammunition");
    }
    view.outOfAmmo = outOfAmmo;
}

void Transcript::WatchTimer() {
    const UIManager* ui = UIManager::instance.Get();
    // While the timer is hidden its last text is kept, so coming back with the same text prints
    // nothing.
    if (ui == nullptr || !IsShown(ui->timerBg)) {
        return;
    }
    const std::string_view text = TextOf(ui->timerText);
    // The optional tells "no text seen yet" from an empty text, so the first look at a visible
    // timer prints a line.
    if (!view.timerText || *view.timerText != text) {
        view.timerText = text;
        Print(now, fmt::format("timer {}", text));
    }
}

void Transcript::WatchRevive() {
    const UIManager* ui = UIManager::instance.Get();
    if (ui == nullptr) {
        return;
    }
    // The seconds are read as the offer appears. The health on closing is the one WatchPlayer
    // stored earlier in this look, so it shows the outcome of the offer.
    if (const std::optional<bool> shown = ShownChange(Shown::Revive, ui->revivePanel)) {
        Print(now, *shown ? fmt::format("revive offer: {} s to watch an ad", TextOf(ui->reviveTimeText))
                          : fmt::format("revive offer closed, health {}", view.health));
    }
}

void Transcript::WatchPause() {
    if (const UIManager* ui = UIManager::instance.Get()) {
        WatchShown(Shown::Pause, ui->pausePanel, "paused", "resumed");
    }
}

void Transcript::WatchFinish(World& world) {
    const UIManager* ui = UIManager::instance.Get();
    // The end of the game is reported once per loaded scene; the flag is cleared with the view by
    // the next load.
    if (ui == nullptr || view.gameFinish || !ui->IsGameFinish()) {
        return;
    }
    view.gameFinish = true;
    // No stars is how a loss is told from a win.
    if (ui->GetStarsCount() == 0) {
        Print(now, "lost");
        return;
    }
    const int coins = SavedKeys::coins.Read();
    // The gain is the net change since the load: 120 coins then and 170 now print as "+50 coins
    // (balance 170)".
    std::string line = fmt::format("won: {} stars, +{} coins (balance {})", ui->GetStarsCount(),
                                   coins - view.coinsAtStart, coins);
    const GameManager* gm = GameManager::instance.Get();
    if (gm != nullptr && gm->GetBattleType() == BattleType::Story) {
        // Asks about the level after the one played: with levelToLoad at 3 the key is made for 4.
        const std::string key = SavedKeys::LevelKey(world.ActiveSceneName(), CommonInfo::levelToLoad + 1);
        line += fmt::format("; {} {}, currentLevel {}", key,
                            IsFlagSet(PreferenceStore::Current(), key) ? "unlocked" : "still locked",
                            SavedKeys::currentLevel.Read());
    }
    Print(now, line);
}

void Transcript::WatchEndScreens(World& world) {
    const UIManager* ui = UIManager::instance.Get();
    // Slow motion does not count as stopped; the time scale has to be exactly 0.
    if (ui == nullptr || view.outcomeShown || world.time.timeScale != 0.0f) {
        return;
    }
    // The end screen is complete once its sequence has stopped the time.
    if (IsShown(ui->gameWinPanel)) {
        int stars = 0;
        for (const Ref<GameObject>& star : ui->stars) {
            // Counts the stars visible on the panel instead of asking for the score, so the line
            // tells what the screen shows.
            stars += IsShown(star) ? 1 : 0;
        }
        Print(now, fmt::format("win screen, {} stars shown", stars));
    } else if (IsShown(ui->gameLosePanel)) {
        Print(now, "lose screen");
    } else {
        // Time can stand still without an end screen, as in a pause. Returning before the flag is
        // set lets a later look still report the outcome.
        return;
    }
    view.outcomeShown = true;
    // Holds until the next Observe clears it, while the count below adds up over all scenes.
    outcomeJustShown = true;
    ++outcomesShown;
}

void Transcript::WatchAds(World& world) {
    AdSimulation* ads = world.FindSystem<AdSimulation>();
    const FullScreenAd* ad = ads ? ads->Screen().Current() : nullptr;
    // Goes on only when an ad has appeared or gone since the last look. Without an ad simulation
    // there is no ad, which equals the starting state.
    if ((ad != nullptr) == view.adOnScreen) {
        return;
    }
    view.adOnScreen = ad != nullptr;
    if (ad == nullptr) {
        // The game was suspended under the ad, so its clock has not moved: say how long it played.
        Print(now, fmt::format("ad closed after {:.1f} s", ads->Screen().LastPlayedSeconds()));
        return;
    }
    // An ad without a format is named by its placement.
    const std::string what = ad->format ? std::string(AdEnumName(*ad->format)) : ad->placement;
    Print(now, fmt::format("ad on screen: {} ({} network)", what, AdEnumName(ad->network)));
}

// ---- Helpers -------------------------------------------------------------------------------------

void Transcript::WatchShown(Shown key, const Ref<GameObject>& object, std::string_view onLine,
                            std::string_view offLine) {
    if (const std::optional<bool> shown = ShownChange(key, object)) {
        Print(now, *shown ? onLine : offLine);
    }
}

std::optional<bool> Transcript::ShownChange(Shown key, const Ref<GameObject>& object) {
    const bool shown = IsShown(object);
    // Three outcomes in one value: empty for no change, true for just shown, false for just
    // hidden. Callers test for a value first and then read it.
    return Changed(key, shown) ? std::optional<bool>(shown) : std::nullopt;
}

bool Transcript::Changed(Shown key, bool state) {
    // The enumerator is the index, so shownCount has to grow with Shown. This is a reference into
    // the view: the new state is stored by the call itself, and a second call with the same key
    // and state in one look returns false.
    bool& seen = view.shown[static_cast<std::size_t>(key)];
    const bool changed = seen != state;
    seen = state;
    return changed;
}

}  // namespace horde

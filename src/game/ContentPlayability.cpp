/*
 * Checks that the match scene, and the menu scene when there is one, hold what is needed to play,
 * and reports each gap as a line of text. Check builds a Checker for one run, which finds the
 * GameManager and goes through its story levels, the player's weapon slots and then the menu's
 * level buttons and weapons. Without a GameManager the run stops at that one problem; otherwise
 * problems gather, so one run can report many. The slots are read before the weapons, because the
 * weapon check compares against them. CheckBuiltScenes picks the two scenes out of a built set and
 * appends the result to the caller's list.
 */
#include "game/ContentPlayability.h"

#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/SaveContext.h"
#include "engine/reflect/TypeInfo.h"
#include "game/match/GameManager.h"
#include "game/match/ZombieDead.h"
#include "game/menu/LevelManager.h"
#include "game/menu/WeaponSelectionManager.h"
#include "platform/player/PlayerController.h"
#include "platform/player/WeaponSwitcher.h"

namespace horde {

namespace {

constexpr std::string_view cinematicsChildName = "Cinemtics";
/// Metres between an enemy and its kill drops that still read as "where it died".
constexpr float maxDropGap = 0.5f;

// Searches root by root and returns the first match, or null when no root has one. The pointer
// belongs to the scene.
template <typename T>
const T* FindInScene(const Scene& scene) {
    for (const auto& root : scene.GetRoots()) {
        if (const T* found = root->GetComponentInChildren<T>(true)) {
            return found;
        }
    }
    return nullptr;
}

/// Components of `object`'s subtree registered under `typeName` (level scripting types are found by
/// name, as the scene files name them).
std::vector<const Component*> ComponentsNamed(const GameObject& object, std::string_view typeName) {
    std::vector<const Component*> found;
    for (const Component* component : object.GetComponentsInChildren<Component>(true)) {
        if (component->TypeName() == typeName) {
            found.push_back(component);
        }
    }
    return found;
}

// The field's saved value as JSON text, so a string keeps its quotes. A component without type
// info or without that field gives an empty string, which callers see as a plain mismatch.
std::string FieldText(const Component& component, std::string_view fieldName) {
    const TypeInfo* type = component.GetTypeInfo();
    const FieldInfo* field = type != nullptr ? type->FindField(fieldName) : nullptr;
    SaveContext context;
    return field != nullptr ? JsonText(field->Save(component, context)) : std::string();
}

// Walks up through the parents, since one inactive ancestor is enough to switch off an object
// whose own flag is on.
bool IsActiveInItsScene(const GameObject& object) {
    for (const GameObject* up = &object; up != nullptr; up = up->GetParent()) {
        if (!up->IsActiveSelf()) {
            return false;
        }
    }
    return true;
}

// Keeps references and pointers into the scenes, so both must outlive it. Run moves the problem
// list out, so a Checker serves for a single run.
class Checker {
public:
    Checker(const Scene& gameplayScene, const Scene* menuScene) : gameplay(gameplayScene), menu(menuScene) {}

    std::vector<std::string> Run() {
        const GameManager* match = FindInScene<GameManager>(gameplay);
        if (match == nullptr) {
            Problem(gameplay, "", "the match scene has no GameManager, so no match can be played");
            return std::move(problems);
        }
        CheckStoryLevels(*match);
        // Runs even without a menu, because a missing weapon switcher is a problem of the match
        // scene itself. It also sets heldSlots, which CheckWeapons reads, so it has to come first.
        const int slots = PlayerSlots(*match);
        if (menu != nullptr) {
            CheckLevelButtons(*match);
            CheckWeapons(slots);
        }
        return std::move(problems);
    }

private:
    // Gives "scenes/Gameplay.json: place: what" for a scene named Gameplay; with an empty place
    // the second separator is dropped too.
    void Problem(const Scene& scene, std::string_view where, std::string_view what) {
        problems.push_back(
            fmt::format("scenes/{}.json: {}{}{}", scene.GetName(), where, where.empty() ? "" : ": ", what));
    }

    // Entry 0 is the placeholder, so story levels count from entry 1: levels[3] is story level 2.
    // Callers must pass at least 1, as the unsigned subtraction would wrap on 0.
    static std::string LevelPlace(const GameManager& match, std::size_t entry) {
        const LevelInfo& level = match.levels[entry];
        return fmt::format("{}: GameManager.levels[{}] (story level {} \"{}\")", match.gameObject().Path(),
                           entry, entry - 1, level.levelTitle);
    }

    // With no entries, or only the placeholder, the problem is reported and the loop below has
    // nothing to visit.
    void CheckStoryLevels(const GameManager& match) {
        if (match.levels.size() < 2) {
            Problem(gameplay, match.gameObject().Path(),
                    "GameManager.levels holds no story level after its placeholder entry");
        }
        for (std::size_t entry = 1; entry < match.levels.size(); ++entry) {
            CheckStoryLevel(match, entry);
        }
    }

    // Only a missing levelObject ends the check early, because the later steps search beneath it.
    // Other gaps are reported side by side.
    void CheckStoryLevel(const GameManager& match, std::size_t entry) {
        const LevelInfo& level = match.levels[entry];
        const std::string place = LevelPlace(match, entry);
        const GameObject* root = level.levelObject.Get();
        if (root == nullptr) {
            Problem(gameplay, place, "levelObject is not set");
            return;
        }
        if (!level.playerPoint) {
            Problem(gameplay, place, "playerPoint is not set: the player has no start point");
        }
        const GameObject* cinematics = root->FindChild(cinematicsChildName);
        // Only the number of children is tested, not that they really are a camera and a timeline.
        if (cinematics == nullptr || cinematics->GetChildren().size() < 2) {
            Problem(gameplay, place,
                    fmt::format("{} needs a child \"{}\" holding the opening cinematic's camera and timeline",
                                root->Path(), cinematicsChildName));
        }
        CheckFinish(level, *root, place);
        CheckKillDrops(*root, place);
    }

    /// A kill drops its effect and pickup at the enemy's local position, so an enemy whose parent is
    /// not at the world origin drops them away from where it dies, often where there is no ground.
    void CheckKillDrops(const GameObject& root, const std::string& place) {
        std::vector<std::pair<const GameObject*, float>> misplaced;
        for (const ZombieDead* enemy : root.GetComponentsInChildren<ZombieDead>(true)) {
            const Transform& where = enemy->transform();
            // World and local position agree when the parents add no offset. An enemy at local (2,
            // 0, 0) under an unrotated, unscaled parent at (10, 0, 0) stands at (12, 0, 0), a gap
            // of 10 m. Inactive enemies are measured as well.
            const float gap = glm::distance(where.GetPosition(), where.GetLocalPosition());
            if (gap > maxDropGap) {
                misplaced.emplace_back(&enemy->gameObject(), gap);
            }
        }
        if (misplaced.empty()) {
            return;
        }
        // One problem covers the whole level: it names the first enemy and its gap, and counts the
        // rest, so three misplaced enemies read as the first "(and 2 more)".
        const auto& [first, gap] = misplaced.front();
        const std::string more =
            misplaced.size() > 1 ? fmt::format(" (and {} more)", misplaced.size() - 1) : std::string();
        Problem(gameplay, place,
                fmt::format(
                    "{}{} would drop its kill effect and pickup {:.0f} m from where it dies (at its local "
                    "position); put the level's enemies under an object at the world origin",
                    first->Path(), more, gap));
    }

    // Each way of winning needs something different in the level, so the win type decides what is
    // looked for.
    void CheckFinish(const LevelInfo& level, const GameObject& root, const std::string& place) {
        switch (level.winType) {
            case WinType::KillAllZombie:
                if (PlacedEnemies(root) == 0) {
                    Problem(gameplay, place,
                            "a KillAllZombie level needs at least one active enemy with a ZombieDead");
                }
                break;
            case WinType::Timer:
            // Both countdown types need a positive timer; the semi-timer type must also have the
            // component that starts it, and can report both problems.
            case WinType::SemiTimerLevel:
                if (level.timer <= 0.0f) {
                    Problem(gameplay, place, "a countdown level needs a timer above 0 seconds");
                }
                if (level.winType == WinType::SemiTimerLevel &&
                    ComponentsNamed(root, "SetUpSemiTimerLevel").empty()) {
                    Problem(gameplay, place,
                            "a SemiTimerLevel level needs a SetUpSemiTimerLevel that starts its timer");
                }
                break;
            case WinType::TriggerWin:
                if (!HasWinningTrigger(root)) {
                    Problem(gameplay, place,
                            "a TriggerWin level needs a WinOrLoseTrigger with winType GameWin");
                }
                break;
            case WinType::GameWin:
            case WinType::GameLose:
                Problem(
                    gameplay, place,
                    fmt::format("winType {} never finishes a level; use KillAllZombie, TriggerWin, Timer or "
                                "SemiTimerLevel",
                                EnumNames<WinType>::names[static_cast<std::size_t>(level.winType)]));
                break;
        }
    }

    // Counts only enemies active up through their parents, so a level whose enemies are all
    // switched off counts as having none.
    static int PlacedEnemies(const GameObject& root) {
        int placed = 0;
        for (const ZombieDead* enemy : root.GetComponentsInChildren<ZombieDead>(true)) {
            placed += IsActiveInItsScene(enemy->gameObject()) ? 1 : 0;
        }
        return placed;
    }

    static bool HasWinningTrigger(const GameObject& root) {
        for (const Component* trigger : ComponentsNamed(root, "WinOrLoseTrigger")) {
            // The quotes are part of the comparison because FieldText returns JSON.
            if (FieldText(*trigger, "winType") == "\"GameWin\"") {
                return true;
            }
        }
        return false;
    }

    /// The number of slots of the player's weapon switcher (0 with a problem when there is none).
    int PlayerSlots(const GameManager& match) {
        const PlayerController* player = match.player.Get();
        const WeaponSwitcher* switcher = nullptr;
        if (player != nullptr) {
            // A switcher set on the player wins; the search through its children is only the
            // fallback.
            switcher = player->weaponSwitcher
                           ? player->weaponSwitcher.Get()
                           : player->gameObject().GetComponentInChildren<WeaponSwitcher>(true);
        }
        if (switcher == nullptr) {
            Problem(gameplay, match.gameObject().Path(),
                    "GameManager.player has no WeaponSwitcher, so no weapon can be armed");
            return 0;
        }
        // Points at the switcher's own list, not a copy. It stays null when no switcher is found.
        heldSlots = &switcher->slots;
        return static_cast<int>(switcher->slots.size());
    }

    void CheckLevelButtons(const GameManager& match) {
        const LevelManager* levels = FindInScene<LevelManager>(*menu);
        // A menu without a LevelManager is not a problem here; the button check is skipped.
        if (levels == nullptr) {
            return;
        }
        // Both lists start with a placeholder, so four entries mean three levels. The empty test
        // keeps the unsigned size from wrapping below zero.
        const std::size_t buttons = levels->levelUIInfos.empty() ? 0 : levels->levelUIInfos.size() - 1;
        const std::size_t storyLevels = match.levels.empty() ? 0 : match.levels.size() - 1;
        if (buttons != storyLevels) {
            Problem(
                *menu, levels->gameObject().Path(),
                fmt::format("LevelManager.levelUIInfos lists {} levels after its placeholder, but the match "
                            "scene has {} story levels",
                            buttons, storyLevels));
        }
        for (std::size_t i = 1; i < levels->levelUIInfos.size(); ++i) {
            if (!levels->levelUIInfos[i].btn) {
                Problem(
                    *menu, levels->gameObject().Path(),
                    fmt::format("LevelManager.levelUIInfos[{}].btn is not set: story level {} has no button",
                                i, i - 1));
            }
        }
    }

    void CheckWeapons(int slots) {
        const WeaponSelectionManager* shop = FindInScene<WeaponSelectionManager>(*menu);
        if (shop == nullptr) {
            return;
        }
        const std::string place = shop->gameObject().Path();
        // The size is tested first, so the sniper entry is read only when it exists.
        if (shop->weapons.size() <= WeaponSelectionManager::sniperWeaponIndex ||
            !shop->weapons[WeaponSelectionManager::sniperWeaponIndex].isSniper) {
            Problem(*menu, place,
                    fmt::format(
                        "WeaponSelectionManager.weapons[{}] must be a sniper weapon: sniper mode opens on it",
                        WeaponSelectionManager::sniperWeaponIndex));
        }
        for (std::size_t i = 0; i < shop->weapons.size(); ++i) {
            const int index = shop->weapons[i].weaponGameplayIndex;
            // The range tests come before the lookup, so a negative or too large index never
            // reaches the list. With 3 slots, index 2 passes if that slot is filled, and index 3
            // is reported. When no switcher was found, each weapon is reported.
            const bool held = heldSlots != nullptr && index >= 0 && index < slots &&
                              (*heldSlots)[static_cast<std::size_t>(index)];
            if (!held) {
                Problem(*menu, place,
                        fmt::format(
                            "WeaponSelectionManager.weapons[{}].weaponGameplayIndex {} names no weapon that "
                            "the player holds (its switcher has {} slots)",
                            i, index, slots));
            }
        }
    }

    const Scene& gameplay;
    // Null when there is no menu scene; Run tests it before calling the checks that dereference
    // it.
    const Scene* menu;
    const std::vector<Ref<GameObject>>* heldSlots = nullptr;
    std::vector<std::string> problems;
};

}  // namespace

std::vector<std::string> ContentPlayability::Check(const Scene& gameplay, const Scene* menu) {
    return Checker(gameplay, menu).Run();
}

}  // namespace horde

namespace horde {

void ContentPlayability::CheckBuiltScenes(const ContentValidator::BuiltScenes& scenes,
                                          std::vector<std::string>& problems) {
    const auto gameplay = scenes.find("Gameplay");
    if (gameplay == scenes.end()) {
        return;  // a missing or broken match scene is already a problem of its own
    }
    const auto menu = scenes.find("MainMenu");
    // A missing menu scene is passed as null, which leaves out the menu checks but still checks
    // the match scene.
    const auto found = Check(*gameplay->second, menu != scenes.end() ? menu->second : nullptr);
    problems.insert(problems.end(), found.begin(), found.end());
}

}  // namespace horde

/*
 * Takes an automated player through a fixed list of matches, from the menu and from end screens,
 * and keeps the score. PlanMenuVisit builds the list once and returns the buttons to press for the
 * current step; Watch notices when a match starts and when progress stalls; RecordOutcome stores
 * the result, advances to the next step and names the end-screen button that leads there. These
 * share the index of the current step, the start times and the coin balances, so a match has to be
 * seen by Watch before its outcome is recorded. PrintSummary reports the rows gathered so far.
 */
#include "app/headless/Campaign.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/hud/UIManager.h"
#include "game/match/GameManager.h"
#include "game/menu/LevelManager.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/WeaponSelectionManager.h"
#include "game/state/CommonInfo.h"
#include "game/state/FlagKey.h"
#include "game/state/SavedKeys.h"

namespace horde {

namespace {

constexpr const char* weaponPanel = "/Canvas/WeaponPanel";

std::string ModeName(BattleType mode) {
    switch (mode) {
        case BattleType::Story:
            return "story";
        case BattleType::Infinite:
            return "infinite";
        case BattleType::BossBattles:
            return "boss";
        case BattleType::Sniper:
            return "sniper";
    }
    return "?";
}

// The number means a level, a count of bosses or a wave depending on the mode: 1 gives "1 boss", 2
// gives "2 bosses".
std::string StepName(const Campaign::Step& step) {
    switch (step.mode) {
        case BattleType::Story:
            return fmt::format("level {}", step.number);
        case BattleType::BossBattles:
            return fmt::format("{} boss{}", step.number, step.number == 1 ? "" : "es");
        case BattleType::Infinite:
        case BattleType::Sniper:
            return fmt::format("wave {}", step.number);
    }
    return "?";
}

bool Owned(const Weaponinfo& weapon) {
    return IsFlagSet(PreferenceStore::Current(), SavedKeys::WeaponOwnedKey(weapon.weaponName));
}

}  // namespace

// Steps are played in this order: story, bosses, infinite, sniper. With storyLevels 0 the plan
// starts at the bosses.
std::vector<Campaign::Step> Campaign::Plan(int storyLevels) {
    std::vector<Step> plan;
    for (int level = 1; level <= storyLevels; ++level) {
        plan.push_back({BattleType::Story, level});
    }
    for (int bosses = 1; bosses <= bossBattles; ++bosses) {
        plan.push_back({BattleType::BossBattles, bosses});
    }
    for (int wave = 1; wave <= infiniteWaves; ++wave) {
        plan.push_back({BattleType::Infinite, wave});
    }
    for (int wave = 1; wave <= sniperWaves; ++wave) {
        plan.push_back({BattleType::Sniper, wave});
    }
    return plan;
}

std::vector<std::string> Campaign::PlanMenuVisit(World& world) {
    inMenu = true;
    menuStart = world.time.unscaledTime;
    // The plan is made on the first visit only, because next indexes into it across later visits.
    if (!planned) {
        const LevelManager* levels = LevelManager::instance.Get();
        steps = Plan(levels != nullptr ? static_cast<int>(levels->levelUIInfos.size()) : 0);
        planned = true;
    }
    // An empty list tells the caller that there is nothing left to press.
    if (Done() || Failed()) {
        return {};
    }
    return PressesFor(steps[next]);
}

// The order matters: open the weapon panel, buy if worthwhile, then press its play button. Sniper
// steps skip the purchase, giving just /Canvas/SniperButton and /Canvas/WeaponPanel/PlayButton.
std::vector<std::string> Campaign::PressesFor(const Step& step) const {
    // Each way into a match opens the weapon panel; the sniper range is played with its own rifle.
    std::vector<std::string> presses;
    switch (step.mode) {
        case BattleType::Story:
            presses = {"/Canvas/PlayButton", "/Canvas/MissionsPanel/ContinueButton"};
            break;
        case BattleType::BossBattles:
            presses = {fmt::format("/Canvas/BossButtons/Boss{}", step.number)};
            break;
        case BattleType::Infinite:
            presses = {"/Canvas/EndlessButton"};
            break;
        case BattleType::Sniper:
            presses = {"/Canvas/SniperButton"};
            break;
    }
    if (step.mode != BattleType::Sniper) {
        for (std::string& press : BuyPresses()) {
            presses.push_back(std::move(press));
        }
    }
    presses.push_back(fmt::format("{}/PlayButton", weaponPanel));
    return presses;
}

// Picks at most one weapon per visit: the affordable, unowned, non-sniper one with the highest
// damage, provided it beats everything owned. With 500 coins and an owned damage of 20, offers of
// 30 for 400, 30 for 300 and 50 for 900 lead to the 30 for 300.
std::vector<std::string> Campaign::BuyPresses() const {
    const WeaponSelectionManager* shop = WeaponSelectionManager::instance.Get();
    if (shop == nullptr) {
        return {};
    }
    const int coins = SavedKeys::coins.Read();
    // Stays 0 when no such weapon is owned, so any affordable one with positive damage is then an
    // improvement.
    float bestOwned = 0.0f;
    for (const Weaponinfo& weapon : shop->weapons) {
        if (!weapon.isSniper && Owned(weapon)) {
            bestOwned = std::max(bestOwned, weapon.damage);
        }
    }
    std::optional<std::size_t> choice;
    for (std::size_t i = 0; i < shop->weapons.size(); ++i) {
        const Weaponinfo& weapon = shop->weapons[i];
        if (weapon.isSniper || Owned(weapon) || weapon.price > coins || weapon.damage <= bestOwned) {
            continue;
        }
        const Weaponinfo* best = choice ? &shop->weapons[*choice] : nullptr;
        // Equal damage goes to the lower price; if that is equal too, the earlier weapon stays
        // chosen.
        if (best == nullptr || weapon.damage > best->damage ||
            (weapon.damage == best->damage && weapon.price < best->price)) {
            choice = i;
        }
    }
    // Buttons are a separate list matched by index, so the index is checked against its size as
    // well. Without a usable button nothing is bought and the match is played with what is owned.
    const GameObject* button =
        choice && *choice < shop->weaponButtons.size() ? shop->weaponButtons[*choice].Get() : nullptr;
    if (button == nullptr || button->GetParent() == nullptr) {
        return {};
    }
    // The panel names each weapon's button after the weapon's index once it lists them.
    return {fmt::format("{}/{}", button->GetParent()->Path(), *choice),
            fmt::format("{}/BuyButton", weaponPanel)};
}

// Meant to be called repeatedly while the campaign runs. Once a reason is set it is never cleared
// here, so every later call returns the stop message too.
std::optional<std::string> Campaign::Watch(World& world) {
    const double now = world.time.unscaledTime;
    GameManager* gm = GameManager::instance.Get();
    const bool matchRunning = gm != nullptr;
    // A wave that follows from the end screen reloads the match: a new controller, a new match.
    if (matchRunning && gm != match.Get()) {
        match = gm;
        inMatch = true;
        inMenu = false;
        matchStart = now;
        coinsAtMatchStart = SavedKeys::coins.Read();
        // Purchases are inferred from the balance: ending one match with 500 coins and starting
        // the next with 200 adds 300 to the spending. A higher balance adds nothing.
        if (coinsAtMatchStart < coinsAfterLastMatch) {
            coinsSpent += coinsAfterLastMatch - coinsAtMatchStart;
        }
    } else if (!matchRunning) {
        inMatch = false;
        // Forgetting the controller lets the next one count as a new match, with its own start
        // time and balance.
        match = Ref<GameManager>();
    }
    // The bound on next protects steps[next], since RecordOutcome moves it past the end after the
    // last match.
    if (inMatch && now - matchStart > matchSecondsAtMost && next < steps.size()) {
        Stuck(fmt::format("{} {} undecided after {:.0f} s", ModeName(steps[next].mode), StepName(steps[next]),
                          matchSecondsAtMost));
    }
    // inMenu stays set until a match starts, so the limit covers the whole visit, but it is
    // applied only while the menu manager exists.
    if (inMenu && MainMenuManager::instance.Get() != nullptr && now - menuStart > menuSecondsAtMost) {
        Stuck(fmt::format("no match started from the menu within {:.0f} s", menuSecondsAtMost));
    }
    if (!stuck.empty()) {
        return fmt::format("the campaign is stuck: {}; stopping", stuck);
    }
    return std::nullopt;
}

// Call once per end screen, as each call adds a row and moves to the next step. None means the
// campaign goes no further.
EndScreenButton Campaign::RecordOutcome(World& world) {
    if (!planned || next >= steps.size()) {
        Stuck("an end screen showed outside the campaign's matches");
        return EndScreenButton::None;
    }
    const Step step = steps[next];
    const UIManager* ui = UIManager::instance.Get();
    Row row{step};
    // The stars decide the outcome: 0 counts as lost, and so does a missing interface.
    row.stars = ui != nullptr ? ui->GetStarsCount() : 0;
    row.won = row.stars > 0;
    row.seconds = world.time.unscaledTime - matchStart;
    row.balance = SavedKeys::coins.Read();
    row.coinsEarned = row.balance - coinsAtMatchStart;
    coinsAfterLastMatch = row.balance;
    rows.push_back(row);
    // Advanced before the loss check, so a lost match counts as played and Done sees the new
    // position.
    ++next;
    if (!row.won) {
        lost = true;
        return EndScreenButton::None;
    }
    if (Done()) {
        return EndScreenButton::None;
    }
    // Waves follow each other from the end screen; every other match starts from the menu.
    const Step& following = steps[next];
    // Infinite wave 1 to wave 2 gives Next; the last infinite wave to the first sniper wave
    // changes mode and gives Home, after which PlanMenuVisit supplies the presses.
    const bool nextWave =
        following.mode == step.mode && (step.mode == BattleType::Infinite || step.mode == BattleType::Sniper);
    return nextWave ? EndScreenButton::Next : EndScreenButton::Home;
}

void Campaign::Stuck(std::string reason) {
    // The first reason is kept, so a later symptom cannot hide the original cause.
    if (stuck.empty()) {
        stuck = std::move(reason);
    }
}

void Campaign::PrintSummary(std::ostream& out) const {
    // The widths match the rows below: the time column's 8 is 7 digits plus the "s".
    out << fmt::format("campaign: {:<9} {:<10} {:<8} {:>5} {:>8} {:>7} {:>8}\n", "mode", "match", "outcome",
                       "stars", "time", "coins", "balance");
    double seconds = 0.0;
    int earned = 0;
    int won = 0;
    for (const Row& row : rows) {
        out << fmt::format("campaign: {:<9} {:<10} {:<8} {:>5} {:>7.1f}s {:>+7} {:>8}\n",
                           ModeName(row.step.mode), StepName(row.step), row.won ? "won" : "lost", row.stars,
                           row.seconds, row.coinsEarned, row.balance);
        seconds += row.seconds;
        earned += row.coinsEarned;
        won += row.won ? 1 : 0;
    }
    out << fmt::format(
        "campaign: {} of {} matches played, {} won; {:.1f} s of play; coins earned {}, spent {}\n",
        rows.size(), steps.size(), won, seconds, earned, coinsSpent);
    // A loss is named before a stall, so exactly one closing line is printed even if both
    // happened.
    if (lost) {
        out << "campaign: lost\n";
    } else if (!stuck.empty()) {
        out << fmt::format("campaign: stuck: {}\n", stuck);
    } else if (Done()) {
        out << "campaign: complete\n";
    } else {
        out << "campaign: unfinished\n";
    }
}

}  // namespace horde

#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/headless/PlayOptions.h"
#include "engine/core/Ref.h"

namespace horde {

class GameManager;
class World;

/// The whole game played the way a player goes through it, from the menu: every story level in
/// order, the boss battles with 1, 2 and 3 bosses, Infinite waves 1 to 10 and sniper waves 1 to 3.
/// Before each match but the sniper waves it buys the weapon (not a sniper rifle) of the highest damage
/// rating that the coins pay for, when it rates above every weapon owned. It keeps one row per match and
/// calls the campaign failed when a match is lost or when the game stops moving on (a match or a menu visit
/// that lasts too long, a button that cannot be pressed).
class Campaign {
public:
    /// Simulated real seconds after which an undecided match counts as stuck.
    static constexpr double matchSecondsAtMost = 300.0;
    /// Simulated real seconds a menu visit may last before the next match starts.
    static constexpr double menuSecondsAtMost = 60.0;
    static constexpr int bossBattles = 3;
    static constexpr int infiniteWaves = 10;
    static constexpr int sniperWaves = 3;

    /// One match of the campaign: a story level (from 1), a boss battle (its number of bosses) or a
    /// wave (from 1) of Infinite or sniper mode.
    struct Step {
        BattleType mode = BattleType::Story;
        int number = 1;
    };

    struct Row {
        Step step;
        bool won = false;
        int stars = 0;
        double seconds = 0.0;
        int coinsEarned = 0;
        int balance = 0;
    };

    /// The campaign's matches for a game of `storyLevels` story levels, in the order they are played.
    static std::vector<Step> Plan(int storyLevels);

    /// The menu presses of a visit that starts the next match; called when a menu visit begins.
    std::vector<std::string> PlanMenuVisit(World& world);
    /// Watches the world after a frame: when a match starts and whether the campaign is stuck (why).
    std::optional<std::string> Watch(World& world);
    /// Records the match whose end screen was just shown; the button that leads on, or None when the
    /// campaign ends here (done or lost).
    EndScreenButton RecordOutcome(World& world);
    /// Marks the campaign as stuck for `reason` (a refused press, the frame limit).
    void Stuck(std::string reason);

    bool Done() const { return planned && next >= steps.size(); }
    bool Failed() const { return lost || !stuck.empty(); }
    const std::vector<Row>& Rows() const { return rows; }
    /// The rows as a table, then the totals and the verdict.
    void PrintSummary(std::ostream& out) const;

private:
    /// Presses of the weapon panel that buy the weapon worth buying now, if any.
    std::vector<std::string> BuyPresses() const;
    std::vector<std::string> PressesFor(const Step& step) const;

    std::vector<Step> steps;
    bool planned = false;
    std::size_t next = 0;
    std::vector<Row> rows;
    Ref<GameManager> match;
    bool inMatch = false;
    double matchStart = 0.0;
    double menuStart = 0.0;
    bool inMenu = false;
    int coinsAtMatchStart = 0;
    int coinsAfterLastMatch = 0;
    int coinsSpent = 0;
    bool lost = false;
    std::string stuck;
};

}  // namespace horde

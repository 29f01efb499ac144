/*
 * Checks the ranking table of the main menu and the list of names its opponents come from. The
 * fixture opens the menu once; a test then writes the player's saved coins, wins or name, and
 * Build seeds the shared generator and has the menu rebuild the table. Results are read from the
 * labels of the scene, from the rows behind them, or both. Saved values must be written before
 * Build, because the table reflects them only when it is rebuilt.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "engine/ui/Utf8.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/RankingNames.h"
#include "game/state/SavedKeys.h"

namespace horde::test {
namespace {

class RankingTest : public MenuFixture {
protected:
    // The flag is written before the menu opens, so the opening already sees it.
    RankingTest() {
        SavedKeys::firstTime.Write(1);
        OpenMenu();
    }

    /// Builds the table with the shared generator at `seed`.
    void Build(std::uint64_t seed = 77) {
        // Seeding right before the build makes the draws depend on the seed alone, not on random
        // numbers used earlier, for instance while the menu opened.
        Random::Seed(seed);
        Menu().ProcessRanking();
    }
    // Rows count from 0, so row 29 holds place 30. The cell name must match the object's name
    // exactly, including the space at the end of "WinsText ".
    std::string Cell(int row, const char* cell) const {
        return TextOf("Canvas/Ranking/Row" + std::to_string(row) + "/" + cell);
    }
    std::string Place() const { return TextOf("Canvas/Ranking/Place"); }
};

TEST(BuiltInRankingNames, HoldSixtyNamesOfWhichOneTwiceNineDecoratedAndTwoBeyondTheBmp) {
    std::map<std::string_view, int> counts;
    int plain = 0;
    int beyondBmp = 0;
    for (std::string_view name : builtInRankingNames) {
        ++counts[name];
        EXPECT_TRUE(Utf8::IsValid(name)) << name;
        const std::size_t characters = Utf8::CountCodePoints(name);
        EXPECT_GE(characters, 3u) << name;
        EXPECT_LE(characters, 25u) << name;
        // Counts names made of printable ASCII only. A byte of a multi-byte character fails the
        // test whether char is signed (it is negative) or unsigned (it is above 0x7E).
        plain += std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; }) ? 1 : 0;
        // In UTF-8 a character beyond the BMP takes four bytes, and its first byte has the form
        // 11110xxx: 0xF0 masked with 0xF8 stays 0xF0, while the three-byte lead 0xE2 gives 0xE0.
        beyondBmp += std::any_of(name.begin(), name.end(),
                                 [](char c) { return (static_cast<unsigned char>(c) & 0xF8) == 0xF0; })
                         ? 1
                         : 0;
    }
    // Sixty entries with one name listed twice leave 59 different keys.
    EXPECT_EQ(counts.size(), 59u);
    EXPECT_EQ(
        std::count_if(counts.begin(), counts.end(), [](const auto& entry) { return entry.second == 2; }), 1);
    EXPECT_EQ(plain, 51);
    EXPECT_EQ(beyondBmp, 2);
}

// Opponents have at least 40 points, so a player with 0 points can only be last of the 30 rows.
TEST_F(RankingTest, WithNoSavedDataThePlayerIsLastWithNothing) {
    Build();
    EXPECT_EQ(Place(), "level : 30");
    EXPECT_EQ(Cell(29, "SRText"), "30");
    EXPECT_EQ(Cell(29, "NameText"), "no name");
    EXPECT_EQ(Cell(29, "coinsText"), "0");
    EXPECT_EQ(Cell(29, "WinsText "), "0");
    EXPECT_EQ(Cell(29, "TottelText"), "0");
    for (int row = 0; row < MainMenuManager::rankingRows; ++row) {
        EXPECT_TRUE(IsShown("Canvas/Ranking/Row" + std::to_string(row))) << row;
    }
}

// An opponent has at most 49999 kills and 49998 wins, 99997 points together, so 100000 coins beat
// any draw.
TEST_F(RankingTest, AHundredThousandCoinsComeFirstAndPointsAreCoinsPlusWins) {
    SavedKeys::coins.Write(100000);
    store.SetInt(SavedKeys::wins.name, 5);
    SavedKeys::currentPlayerName.Write("Me");
    Build();
    EXPECT_EQ(Place(), "level : 1");
    EXPECT_EQ(Cell(0, "NameText"), "Me");
    EXPECT_EQ(Cell(0, "coinsText"), "100000");
    EXPECT_EQ(Cell(0, "WinsText "), "5");
    EXPECT_EQ(Cell(0, "TottelText"), "100005");
}

TEST_F(RankingTest, OpponentsAreDrawnAnewWithinTheirRangesSortedAndWithoutRepeatedNames) {
    std::set<std::string> firstNames;
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        Build(seed);
        const std::vector<RankingData>& rows = Menu().rankings;
        ASSERT_EQ(rows.size(), 30u);
        std::map<std::string, int> names;
        int players = 0;
        for (std::size_t j = 0; j < rows.size(); ++j) {
            const RankingData& row = rows[j];
            if (j > 0) {
                EXPECT_GE(rows[j - 1].TotalPoints, row.TotalPoints) << "highest first";
            }
            // No name is saved here, so this fallback marks the player's row. Its 0 kills would
            // fail the opponents' lower bound of 40.
            if (row.playerName == "no name") {
                ++players;
                continue;
            }
            ++names[row.playerName];
            EXPECT_GE(row.totalKills, 40);
            EXPECT_LT(row.totalKills, 50000);
            EXPECT_GE(row.totalWins, 0);
            EXPECT_LT(row.totalWins, row.totalKills);
            EXPECT_EQ(row.TotalPoints, row.totalKills + row.totalWins);
            EXPECT_EQ(Cell(static_cast<int>(j), "NameText"), row.playerName);
            EXPECT_EQ(Cell(static_cast<int>(j), "TottelText"), std::to_string(row.TotalPoints));
        }
        EXPECT_EQ(players, 1);
        for (const auto& [name, count] : names) {
            EXPECT_LE(count, name == "Ghost" ? 2 : 1) << name << ": only the name listed twice may repeat";
        }
        firstNames.insert(rows.front().playerName);
        // Holds after each of the three builds, so every build starts again from the full list of
        // names.
        EXPECT_EQ(Menu().rankingNames.size(), 60u - 29u) << "each drawn name left the list";
    }
    EXPECT_GT(firstNames.size(), 1u) << "each build draws anew";
}

TEST_F(RankingTest, OnATieThePlayerStandsAboveTheOpponent) {
    // The draws do not depend on the player's row: the same seed makes the same opponents.
    Build(5);
    // A copy, because the next Build makes the rows anew.
    const RankingData opponent = Menu().rankings[10];
    ASSERT_NE(opponent.playerName, "no name");
    // With no wins saved, the coins alone are the player's points, which makes the tie exact.
    SavedKeys::coins.Write(opponent.TotalPoints);
    Build(5);
    const std::vector<RankingData>& rows = Menu().rankings;
    const auto player = std::find_if(rows.begin(), rows.end(),
                                     [](const RankingData& r) { return r.playerName == "no name"; });
    const auto other = std::find_if(
        rows.begin(), rows.end(), [&](const RankingData& r) { return r.playerName == opponent.playerName; });
    ASSERT_NE(player, rows.end());
    ASSERT_NE(other, rows.end());
    EXPECT_EQ(player->TotalPoints, other->TotalPoints);
    EXPECT_EQ(other - player, 1) << "the player's row comes just before the equal one";
    EXPECT_EQ(Place(), "level : " + std::to_string(player - rows.begin() + 1));
}

TEST_F(RankingTest, ThePlaceIsThePlayersOwnRowNotARowOfTheSameName) {
    SavedKeys::currentPlayerName.Write("Ghost");
    SavedKeys::coins.Write(0);
    Build(9);
    const std::vector<RankingData>& rows = Menu().rankings;
    // Guards the test itself: the opponent Ghost has points and stands above the player, so a
    // search by name would find the wrong row first. Without such an opponent the check of the
    // place would prove nothing.
    ASSERT_GE(
        std::count_if(rows.begin(), rows.end(), [](const RankingData& r) { return r.playerName == "Ghost"; }),
        2)
        << "this seed must draw an opponent named Ghost";
    EXPECT_EQ(Place(), "level : 30");
}

TEST_F(RankingTest, GetRandomNameTakesOutTheFirstCopyOfTheDrawnName) {
    Menu().rankingNames = {"Ghost", "Zed", "Ghost"};
    Random::Seed(1);
    std::vector<std::string> drawn;
    while (!Menu().rankingNames.empty()) {
        drawn.push_back(Menu().GetRandomName(true));
    }
    // The order of the draws depends on the generator; only the set of drawn names matters. Had a
    // draw removed both copies of Ghost, just two names would be here.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"Ghost", "Ghost", "Zed"}));
    // With false the name is returned but stays in the list.
    Menu().rankingNames = {"Zed"};
    EXPECT_EQ(Menu().GetRandomName(false), "Zed");
    EXPECT_EQ(Menu().rankingNames.size(), 1u);
}

// The missing panels limit only what is shown: the place is still counted over all 30 rows, and
// the last panel left, index 11, shows place 12.
TEST_F(RankingTest, TooFewPanelsShowWhatFitsAndSaySo) {
    Menu().rankingPanels.resize(12);
    Build();
    EXPECT_EQ(log.Count("rankingPanels has 12 panels for 30 rows"), 1);
    EXPECT_EQ(Place(), "level : 30");
    EXPECT_EQ(Cell(11, "SRText"), "12");
}

}  // namespace
}  // namespace horde::test

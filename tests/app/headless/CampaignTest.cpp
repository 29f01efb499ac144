/*
 * Checks the order of matches in a campaign and plays campaigns of the shipped content without a
 * window. The run tests set the frame limit, and one the autopilot, in `options`, call Run once,
 * and search the transcript in `out` for what happened. The exit code alone cannot tell a lost
 * campaign from a stuck one, so the printed text decides.
 */
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/headless/Campaign.h"
#include "app/headless/HeadlessRunner.h"
#include "engine/log/LogCapture.h"

namespace horde::test {
namespace {

// Two story levels give 2 + 3 + 10 + 3 = 18 matches. Only the story part depends on the argument.
TEST(CampaignPlanTest, StoryLevelsInOrderThenBossesThenTenInfiniteAndThreeSniperWaves) {
    const std::vector<Campaign::Step> plan = Campaign::Plan(2);
    const std::vector<std::pair<BattleType, int>> expected{
        {BattleType::Story, 1},       {BattleType::Story, 2},       {BattleType::BossBattles, 1},
        {BattleType::BossBattles, 2}, {BattleType::BossBattles, 3}, {BattleType::Infinite, 1},
        {BattleType::Infinite, 2},    {BattleType::Infinite, 3},    {BattleType::Infinite, 4},
        {BattleType::Infinite, 5},    {BattleType::Infinite, 6},    {BattleType::Infinite, 7},
        {BattleType::Infinite, 8},    {BattleType::Infinite, 9},    {BattleType::Infinite, 10},
        {BattleType::Sniper, 1},      {BattleType::Sniper, 2},      {BattleType::Sniper, 3}};
    // Fatal, because the loop indexes both lists by the same position.
    ASSERT_EQ(plan.size(), expected.size());
    for (std::size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i].mode, expected[i].first) << "match " << i;
        EXPECT_EQ(plan[i].number, expected[i].second) << "match " << i;
    }
}

/// Campaign runs of the shipped content from the splash, each on a preference store of its own.
class CampaignRunTest : public ::testing::Test {
protected:
    CampaignRunTest() {
        const char* source = std::getenv("HORDE_SOURCE_DIR");
        EXPECT_NE(source, nullptr) << "HORDE_SOURCE_DIR names the source tree (ctest sets it)";
        options.content = std::filesystem::path(source ? source : ".") / "content";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::filesystem::temp_directory_path() / (std::string("horde-campaign-") + info->name());
        // Clears what an interrupted earlier run may have left, as saved progress would change the
        // campaign. A missing folder is no error.
        std::filesystem::remove_all(dataDir);
        options.dataDir = dataDir.string();
        options.campaign = true;
        options.startAtSplash = true;
        options.seed = 5;
        // Twenty frames make a second, so a limit of 600 frames is 30 s of play.
        options.frameSeconds = 0.05f;
    }
    ~CampaignRunTest() override { std::filesystem::remove_all(dataDir); }

    // Nothing may reach the error stream even when the campaign fails: a lost match is a result,
    // told by the exit code and the transcript.
    int Run() {
        std::ostringstream errors;
        const int result = HeadlessRunner(options, out, errors).Run();
        EXPECT_TRUE(errors.str().empty()) << errors.str();
        return result;
    }
    bool Printed(const std::string& text) const { return out.str().find(text) != std::string::npos; }

    PlayOptions options;
    std::filesystem::path dataDir;
    std::ostringstream out;
    LogCapture log;  // the game's log lines stay out of the test output
};

// The limit of 4000 frames is 200 s, and the loss must come before it. The total of 26 is 16 boss,
// infinite and sniper matches plus ten story levels.
TEST_F(CampaignRunTest, APlayerWhoNeverFightsLosesTheFirstLevelAndTheCampaignFails) {
    options.autopilot = AutopilotMode::Idle;
    options.frames = 4000;
    EXPECT_EQ(Run(), HeadlessRunner::campaignFailed);
    EXPECT_TRUE(Printed("press /Canvas/MissionsPanel/ContinueButton")) << out.str();
    EXPECT_TRUE(Printed("campaign: story     level 1    lost         0")) << out.str();
    EXPECT_TRUE(Printed("campaign: 1 of 26 matches played, 0 won")) << out.str();
    EXPECT_TRUE(Printed("campaign: lost\n")) << out.str();
}

TEST_F(CampaignRunTest, RunningOutOfFramesLeavesTheCampaignStuck) {
    options.frames = 600;  // 30 s: the first level is won, the second is not over
    // The same code as for a lost campaign; the "stuck" line below tells them apart.
    EXPECT_EQ(Run(), HeadlessRunner::campaignFailed);
    EXPECT_TRUE(Printed("campaign: story     level 1    won")) << out.str();
    EXPECT_TRUE(Printed("campaign: stuck: the frame limit of 600 frames came first")) << out.str();
}

TEST_F(CampaignRunTest, TheWinsPayForABetterWeaponThatTheNextLevelIsPlayedWith) {
    options.frames = 1500;  // 75 s: two levels won, the third begun
    // The exit code is left unread, as this test is about the purchase in the transcript.
    Run();
    const std::string text = out.str();
    const std::size_t bought = text.find("press /Canvas/WeaponPanel/BuyButton");
    ASSERT_NE(bought, std::string::npos) << text;
    // Searches from the purchase onwards, so that earlier text cannot satisfy it.
    EXPECT_NE(text.find("selected: owned", bought), std::string::npos) << text;
    // The match draws the rifle of the player's template first, then the weapon that was bought.
    const std::size_t drawn = text.find("in hand (slot ", text.find("in hand (slot 20)", bought) + 1);
    ASSERT_NE(drawn, std::string::npos) << text;
    // The 17 characters are the full length of "in hand (slot 20)". With the closing bracket
    // included, slot 20 is not confused with a longer number such as 200.
    EXPECT_NE(text.compare(drawn, 17, "in hand (slot 20)"), 0) << text;
}

}  // namespace
}  // namespace horde::test

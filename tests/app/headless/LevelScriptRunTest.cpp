#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/headless/HeadlessRunner.h"
#include "engine/log/LogCapture.h"

namespace horde::test {
namespace {

/// Headless runs of the shipped levels that are scripted by trigger volumes, each with a data
/// directory of its own; what they are judged by is the transcript.
class LevelScriptRunTest : public ::testing::Test {
protected:
    LevelScriptRunTest() {
        const char* source = std::getenv("HORDE_SOURCE_DIR");
        EXPECT_NE(source, nullptr) << "HORDE_SOURCE_DIR names the source tree (ctest sets it)";
        content = std::filesystem::path(source ? source : ".") / "content";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::filesystem::temp_directory_path() / (std::string("horde-levelscript-") + info->name());
        std::filesystem::remove_all(dataDir);
    }
    ~LevelScriptRunTest() override { std::filesystem::remove_all(dataDir); }

    PlayOptions Options(BattleType mode, int level) const {
        PlayOptions options;
        options.mode = mode;
        options.level = level;
        options.seed = 11;
        options.frameSeconds = 1.0f / 30.0f;
        options.frames = 120 * 30;
        options.content = content;
        options.dataDir = dataDir.string();
        return options;
    }

    /// The transcript's lines without their time stamps.
    std::vector<std::string> Run(const PlayOptions& options) {
        std::ostringstream out;
        std::ostringstream errors;
        EXPECT_EQ(HeadlessRunner(options, out, errors).Run(), HeadlessRunner::finished) << errors.str();
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string raw; std::getline(in, raw);) {
            const std::size_t close = raw.find("] ");
            if (close != std::string::npos) {
                lines.push_back(raw.substr(close + 2));
            }
        }
        return lines;
    }

    /// Index of the first line at or after `from` that starts with `prefix`; -1 when there is none.
    static int Find(const std::vector<std::string>& lines, std::string_view prefix, int from = 0) {
        for (int i = from; i < static_cast<int>(lines.size()); ++i) {
            if (lines[static_cast<std::size_t>(i)].starts_with(prefix)) {
                return i;
            }
        }
        return -1;
    }

    std::filesystem::path content;
    std::filesystem::path dataDir;
    LogCapture log;  // the game's log lines stay out of the test output
};

TEST_F(LevelScriptRunTest, TheAutopilotWalksTheRunAndWinsItAtTheGoal) {
    const std::vector<std::string> lines = Run(Options(BattleType::Story, 3));
    // Each step of the level's script, in the order the route takes them.
    int at = 0;
    for (std::string_view step :
         {"story level 3 of ", "cinematic trigger /Level4/IntroCinematic: 2 s cinematic",
          "cinematic trigger /Level4/IntroCinematic: done", "trigger /Level4/Alarm fired",
          "pickup /Level4/Coins0 collected (Coins)", "hold point /Level4/HoldPoint/Volume: holding",
          "hold point /Level4/HoldPoint/Volume: held for 5 s", "edge trigger /Level4/Ledge: Goal enabled",
          "trigger /Level4/Goal entered: the level is won", "won: "}) {
        const int found = Find(lines, step, at);
        ASSERT_GE(found, 0) << "missing, after line " << at << ": " << step << "\n"
                            << ::testing::PrintToString(lines);
        at = found;
    }
    EXPECT_NE(lines[static_cast<std::size_t>(Find(lines, "story level 3 of "))].find(
                  ": \"The Run\", SemiTimerLevel"),
              std::string::npos);
    EXPECT_EQ(Find(lines, "trigger /Level4/Alarm fired", Find(lines, "trigger /Level4/Alarm fired") + 1), -1)
        << "the route enters the alarm once";
    EXPECT_EQ(Find(lines, "the player died"), -1);
    EXPECT_GE(Find(lines, "win screen"), 0);
}

TEST_F(LevelScriptRunTest, TheAutopilotStepsIntoAThinAlarmVolumeThatIsItsOnlyObjective) {
    // Burning Streets: the alarm, one metre deep, starts the countdown that wins the level.
    const std::vector<std::string> lines = Run(Options(BattleType::Story, 8));
    const int alarm = Find(lines, "trigger /Level9/Alarm fired");
    ASSERT_GE(alarm, 0) << ::testing::PrintToString(lines);
    EXPECT_GE(Find(lines, "won: ", alarm), 0) << ::testing::PrintToString(lines);
}

TEST_F(LevelScriptRunTest, SniperTargetsLeftAloneEscapeAndTheWaveIsLost) {
    PlayOptions options = Options(BattleType::Sniper, 0);
    options.autopilot = AutopilotMode::Idle;
    const std::vector<std::string> lines = Run(options);
    const int third = Find(lines, "target escaped through /SniperRange/EscapeLine (3 of 3 allowed)");
    ASSERT_GE(third, 0) << ::testing::PrintToString(lines);
    EXPECT_EQ(Find(lines, "target escaped through /SniperRange/EscapeLine (3 of 3", third + 1), -1);
    EXPECT_GE(Find(lines, "lost", third), 0);
    EXPECT_GE(Find(lines, "lose screen", third), 0);
}

}  // namespace
}  // namespace horde::test

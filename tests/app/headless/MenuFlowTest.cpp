/*
 * Plays the game headless from the splash scene through the menu into matches and checks the
 * transcript it prints. The fixture fills one set of options, a test adjusts them or writes a
 * click script, and Run() splits the output into lines and a parallel list of times. Tests then
 * hand the index of one found line to the next Find(), so order is checked as well as presence.
 * Options and data folder last for a whole test, so a second run in it starts from what the first
 * saved. The last test starts the built program in separate processes instead.
 */
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/headless/HeadlessRunner.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/TempDirectory.h"

namespace horde::test {
namespace {

/// Headless runs that start where the application starts, at the splash scene.
class MenuFlowTest : public ::testing::Test {
protected:
    MenuFlowTest() {
        const char* source = std::getenv("HORDE_SOURCE_DIR");
        // A constructor cannot use ASSERT, so a missing variable is only recorded as a failure
        // here and the code goes on. The fallback to "." below is needed because building a path
        // from a null pointer is undefined.
        EXPECT_NE(source, nullptr) << "HORDE_SOURCE_DIR names the source tree (ctest sets it)";
        options.startAtSplash = true;
        options.seed = 11;
        options.frameSeconds = 1.0f / 30.0f;
        // 60 s of game time at 30 frames a second, 1800 frames. Tests that need less lower it.
        options.frames = 60 * 30;
        options.content = std::filesystem::path(source ? source : ".") / "content";
        options.dataDir = dataDir.string();
    }

    /// The transcript's lines without their times.
    std::vector<std::string> Run() {
        std::ostringstream out;
        std::ostringstream err;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method
        // returns the lines.
        EXPECT_EQ(HeadlessRunner(options, out, err).Run(), HeadlessRunner::finished) << err.str();
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string raw; std::getline(in, raw);) {
            // A timed line such as "[4.00] scene" has its "] " at index 5: the text starts at 7,
            // and the four characters from index 1 are the time.
            const std::size_t close = raw.find("] ");
            lines.push_back(close == std::string::npos ? raw : raw.substr(close + 2));
            // An untimed line gets 0.0 so that times and lines keep the same indexes. The list is
            // appended to, not replaced, so a test that runs twice must clear it before it can
            // pair the second run's lines with their times.
            times.push_back(close == std::string::npos ? 0.0 : std::stod(raw.substr(1, close - 1)));
        }
        transcript = out.str();
        return lines;
    }
    /// Index of the first line from `from` on that starts with `prefix`, or -1.
    static int Find(const std::vector<std::string>& lines, std::string_view prefix, int from = 0) {
        // A from of -1, left by an earlier search that found nothing, starts again at the first
        // line. A chain of searches therefore proves an order only if the indexes are compared
        // afterwards. The line at from is itself searched.
        for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i) {
            if (lines[static_cast<std::size_t>(i)].starts_with(prefix)) {
                return i;
            }
        }
        return -1;
    }
    void WriteScript(std::string_view text) {
        std::filesystem::create_directories(dataDir);
        options.script = dataDir / "menu.txt";
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before a run opens it.
        std::ofstream(options.script) << text;
    }

    TempDirectory scratch;  // a folder of this run's own, as other runs of the suite may be under way
    // Initialised from scratch, so it must stay declared after it: members are built in order of
    // declaration.
    const std::filesystem::path dataDir = scratch.Path();
    PlayOptions options;
    std::vector<double> times;
    std::string transcript;
    LogCapture log;  // the game's log lines stay out of the test output
};

TEST_F(MenuFlowTest, SplashMenuMatchHomeAndTheMenuShowsTheCoinsWon) {
    options.press = EndScreenButton::Home;
    options.matches = 2;
    const std::vector<std::string> lines = Run();

    const int splash = Find(lines, "scene Splash loaded");
    const int menu = Find(lines, "scene MainMenu loaded");
    ASSERT_GE(splash, 0) << transcript;
    ASSERT_GT(menu, splash) << transcript;
    // The splash lasts about 3 s of game time. The tolerance of 0.1 s is three frames at this
    // frame rate.
    EXPECT_NEAR(times[static_cast<std::size_t>(menu)] - times[static_cast<std::size_t>(splash)], 3.0, 0.1);
    // The data folder starts out empty, so the first visit shows no coins, no chosen name and the
    // reward of day 1.
    EXPECT_GT(Find(lines, "menu coins 0", menu), menu) << transcript;
    EXPECT_GT(Find(lines, "menu profile: name \"no name\", avatar avatar0", menu), menu) << transcript;
    EXPECT_GT(Find(lines, "daily reward offered: Day 1: 100 Coins", menu), menu) << transcript;

    const int play = Find(lines, "press /Canvas/PlayButton", menu);
    const int match = Find(lines, "scene Gameplay loaded", play);
    const int won = Find(lines, "won: ", match);
    // Checks the whole chain before won is used as an index. Had one search failed, its -1 would
    // have let the next one start from the top and find an unrelated line.
    ASSERT_TRUE(play > menu && match > play && won > match) << transcript;
    const std::string& wonLine = lines[static_cast<std::size_t>(won)];
    // The number lies between "(balance ", which is 9 characters long, and the first closing
    // bracket. In "(balance 1500)" the bracket is 13 past the opening one, and 13 - 9 gives the 4
    // digits.
    const std::string balance =
        wonLine.substr(wonLine.find("(balance ") + 9, wonLine.find(')') - wonLine.find("(balance ") - 9);

    const int home = Find(lines, "press HomeButton", won);
    const int back = Find(lines, "scene MainMenu loaded", home);
    ASSERT_TRUE(home > won && back > home) << transcript;
    // The first coin line after the return must already be the one with the new balance, so an
    // outdated amount shown first would fail. Two failed searches would also be equal, which the
    // next check rules out.
    EXPECT_EQ(Find(lines, "menu coins ", back), Find(lines, "menu coins " + balance, back)) << transcript;
    EXPECT_GT(Find(lines, "menu coins " + balance, back), back) << transcript;
    EXPECT_GT(Find(lines, "profile panel closed", back), back) << "only the first visit opens it";
    EXPECT_GT(Find(lines, "scene Gameplay loaded", back), back) << "the menu plays on at normal speed";
}

TEST_F(MenuFlowTest, WithNothingPressedTheRunStaysInTheMenu) {
    options.autopilot = AutopilotMode::Idle;
    // 10 s at 30 frames a second, which gives the 300 frames named in the last line.
    options.frames = 10 * 30;
    const std::vector<std::string> lines = Run();
    EXPECT_GE(Find(lines, "scene MainMenu loaded"), 0) << transcript;
    EXPECT_EQ(Find(lines, "scene Gameplay loaded"), -1) << transcript;
    EXPECT_EQ(lines.back(), "frame limit of 300 frames reached; stopping");
}

TEST_F(MenuFlowTest, AMenuButtonThatIsNotThereFailsTheRunAndSaysWhichOne) {
    options.menuPresses = {"/Canvas/PlayButton", "/Canvas/NoSuchButton"};
    // Runs the game directly, since Run() expects the run to finish and this one must end as
    // unusable.
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(HeadlessRunner(options, out, err).Run(), HeadlessRunner::unusable) << out.str();
    EXPECT_NE(err.str().find("could not press /Canvas/NoSuchButton"), std::string::npos) << err.str();
    EXPECT_EQ(out.str().find("scene Gameplay loaded"), std::string::npos) << out.str();
}

TEST_F(MenuFlowTest, AScriptPressesTheMenusButtonsByPath) {
    // The times are seconds into the run. With a splash of about 3 s the menu is up before the
    // first click at 4.0.
    WriteScript(
        "4.0 click /Canvas/DailyRewardPanel/ClaimButton\n"
        "4.5 click /Canvas/RankingButton\n"
        "5.0 click /Canvas/LinkButton\n"
        "5.5 click /Canvas/QuitButton\n"
        "6.0 click /Canvas/ExitPanel/YesButton\n");
    const std::vector<std::string> lines = Run();
    // The saved coins start at 0, so claiming the reward of day 1 shows exactly 100. The searches
    // after it start from this line, because the reward may no longer be on offer once claimed.
    const int claimed = Find(lines, "menu coins 100");
    ASSERT_GE(claimed, 0) << transcript;
    EXPECT_GT(Find(lines, "no daily reward offered", claimed), claimed) << transcript;
    EXPECT_GT(Find(lines, "ranking place: \"level : 30\"", claimed), claimed) << transcript;
    EXPECT_GE(Find(lines, "open link https://horde.example/more-games"), 0) << transcript;
    // The quit must be the last line: without it the run would go on to its frame limit and end
    // with a different one.
    EXPECT_EQ(lines.back(), "the game quit; stopping") << transcript;
}

TEST_F(MenuFlowTest, AWinPaysForAWeaponThatTheNextStoryLevelArms) {
    // First run: the autopilot wins story level 0, which saves its coins and unlocks level 1.
    const std::vector<std::string> first = Run();
    const int won = Find(first, "won: ");
    ASSERT_GE(won, 0) << transcript;
    const std::string& wonLine = first[static_cast<std::size_t>(won)];
    // stoi stops at the closing bracket, so the end of the number need not be found.
    const int balance = std::stoi(wonLine.substr(wonLine.find("(balance ") + 9));
    // The shotgun bought in the second run costs 1000, so the rest of the test depends on this
    // balance.
    ASSERT_GE(balance, 1000);

    // Second run on the same saved data: a player shops, looks at sniper mode, and plays.
    times.clear();
    options.adOverrides = {"adLength=1"};
    // 16 s, which leaves 3.6 s after the last click at 12.4 for the match to load and arm the
    // player.
    options.frames = 16 * 30;
    WriteScript(
        "4.0 click /Canvas/PlayButton\n"
        "4.2 click /Canvas/MissionsPanel/List/2\n"
        "4.4 click /Canvas/MissionsPanel/List/0\n"
        "4.6 click /Canvas/MissionsPanel/ContinueButton\n"
        "4.8 click /Canvas/WeaponPanel/List/2\n"
        "5.0 click /Canvas/WeaponPanel/BuyButton\n"
        "5.2 click /Canvas/WeaponPanel/List/8\n"
        "5.4 click /Canvas/WeaponPanel/WatchAdButton\n"
        "8.0 click /Canvas/WeaponPanel/List/8\n"
        "8.2 click /Canvas/WeaponPanel/WatchAdButton\n"
        "11.0 click /Canvas/WeaponPanel/BackButton\n"
        "11.2 click /Canvas/SniperButton\n"
        "11.6 click /Canvas/WeaponPanel/BackButton\n"
        "11.8 click /Canvas/PlayButton\n"
        "12.0 click /Canvas/MissionsPanel/ContinueButton\n"
        "12.2 click /Canvas/WeaponPanel/List/2\n"
        "12.4 click /Canvas/WeaponPanel/PlayButton\n");
    const std::vector<std::string> lines = Run();
    // Looks for each expected prefix after the line that matched the one before; other lines may
    // come between. Moving on to found + 1 keeps one line from satisfying two entries, which
    // matters for the shotgun's "owned" line, expected twice. ASSERT leaves just this lambda, so
    // the first gap ends the search.
    const auto expectInOrder = [&](const std::vector<std::string>& expected) {
        int at = 0;
        for (const std::string& line : expected) {
            const int found = Find(lines, line, at);
            ASSERT_GE(found, at) << "missing, or out of order: " << line << "\n" << transcript;
            at = found + 1;
        }
    };
    expectInOrder({
        "menu coins " + std::to_string(balance),
        "level 1 selected: \"Hold Out\", continue reads \"Continue\"",  // the level after the one won
        "level 2 selected: \"Closing Ring\", continue reads \"locked\"",
        "weapon 0 Rifle selected: owned",
        "weapon 2 Shotgun selected: \"buy (1000)\"",
        "menu coins " + std::to_string(balance - 1000),  // shown at once, in the frame of the purchase
        "weapon 2 Shotgun selected: owned",
        "weapon 8 Magnum selected: \"buy (1500)\", \"watch ad to unlock2/2\"",
        "weapon 8 Magnum selected: \"buy (1500)\", \"watch ad to unlock1/2\"",
        "weapon 8 Magnum selected: owned",
        "sniper mode, weapon 21 Sniper selected: owned",
        "weapon 2 Shotgun selected: owned",
        "scene Gameplay loaded",
        "story level 1 of ",
        "weapon WeaponShotgun in hand (slot 2)",
    });
}

TEST_F(MenuFlowTest, TheSameSeedPrintsTheSameTranscriptThroughTheMenu) {
    // Separate processes, as in HeadlessRunnerTest: a run stands for a process. The scene loads on
    // the loading thread must not make a run depend on how fast the files were read.
    const std::filesystem::path horde =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "src/app/horde";
    // /proc/self/exe links to the running test program. Two folders up from it is the build
    // folder, so build/tests/suite leads to build/src/app/horde.
    ASSERT_TRUE(std::filesystem::exists(horde)) << horde << " is missing: build the horde target first";
    // The run number names a data folder, so the second process does not start from the coins and
    // progress the first one saved.
    const auto transcriptOf = [&](int run) {
        const std::string command = fmt::format(
            "'{}' --headless --seed 5 --frame-seconds 0.0333333 --frames 600 --press home --matches 2 "
            "--content '{}' --data-dir '{}' 2>/dev/null",
            horde.string(), options.content.string(), (dataDir / std::to_string(run)).string());
        std::string output;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            std::array<char, 4096> buffer{};
            // fread returns 0 at the end of the output, and n bytes are appended because the
            // buffer has no terminating zero.
            for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
                output.append(buffer.data(), n);
            }
            EXPECT_EQ(pclose(pipe), 0) << command;
        }
        return output;
    };
    const std::string first = transcriptOf(1);
    // Shows that the run got as far as a match. Without it, two empty outputs, as when popen
    // fails, would count as equal.
    ASSERT_NE(first.find("scene Gameplay loaded"), std::string::npos) << first;
    EXPECT_EQ(transcriptOf(2), first);
}

}  // namespace
}  // namespace horde::test

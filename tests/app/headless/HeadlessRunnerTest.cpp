/*
 * Plays whole matches through HeadlessRunner and judges them by the transcript they print, and in
 * some tests by the preference store they leave on disk. A test takes PlayOptions from the
 * fixture, changes what it needs and runs them; LinesOf then splits the output into timed lines
 * that First, Last, IndexOf and Count search by prefix. The wording of the transcript is therefore
 * part of what is tested, and a changed message breaks these searches. Saved values a match should
 * start from are written to its data directory before the run. One test starts the built
 * executable instead, because it needs a new process for each transcript.
 */
#include "app/headless/HeadlessRunner.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/log/LogCapture.h"
#include "engine/prefs/PreferenceStoreLocation.h"
#include "engine/prefs/TempDirectory.h"
#include "game/state/SavedKeys.h"

namespace horde::test {
namespace {

/// One line of a transcript: "[   12.34] kill 3/5 (Zombie)".
struct Line {
    // Seconds on the run's real clock, which slow motion does not slow down; the kill cam's lines
    // carry the scaled time inside their text.
    double time = 0.0;
    std::string text;
};

// Splits a transcript into its stamped lines and drops a line that does not open with '[' or has
// no "] ". In "[   12.34] kill 3/5 (Zombie)" the bracket closes at index 9, so the time is read
// from the 8 characters after '[' and the text starts at index 11. std::stod skips the padding
// spaces but throws when no number follows them.
std::vector<Line> LinesOf(const std::string& transcript) {
    std::vector<Line> lines;
    std::istringstream in(transcript);
    for (std::string raw; std::getline(in, raw);) {
        const std::size_t close = raw.find("] ");
        if (raw.starts_with('[') && close != std::string::npos) {
            lines.push_back({std::stod(raw.substr(1, close - 1)), raw.substr(close + 2)});
        }
    }
    return lines;
}

/// The first line that starts with `prefix`, or nothing.
std::optional<Line> First(const std::vector<Line>& lines, std::string_view prefix) {
    for (const Line& line : lines) {
        if (line.text.starts_with(prefix)) {
            return line;
        }
    }
    return std::nullopt;
}

// Walks the whole list and overwrites its find, so the latest match remains; the result is empty
// when no line starts with `prefix`.
std::optional<Line> Last(const std::vector<Line>& lines, std::string_view prefix) {
    std::optional<Line> found;
    for (const Line& line : lines) {
        if (line.text.starts_with(prefix)) {
            found = line;
        }
    }
    return found;
}

/// Where the first line that starts with `prefix` is, or -1.
int IndexOf(const std::vector<Line>& lines, std::string_view prefix) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.starts_with(prefix)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Matching is by prefix alone, so "kill " would count the "kill cam" lines of a sniper match as
// well as its kills.
int Count(const std::vector<Line>& lines, std::string_view prefix) {
    int count = 0;
    for (const Line& line : lines) {
        count += line.text.starts_with(prefix) ? 1 : 0;
    }
    return count;
}

/// The number after `marker` in `text` ("kill 6/6 (Hidden1)", "/" gives 6).
int NumberAfter(const std::string& text, std::string_view marker) {
    // The marker has to occur in the text, as the result of find is used unchecked. With "/" the
    // example leaves "6 (Hidden1)", and std::stoi stops at the space.
    return std::stoi(text.substr(text.find(marker) + marker.size()));
}

/// Headless runs of the shipped content, in-process, each with a data directory of its own.
class HeadlessRunnerTest : public ::testing::Test {
protected:
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow. The fallback to "." keeps a null pointer out of the path, so a missing variable
    // shows up as a failed expectation instead of a crash.
    HeadlessRunnerTest() {
        const char* source = std::getenv("HORDE_SOURCE_DIR");
        EXPECT_NE(source, nullptr) << "HORDE_SOURCE_DIR names the source tree (ctest sets it)";
        content = std::filesystem::path(source ? source : ".") / "content";
    }

    // The common starting point of the runs: a fixed seed and 30 frames a second, in data
    // directory 0. A test that plays several matches which must not see each other's saves has to
    // set another dataDir for each.
    PlayOptions Options(BattleType mode, int level = 0) const {
        PlayOptions options;
        options.mode = mode;
        options.level = level;
        options.seed = 11;
        options.frameSeconds = 1.0f / 30.0f;
        // 90 seconds of play at 30 frames a second. The limit counts frames, not seconds, so a
        // test that doubles frameSeconds doubles the time it allows to 180 seconds.
        options.frames = 90 * 30;
        options.content = content;
        options.dataDir = DataDir(0).string();
        return options;
    }
    // Numbered folders below the fixture's scratch folder: DataDir(2) ends in "run2". Nothing is
    // created here, so a test that writes to one first sees to the folder itself or goes through
    // StoreIn.
    std::filesystem::path DataDir(int run) const { return dataRoot / ("run" + std::to_string(run)); }

    /// The transcript of a run that is expected to finish.
    std::string Run(const PlayOptions& options) {
        std::ostringstream out;
        // A lost match and a run cut off by its frame limit also end with `finished`, so this
        // check says nothing about the result; the tests read that from the transcript.
        const int exitCode = HeadlessRunner(options, out, errors).Run();
        EXPECT_EQ(exitCode, HeadlessRunner::finished) << errors.str();
        return out.str();
    }

    /// The store a run left behind.
    static OpenedPreferenceStore StoreIn(const std::filesystem::path& dataDir) {
        // Serves both directions: tests fill a store with it before a run and read back what the
        // run saved. The store must be persistent, as one that is not would tell nothing about the
        // files in the data directory; its message is printed as the reason.
        OpenedPreferenceStore opened =
            OpenPreferenceStore(PreferenceStoreLocation::Resolve(dataDir.string()));
        EXPECT_TRUE(opened.IsPersistent()) << opened.message;
        return opened;
    }

    /// Standard output of the horde executable of this build.
    static std::string RunExecutable(const std::vector<std::string>& arguments) {
        // /proc/self/exe links to the running test binary. Two parent steps lead from the binary
        // to the folder above its own, and src/app/horde is looked up from there, so moving the
        // test binary within the build tree breaks this path. It also ties the helper to Linux.
        const std::filesystem::path horde =
            std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "src/app/horde";
        EXPECT_TRUE(std::filesystem::exists(horde)) << horde << " is missing: build the horde target first";
        std::string command = horde.string();
        for (const std::string& argument : arguments) {
            // Single quotes keep the shell from splitting paths with spaces. An argument must not
            // contain a single quote itself.
            command += " '" + argument + "'";
        }
        // Only standard output is compared, so whatever is written to standard error is dropped.
        command += " 2>/dev/null";
        std::string output;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            std::array<char, 4096> buffer{};
            // Reads until fread returns 0, and appends exactly the n bytes it got, since the last
            // block is usually shorter than the buffer.
            for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
                output.append(buffer.data(), n);
            }
            // pclose gives the wait status of the command, which is 0 only when it ended normally
            // with exit code 0.
            EXPECT_EQ(pclose(pipe), 0) << command;
        }
        return output;
    }

    std::filesystem::path content;
    TempDirectory scratch;  // a folder of this run's own, as other runs of the suite may be under way
    // Has to stay below `scratch`: members are initialised in the order of their declaration, and
    // this one takes its path from it.
    const std::filesystem::path dataRoot = scratch.Path();
    // Shared by all calls of Run in one test, so a failure message can also show what earlier runs
    // of that test wrote.
    std::ostringstream errors;
    LogCapture log;  // the game's log lines stay out of the test output
};

TEST_F(HeadlessRunnerTest, TheAutopilotWinsEachModesFirstMatch) {
    struct Case {
        const char* name;
        BattleType mode;
        int level;
    };
    for (const Case& c :
         {Case{"Infinite wave 1", BattleType::Infinite, 0}, Case{"story KillAllZombie", BattleType::Story, 0},
          Case{"story Timer", BattleType::Story, 1}}) {
        SCOPED_TRACE(c.name);
        const std::string transcript = Run(Options(c.mode, c.level));
        const std::vector<Line> lines = LinesOf(transcript);
        EXPECT_TRUE(First(lines, "won: ")) << transcript;
        EXPECT_TRUE(First(lines, "win screen")) << transcript;
        EXPECT_FALSE(First(lines, "lost")) << transcript;
        // The last line tells how the run ended: it stopped at the end screen and was not cut off
        // by the frame limit, which prints a different line.
        EXPECT_EQ(lines.back().text, "end screen of match 1; stopping") << transcript;
    }
}

TEST_F(HeadlessRunnerTest, TheInfiniteWaveIsWonByItsLastKill) {
    const std::vector<Line> lines = LinesOf(Run(Options(BattleType::Infinite)));
    const std::optional<Line> wave = First(lines, "Infinite wave 1: ");
    const std::optional<Line> lastKill = Last(lines, "kill ");
    const std::optional<Line> won = First(lines, "won: ");
    ASSERT_TRUE(wave && lastKill && won);
    // The number the wave announces is the yardstick for the kill counter and for the number of
    // spawns below.
    const int needed = NumberAfter(wave->text, "wave 1: ");
    // The search for a space starts at index 5, just behind "kill ", so the cut falls after the
    // counter: "kill 5/5 (Zombie)" becomes "kill 5/5".
    EXPECT_EQ(lastKill->text.substr(0, lastKill->text.find(' ', 5)),
              "kill " + std::to_string(needed) + "/" + std::to_string(needed));
    // Exact equality is meant: both stamps are read from printed text, and the kill and the win
    // belong to the same moment.
    EXPECT_EQ(won->time, lastKill->time);
    EXPECT_EQ(Count(lines, "spawn "), needed) << "wave 1 holds no boss";
}

TEST_F(HeadlessRunnerTest, TheKillAllLevelCountsTheHiddenEnemiesReleasedBeforeTheWin) {
    // The hidden enemies come one second after the second kill: at this level's frame rates the
    // autopilot finishes the placed ones before that (30 frames a second) or after it (15).
    int run = 0;
    // Guards against a test that passes without its subject: if no run released the hidden enemies
    // in time, the sums below would still match with released at 0.
    int runsCountingHidden = 0;
    for (const float frameSeconds : {1.0f / 30.0f, 1.0f / 15.0f}) {
        SCOPED_TRACE(frameSeconds);
        PlayOptions options = Options(BattleType::Story, 0);
        options.frameSeconds = frameSeconds;
        options.dataDir = DataDir(++run).string();
        const std::vector<Line> lines = LinesOf(Run(options));
        const std::optional<Line> won = First(lines, "won: ");
        ASSERT_TRUE(won);
        int placed = 0;
        int released = 0;
        for (const Line& line : lines) {
            // Enemies that appear after the win cannot count towards it. Lines with the same stamp
            // as the win are still taken in.
            if (line.time > won->time) {
                break;
            }
            placed += line.text.starts_with("enemy Enemy") ? 1 : 0;
            released += line.text.starts_with("enemy Hidden") ? 1 : 0;
        }
        const std::optional<Line> lastKill = Last(lines, "kill ");
        ASSERT_TRUE(lastKill);
        EXPECT_EQ(lastKill->time, won->time);
        // The total behind the slash must have grown with the release: with 4 placed and 2
        // released enemies the last kill has to read "kill 6/6". The next check asks the same of
        // the number before the slash, so no enemy was left alive at the win.
        EXPECT_EQ(NumberAfter(lastKill->text, "/"), placed + released) << lastKill->text;
        EXPECT_EQ(NumberAfter(lastKill->text, "kill "), placed + released) << lastKill->text;
        runsCountingHidden += released > 0 ? 1 : 0;
    }
    EXPECT_GT(runsCountingHidden, 0) << "no run released the hidden enemies before its win";
}

TEST_F(HeadlessRunnerTest, TheTimerLevelIsWonWhenItsCountdownReachesZero) {
    const std::vector<Line> lines = LinesOf(Run(Options(BattleType::Story, 1)));
    const std::optional<Line> level = First(lines, "story level 1 ");
    const std::optional<Line> firstTick = First(lines, "timer ");
    // This is a prefix match and relies on seconds below ten being printed without a leading zero;
    // a line such as "timer 0:09" would match as well and be found first.
    const std::optional<Line> zero = First(lines, "timer 0:0");
    const std::optional<Line> won = First(lines, "won: ");
    ASSERT_TRUE(level && firstTick && zero && won);
    // The level's line gives its countdown as the first thing after the opening parenthesis, so
    // the expected duration follows the shipped content and is not repeated here.
    const double countdown = std::stod(level->text.substr(level->text.find('(') + 1));
    // The tolerance of 0.1 s is three frames at this rate.
    EXPECT_NEAR(zero->time - firstTick->time, countdown, 0.1);
    EXPECT_EQ(won->time, zero->time);
    EXPECT_GT(Count(lines, "kill "), 0) << "the autopilot fought meanwhile";
}

TEST_F(HeadlessRunnerTest, StandingStillInTheKillAllLevelIsKilledAndSavesNothing) {
    const std::filesystem::path script = dataRoot / "stand-still.txt";
    // An ofstream does not create missing folders, so the directory comes first. The stream below
    // is a temporary that closes at the end of its statement, which puts the text on disk before
    // the run reads it.
    std::filesystem::create_directories(dataRoot);
    std::ofstream(script) << "# no input at all: the player stands where the level starts\n";
    PlayOptions options = Options(BattleType::Story, 0);
    options.script = script;

    const std::string transcript = Run(options);
    const std::vector<Line> lines = LinesOf(transcript);
    EXPECT_TRUE(First(lines, "the player died")) << transcript;
    EXPECT_TRUE(First(lines, "lost")) << transcript;
    EXPECT_TRUE(First(lines, "lose screen")) << transcript;
    EXPECT_FALSE(First(lines, "kill ")) << transcript;
    EXPECT_FALSE(First(lines, "won: ")) << transcript;

    OpenedPreferenceStore saved = StoreIn(DataDir(0));
    EXPECT_EQ(SavedKeys::coins.Read(*saved.store), 0);
    // Asks for the key and not its value, so even a stored zero would fail: a lost match must not
    // write the next level's key at all.
    EXPECT_FALSE(saved.store->HasKey("Gameplay1"));
    EXPECT_FALSE(saved.store->HasKey(SavedKeys::currentLevel.name));
}

TEST_F(HeadlessRunnerTest, AStoryWinSavesTheCoinsTheNextLevelsKeyAndCurrentLevel) {
    struct Case {
        int level;
        const char* unlocked;
        const char* stillLocked;
    };
    // Not zero, so that adding to the saved coins can be told from replacing them. With a reward
    // of 1200 the store must hold 1450; had it been overwritten with 1200, the difference would be
    // 950 and would not match the "+1200" of the transcript.
    constexpr int coinsBefore = 250;
    int run = 0;
    // The second case wins level 1 from a store without "Gameplay1" and expects that key to stay
    // absent: a win writes the key of the level after it and does not fill in earlier ones. This
    // needs a separate data directory for each case, as the first one leaves "Gameplay1" behind.
    for (const Case& c : {Case{0, "Gameplay1", "Gameplay2"}, Case{1, "Gameplay2", "Gameplay1"}}) {
        SCOPED_TRACE(c.level);
        const std::filesystem::path dataDir = DataDir(++run);
        {
            // The block ends this store's life before the run opens the same directory, and Save
            // is called explicitly so the coins are there to be found.
            OpenedPreferenceStore before = StoreIn(dataDir);
            SavedKeys::coins.Write(*before.store, coinsBefore);
            before.store->Save();
        }
        PlayOptions options = Options(BattleType::Story, c.level);
        options.dataDir = dataDir.string();
        const std::optional<Line> won = First(LinesOf(Run(options)), "won: ");
        ASSERT_TRUE(won);

        OpenedPreferenceStore saved = StoreIn(dataDir);
        const int coins = SavedKeys::coins.Read(*saved.store);
        EXPECT_GE(coins - coinsBefore, 1000);
        EXPECT_LE(coins - coinsBefore, 1500);
        EXPECT_EQ(NumberAfter(won->text, "+"), coins - coinsBefore) << won->text;
        EXPECT_TRUE(IsFlagSet(*saved.store, c.unlocked));
        EXPECT_FALSE(saved.store->HasKey(c.stillLocked));
        EXPECT_EQ(SavedKeys::currentLevel.Read(*saved.store), c.level + 1);
    }
}

TEST_F(HeadlessRunnerTest, TheAutopilotPlaysByThePlayersBindings) {
    std::filesystem::create_directories(DataDir(0));
    {
        OpenedPreferenceStore saved = StoreIn(DataDir(0));
        // The keys are moved before the match starts. An autopilot that pressed fixed keys would
        // no longer fire or walk forward, so the win shows that it looks the bindings up.
        saved.store->SetString("keyBindingFire", "F");
        saved.store->SetString("keyBindingMoveForward", "UpArrow");
        saved.store->SetString("keyBindingReload", "T");
        saved.store->Save();
    }
    const std::string transcript = Run(Options(BattleType::Story, 0));
    const std::vector<Line> lines = LinesOf(transcript);
    EXPECT_TRUE(First(lines, "won: ")) << transcript;
    EXPECT_FALSE(First(lines, "lost")) << transcript;
}

TEST_F(HeadlessRunnerTest, TheSameSeedPrintsTheSameTranscript) {
    // Separate processes: a run stands for a process, and the enemy kit seeds each agent from a
    // count of the agents the process has made.
    const auto transcript = [this](int seed, int run) {
        // Each call gets an unused data directory, because the coins and progress saved by one
        // process would otherwise be the starting point of the next.
        return RunExecutable({"--headless", "--mode", "infinite", "--seed", std::to_string(seed),
                              "--frame-seconds", "0.0333333", "--content", content.string(), "--data-dir",
                              DataDir(run).string()});
    };
    const std::string first = transcript(5, 1);
    // Without this, two equally empty or broken transcripts would pass as the same.
    ASSERT_NE(first.find("won: "), std::string::npos) << first;
    EXPECT_EQ(transcript(5, 2), first);
    EXPECT_NE(transcript(6, 3), first) << "the seed chooses the wave's enemies and spawn points";
}

TEST_F(HeadlessRunnerTest, TheAutopilotPressesTheEndScreensButton) {
    struct Case {
        EndScreenButton press;
        const char* secondMatch;
        int scenes;
    };
    int run = 0;
    // Home goes through the menu, where the autopilot starts the next story level.
    for (const Case& c : {Case{EndScreenButton::Next, "Infinite wave 2: ", 2},
                          Case{EndScreenButton::Restart, "Infinite wave 1: ", 2},
                          Case{EndScreenButton::Home, "story level 0 of ", 3}}) {
        PlayOptions options = Options(BattleType::Infinite);
        options.press = c.press;
        options.dataDir = DataDir(++run).string();
        SCOPED_TRACE(options.dataDir);
        const std::string transcript = Run(options);
        const std::vector<Line> lines = LinesOf(transcript);
        const std::optional<Line> pressed = First(lines, "press ");
        ASSERT_TRUE(pressed) << transcript;
        const std::optional<Line> adShown = First(lines, "ad on screen: ");
        const std::optional<Line> adClosed = First(lines, "ad closed after ");
        ASSERT_TRUE(adShown && adClosed) << transcript;
        EXPECT_EQ(adClosed->text, "ad closed after 5.0 s") << "the simulated ad plays its 5 seconds";
        EXPECT_EQ(adClosed->time, adShown->time) << "no time of the game passes under the ad";
        // Compares positions and not times, since the clock stands still under the ad and the
        // stamps may be equal.
        EXPECT_GT(IndexOf(lines, "press "), IndexOf(lines, "ad closed"))
            << "pressed once the screen was free";
        EXPECT_EQ(Count(lines, "scene "), c.scenes) << transcript;
        // Last is needed for Restart: "Infinite wave 1: " also matches the line of the first
        // match, and only the later one can have a time after the press.
        ASSERT_TRUE(Last(lines, c.secondMatch)) << transcript;
        EXPECT_GT(Last(lines, c.secondMatch)->time, pressed->time) << transcript;
        EXPECT_EQ(lines.back().text, "end screen of match 2; stopping") << transcript;
    }
}

TEST_F(HeadlessRunnerTest, TheFrameLimitStopsTheRunAndSaysSo) {
    PlayOptions options = Options(BattleType::Infinite);
    options.frames = 10;
    const std::vector<Line> lines = LinesOf(Run(options));
    EXPECT_EQ(lines.back().text, "frame limit of 10 frames reached; stopping");
    // Ten frames of 1/30 s make 0.333 s; the tolerance leaves room for the rounding of the printed
    // stamp.
    EXPECT_NEAR(lines.back().time, 10.0 / 30.0, 0.01) << "the time of the last frame";
}

TEST_F(HeadlessRunnerTest, UnusableSettingsStopBeforeTheMatchWithTheirReason) {
    std::filesystem::create_directories(dataRoot);
    const std::filesystem::path badScript = dataRoot / "bad.txt";
    std::ofstream(badScript) << "0.5 press W\n1.0 jump\n";
    const std::filesystem::path emptyContent = dataRoot / "empty-content";
    // The scenes folder exists but is empty, so the run fails for the missing scene and not for a
    // missing folder.
    std::filesystem::create_directories(emptyContent / "scenes");

    struct Case {
        const char* name;
        std::function<void(PlayOptions&)> change;
        std::string message;
    };
    // The lambdas hold badScript and emptyContent by reference, which works because the cases are
    // used up within this function.
    const std::vector<Case> cases{
        {"a bad script line", [&](PlayOptions& o) { o.script = badScript; }, badScript.string() + ":2: "},
        {"a bad ad setting", [](PlayOptions& o) { o.adOverrides = {"primary.fillRate=2"}; },
         "primary.fillRate"},
        {"content without the match scene", [&](PlayOptions& o) { o.content = emptyContent; },
         "has no scene Gameplay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayOptions options = Options(BattleType::Infinite);
        c.change(options);
        std::ostringstream out;
        std::ostringstream err;
        // Calls the runner directly, as the fixture's Run expects the exit code `finished`.
        // Separate streams for each case keep one case's message from satisfying the next.
        EXPECT_EQ(HeadlessRunner(options, out, err).Run(), HeadlessRunner::unusable);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(out.str().find("scene Gameplay loaded"), std::string::npos) << out.str();
    }
}

TEST_F(HeadlessRunnerTest, TheLastSniperKillGoesThroughTheKillCam) {
    const std::string transcript = Run(Options(BattleType::Sniper));
    const std::vector<Line> lines = LinesOf(transcript);
    const std::optional<Line> bulletPhase = First(lines, "kill cam: bullet phase, ");
    const std::optional<Line> targetPhase =
        First(lines, "kill cam: target phase in slow motion, time scale 0.20");
    const std::optional<Line> arrived = First(lines, "kill cam: the bullet arrived");
    std::vector<Line> kills;
    // The kill cam's own lines start with "kill " too. Left in, they would spoil the count of five
    // and could stand in for the last kill.
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kills), [](const Line& line) {
        return line.text.starts_with("kill ") && !line.text.starts_with("kill cam");
    });
    const std::optional<Line> lastKill = kills.empty() ? std::nullopt : std::optional<Line>(kills.back());
    const std::optional<Line> over = First(lines, "kill cam over, time scale 1.00");
    const std::optional<Line> winScreen = First(lines, "win screen");
    ASSERT_TRUE(bulletPhase && targetPhase && arrived && lastKill && over && winScreen) << transcript;
    EXPECT_EQ(Count(lines, "kill cam: bullet phase"), 1) << transcript;
    EXPECT_EQ(lastKill->text.substr(0, 8), "kill 5/5") << transcript;
    EXPECT_EQ(kills.size(), 5u) << "four plain kills, then the bullet's";

    // In order: the shot, the slow motion near the target, the arrival with the winning kill, the
    // finish three real seconds after the slow motion began, and the win screen.
    EXPECT_LT(bulletPhase->time, targetPhase->time);
    EXPECT_LE(targetPhase->time, arrived->time);
    EXPECT_EQ(arrived->time, lastKill->time);
    EXPECT_EQ(First(lines, "won: ")->time, lastKill->time);
    // Measured on the real clock: the slow motion lasts three seconds whatever the time scale is.
    EXPECT_NEAR(over->time - targetPhase->time, 3.0, 0.05);
    EXPECT_LT(over->time, winScreen->time);

    // The lines carry the scaled time too: the three real seconds passed at a fifth of the speed.
    const auto scaled = [](const Line& line) {
        // The 8 skips the length of "(scaled ", which must occur in the line; std::stod stops at
        // whatever follows the number.
        return std::stod(line.text.substr(line.text.find("(scaled ") + 8));
    };
    // Three real seconds at a time scale of 0.20 give 3.0 * 0.20 = 0.6 scaled seconds.
    EXPECT_NEAR(scaled(*over) - scaled(*targetPhase), 0.6, 0.05);
    EXPECT_NEAR(scaled(*targetPhase) - scaled(*bulletPhase), targetPhase->time - bulletPhase->time, 1e-3)
        << "the bullet phase runs at normal time";
}

TEST_F(HeadlessRunnerTest, TheZoneLevelReportsItsStagesAndTheAutopilotStaysInside) {
    PlayOptions options = Options(BattleType::Story, 2);
    // 70 seconds of play. By the times checked below, stage 2 starts about 6 + 27 + 11 = 44 s
    // after the zone is announced, so the limit leaves room for it and for the win.
    options.frames = 70 * 30;
    const std::string transcript = Run(options);
    const std::vector<Line> lines = LinesOf(transcript);
    const std::optional<Line> zone = First(lines, "zone of radius 20.0 at ");
    const std::optional<Line> firstStage = First(lines, "zone stage 1 starts: radius 20.0 shrinking to 10.0");
    const std::optional<Line> centre = First(lines, "zone stage 1 centre moves to (");
    const std::optional<Line> firstEnd = First(lines, "zone stage 1 ends: radius ");
    const std::optional<Line> secondStage = First(lines, "zone stage 2 starts: radius ");
    ASSERT_TRUE(zone && firstStage && centre && firstEnd && secondStage) << transcript;
    constexpr double frame = 1.0 / 30.0;
    // One and a half frames, 0.05 s, allow for an event that falls one frame earlier or later and
    // for rounded stamps.
    EXPECT_NEAR(firstStage->time - zone->time, 6.0, 1.5 * frame) << "the first wait of 5 s";
    EXPECT_NEAR(centre->time - firstStage->time, frame, 0.01) << "the centre is drawn the next frame";
    EXPECT_NEAR(firstEnd->time - firstStage->time, 27.0, 1.5 * frame) << "from 20 to 11 at 10 / 30 a second";
    EXPECT_NEAR(secondStage->time - firstEnd->time, 11.0, 1.5 * frame) << "the second wait of 10 s";
    EXPECT_TRUE(First(lines, "player inside the zone")) << transcript;
    // Both lines are searched in the whole transcript, so a single step outside at any time fails
    // the test.
    EXPECT_FALSE(First(lines, "player outside the zone")) << transcript;
    EXPECT_TRUE(First(lines, "won: ")) << transcript;
}

}  // namespace
}  // namespace horde::test

namespace horde::test {
namespace {

TEST_F(HeadlessRunnerTest, SettingsChangedInThePauseMenuAreTranscribedAndSaved) {
    // Pause after the opening cinematic (over by 5 s), open the settings, flip invert Y, bind Fire to R
    // (which Reload has), then resume.
    std::filesystem::create_directories(dataRoot);
    const std::filesystem::path script = dataRoot / "settings.txt";
    // A script line holds a time in seconds, an action and its target. The click on the Fire row
    // has to come before R is pressed, as that press is what the row takes as its new key.
    std::ofstream(script) << "6.5 click /Canvas/PlayControls/PauseButton\n"
                             "6.7 click /Canvas/PausePanel/SettingsButton\n"
                             "6.9 click /Canvas/SettingsPanel/General/InvertY\n"
                             "7.1 click /Canvas/SettingsPanel/Bindings/Fire/Key\n"
                             "7.3 press R\n"
                             "7.4 release R\n"
                             "7.8 click /Canvas/SettingsPanel/BackButton\n"
                             "7.9 click /Canvas/PausePanel/ResumeButton\n";
    PlayOptions options = Options(BattleType::Story, 0);
    options.script = script;
    // Nine seconds of play, enough for the last click at 7.9.
    options.frames = 9 * 30;
    const std::vector<Line> lines = LinesOf(Run(options));
    const std::optional<Line> invert = First(lines, "setting invertY on");
    const std::optional<Line> fire = First(lines, "setting keyBindingFire R");
    ASSERT_TRUE(invert && fire);
    EXPECT_TRUE(First(lines, "binding conflict R: Fire, Reload"));
    EXPECT_LT(invert->time, fire->time);
    EXPECT_FALSE(First(lines, "setting fieldOfView")) << "only what changed is told";

    OpenedPreferenceStore saved = StoreIn(DataDir(0));
    EXPECT_TRUE(IsFlagSet(*saved.store, "invertY"));
    // The empty default makes a key that was never saved fail the comparison.
    EXPECT_EQ(saved.store->GetString("keyBindingFire", ""), "R");
}

TEST_F(HeadlessRunnerTest, AScriptsPauseKeyPausesAndResumesByThePlayersBinding) {
    // Pause bound to P: Escape does nothing, P pauses, P again resumes.
    std::filesystem::create_directories(DataDir(0));
    {
        OpenedPreferenceStore saved = StoreIn(DataDir(0));
        saved.store->SetString("keyBindingPause", "P");
        saved.store->Save();
    }
    const std::filesystem::path script = dataRoot / "pause.txt";
    // Escape is tried first and half a second before P, so a pause caused by it would be stamped
    // about 6.5 and miss the 0.1 s tolerance around 7.0.
    std::ofstream(script) << "6.5 press Escape\n6.6 release Escape\n"
                             "7.0 press P\n7.1 release P\n"
                             "8.0 press P\n8.1 release P\n";
    PlayOptions options = Options(BattleType::Story, 0);
    options.script = script;
    options.frames = 9 * 30;
    const std::vector<Line> lines = LinesOf(Run(options));
    const std::optional<Line> paused = First(lines, "paused");
    const std::optional<Line> resumed = First(lines, "resumed");
    ASSERT_TRUE(paused && resumed);
    EXPECT_NEAR(paused->time, 7.0, 0.1) << "Escape is not the Pause key any more";
    EXPECT_GT(resumed->time, paused->time);
}

}  // namespace
}  // namespace horde::test

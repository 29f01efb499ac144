/*
 * Records sessions of the real game to a file, plays the file back and compares the two
 * transcripts. Record() runs a session whose options name a recording file, and Replay() loads
 * such a file and runs it with little more than the content folder, so that the session itself has
 * to come from the recording. For the failing cases a test reads the compressed recording as text,
 * changes a line, writes it back with Write() and expects the replay to diverge or be refused.
 * Exit code, transcript and report are checked together, since they answer different questions.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "app/headless/HeadlessRunner.h"
#include "app/replay/ReplayRecording.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PreferenceStoreLocation.h"
#include "engine/prefs/TempDirectory.h"

namespace horde::test {
namespace {

/// Sessions of the shipped content recorded and replayed in-process, each in a folder of its own.
class ReplayTest : public ::testing::Test {
protected:
    ReplayTest() {
        const char* source = std::getenv("HORDE_SOURCE_DIR");
        EXPECT_NE(source, nullptr) << "HORDE_SOURCE_DIR names the source tree (ctest sets it)";
        content = std::filesystem::path(source ? source : ".") / "content";
    }

    // Gives the same paths on every call within a test, so a later call can be used just to get at
    // the recording's path.
    PlayOptions Options(BattleType mode) const {
        PlayOptions options;
        options.mode = mode;
        options.seed = 5;
        options.frameSeconds = 1.0f / 60.0f;
        // 600 frames at 60 a second are 10 s. With a checkpoint every 240 frames, checkpoints fall
        // after frames 240 and 480, and one more at the end makes the 3 that a replay reports.
        options.frames = 600;
        options.content = content;
        options.dataDir = (folder / "data").string();
        options.record = folder / "session.replay";
        options.checkpointEvery = 240;
        return options;
    }

    /// Records a session; its transcript.
    std::string Record(const PlayOptions& options) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(HeadlessRunner(options, out, err).Run(), HeadlessRunner::finished) << err.str();
        return out.str();
    }

    struct Replayed {
        int exitCode = -1;
        std::string transcript;
        std::string report;
    };
    // A file that cannot be loaded is returned as an unusable run with the problem as its report
    // and no transcript. Tests can so treat a refusal while loading like one by the runner.
    Replayed Replay(const std::filesystem::path& file) {
        auto loaded = ReplayRecording::Load(file.string());
        if (const auto* problem = std::get_if<std::string>(&loaded)) {
            return {HeadlessRunner::unusable, "", *problem};
        }
        // Apart from the content folder the options keep their defaults. Seed, mode and frame
        // count are not passed on here, so a replay that ignored the recorded ones would show up
        // in the transcript.
        PlayOptions options;
        options.content = content;
        std::ostringstream out;
        std::ostringstream err;
        const int exitCode = HeadlessRunner(options, out, err).Replay(std::get<ReplayRecording>(loaded));
        return {exitCode, out.str(), err.str()};
    }

    /// The recording's text (it is written gzip-compressed).
    static std::string TextOf(const std::filesystem::path& file) {
        gzFile in = gzopen(file.string().c_str(), "rb");
        EXPECT_NE(in, nullptr) << file;
        std::string text;
        char chunk[4096];
        // gzread returns 0 at the end and a negative number on an error, and both end the loop. If
        // the file did not open, the loop is skipped and the text stays empty.
        for (int got; in && (got = gzread(in, chunk, sizeof chunk)) > 0;) {
            text.append(chunk, static_cast<std::size_t>(got));
        }
        if (in) {
            gzclose(in);
        }
        return text;
    }
    std::filesystem::path Write(std::string_view name, const std::string& text) const {
        const std::filesystem::path file = folder / name;
        // Written uncompressed: the altered recordings go through the same Replay() as compressed
        // ones. Opening the file empties it first, so cases may reuse a name.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    std::filesystem::path content;
    TempDirectory scratch;  // a folder of this run's own, as other runs of the suite may be under way
    // Needs scratch to be built already, so it has to stay declared below it.
    const std::filesystem::path folder = scratch.Path();
    LogCapture log;  // the game's log lines stay out of the test output
};

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Undoes LinesOf() for text that ends in a line break, as each line gets its break back.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

/// The recording with `event` inserted before frame `frame` (counted from 1), splitting a run of
/// frames where it falls inside one.
std::string WithEventBefore(const std::string& text, int frame, const std::string& event) {
    std::vector<std::string> out;
    int played = 0;
    bool inserted = false;
    for (const std::string& line : LinesOf(text)) {
        if (!inserted && (line == "f" || line.starts_with("f "))) {
            // A bare "f" is one frame and "f 240" is 240 frames.
            const int count = line == "f" ? 1 : std::stoi(line.substr(2));
            if (played + count >= frame) {
                // The number of frames in this run that still come before the event. For frame 150
                // in a first run "f 240" it is 149, so the output is "f 149", the event and "f
                // 91", again 240 frames in all. Keeping the total matters because the checkpoint
                // lines further on name frame numbers.
                const int before = frame - 1 - played;
                // If the event falls on the first frame of the run, nothing precedes it and no "f
                // 0" is written.
                if (before > 0) {
                    out.push_back("f " + std::to_string(before));
                }
                out.push_back(event);
                // At least 1, because the run was chosen for reaching the wanted frame.
                out.push_back("f " + std::to_string(count - before));
                inserted = true;
                played += count;
                continue;
            }
            played += count;
        }
        out.push_back(line);
    }
    EXPECT_TRUE(inserted) << "the recording has fewer than " << frame << " frames";
    return Joined(out);
}

TEST_F(ReplayTest, AScriptedMatchReplaysToTheSameTranscriptAndSavedKeys) {
    const std::filesystem::path script = Write("walk.txt",
                                               "0.5 press W\n"
                                               "1.5 axis \"Mouse X\" 4\n"
                                               "1.6 axis \"Mouse X\" 0\n"
                                               "2.0 mouse-press 0\n"
                                               "2.5 mouse-release 0\n"
                                               "3.0 release W\n"
                                               "8.0 click /Canvas/PlayControls/PauseButton\n");
    // The last script line acts at 8.0 s, inside the 10 s that are recorded.
    PlayOptions options = Options(BattleType::Infinite);
    options.script = script;
    const std::string recorded = Record(options);

    const Replayed replayed = Replay(options.record);
    EXPECT_EQ(replayed.exitCode, HeadlessRunner::finished) << replayed.report;
    EXPECT_EQ(replayed.transcript, recorded);
    EXPECT_NE(replayed.report.find("the replay held: 600 frames, 3 checkpoints alike"), std::string::npos)
        << replayed.report;
}

TEST_F(ReplayTest, AnAutopilotRunWithEndScreenPressesReplays) {
    PlayOptions options = Options(BattleType::Infinite);
    options.press = EndScreenButton::Next;
    // 60 s instead of 10, long enough for a match to end and its end screen to be pressed, which
    // the ASSERT below confirms before anything is replayed.
    options.frames = 60 * 60;
    const std::string recorded = Record(options);
    ASSERT_NE(recorded.find("press NextButton"), std::string::npos) << recorded;

    const Replayed replayed = Replay(options.record);
    EXPECT_EQ(replayed.exitCode, HeadlessRunner::finished) << replayed.report;
    EXPECT_EQ(replayed.transcript, recorded);
}

TEST_F(ReplayTest, ACampaignRunReplaysToTheSameTranscript) {
    PlayOptions options = Options(BattleType::Story);
    options.campaign = true;
    options.startAtSplash = true;
    options.frameSeconds = 1.0f / 30.0f;
    // 120 s of game time at 30 frames a second.
    options.frames = 30 * 120;  // the first story levels; the campaign then stops at the frame limit
    std::ostringstream recorded;
    std::ostringstream errors;
    // Does not go through Record(), which expects the run to finish. The campaign may end with
    // another exit code, and the replay must return that same one.
    const int recordedExit = HeadlessRunner(options, recorded, errors).Run();
    // Makes sure that the recording covers a way back to the menu and not just a single match.
    ASSERT_NE(recorded.str().find("press HomeButton"), std::string::npos) << recorded.str();

    auto loaded = ReplayRecording::Load(options.record.string());
    ASSERT_TRUE(std::holds_alternative<ReplayRecording>(loaded)) << std::get<std::string>(loaded);
    PlayOptions replayOptions;
    replayOptions.content = content;
    std::ostringstream replayed;
    std::ostringstream report;
    EXPECT_EQ(HeadlessRunner(replayOptions, replayed, report).Replay(std::get<ReplayRecording>(loaded)),
              recordedExit)
        << report.str();
    EXPECT_EQ(replayed.str(), recorded.str());
    EXPECT_NE(report.str().find("the replay held"), std::string::npos) << report.str();
}

TEST_F(ReplayTest, InputAlteredAtOneFrameDivergesAtTheFirstCheckpointAfterIt) {
    const std::string recorded = Record(Options(BattleType::Infinite));
    const std::string text = TextOf(Options(BattleType::Infinite).record);
    struct Case {
        const char* name;
        int frame;
        std::string event;
        int checkpoint;
        std::string differing;
    };
    // The altered frames 150, 101 and 220 all lie before the first checkpoint at 240, so that is
    // where each change must come to light. The key and the gamepad button are not released, so
    // they act up to the checkpoint: from frame 220 that leaves 21 frames.
    for (const Case& c :
         {Case{"a key held from frame 150", 150, "k S 1", 240, "/Player position: differs"},
          Case{"a turn of the mouse in frame 101", 101, "a \"Mouse X\" 30", 240, "/Player rotation: differs"},
          Case{"the gamepad's jump held from frame 220", 220, "j A 1", 240, "/Player position: differs"}}) {
        SCOPED_TRACE(c.name);
        // Starts from the untouched text for each case, so changes do not add up.
        const Replayed replayed = Replay(Write("altered.replay", WithEventBefore(text, c.frame, c.event)));
        EXPECT_EQ(replayed.exitCode, HeadlessRunner::diverged) << replayed.report;
        EXPECT_NE(
            replayed.report.find("the game state after frame " + std::to_string(c.checkpoint) + " differs"),
            std::string::npos)
            << replayed.report;
        EXPECT_NE(replayed.report.find(c.differing), std::string::npos) << replayed.report;
        // The replay must also stop at that point, not just report the difference.
        EXPECT_NE(replayed.transcript.find("the replay diverged from its recording; stopping"),
                  std::string::npos);
    }
}

TEST_F(ReplayTest, ARecordingOfOtherContentOrAnotherVersionIsRefusedBeforeItStarts) {
    Record(Options(BattleType::Infinite));
    std::vector<std::string> lines = LinesOf(TextOf(Options(BattleType::Infinite).record));
    ASSERT_GT(lines.size(), 2u);
    ASSERT_TRUE(lines[1].starts_with("content "));
    std::vector<std::string> otherContent = lines;
    otherContent[1] = "content 0123456789abcdef";
    // Copied from the untouched lines, so this recording has just its version changed and the
    // message can be put down to that.
    std::vector<std::string> otherVersion = lines;
    otherVersion[0] = "horde-replay 2";

    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string message;
    };
    for (const Case& c :
         {Case{"other content", otherContent, "recorded against other content (hash 0123456789abcdef)"},
          Case{"another version", otherVersion,
               ":1: this replay has format version 2, and this build plays version 1 only"}}) {
        SCOPED_TRACE(c.name);
        const Replayed replayed = Replay(Write("refused.replay", Joined(c.lines)));
        EXPECT_EQ(replayed.exitCode, HeadlessRunner::unusable);
        // Searched for inside the report, since the version message begins with the file's path,
        // which differs from run to run.
        EXPECT_NE(replayed.report.find(c.message), std::string::npos) << replayed.report;
        EXPECT_EQ(replayed.transcript, "") << "nothing is played";
    }
}

TEST_F(ReplayTest, TheRecordingKeepsTheSavedKeysItStartedFromAndTheReplayLeavesTheDataAlone) {
    PlayOptions options = Options(BattleType::Infinite);
    // 20 s, enough for a match to be won and its coins paid; the check for "balance" below relies
    // on it.
    options.frames = 60 * 20;
    {
        // A player with coins already: the replay must start from them, whatever its own store holds.
        OpenedPreferenceStore opened = OpenPreferenceStore(PreferenceStoreLocation::Resolve(options.dataDir));
        opened.store->SetInt("Coins", 777);
        // Writes the coins out, and the end of this block closes the store before the recording
        // run opens the same folder.
        opened.store->Save();
    }
    const std::string recorded = Record(options);
    ASSERT_NE(recorded.find("balance"), std::string::npos) << recorded;
    // The recording has to hold the 777 coins from before the session, not the amount it ended
    // with.
    EXPECT_NE(TextOf(options.record).find("saved {\"key\":\"Coins\",\"int\":777}"), std::string::npos);
    OpenedPreferenceStore before = OpenPreferenceStore(PreferenceStoreLocation::Resolve(options.dataDir));
    const int coinsAfterRecording = before.store->GetInt("Coins", 0);
    // Closes the store, so that the later read opens the folder anew and sees what is on disk
    // after the replay.
    before.store.reset();

    const Replayed replayed = Replay(options.record);
    EXPECT_EQ(replayed.exitCode, HeadlessRunner::finished) << replayed.report;
    // The transcript includes balances, so a replay that started from other coins would print
    // different lines.
    EXPECT_EQ(replayed.transcript, recorded);
    OpenedPreferenceStore after = OpenPreferenceStore(PreferenceStoreLocation::Resolve(options.dataDir));
    EXPECT_EQ(after.store->GetInt("Coins", 0), coinsAfterRecording) << "the replay saved nothing";
}

}  // namespace
}  // namespace horde::test

// The horde executable as a user meets it: commands and their options, exit codes and streams.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HordeProcess.h"
#include "engine/prefs/TempDirectory.h"

namespace horde::test {
namespace {

// Fixture that finds the shipped content from HORDE_SOURCE_DIR and gives each test a scratch
// folder for saved data, logs and test files. Tests hand their arguments to RunHorde, through Play
// when the run needs content and a data directory.
class CommandLineTest : public ::testing::Test {
protected:
    // A constructor cannot use ASSERT, which returns from its function, so the missing variable is
    // recorded with EXPECT and "." stands in. Building a path from a null pointer would be
    // undefined.
    CommandLineTest() {
        const char* source = std::getenv("HORDE_SOURCE_DIR");
        EXPECT_NE(source, nullptr) << "HORDE_SOURCE_DIR names the source tree (ctest sets it)";
        sourceDir = std::filesystem::path(source ? source : ".");
        content = sourceDir / "content";
    }

    /// A short play run of the shipped content with its own saved data.
    std::vector<std::string> Play(std::vector<std::string> arguments) const {
        // The directories go after the caller's words, so `arguments` may start with the command
        // "play" or with options alone. It is a copy, so a list such as timerLevel can be used for
        // several runs.
        for (const std::string& word : {std::string("--content"), content.string(), std::string("--data-dir"),
                                        (scratch / "data").string()}) {
            arguments.push_back(word);
        }
        return arguments;
    }

    std::filesystem::path sourceDir;
    std::filesystem::path content;
    TempDirectory
        scratchDirectory;  // a folder of this run's own, as other runs of the suite may be under way
    // Must stay below scratchDirectory: members are initialised in the order they are declared,
    // and this one reads the other.
    const std::filesystem::path scratch = scratchDirectory.Path();
};

TEST_F(CommandLineTest, HelpAndVersionGoToStdoutAndExitZero) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> listed;
    };
    // `listed` holds words that must each occur somewhere in stdout, in no set order. "horde 0."
    // is only the start of a version, so a new minor version does not break the case.
    const std::vector<Case> cases{
        {{"play", "--help"},
         {"--mode", "--level", "--seed", "--frame-seconds", "--script", "--log", "--content"}},
        {{"--help"}, {"play", "validate", "dump", "--version"}},
        {{"validate", "--help"}, {"--content", "DIR"}},
        {{"--version"}, {"horde 0."}},
    };
    for (const Case& c : cases) {
        // The label joins the first and last argument, so a case needs at least one; {"--help"} is
        // labelled "--help --help".
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
        const HordeRun run = RunHorde(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        for (const std::string& word : c.listed) {
            EXPECT_NE(run.out.find(word), std::string::npos) << word << " in\n" << run.out;
        }
    }
    // The table can only demand that a word appears, so a word that must be absent gets a run of
    // its own.
    EXPECT_EQ(RunHorde({"validate", "--help"}).out.find("--mode"), std::string::npos)
        << "validate has no play options";
}

// Each case must exit with 2, print exactly one line on stderr that contains `said`, and leave
// stdout empty. The Play cases pass a valid content directory, so the argument under test is the
// only thing wrong.
TEST_F(CommandLineTest, UsageErrorsExitTwoWithOneLineOnStderr) {
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
    };
    // A path inside the scratch folder that is never created.
    const std::string missing = (scratch / "no-content").string();
    const std::filesystem::path huge = scratch / "huge.txt";
    // resize_file works only on an existing file, so the stream creates an empty one and closes it
    // first.
    std::ofstream(huge).close();
    // 5u << 20 is 5,242,880 bytes, above the 4 MiB limit of 4,194,304. Resizing fills the file
    // with zeros without writing them out here.
    std::filesystem::resize_file(huge, 5u << 20);
    // The level numbers sit on either side of a parsing limit. 2147483647 is the largest 32-bit
    // int: it is read as a number and then refused as a level, hence no colon after --level.
    // 4294967296 is 2^32, which would wrap to 0 in 32 bits, and must be refused as a value, with
    // the colon.
    const std::vector<Case> cases{
        {{"validate", "--mode", "infinite"}, "--mode"},
        {{"--bogus"}, "--bogus"},
        {Play({"--mode", "nope"}), "--mode"},
        {Play({"--seed", "-5"}), "--seed: -5 is not"},
        {Play({"--seed", "-1"}), "--seed: -1 is not"},
        {Play({"--seed", "99999999999999999999999"}), "--seed: 99999999999999999999999 is not"},
        {Play({"--mode", "story", "--level", "99"}), "--level 99: the scene Gameplay has "},
        {Play({"--mode", "story", "--level", "2147483647"}), "--level 2147483647"},
        {Play({"--mode", "story", "--level", "4294967296"}), "--level: 4294967296 is not"},
        {Play({"--bosses", "4"}), "--bosses"},
        {Play({"--frame-seconds", "nan"}), "--frame-seconds: nan is not"},
        {Play({"--frame-seconds", "0.5x"}), "--frame-seconds: 0.5x is not"},
        {Play({"--frames", "0"}), "--frames"},
        // Input files are regular files of bounded size, refused before a byte is read.
        {Play({"--script", "/dev/zero"}), "--script: /dev/zero: not a regular file"},
        {Play({"--ad-settings", "/dev/zero"}), "--ad-settings: /dev/zero: not a regular file"},
        {Play({"--script", scratch.string()}), "not a regular file"},
        {Play({"--script", huge.string()}), "larger than 4 MiB"},
        // An ad setting names a setting and a value it takes, and an identifier is never echoed.
        {Play({"--ad", "nope=1"}),
         "horde play: --ad: nope: unknown setting; known here: identifiers, primary"},
        {Play({"--ad", "primary.fillRate=7"}), "--ad: primary.fillRate: expected a number from 0 to 1"},
        {Play({"--ad", "primary.fillRate"}), "--ad: expected key=value"},
        {Play({"--ad", "identifiers.gameID=12ab567"}), "--ad: identifiers.gameID: must be seven"},
        // A missing content directory is the same error whichever command meets it.
        {{"play", "--content", missing}, missing},
        {{"validate", "--content", missing}, missing},
        {{"validate", missing}, "horde validate: " + missing + ": no such directory"},
        {{"dump", "Gameplay", "--content", missing}, missing},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& word : c.arguments) {
            line += word + " ";
        }
        SCOPED_TRACE(line);
        const HordeRun run = RunHorde(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        // The message is printed if the count is wrong, and ASSERT then ends the whole test, so
        // later cases do not run.
        ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << "nothing was played";
    }
    // `said` can only show that a text is present, so the rejected identifier's absence from
    // stderr needs another run.
    EXPECT_EQ(RunHorde(Play({"--ad", "identifiers.gameID=12ab567"})).err.find("12ab567"), std::string::npos);
}

TEST_F(CommandLineTest, WithoutACommandHordePlays) {
    const HordeRun run = RunHorde(Play({"--mode", "infinite", "--seed", "4", "--frames", "2"}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("headless play: mode infinite"), std::string::npos) << run.out;
    // The same run with the command spelled out must print the same transcript to the last
    // character. That holds only while a seed and a frame count fix the output, whatever the first
    // run saved in the data directory both share.
    EXPECT_EQ(RunHorde(Play({"play", "--mode", "infinite", "--seed", "4", "--frames", "2"})).out, run.out);
}

// Runs the same level twice. Without --log, the log lines reach stderr behind "log: "; with it,
// they go to the file without that label and stderr has none.
TEST_F(CommandLineTest, TheTranscriptAloneGoesToStdoutAndTheLogIsLabelledOrGoesToItsFile) {
    // Story level 1 counts down once its opening cinematic is over, writing each number to the log.
    const std::vector<std::string> timerLevel{"--mode", "story", "--level",  "1",
                                              "--seed", "2",     "--frames", "400"};
    const HordeRun run = RunHorde(Play(timerLevel));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream transcript(run.out);
    int lines = 0;
    for (std::string line; std::getline(transcript, line); ++lines) {
        EXPECT_TRUE(line.starts_with("[")) << "not a transcript line: " << line;
    }
    // The loop above passes on an empty transcript, so this makes sure there were lines to check.
    EXPECT_GT(lines, 5);
    EXPECT_NE(run.err.find("playing headless\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("log: 20\n"), std::string::npos) << run.err;

    // Built from the first run's options, so that --log is the only difference between the two.
    std::vector<std::string> logged = timerLevel;
    logged.insert(logged.end(), {"--log", (scratch / "horde.log").string()});
    const HordeRun toFile = RunHorde(Play(logged));
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
    EXPECT_EQ(toFile.err.find("log: "), std::string::npos) << toFile.err;
    std::ifstream file(scratch / "horde.log");
    std::string first;
    // If the file was not written, getline fails and `first` stays empty, so both checks report
    // it.
    EXPECT_TRUE(std::getline(file, first));
    EXPECT_EQ(first, "20");
}

// Runs a copy of the executable from outside the build tree, so that it can find content only
// through the directory it is started in.
TEST_F(CommandLineTest, ABuildOutsideTheRepositoryFindsTheContentOfTheCurrentDirectory) {
    const std::filesystem::path elsewhere = scratch / "bin" / "horde";
    std::filesystem::create_directories(elsewhere.parent_path());
    std::filesystem::copy_file(HordeExecutable(), elsewhere);
    const std::filesystem::path repository = scratch / "repository";
    std::filesystem::create_directories(repository);
    // A relative link target is resolved from the link's own folder, so `content` has to be
    // absolute for the link to lead to the shipped files.
    std::filesystem::create_directory_symlink(content, repository / "content");

    // No --content is given and RunHorde removes HORDE_CONTENT_DIR, which leaves the working
    // directory as the only lead.
    const HordeRun fromRoot = RunHorde({"validate"}, repository, elsewhere);
    EXPECT_EQ(fromRoot.exitCode, 0) << fromRoot.err;
    EXPECT_NE(fromRoot.out.find("0 problems"), std::string::npos) << fromRoot.out;

    // The scratch folder holds bin and repository but no content folder directly inside it, so the
    // search has to fail.
    const HordeRun fromElsewhere = RunHorde({"validate"}, scratch, elsewhere);
    EXPECT_EQ(fromElsewhere.exitCode, 2);
    EXPECT_NE(fromElsewhere.err.find("no content directory found"), std::string::npos) << fromElsewhere.err;
}

}  // namespace
}  // namespace horde::test

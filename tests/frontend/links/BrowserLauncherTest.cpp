/*
 * Checks how a web address is handed to a browser program. The launcher turns an address and a
 * browser setting into an argument vector, gives it to a ProcessSpawner, and later asks that
 * spawner which children have ended. Tests that open addresses put a FakeSpawner in place of real
 * processes and steer it through its public fields. The last two tests run PosixProcessSpawner
 * itself against the system.
 */
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "frontend/links/BrowserLauncher.h"
#include "frontend/links/PosixProcessSpawner.h"

namespace horde::test {
namespace {

using Arguments = std::vector<std::string>;

/// Records what would have been started; children end when a test says so.
class FakeSpawner final : public ProcessSpawner {
public:
    // Records the arguments even when it refuses. A refusal is pid -1 with the reason; otherwise
    // pids count up from 100, so a test can name a child by the order of opening.
    Started Spawn(const Arguments& arguments) override {
        spawned.push_back(arguments);
        if (!refusal.empty()) {
            return {-1, refusal};
        }
        return {nextPid++, {}};
    }
    // Counts the question before answering it. A pid without an entry in endings gives no value,
    // which means still running. An ended child gives the same answer each time, so the counts
    // reveal whether the launcher asks again after it has seen the end.
    std::optional<int> Reap(int pid) override {
        ++reaps[pid];
        const auto ended = endings.find(pid);
        return ended == endings.end() ? std::nullopt : std::optional<int>(ended->second);
    }

    std::vector<Arguments> spawned;
    std::string refusal;
    std::map<int, int> endings;
    std::map<int, int> reaps;
    int nextPid = 100;
};

TEST(BrowserLauncher, BuildsOneArgumentVectorWithTheAddressAsItsOwnArgument) {
    const std::string url = "https://horde.example/more";
    struct Case {
        std::string url;
        std::string browser;
        Arguments command;
    };
    // A blank setting, or one whose first entry is empty, falls back to xdg-open. Otherwise the
    // first entry before a colon is used and split at spaces. The address replaces %s where the
    // setting has one and is appended last where it has none; a %s inside the address stays as it
    // is. Shell characters remain plain text within the one argument. An empty command means a
    // refused address: a javascript or file scheme, or a space or newline inside.
    const std::vector<Case> cases{
        {url, "", {"xdg-open", url}},
        {url, " \t", {"xdg-open", url}},
        {url, ":firefox", {"xdg-open", url}},
        {url, "firefox", {"firefox", url}},
        {url, "firefox --new-window", {"firefox", "--new-window", url}},
        {url, "chromium:firefox", {"chromium", url}},
        {url, "w3m %s -dump", {"w3m", url, "-dump"}},
        {url, "opener --url=%s", {"opener", "--url=" + url}},
        {"https://horde.example/%s", "b %s", {"b", "https://horde.example/%s"}},
        {"https://horde.example/$(id);`id`|x&y", "", {"xdg-open", "https://horde.example/$(id);`id`|x&y"}},
        {"javascript:alert(1)", "", {}},
        {"file:///etc/passwd", "firefox", {}},
        {"https://horde.example/ --flag", "", {}},
        {"https://horde.example/\nline", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " with BROWSER=" + c.browser);
        EXPECT_EQ(BrowserLauncher::Command(c.url, c.browser), c.command);
    }
}

TEST(BrowserLauncher, StartsTheBrowserWithoutWaitingOnIt) {
    LogCapture log;
    auto spawner = std::make_unique<FakeSpawner>();
    // Taken before the move below, which hands the spawner to the launcher; the reference is good
    // for as long as the launcher keeps the spawner.
    FakeSpawner& fake = *spawner;
    BrowserLauncher launcher(std::move(spawner), "firefox");
    EXPECT_TRUE(launcher.Open("https://horde.example"));
    EXPECT_EQ(fake.spawned, (std::vector<Arguments>{{"firefox", "https://horde.example"}}));
    EXPECT_TRUE(fake.reaps.empty()) << "opening returns before the browser is asked about";
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

TEST(BrowserLauncher, ARefusedAddressStartsNothingAndIsLogged) {
    LogCapture log;
    auto spawner = std::make_unique<FakeSpawner>();
    FakeSpawner& fake = *spawner;
    BrowserLauncher launcher(std::move(spawner), "");
    EXPECT_FALSE(launcher.Open("javascript:alert(1)"));
    EXPECT_TRUE(fake.spawned.empty());
    EXPECT_EQ(log.Count("javascript:alert(1)"), 1) << ::testing::PrintToString(log.Texts());
}

TEST(BrowserLauncher, ABrowserThatCannotBeStartedIsLoggedWithTheAddressAndTheReason) {
    LogCapture log;
    auto spawner = std::make_unique<FakeSpawner>();
    // Set before the move, since this test keeps no reference to the fake.
    spawner->refusal = "No such file or directory";
    BrowserLauncher launcher(std::move(spawner), "");
    EXPECT_FALSE(launcher.Open("https://horde.example/x"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    for (const char* part : {"https://horde.example/x", "xdg-open", "No such file or directory"}) {
        EXPECT_NE(log.Lines()[0].text.find(part), std::string::npos) << part << " in " << log.Lines()[0].text;
    }
}

TEST(BrowserLauncher, EndedBrowsersAreReapedOnceAndAFailureIsLoggedWithItsAddress) {
    LogCapture log;
    auto spawner = std::make_unique<FakeSpawner>();
    FakeSpawner& fake = *spawner;
    BrowserLauncher launcher(std::move(spawner), "");
    ASSERT_TRUE(launcher.Open("https://one.example"));    // pid 100: ends well
    ASSERT_TRUE(launcher.Open("https://two.example"));    // pid 101: ends with status 3
    ASSERT_TRUE(launcher.Open("https://three.example"));  // pid 102: still running
    launcher.ReapFinished();
    EXPECT_TRUE(log.Lines().empty()) << "nothing has ended yet";
    fake.endings = {{100, 0}, {101, 3}};
    launcher.ReapFinished();
    launcher.ReapFinished();
    // ReapFinished ran three times. Pids 100 and 101 were still running at the first call,
    // reported their end at the second and were left alone at the third, so two questions each;
    // 102 never ended and was asked about all three times.
    EXPECT_EQ(fake.reaps, (std::map<int, int>{{100, 2}, {101, 2}, {102, 3}}));
    // Status 0 is not worth a line, so the only one belongs to pid 101.
    ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Texts());
    EXPECT_NE(log.Lines()[0].text.find("https://two.example"), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("status 3"), std::string::npos) << log.Lines()[0].text;
}

TEST(PosixProcessSpawner, AProgramThatIsNotThereIsASpawnErrorWithItsReason) {
    PosixProcessSpawner spawner;
    const ProcessSpawner::Started started =
        spawner.Spawn({"horde-no-such-program-anywhere", "https://x.example"});
    // A missing program is reported by Spawn itself, with a negative pid and the system's error
    // text, and not later as a child's exit code.
    EXPECT_LT(started.pid, 0);
    EXPECT_EQ(started.error, "No such file or directory");
}

TEST(PosixProcessSpawner, ReapsAChildWithItsExitCode) {
    PosixProcessSpawner spawner;
    const ProcessSpawner::Started started = spawner.Spawn({"false"});
    ASSERT_GE(started.pid, 0) << started.error;
    std::optional<int> code;
    // Reap gives no value while the child runs, so the test polls and yields the processor between
    // tries.
    while (!code) {
        code = spawner.Reap(started.pid);
        std::this_thread::yield();
    }
    EXPECT_EQ(*code, 1);
}

}  // namespace
}  // namespace horde::test

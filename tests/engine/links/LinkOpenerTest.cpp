/*
 * Checks which addresses reach the handler set on a world's LinkOpener, and what is logged for the
 * others. The tests fetch the opener anew through In(world) for each call, so a handler set
 * through one fetch must still be there at the next. Open returns true when the address was handed
 * on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/links/LinkOpener.h"
#include "engine/log/LogCapture.h"

namespace horde::test {
namespace {

TEST(LinkOpener, PassesOnlyWebAddressesOfASite) {
    struct Case {
        std::string url;
        bool opened;
    };
    const std::vector<Case> cases{
        {"https://horde.example/more-games", true},
        {"http://horde.example", true},
        {"HTTPS://Horde.Example/?q=1", true},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=horde", false},
        {"horde.example", false},
        {"", false},
        {"https://horde.example/a b", false},
        {"https://horde.example/\nfake log line", false},
        {"https://" + std::string(LinkOpener::maxLength, 'a'), false},
    };
    World world;
    LogCapture log;
    std::vector<std::string> opened;
    LinkOpener::In(world).SetHandler([&opened](const std::string& url) { opened.push_back(url); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The handler's list and the log are shared by the cases, so both are emptied to make the
        // counts below belong to this address alone.
        opened.clear();
        log.Clear();
        EXPECT_EQ(LinkOpener::In(world).Open(c.url), c.opened);
        EXPECT_EQ(opened, c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        EXPECT_EQ(log.Count("refused"), c.opened ? 0 : 1);
    }
}

TEST(LinkOpener, ARefusedAddressIsLoggedOnOneLineWithItsControlCharactersEscaped) {
    World world;
    LogCapture log;
    LinkOpener::In(world).Open("javascript:x\nsecond line");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("\"javascript:x\\nsecond line\" refused"), std::string::npos)
        << log.Lines()[0].text;
}

// Open returns false here as well, so the wording "not opened" is what sets this apart from a
// refusal.
TEST(LinkOpener, WithoutAHandlerAnAcceptedAddressIsLoggedNotLost) {
    World world;
    LogCapture log;
    EXPECT_FALSE(LinkOpener::In(world).Open("https://horde.example"));
    EXPECT_EQ(log.Count("\"https://horde.example\" not opened"), 1);
}

}  // namespace
}  // namespace horde::test

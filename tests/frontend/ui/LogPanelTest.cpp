/*
 * Checks that a LogPanel collects log lines from its construction until its destruction and holds
 * no more than its limit.
 */
#include "frontend/ui/LogPanel.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/log/Log.h"

namespace horde::test {
namespace {

TEST(LogPanelTest, KeepsTheLatestLinesOfTheLogWhileAttached) {
    {
        LogPanel panel;
        Log::Warning("zone shrinks");
        // With the warning before it, the loop writes one line more than fits, so just the warning
        // drops out.
        for (std::size_t i = 0; i < LogPanel::keptLines; ++i) {
            Log::Info("line {}", i);
        }
        ASSERT_EQ(panel.Lines().size(), LogPanel::keptLines);
        EXPECT_EQ(panel.Lines().front().text, "line 0") << "the oldest went first";
        EXPECT_EQ(panel.Lines().back().text, "line " + std::to_string(LogPanel::keptLines - 1));
        Log::Error("Closing Enemy");
        EXPECT_EQ(panel.Lines().back().level, LogLevel::Error);
    }
    Log::Info("after the panel is gone");  // must not reach a destroyed panel
}

}  // namespace
}  // namespace horde::test

#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "engine/log/LogSink.h"
#include "engine/log/StderrLogSink.h"

namespace horde {

/// The engine log, readable in the window: keeps the latest lines while attached and draws them in a
/// panel when shown. Lines still go to stderr, where the log goes without a window.
class LogPanel final : public LogSink {
public:
    static constexpr std::size_t keptLines = 400;

    LogPanel();
    ~LogPanel() override;
    LogPanel(const LogPanel&) = delete;
    LogPanel& operator=(const LogPanel&) = delete;

    void Write(LogLevel level, std::string_view line) override;
    /// Draws the panel over the lower half of the screen (inside an ImGui frame).
    void Draw();

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::deque<Line>& Lines() const { return lines; }

private:
    StderrLogSink stderrSink;
    std::deque<Line> lines;
    bool scrollToEnd = true;
};

}  // namespace horde

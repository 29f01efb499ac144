#pragma once

#include <string>
#include <vector>

#include "engine/log/LogSink.h"

namespace horde {

/// Records every line while it lives (attached on construction, detached on destruction).
/// Tests assert on what the engine and the game logged.
class LogCapture final : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view line) override;

    const std::vector<Line>& Lines() const { return lines; }
    std::vector<std::string> Texts() const;
    /// Number of lines that contain `fragment`.
    int Count(std::string_view fragment) const;
    bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
    void Clear() { lines.clear(); }

private:
    std::vector<Line> lines;
};

}  // namespace horde

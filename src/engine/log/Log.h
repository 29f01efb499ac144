#pragma once

#include <fmt/format.h>

#include <string_view>
#include <vector>

#include "engine/log/LogSink.h"

namespace horde {

/// The engine log: plain lines, fanned out to every attached sink, or to stderr while none is
/// attached. Main thread only.
/// Game diagnostics are written as they stand ("Closing Enemy"); sinks may decorate errors.
class Log {
public:
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view line);

    /// Sinks are not owned; a sink detaches itself before it dies.
    static void Attach(LogSink& sink);
    static void Detach(LogSink& sink);

private:
    static std::vector<LogSink*>& Sinks();
};

}  // namespace horde

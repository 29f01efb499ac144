#pragma once

#include <string_view>

namespace horde {

enum class LogLevel { Info, Warning, Error };

/// Receives every line written to the engine log.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

}  // namespace horde

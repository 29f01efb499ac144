#pragma once

#include "engine/log/LogSink.h"

namespace horde {

/// Writes each line to stderr; warnings and errors carry a prefix so they stand out.
class StderrLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view line) override;
};

}  // namespace horde

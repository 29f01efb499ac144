#pragma once

#include "engine/log/LogSink.h"

namespace horde {

/// Writes each line to stderr headed "log: ", so a reader tells the log from what a command prints
/// there or on stdout; warnings and errors say so after it.
class StderrLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view line) override;
};

}  // namespace horde

#pragma once

#include <fstream>
#include <string>

#include "engine/log/LogSink.h"

namespace horde {

/// Appends each line to a file, flushed per line so a crash loses nothing already logged.
class FileLogSink final : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    bool IsOpen() const { return file.is_open(); }
    void Write(LogLevel level, std::string_view line) override;

private:
    std::ofstream file;
};

}  // namespace horde

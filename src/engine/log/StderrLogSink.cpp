/*
 * Writes log lines to stderr behind a prefix chosen by level.
 */
#include "engine/log/StderrLogSink.h"

#include <cstdio>

namespace horde {

namespace {
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "log: warning: ";
        case LogLevel::Error:
            return "log: error: ";
        case LogLevel::Info:
            break;
    }
    return "log: ";
}
}  // namespace

void StderrLogSink::Write(LogLevel level, std::string_view line) {
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

}  // namespace horde

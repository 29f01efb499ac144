/*
 * Appends log lines to a file, marking warnings and errors with a prefix.
 */
#include "engine/log/FileLogSink.h"

namespace horde {

// A failed open does not throw by default; IsOpen tells whether it worked.
FileLogSink::FileLogSink(const std::string& path) : file(path, std::ios::app) {}

void FileLogSink::Write(LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) {
        file << "warning: ";
    } else if (level == LogLevel::Error) {
        file << "error: ";
    }
    file << line << '\n';
    file.flush();
}

}  // namespace horde

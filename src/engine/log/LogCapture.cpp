/*
 * Keeps a copy of each line logged during its lifetime, for searching afterwards.
 */
#include "engine/log/LogCapture.h"

#include "engine/log/Log.h"

namespace horde {

LogCapture::LogCapture() {
    Log::Attach(*this);
}

LogCapture::~LogCapture() {
    Log::Detach(*this);
}

void LogCapture::Write(LogLevel level, std::string_view line) {
    // Copied, because the view need not outlive the call.
    lines.push_back({level, std::string(line)});
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const Line& line : lines) {
        texts.push_back(line.text);
    }
    return texts;
}

int LogCapture::Count(std::string_view fragment) const {
    int count = 0;
    for (const Line& line : lines) {
        // A line counts once however often it holds the fragment; an empty fragment matches every
        // line.
        if (line.text.find(fragment) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

}  // namespace horde

/*
 * Passes each log line to the attached sinks in order of attachment, or to stderr when there are
 * none.
 */
#include "engine/log/Log.h"

#include <algorithm>

#include "engine/log/StderrLogSink.h"

namespace horde {

std::vector<LogSink*>& Log::Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}

void Log::Write(LogLevel level, std::string_view line) {
    auto& sinks = Sinks();
    if (sinks.empty()) {
        static StderrLogSink fallback;
        fallback.Write(level, line);
        return;
    }
    // A sink must not attach or detach sinks from its Write, as that can invalidate this loop.
    for (LogSink* sink : sinks) {
        sink->Write(level, line);
    }
}

void Log::Attach(LogSink& sink) {
    Sinks().push_back(&sink);
}

void Log::Detach(LogSink& sink) {
    auto& sinks = Sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), &sink), sinks.end());
}

}  // namespace horde

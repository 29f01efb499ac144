/*
 * Guards the two ends of a recording: a replay is refused when the content on disk has another
 * hash, and a new recording is stamped with that same kind of hash. Saved keys go from the
 * recording into a memory store. A failure is written to the stream and returned as false or a
 * null pointer, so the caller must check the result before it plays.
 */
#include "app/replay/ReplayStart.h"

#include <fmt/format.h>

#include "app/replay/ContentHash.h"
#include "app/replay/ReplayRecording.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace horde {

bool ReplayStart::ContentMatches(const ReplayRecording& recording, const std::filesystem::path& content,
                                 std::ostream& err) {
    std::string problem;
    const std::optional<std::uint64_t> hash = ContentHash::Of(content, problem);
    if (!hash) {
        err << problem << "\n";
        return false;
    }
    if (*hash != recording.contentHash) {
        err << fmt::format(
            "{}: recorded against other content (hash {:016x}); the content in {} hashes {:016x}, "
            "so the replay would not show the recorded session. Replay it with the content "
            "it was recorded with (--content DIR)\n",
            recording.source, recording.contentHash, content.string(), *hash);
        return false;
    }
    return true;
}

void ReplayStart::FillStore(const ReplayRecording& recording, MemoryPreferenceStore& store) {
    // Nothing is cleared first: a key that `store` already holds and the recording lacks stays
    // there.
    for (const auto& [key, entry] : recording.savedAtStart) {
        switch (entry.type) {
            case PreferenceType::Int:
                store.SetInt(key, entry.intValue);
                break;
            case PreferenceType::Float:
                store.SetFloat(key, entry.floatValue);
                break;
            case PreferenceType::String:
                store.SetString(key, entry.stringValue);
                break;
        }
    }
}

std::unique_ptr<ReplayRecorder> ReplayStart::OpenRecorder(World& world, ReplayRecorder::Header header,
                                                          std::ostream& err) {
    std::string problem;
    const std::optional<std::uint64_t> hash = ContentHash::Of(header.options.content, problem);
    if (!hash) {
        err << problem << "\n";
        return nullptr;
    }
    // The hash must be set before the recorder is built, since the constructor takes the header; a
    // value the caller left there is overwritten.
    header.contentHash = *hash;
    const std::string path = header.options.record.string();
    auto recorder = std::make_unique<ReplayRecorder>(world, path, header);
    if (!recorder->IsOpen()) {
        err << fmt::format("{}: cannot write the recording there\n", path);
        return nullptr;
    }
    return recorder;
}

}  // namespace horde

#pragma once

#include <filesystem>
#include <memory>
#include <ostream>

#include "app/replay/ReplayRecorder.h"

namespace horde {

class MemoryPreferenceStore;
class ReplayRecording;
class World;

/// What every recording and every replay does before it plays, headless or in the window.
class ReplayStart {
public:
    /// Whether the content in `content` is the content `recording` was made with; when not, or when it
    /// cannot be read, says so on `err`.
    static bool ContentMatches(const ReplayRecording& recording, const std::filesystem::path& content,
                               std::ostream& err);
    /// The saved keys the recorded session started from, into `store`.
    static void FillStore(const ReplayRecording& recording, MemoryPreferenceStore& store);
    /// A recorder writing `header` (its content hash worked out here, from the options' content) to the
    /// options' record file, or nothing when the content cannot be read or the file cannot be written,
    /// said on `err`.
    static std::unique_ptr<ReplayRecorder> OpenRecorder(World& world, ReplayRecorder::Header header,
                                                        std::ostream& err);
};

}  // namespace horde

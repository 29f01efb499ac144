#pragma once

#include <filesystem>
#include <ostream>

namespace horde {

class MemoryPreferenceStore;
class ReplayRecording;

/// What every replay does before it plays, headless or in the window.
class ReplayStart {
public:
    /// Whether the content in `content` is the content `recording` was made with; when not, or when it
    /// cannot be read, says so on `err`.
    static bool ContentMatches(const ReplayRecording& recording, const std::filesystem::path& content,
                               std::ostream& err);
    /// The saved keys the recorded session started from, into `store`.
    static void FillStore(const ReplayRecording& recording, MemoryPreferenceStore& store);
};

}  // namespace horde

#pragma once

#include <filesystem>
#include <ostream>

namespace horde {

class AudioClipLibrary;

/// The clips the window plays: each clip the game and its kits name from content/audio/NAME.wav when
/// that file exists, otherwise a sound synthesised for it (a shot, a reload's clicks, a groan...) of
/// the stand-in's length, so the game keeps its sound timing.
class SoundClips {
public:
    /// Problems with a file go to `err`; that clip is synthesised instead.
    static void AddTo(AudioClipLibrary& clips, const std::filesystem::path& content, std::ostream& err);
};

}  // namespace horde

#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"

namespace horde {

/// Reads a WAV file (any sample format and channel count SDL knows) into a mono clip at the file's
/// sample rate.
class WavClipLoader {
public:
    /// The clip named `name`, or nothing with `error` naming the file and what is wrong with it.
    static std::optional<AudioClip> Load(const std::filesystem::path& file, std::string name,
                                         std::string& error);
};

}  // namespace horde

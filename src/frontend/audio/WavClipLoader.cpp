#include "frontend/audio/WavClipLoader.h"

#include <algorithm>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>

namespace horde {

std::optional<AudioClip> WavClipLoader::Load(const std::filesystem::path& file, std::string name,
                                             std::string& error) {
    SDL_AudioSpec wavFormat{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.string().c_str(), &wavFormat, &data, &length) == nullptr) {
        error = fmt::format("{}: not a readable WAV file: {}", file.string(), SDL_GetError());
        return std::nullopt;
    }
    if (length == 0) {
        // An empty data chunk is a silent clip whatever its format (one way to mute a sound).
        SDL_FreeWAV(data);
        return AudioClip(std::move(name), {}, wavFormat.freq);
    }
    SDL_AudioCVT convert{};
    if (SDL_BuildAudioCVT(&convert, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 1,
                          wavFormat.freq) < 0) {
        SDL_FreeWAV(data);
        error = fmt::format("{}: cannot convert its samples: {}", file.string(), SDL_GetError());
        return std::nullopt;
    }
    std::vector<Uint8> buffer(data, data + length);
    buffer.resize(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    SDL_FreeWAV(data);
    convert.buf = buffer.data();
    convert.len = static_cast<int>(length);
    if (convert.needed != 0 && SDL_ConvertAudio(&convert) != 0) {
        error = fmt::format("{}: cannot convert its samples: {}", file.string(), SDL_GetError());
        return std::nullopt;
    }
    const auto converted = static_cast<std::size_t>(convert.needed != 0 ? convert.len_cvt : convert.len);
    std::vector<float> samples(converted / sizeof(float));
    // Unlike memcpy, copy_n may be handed the null data of an empty vector (a few bytes that make no
    // whole sample).
    std::copy_n(buffer.data(), samples.size() * sizeof(float), reinterpret_cast<Uint8*>(samples.data()));
    return AudioClip(std::move(name), std::move(samples), wavFormat.freq);
}

}  // namespace horde

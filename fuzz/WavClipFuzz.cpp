// WAV files of the content: whatever the bytes, a file is read into a clip or refused with its
// problem, and a clip that loads plays through the mixer, looping, to its end and past it. SDL takes
// the size a data chunk declares before it reads it (up to 4 GiB, mostly never touched): run it with
// -malloc_limit_mb=4200 so that libFuzzer does not call that running out of memory.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "frontend/audio/AudioMixer.h"
#include "frontend/audio/WavClipLoader.h"

namespace {
constexpr int outputRate = 48000;
constexpr int blocksPlayed = 8;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace horde;
    FuzzSupport::Prepare();
    const std::filesystem::path file = FuzzSupport::Scratch() / "fuzz.wav";
    FuzzSupport::Write(file, FuzzSupport::Text(data, size));
    std::string error;
    std::optional<AudioClip> clip = WavClipLoader::Load(file, "fuzz", error);
    if (clip) {
        AudioMixer mixer(outputRate);
        AudioVoice voice;
        voice.clip = std::make_shared<const AudioClip>(std::move(*clip));
        voice.loop = true;
        mixer.Play(1, voice);
        std::array<float, 2 * 512> block{};
        for (int i = 0; i < blocksPlayed; ++i) {
            mixer.Render(block);
        }
    }
    return 0;
}

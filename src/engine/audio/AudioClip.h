#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace horde {

/// A sound: a name, a length in seconds, and mono samples from -1 to 1 (none for a stand-in whose only
/// use is its length). The synthesised clips let a build without sound files play something.
class AudioClip {
public:
    static constexpr int defaultSampleRate = 22050;

    /// A stand-in of `lengthSeconds` with no samples (plays as silence). A negative length counts as 0.
    AudioClip(std::string name, float lengthSeconds);
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = defaultSampleRate);

    /// A sine tone, faded in and out over a few milliseconds so it starts and ends without a click.
    static AudioClip Tone(std::string name, float frequency, float seconds, float amplitude = 0.5f,
                          int sampleRate = defaultSampleRate);
    /// White noise from its own generator, so synthesising clips never moves the game's random numbers.
    static AudioClip Noise(std::string name, float seconds, float amplitude = 0.5f, std::uint32_t seed = 1,
                           int sampleRate = defaultSampleRate);

    const std::string& Name() const { return name; }
    float Length() const { return length; }
    const std::vector<float>& Samples() const { return samples; }
    int SampleRate() const { return sampleRate; }

private:
    static void FadeEnds(std::vector<float>& samples, int sampleRate);

    std::string name;
    float length = 0.0f;
    std::vector<float> samples;
    int sampleRate = defaultSampleRate;
};

}  // namespace horde

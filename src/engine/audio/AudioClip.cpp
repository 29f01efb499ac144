/*
 * Builds sounds as mono sample buffers, or as a bare length without samples. Tone and Noise size a
 * buffer with SampleCount, fill it, soften both ends with FadeEnds and hand it to the sample
 * constructor, which derives the length.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace horde {
namespace {

std::size_t SampleCount(float seconds, int sampleRate) {
    return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
}

}  // namespace

AudioClip::AudioClip(std::string clipName, float lengthSeconds)
    : name(std::move(clipName)), length(std::max(0.0f, lengthSeconds)) {}

AudioClip::AudioClip(std::string clipName, std::vector<float> clipSamples, int clipSampleRate)
    : name(std::move(clipName)), samples(std::move(clipSamples)), sampleRate(std::max(1, clipSampleRate)) {
    // Computed in the body because length is declared before samples and sampleRate, and so is
    // initialised before them. 11025 samples at 22050 Hz give 0.5 s; the rate is at least 1, so
    // the division is defined.
    length = static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
}

AudioClip AudioClip::Tone(std::string name, float frequency, float seconds, float amplitude, int sampleRate) {
    std::vector<float> samples(SampleCount(seconds, sampleRate));
    // Phase advance per sample in radians: 441 Hz at 22050 Hz gives about 0.126, or 50 samples a
    // cycle.
    const double step = 2.0 * std::numbers::pi * frequency / sampleRate;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * static_cast<float>(std::sin(step * static_cast<double>(i)));
    }
    FadeEnds(samples, sampleRate);
    return AudioClip(std::move(name), std::move(samples), sampleRate);
}

AudioClip AudioClip::Noise(std::string name, float seconds, float amplitude, std::uint32_t seed,
                           int sampleRate) {
    std::vector<float> samples(SampleCount(seconds, sampleRate));
    // A fixed seed makes the clip repeatable from run to run.
    std::minstd_rand generator(seed);
    std::uniform_real_distribution<float> spread(-amplitude, amplitude);
    for (float& sample : samples) {
        sample = spread(generator);
    }
    FadeEnds(samples, sampleRate);
    return AudioClip(std::move(name), std::move(samples), sampleRate);
}

void AudioClip::FadeEnds(std::vector<float>& samples, int sampleRate) {
    // At 22050 Hz this is 110 samples. The cap at half the buffer keeps the two fades from
    // overlapping, and a buffer of fewer than two samples gets no fade.
    const std::size_t fade =
        std::min(samples.size() / 2, static_cast<std::size_t>(sampleRate / 200));  // 5 ms
    for (std::size_t i = 0; i < fade; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

}  // namespace horde

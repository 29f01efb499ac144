#include "app/window/SoundClips.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "app/headless/StandInClips.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "frontend/audio/WavClipLoader.h"

namespace horde {

namespace {

constexpr int rate = AudioClip::defaultSampleRate;

/// A sound of `seconds`: noise and a tone gliding from `fromHz` to `toHz`, mixed by `noise` (0 to 1),
/// under an envelope that decays by `decay` per second (0 holds), with `pulses` equal bursts.
struct Recipe {
    float noise = 0.0f;
    float fromHz = 220.0f;
    float toHz = 220.0f;
    // The level falls as exp(-decay * t) within a burst: at 22 it is down to about 11% after a
    // tenth of a second.
    float decay = 0.0f;
    // Must be at least 1, as the clip's length is divided by it.
    int pulses = 1;
    float amplitude = 0.5f;
};

Recipe RecipeFor(std::string_view name) {
    if (name == "weapon_fire")
        return {0.85f, 160.0f, 60.0f, 22.0f, 1, 0.8f};
    if (name == "weapon_reload")
        return {0.6f, 1800.0f, 1200.0f, 40.0f, 3, 0.5f};
    if (name == "weapon_empty")
        return {0.3f, 2400.0f, 2000.0f, 60.0f, 1, 0.4f};
    if (name == "weapon_draw")
        return {0.4f, 600.0f, 1400.0f, 8.0f, 1, 0.35f};
    if (name == "player_death")
        return {0.2f, 320.0f, 80.0f, 1.5f, 1, 0.5f};
    if (name == "player_drown")
        return {0.5f, 180.0f, 90.0f, 1.0f, 4, 0.4f};
    if (name == "explosion")
        return {0.95f, 70.0f, 30.0f, 2.5f, 1, 0.9f};
    if (name == "victory")
        return {0.0f, 392.0f, 784.0f, 0.6f, 4, 0.4f};
    if (name == "kill_splat")
        return {0.8f, 300.0f, 120.0f, 7.0f, 1, 0.5f};
    if (name == "kill_crunch")
        return {0.7f, 140.0f, 70.0f, 5.0f, 2, 0.55f};
    if (name == "ambient_wind")
        return {0.9f, 90.0f, 110.0f, 0.0f, 1, 0.12f};
    if (name == "ambient_groans")
        return {0.25f, 110.0f, 75.0f, 0.0f, 2, 0.18f};
    // A name without a recipe still gets an audible sound, half noise and half a steady tone.
    return {0.5f, 440.0f, 440.0f, 4.0f, 1, 0.3f};
}

AudioClip Synthesise(std::string name, float seconds) {
    const Recipe recipe = RecipeFor(name);
    const auto count = static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate)));
    std::vector<float> samples(count);
    // Seeding from the name gives each clip its own noise, the same each time it is made in a run.
    std::minstd_rand generator(static_cast<std::uint32_t>(std::hash<std::string>{}(name)));
    std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
    const float pulseSeconds = seconds / static_cast<float>(recipe.pulses);
    double phase = 0.0;
    float smoothed = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Time since the current burst began. A 2 second clip with 4 pulses restarts its envelope
        // every 0.5 seconds, while the glide below runs once over the whole clip.
        const float inPulse = std::fmod(t, pulseSeconds);
        const float glide = recipe.fromHz + (recipe.toHz - recipe.fromHz) * (t / seconds);
        // The phase is summed step by step because the frequency changes; computing it as
        // frequency times time would bend the pitch away from the glide.
        phase += 2.0 * std::numbers::pi * glide / rate;
        // Low-passed noise sounds like a body, raw noise like a hiss.
        smoothed += (spread(generator) - smoothed) * 0.35f;
        // The filter leaves the noise at a little under half its level, and the factor 2 roughly
        // restores it against the tone.
        const float voice =
            recipe.noise * smoothed * 2.0f + (1.0f - recipe.noise) * static_cast<float>(std::sin(phase));
        // Besides the decay, each burst rises over 2.5 ms (1/400 s) and the clip's last 5 ms
        // (1/200 s) fade out, since an abrupt start or end would be heard as a click.
        const float envelope = std::exp(-recipe.decay * inPulse) * std::min(1.0f, inPulse * 400.0f) *
                               std::min(1.0f, (seconds - t) * 200.0f);
        samples[i] = std::clamp(recipe.amplitude * voice * envelope, -1.0f, 1.0f);
    }
    return AudioClip(std::move(name), std::move(samples), rate);
}

}  // namespace

void SoundClips::AddTo(AudioClipLibrary& clips, const std::filesystem::path& content, std::ostream& err) {
    for (const StandInClips::ClipLength& stand : StandInClips::Lengths()) {
        const std::string name(stand.name);
        const std::filesystem::path file = content / "audio" / (name + ".wav");
        if (std::filesystem::exists(file)) {
            std::string error;
            if (std::optional<AudioClip> loaded = WavClipLoader::Load(file, name, error)) {
                clips.Add(std::move(*loaded));
                // Only a file that loaded skips the synthesis; one that exists but fails to load
                // is reported and falls through to it.
                continue;
            }
            err << error << "; a synthesised sound plays instead\n";
        }
        clips.Add(Synthesise(name, stand.seconds));
    }
}

}  // namespace horde

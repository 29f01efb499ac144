/*
 * Checks how playing voices are turned into interleaved stereo samples: volume, summing and
 * clipping, pitch, looping, panning, distance and the voice limit. A test builds a voice from a
 * clip of constant level, hands it to a mixer under an id, and renders a few frames. As the clip's
 * level is known, a single sample shows the gain, and the frame where silence begins shows how
 * long the voice lasted. Rendering moves voices on, so consecutive renders in a test continue from
 * one another; tables of independent cases use a fresh local mixer per row.
 */
#include "frontend/audio/AudioMixer.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

namespace horde::test {
namespace {

// At 1000 frames a second one frame is a millisecond, so a clip of 100 samples at this rate and
// pitch 1 fills exactly 100 frames.
constexpr int rate = 1000;

/// A clip whose every sample is `level`, `count` samples long at `clipRate`.
std::shared_ptr<const AudioClip> Constant(float level, std::size_t count, int clipRate = rate) {
    return std::make_shared<AudioClip>("constant", std::vector<float>(count, level), clipRate);
}

AudioVoice Flat(std::shared_ptr<const AudioClip> clip, float volume = 1.0f) {
    AudioVoice voice;
    voice.clip = std::move(clip);
    voice.volume = volume;
    return voice;
}

// The clip is 10000 samples long, so the few frames a test renders cannot reach its end; a silent
// result then comes from position or distance. The blend of 1 leaves no flat share in the gains.
AudioVoice Positional(glm::vec3 position, float minDistance = 1.0f, float maxDistance = 50.0f) {
    AudioVoice voice = Flat(Constant(0.5f, 10000));
    voice.spatialBlend = 1.0f;
    voice.position = position;
    voice.minDistance = minDistance;
    voice.maxDistance = maxDistance;
    return voice;
}

class AudioMixerTest : public ::testing::Test {
protected:
    /// Renders `frames` stereo frames; returns them interleaved.
    std::vector<float> Render(std::size_t frames) {
        std::vector<float> out(frames * 2, 123.0f);  // junk that Render must overwrite
        mixer.Render(out);
        return out;
    }

    /// The frame index from which both channels stay silent, or `frames` when sound lasts to the end.
    static std::size_t SilentFrom(const std::vector<float>& out) {
        // Counts back from the end while the last remaining frame, at indices frame * 2 - 2 and
        // frame * 2 - 1, is exactly zero on both sides. A gap of silence in the middle is
        // therefore not taken for the end, and a wholly silent buffer gives 0.
        std::size_t frame = out.size() / 2;
        while (frame > 0 && out[frame * 2 - 2] == 0.0f && out[frame * 2 - 1] == 0.0f) {
            --frame;
        }
        return frame;
    }

    AudioMixer mixer{rate};
};

TEST_F(AudioMixerTest, FlatVoicesScaleByTheirVolumeAndTheListenerVolume) {
    struct Case {
        float voiceVolume;
        float listenerVolume;
        float expected;
    };
    // The fourth row shows that a voice volume above 1 is held to 1: 0.5 * 2.0 would be 1.0, yet
    // 0.5 is expected.
    for (const Case& c : {Case{1.0f, 1.0f, 0.5f}, Case{0.5f, 1.0f, 0.25f}, Case{1.0f, 0.5f, 0.25f},
                          Case{2.0f, 1.0f, 0.5f}, Case{1.0f, 0.0f, 0.0f}}) {
        AudioMixer local(rate);
        local.SetListenerVolume(c.listenerVolume);
        local.Play(1, Flat(Constant(0.5f, 100), c.voiceVolume));
        std::vector<float> out(20);
        local.Render(out);
        EXPECT_FLOAT_EQ(out[0], c.expected)
            << "volume " << c.voiceVolume << ", listener " << c.listenerVolume;
        EXPECT_FLOAT_EQ(out[1], c.expected);
    }
}

TEST_F(AudioMixerTest, VoicesAddUpAndTheSumIsClipped) {
    mixer.Play(1, Flat(Constant(0.5f, 100)));
    mixer.Play(2, Flat(Constant(0.25f, 100)));
    EXPECT_FLOAT_EQ(Render(1)[0], 0.75f);
    // The first two voices still have 99 samples left, so the sum would be 0.5 + 0.25 + 0.9 =
    // 1.65, which is cut to 1.0.
    mixer.Play(3, Flat(Constant(0.9f, 100)));
    EXPECT_FLOAT_EQ(Render(1)[0], 1.0f);
}

TEST_F(AudioMixerTest, PitchAndTheClipsRateSetHowLongAVoiceLasts) {
    struct Case {
        float pitch;
        int clipRate;
        std::size_t expectedFrames;
    };
    // 100 samples: at the output's rate and pitch 1 they last 100 frames.
    for (const Case& c : {Case{1.0f, rate, 100}, Case{2.0f, rate, 50}, Case{0.5f, rate, 200},
                          Case{1.0f, rate / 2, 200}, Case{-2.0f, rate, 50}}) {
        // The buffer below holds 300 frames, more than the longest case of 200, so every voice
        // ends inside it. A clip at half the output's rate spreads each sample over two frames,
        // 100 to 200, and pitch -2 lasts as long as pitch 2.
        AudioMixer local(rate);
        AudioVoice voice = Flat(Constant(0.5f, 100, c.clipRate));
        voice.pitch = c.pitch;
        local.Play(1, voice);
        std::vector<float> out(600);
        local.Render(out);
        EXPECT_EQ(SilentFrom(out), c.expectedFrames) << "pitch " << c.pitch << ", clip rate " << c.clipRate;
        EXPECT_EQ(local.VoiceCount(), 0u) << "a finished voice is dropped";
    }
}

TEST_F(AudioMixerTest, LoopingVoicesWrapAndPitchZeroHoldsInSilence) {
    AudioVoice looping = Flat(Constant(0.5f, 10));
    looping.loop = true;
    mixer.Play(1, looping);
    // The 10 samples have to be played ten times over to fill 100 frames.
    EXPECT_EQ(SilentFrom(Render(100)), 100u);
    EXPECT_EQ(mixer.VoiceCount(), 1u);

    AudioVoice held = Flat(Constant(0.5f, 10));
    held.pitch = 0.0f;
    // The looping voice would sound on without end, so it must go before the silence of the held
    // one can be measured.
    mixer.Stop(1);
    mixer.Play(2, held);
    EXPECT_EQ(SilentFrom(Render(100)), 0u);
    EXPECT_EQ(mixer.VoiceCount(), 1u) << "held, not ended";
}

TEST_F(AudioMixerTest, UpdateKeepsTheVoiceWhereItIsAndStopEndsIt) {
    mixer.Play(1, Flat(Constant(0.5f, 100)));
    Render(60);
    // The replacement is a new clip object of equal content, and the play position still survives:
    // 60 of 100 frames are gone, so 40 remain.
    mixer.Update(1, Flat(Constant(0.5f, 100), 0.5f));
    const std::vector<float> rest = Render(100);
    EXPECT_FLOAT_EQ(rest[0], 0.25f) << "the new volume applies";
    EXPECT_EQ(SilentFrom(rest), 40u) << "and the voice goes on from frame 60 of 100";

    // Voice 1 ran out during the previous render, so only voice 2 could still be heard below.
    mixer.Play(2, Flat(Constant(0.5f, 100)));
    mixer.Stop(2);
    mixer.Stop(99);  // unknown ids are ignored
    EXPECT_EQ(SilentFrom(Render(10)), 0u);
}

TEST_F(AudioMixerTest, StandInClipsWithoutSamplesPlaySilently) {
    mixer.Play(1, Flat(std::make_shared<AudioClip>("stand-in", 2.0f)));
    EXPECT_EQ(SilentFrom(Render(50)), 0u);
    EXPECT_EQ(mixer.VoiceCount(), 1u) << "the audio system, not the mixer, ends it after its length";
}

TEST_F(AudioMixerTest, PositionalVoicesPanTowardsTheirSideAndFadeWithDistance) {
    // In the gains x is the left ear and y the right. With the default pose the listener looks
    // along +Z and has +X on the right.
    const glm::vec2 ahead = mixer.Gains(Positional({0, 0, 5}));
    EXPECT_NEAR(ahead.x, ahead.y, 1e-5f);
    const glm::vec2 right = mixer.Gains(Positional({5, 0, 0}));
    EXPECT_NEAR(right.x, 0.0f, 1e-5f);
    EXPECT_GT(right.y, 0.0f);
    const glm::vec2 left = mixer.Gains(Positional({-5, 0, 0}));
    EXPECT_NEAR(left.y, 0.0f, 1e-5f);
    EXPECT_NEAR(left.x, right.y, 1e-5f);

    struct Case {
        float distance;
        float expected;  // of each ear's gain for a sound straight ahead
    };
    // Full within the minimum distance, min / d eased to 0 at the maximum, silent beyond.
    for (const Case& c : {Case{0.5f, 1.0f}, Case{1.0f, 1.0f}, Case{2.0f, 0.5f * 48.0f / 49.0f},
                          Case{50.0f, 0.0f}, Case{80.0f, 0.0f}}) {
        // At 2 m the gain is 1/2 * (50 - 2) / (50 - 1), about 0.49. The clip's own level of 0.5 is
        // no part of it, which is why the nearest cases expect 1.0.
        const glm::vec2 gains = mixer.Gains(Positional({0, 0, c.distance}));
        EXPECT_NEAR(gains.x, c.expected, 1e-5f) << "at " << c.distance << " m";
    }

    // At 50 m the positional share has faded to 0, so what is left is the flat share: 1 - 0.5 =
    // 0.5, even in the ear turned away from the sound.
    AudioVoice half = Positional({50, 0, 0});
    half.spatialBlend = 0.5f;
    EXPECT_NEAR(mixer.Gains(half).x, 0.5f, 1e-5f) << "the flat half still plays";
}

TEST_F(AudioMixerTest, TheListenersPoseDecidesWhereASoundIs) {
    // The voice is played once and not updated again, so the changes heard below come from the
    // listener's pose, which has to be applied at each render.
    mixer.Play(1, Positional({3, 0, 0}));
    std::vector<float> out = Render(1);
    EXPECT_GT(out[1], out[0]) << "right of a listener at the origin facing +Z";

    // Turned round to face -Z, the same sound is on the left.
    mixer.SetListenerPose({0, 0, 0}, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    out = Render(1);
    EXPECT_GT(out[0], out[1]);

    // Moved past it, the listener hears it on the left too, and beyond the maximum not at all.
    mixer.SetListenerPose({100, 0, 0}, glm::quat(1, 0, 0, 0));
    out = Render(1);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 0.0f);
}

TEST_F(AudioMixerTest, TheOldestVoiceMakesRoomWhenAllAreTaken) {
    // One voice more than fits is played, and with nothing rendered in between none can end by
    // itself. The last one takes the place of id 1.
    for (AudioVoiceId id = 1; id <= AudioMixer::maxVoices + 1; ++id) {
        mixer.Play(id, Flat(Constant(0.001f, 100)));
    }
    EXPECT_EQ(mixer.VoiceCount(), AudioMixer::maxVoices);
    // The count staying the same shows that id 1 was the voice given up; had another been dropped,
    // this would lower it.
    mixer.Stop(1);  // already replaced
    EXPECT_EQ(mixer.VoiceCount(), AudioMixer::maxVoices);
    mixer.Stop(AudioMixer::maxVoices + 1);
    EXPECT_EQ(mixer.VoiceCount(), AudioMixer::maxVoices - 1);
}

}  // namespace
}  // namespace horde::test

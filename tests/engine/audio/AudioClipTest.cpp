/*
 * Builds clips from a tone, from seeded noise and from a bare length, then checks duration, sample
 * data and loudness, measured as the largest absolute sample.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace horde::test {
namespace {

float Peak(const AudioClip& clip) {
    // Starting at zero makes a clip without samples report a peak of 0.
    float peak = 0.0f;
    for (float sample : clip.Samples()) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

TEST(AudioClipTest, ASynthesisedToneHasItsLengthAmplitudeAndQuietEnds) {
    const AudioClip tone = AudioClip::Tone("victory", 440.0f, 1.5f, 0.4f, 8000);
    EXPECT_EQ(tone.Name(), "victory");
    EXPECT_FLOAT_EQ(tone.Length(), 1.5f);
    // 1.5 s at 8000 samples per second gives 12000 samples.
    EXPECT_EQ(tone.Samples().size(), 12000u);
    EXPECT_NEAR(Peak(tone), 0.4f, 0.01f);
    EXPECT_FLOAT_EQ(tone.Samples().front(), 0.0f);
    EXPECT_LT(std::abs(tone.Samples().back()), 0.01f);
}

TEST(AudioClipTest, NoiseIsRepeatableBySeedAndWithinItsAmplitude) {
    const AudioClip a = AudioClip::Noise("wind", 0.5f, 0.3f, 7, 8000);
    const AudioClip b = AudioClip::Noise("wind", 0.5f, 0.3f, 7, 8000);
    const AudioClip c = AudioClip::Noise("wind", 0.5f, 0.3f, 8, 8000);
    EXPECT_EQ(a.Samples(), b.Samples());
    // Seed 8 in place of 7 is the sole difference between these clips, so the seed alone must
    // change the samples.
    EXPECT_NE(a.Samples(), c.Samples());
    EXPECT_LE(Peak(a), 0.3f);
    EXPECT_GT(Peak(a), 0.2f);
}

TEST(AudioClipTest, AStandInHasALengthAndNoSamples) {
    EXPECT_FLOAT_EQ(AudioClip("growl", 2.5f).Length(), 2.5f);
    EXPECT_TRUE(AudioClip("growl", 2.5f).Samples().empty());
    // A negative length is held at zero.
    EXPECT_FLOAT_EQ(AudioClip("broken", -1.0f).Length(), 0.0f);
}

}  // namespace
}  // namespace horde::test

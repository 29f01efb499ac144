/*
 * Fills a clip library through SoundClips::AddTo and checks what ends up in it: a synthesised
 * sound for the names in StandInClips::Lengths(), or the WAV file from the content's audio folder
 * where there is one. Every test has a content folder, library and error stream of its own. Files
 * have to be written before AddTo runs, and the outcome is then read from the library and the
 * error text.
 */
#include "app/window/SoundClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/headless/StandInClips.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/prefs/TempDirectory.h"

namespace horde::test {
namespace {

class SoundClipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(directory.Path().empty()) << "no temporary directory";
        content = directory.Path();
        std::filesystem::create_directories(content / "audio");
    }

    /// A mono 16-bit WAV of `seconds` of a steady level at 8 kHz.
    void WriteWav(const std::string& name, float seconds) const {
        // Half a second gives 4000 samples, so 8000 bytes of data and a RIFF size of 8036.
        const auto count = static_cast<std::uint32_t>(seconds * 8000.0f);
        std::ofstream out(content / "audio" / name, std::ios::binary);
        const auto put32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        const auto put16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        // The RIFF size leaves out the 8 bytes up to and including itself: 4 for "WAVE", 24 for
        // the format chunk and 8 for the data chunk's header make 36.
        put32(36 + count * 2);
        out.write("WAVEfmt ", 8);
        put32(16);
        put16(1);
        put16(1);
        put32(8000);
        put32(16000);
        put16(2);
        put16(16);
        out.write("data", 4);
        put32(count * 2);
        for (std::uint32_t i = 0; i < count; ++i) {
            // 8192 of 32768 is a level of 0.25, which the override test looks for in the loaded
            // samples.
            put16(8192);
        }
    }

    TempDirectory directory;  // of this process alone, as other builds may run the same test at once
    std::filesystem::path content;
    AudioClipLibrary clips;
    std::ostringstream err;
};

TEST_F(SoundClipsTest, EveryClipTheGameNamesIsAudibleAndAsLongAsItsStandIn) {
    SoundClips::AddTo(clips, content, err);
    for (const StandInClips::ClipLength& stand : StandInClips::Lengths()) {
        const auto clip = clips.Find(stand.name);
        ASSERT_NE(clip, nullptr) << stand.name;
        EXPECT_NEAR(clip->Length(), stand.seconds, 1.0f / 22050.0f) << stand.name << ": the game waits on it";
        // The peak is taken by magnitude, so a clip whose largest swing is negative counts too.
        const float loudest =
            std::abs(*std::max_element(clip->Samples().begin(), clip->Samples().end(),
                                       [](float a, float b) { return std::abs(a) < std::abs(b); }));
        EXPECT_GT(loudest, 0.05f) << stand.name << " is heard";
        EXPECT_LE(loudest, 1.0f) << stand.name;
    }
    // The audio folder is empty here, so a missing file must fall back without a message.
    EXPECT_EQ(err.str(), "");
}

TEST_F(SoundClipsTest, AWavFileInTheContentTakesTheClipsPlaceAndABrokenOneIsReported) {
    WriteWav("weapon_fire.wav", 0.5f);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // AddTo looks for it.
    std::ofstream(content / "audio" / "victory.wav") << "not a sound";
    SoundClips::AddTo(clips, content, err);
    EXPECT_NEAR(clips.Length("weapon_fire"), 0.5f, 1e-3f) << "the file's length, not the stand-in's";
    EXPECT_NEAR(clips.Find("weapon_fire")->Samples()[10], 0.25f, 1e-3f);
    EXPECT_NEAR(clips.Length("victory"), 2.5f, 1e-3f) << "synthesised instead";
    EXPECT_NE(err.str().find("victory.wav: not a readable WAV file"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("a synthesised sound plays instead"), std::string::npos);
}

}  // namespace
}  // namespace horde::test

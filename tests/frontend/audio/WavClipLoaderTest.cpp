/*
 * Writes small WAV files into a temporary folder and checks what the loader makes of them. A good
 * file must come back as a mono clip with the given name, the file's own rate and its samples as
 * floats, even when it holds no samples. A file that is malformed or absent must give no clip and
 * an error text that names the file.
 */
#include "frontend/audio/WavClipLoader.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/TempDirectory.h"

namespace horde::test {
namespace {

void Put32(std::ofstream& out, std::uint32_t value) {
    out.write(reinterpret_cast<const char*>(&value), 4);
}
void Put16(std::ofstream& out, std::uint16_t value) {
    out.write(reinterpret_cast<const char*>(&value), 2);
}

/// A 16-bit PCM WAV file of interleaved `samples` (little-endian, as this machine is).
void WriteWav(const std::filesystem::path& file, int rate, int channels,
              const std::vector<std::int16_t>& samples) {
    std::ofstream out(file, std::ios::binary);
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk with its
    // header, 8 of the data chunk's header, then the samples. That makes 36 + bytes.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(rate));
    // These two follow from the fields before them and must agree with them: stereo at 8000 Hz
    // gives 8000 * 2 * 2 = 32000 bytes a second and 4 bytes a frame.
    Put32(out, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

class WavClipLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no file is written relative to
        // an empty folder.
        ASSERT_FALSE(directory.Path().empty()) << "no temporary directory";
        folder = directory.Path();
    }

    TempDirectory directory;  // of this process alone, as other builds may run the same test at once
    std::filesystem::path folder;
};

TEST_F(WavClipLoaderTest, AStereoFileBecomesAMonoClipAtItsRate) {
    // 8000 frames at 8 kHz: one second; left at half scale, right silent.
    std::vector<std::int16_t> samples;
    for (int frame = 0; frame < 8000; ++frame) {
        samples.push_back(16384);
        samples.push_back(0);
    }
    WriteWav(folder / "shot.wav", 8000, 2, samples);
    std::string error;
    const std::optional<AudioClip> clip = WavClipLoader::Load(folder / "shot.wav", "weapon_fire", error);
    ASSERT_TRUE(clip.has_value()) << error;
    EXPECT_EQ(clip->Name(), "weapon_fire");
    EXPECT_EQ(clip->SampleRate(), 8000);
    EXPECT_NEAR(clip->Length(), 1.0f, 1e-3f);
    // 16384 of 32768 is 0.5 on the left, and with 0 on the right the average is 0.25.
    EXPECT_NEAR(clip->Samples()[100], 0.25f, 0.01f) << "the two channels are averaged";
}

TEST_F(WavClipLoaderTest, AWavWithoutSamplesIsASilentClipOfNoLength) {
    // 16-bit stereo: a format that is converted, from an empty buffer.
    WriteWav(folder / "muted.wav", 8000, 2, {});
    std::string error;
    const std::optional<AudioClip> clip = WavClipLoader::Load(folder / "muted.wav", "footstep", error);
    ASSERT_TRUE(clip.has_value()) << error;
    EXPECT_TRUE(clip->Samples().empty());
    EXPECT_EQ(clip->Length(), 0.0f);
}

TEST_F(WavClipLoaderTest, AFileThatIsNoWavIsRefusedWithItsName) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the loader opens the file.
    std::ofstream(folder / "broken.wav") << "not a sound";
    std::string error;
    EXPECT_FALSE(WavClipLoader::Load(folder / "broken.wav", "broken", error).has_value());
    EXPECT_NE(error.find("broken.wav: not a readable WAV file"), std::string::npos) << error;
    // The error string still holds the first message, but that one names broken.wav, so finding
    // missing.wav in it proves that this call reported too.
    EXPECT_FALSE(WavClipLoader::Load(folder / "missing.wav", "missing", error).has_value());
    EXPECT_NE(error.find("missing.wav"), std::string::npos) << error;
}

}  // namespace
}  // namespace horde::test

/*
 * Checks the volume shared by all listeners, which is set through static calls, and the position
 * the backend is given. Volume is read back right after each call, while positions are read after
 * a frame has passed.
 */
#include "engine/audio/AudioListener.h"

#include "AudioFixture.h"

namespace horde::test {
namespace {

using AudioListenerTest = AudioFixture;

TEST_F(AudioListenerTest, TheGlobalVolumeIsClampedAndReachesTheBackend) {
    EXPECT_FLOAT_EQ(AudioListener::GetVolume(), 1.0f);
    AudioListener::SetVolume(0.3f);
    EXPECT_FLOAT_EQ(AudioListener::GetVolume(), 0.3f);
    EXPECT_FLOAT_EQ(backend->ListenerVolume(), 0.3f);
    // 4.0 ends as 1.0 and, below, -1.0 ends as 0.0, so the backend receives a value from 0 to 1.
    AudioListener::SetVolume(4.0f);
    EXPECT_FLOAT_EQ(AudioListener::GetVolume(), 1.0f);
    AudioListener::SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(backend->ListenerVolume(), 0.0f);
}

TEST_F(AudioListenerTest, PositionalSoundIsHeardFromTheFirstActiveListener) {
    GameObject& first = world.CreateObject("Camera");
    first.transform().SetPosition({0, 1, 0});
    first.AddComponent<AudioListener>();
    GameObject& second = world.CreateObject("Spare");
    second.transform().SetPosition({9, 9, 9});
    second.AddComponent<AudioListener>();
    world.Step(0.1f);
    EXPECT_EQ(backend->ListenerPosition(), glm::vec3(0, 1, 0));
    first.SetActive(false);
    // With the first listener inactive, this frame hands the role to the second one.
    world.Step(0.1f);
    EXPECT_EQ(backend->ListenerPosition(), glm::vec3(9, 9, 9));
}

}  // namespace
}  // namespace horde::test

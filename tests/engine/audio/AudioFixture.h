/*
 * Gives audio tests a world whose audio system plays into a recording backend, so that a test can
 * drive frames and then read back what was asked of the backend.
 */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace horde::test {

/// A world with a loaded scene, a recording backend and a one-second clip named "beep".
class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() {
        world.RegisterScene("Audio", [](Scene&) { return true; });
        world.LoadSceneNow("Audio");
        auto recorder = std::make_unique<RecordingAudioBackend>();
        // The pointer is taken before the move, because the unique_ptr is empty afterwards.
        backend = recorder.get();
        audio.SetBackend(std::move(recorder));
        audio.Clips().Add(AudioClip("beep", 1.0f));
    }

    void Run(int frames, float seconds) {
        for (int i = 0; i < frames; ++i) {
            world.Step(seconds);
        }
    }

    World world;
    // Must stay below `world`: members initialise in declaration order, and this one needs a
    // constructed world.
    AudioSystem& audio = AudioSystem::In(world);
    RecordingAudioBackend* backend = nullptr;
};

}  // namespace horde::test

/*
 * Plays a one-second clip from a source and follows it through frames of known length, comparing
 * the source's own view (whether it plays, and where in the clip it is) with the voices the
 * recording backend holds. The backend offers two views: a log of plays as they were started, and
 * the voices sounding now, which follow later changes. Settings are put on the source before it
 * plays, and time passes only when a test runs frames. Parameterised tests cover the clocks a
 * source can follow and the plays it refuses.
 */
#include "engine/audio/AudioSource.h"

#include "AudioFixture.h"
#include "engine/log/LogCapture.h"
#include "engine/reflect/TypeRegistry.h"

namespace horde::test {
namespace {

class AudioSourceTest : public AudioFixture {
protected:
    AudioSourceTest() {
        GameObject& object = world.CreateObject("Speaker");
        object.transform().SetPosition({1, 2, 3});
        // The object keeps the component; this is a plain pointer to it for the tests.
        source = &object.AddComponent<AudioSource>();
        source->clip = "beep";
    }

    AudioSource* source = nullptr;
};

struct ClockCase {
    const char* name;
    bool ignoreTimeScale;
    float timeScale;
    float pitch;
    int framesStillPlaying;  ///< frames of 0.25 s after which it still plays
    // False for a clock that stands still, where the source must still play after one more frame.
    bool endsOnTheNextFrame;
};

class AudioSourceClockTest : public AudioSourceTest, public ::testing::WithParamInterface<ClockCase> {};

// A frame advances the clip by 0.25 s times the pitch, and also times the time scale if the source
// follows it. In slow motion that is 0.25 * 0.5 = 0.125 s, so 7 frames reach 0.875 s and the
// eighth reaches the full second. At double pitch it is 0.5 s, so one frame leaves the clip
// playing and the second ends it.
TEST_P(AudioSourceClockTest, StopsPlayingAfterTheClipsLengthOnItsClock) {
    const ClockCase& c = GetParam();
    world.SetTimeScale(c.timeScale);
    source->ignoreTimeScale = c.ignoreTimeScale;
    source->pitch = c.pitch;
    source->Play();
    Run(c.framesStillPlaying, 0.25f);
    EXPECT_TRUE(source->IsPlaying());
    Run(1, 0.25f);
    EXPECT_EQ(source->IsPlaying(), !c.endsOnTheNextFrame);
    // The backend's voice must go in the same frame as the source stops, or it would sound on
    // without an owner.
    EXPECT_EQ(backend->Sounding().empty(), c.endsOnTheNextFrame);
}

INSTANTIATE_TEST_SUITE_P(Clocks, AudioSourceClockTest,
                         ::testing::Values(ClockCase{"RealTime", true, 1.0f, 1.0f, 3, true},
                                           ClockCase{"RealTimeWhilePaused", true, 0.0f, 1.0f, 3, true},
                                           ClockCase{"ScaledTime", false, 1.0f, 1.0f, 3, true},
                                           ClockCase{"ScaledTimeInSlowMotion", false, 0.5f, 1.0f, 7, true},
                                           ClockCase{"ScaledTimeWhilePaused", false, 0.0f, 1.0f, 40, false},
                                           ClockCase{"DoublePitch", true, 1.0f, 2.0f, 1, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

/// Plays its object's source from inside a frame, as game code does.
class PlayOnFirstUpdate : public Component {
public:
    static void Reflect(Reflector&) {}
    void OnUpdate() override {
        // Without this guard each frame would restart the clip and it would never end.
        if (!played) {
            played = true;
            GetComponent<AudioSource>()->Play();
        }
    }
    bool played = false;
};

TEST_F(AudioSourceTest, ASoundStartedDuringAFrameCountsFromTheNextOne) {
    TypeRegistry::Global().Register<PlayOnFirstUpdate>("TestPlayOnFirstUpdate");
    source->gameObject().AddComponent<PlayOnFirstUpdate>();
    Run(4, 0.25f);  // starts in the first of these frames, then 0.75 s pass
    EXPECT_TRUE(source->IsPlaying());
    // The fifth frame brings the counted time to 4 * 0.25 = 1.0 s, the clip's length.
    Run(1, 0.25f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ALoopingSourcePlaysOnAndWraps) {
    source->loop = true;
    source->Play();
    Run(5, 0.25f);
    EXPECT_TRUE(source->IsPlaying());
    // Five frames make 1.25 s, which wraps past the one-second clip to 0.25 s.
    EXPECT_NEAR(source->PlaybackTime(), 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, TheBackendHearsTheSourcesSettingsAndItsMoves) {
    source->volume = 1.5f;  // clamped
    source->spatialBlend = 1.0f;
    source->minDistance = 2.0f;
    source->maxDistance = 50.0f;
    source->Play();
    // An assertion that ends the test, because front() on an empty list is undefined.
    ASSERT_EQ(backend->Plays().size(), 1u);
    const AudioVoice& started = backend->Plays().front().voice;
    EXPECT_EQ(started.clip->Name(), "beep");
    EXPECT_FLOAT_EQ(started.volume, 1.0f);
    EXPECT_EQ(started.position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(started.minDistance, 2.0f);
    EXPECT_FLOAT_EQ(started.maxDistance, 50.0f);
    source->transform().SetPosition({5, 0, 0});
    Run(1, 0.1f);
    // The move shows among the sounding voices after a frame, without a second play.
    EXPECT_EQ(backend->Sounding().begin()->second.position, glm::vec3(5, 0, 0));
}

TEST_F(AudioSourceTest, ASourceThatFollowsTheTimeScaleIsHeldWhilePaused) {
    source->ignoreTimeScale = false;
    source->Play();
    world.SetTimeScale(0.0f);
    Run(1, 0.1f);
    // Holding is done by pitch: the voice stays in the backend at pitch 0 instead of being
    // stopped, so it can go on from where it was.
    EXPECT_FLOAT_EQ(backend->Sounding().begin()->second.pitch, 0.0f);
}

TEST_F(AudioSourceTest, PlayingAgainRestartsTheClip) {
    source->Play();
    Run(3, 0.25f);
    source->Play();
    // 0.75 s before and 0.75 s after the second play add up to 1.5 s, so the source still plays
    // only because the clip began again. Two plays but one sounding voice show that the first
    // voice was replaced, not layered.
    Run(3, 0.25f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(backend->Plays().size(), 2u);
    EXPECT_EQ(backend->Sounding().size(), 1u);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsIt) {
    source->Play();
    source->gameObject().SetActive(false);
    // No frame runs in between: deactivation itself has to stop the voice.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(backend->Sounding().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceBecomesActive) {
    source->playOnAwake = true;
    // The source was already active when the flag was set, so the object is switched off and on to
    // make it become active again. Exactly one play must result.
    source->gameObject().SetActive(false);
    source->gameObject().SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(backend->PlayedClips(), (std::vector<std::string>{"beep"}));
}

struct BadPlay {
    const char* name;
    const char* clip;
    bool active;
    const char* logged;
};

class AudioSourceBadPlayTest : public AudioSourceTest, public ::testing::WithParamInterface<BadPlay> {};

// A refused play must leave no trace in the backend and write one line that begins with the
// object's path. The last case gives only the beginning of its message, so the rest of that line
// is not checked.
TEST_P(AudioSourceBadPlayTest, IsRefusedWithALogLineNamingTheObject) {
    LogCapture log;
    source->clip = GetParam().clip;
    // Activity is set before the play, since the inactive case depends on the object's state at
    // that moment.
    source->gameObject().SetActive(GetParam().active);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(backend->Plays().empty());
    EXPECT_EQ(log.Count(std::string("/Speaker: ") + GetParam().logged), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceBadPlayTest,
                         ::testing::Values(BadPlay{"NoClip", "", true, "AudioSource has no clip to play"},
                                           BadPlay{"UnknownClip", "growl", true,
                                                   "AudioSource clip \"growl\" is not in the clip library"},
                                           BadPlay{"Inactive", "beep", false,
                                                   "AudioSource cannot play while"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AudioSourceTest, ACopyFromATemplateStartsSilentAndLeavesTheOriginalPlaying) {
    source->Play();
    GameObject* copy = world.Instantiate(source->gameObject());
    ASSERT_NE(copy, nullptr);
    AudioSource* copied = copy->GetComponent<AudioSource>();
    EXPECT_FALSE(copied->IsPlaying());
    // Stopping the copy must not reach the original's voice, which it would if the copy had taken
    // over the original's playback state.
    copied->Stop();
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AnOperationCallByNamePlaysIt) {
    // The operation is found by its name as text, so renaming it breaks callers that the compiler
    // cannot point out.
    source->gameObject().SendMessage("Play");
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayClipAtPointPlaysOnceFullyPositionalInRealTime) {
    world.SetTimeScale(0.0f);
    AudioSource::PlayClipAtPoint("beep", {4, 0, 4}, 0.75f);
    ASSERT_EQ(backend->Plays().size(), 1u);
    const AudioVoice& voice = backend->Plays().front().voice;
    EXPECT_EQ(voice.position, glm::vec3(4, 0, 4));
    EXPECT_FLOAT_EQ(voice.volume, 0.75f);
    EXPECT_FLOAT_EQ(voice.spatialBlend, 1.0f);
    // Four frames of 0.25 s end the one-second clip although the time scale is zero, and no voice
    // is left behind.
    Run(4, 0.25f);
    EXPECT_EQ(audio.PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, AOneShotPlaysOverTheSourcesOwnClip) {
    audio.Clips().Add(AudioClip("click", 0.5f));
    source->volume = 0.5f;
    source->Play();
    source->PlayOneShot("click", 0.5f);
    EXPECT_EQ(backend->PlayedClips(), (std::vector<std::string>{"beep", "click"}));
    // The one-shot's own volume is multiplied by the source's: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(backend->Plays().back().voice.volume, 0.25f);
    // After 0.5 s the click is over while the source's own clip is halfway through, leaving one
    // voice.
    Run(2, 0.25f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(audio.PlayingCount(), 1u);
}

}  // namespace
}  // namespace horde::test

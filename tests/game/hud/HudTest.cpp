/*
 * Checks the match interface by what a player would notice: texts, visible panels, sounds, banner
 * calls and the auto-shoot switch. Cases set level data, saved values and fixture options first,
 * then call StartMatch, which builds the scene from them. They act through Ui() or simulated
 * clicks, and advance time with Step and StepFor before reading results. Expected values rest on a
 * frame of a tenth of a second, so time checks are placed a little before and after the moment a
 * change is due.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDriver.h"
#include "game/fixtures/MatchFixture.h"
#include "game/state/CommonInfo.h"
#include "game/state/SavedKeys.h"

namespace horde::test {
namespace {

class HudTest : public MatchFixture {
protected:
    // A long cinematic keeps the description panel open in the typing cases; the one that watches
    // the panel close sets its own shorter time.
    HudTest() { levels[0].startCinematicTime = 30.0f; }

    // A failed assertion leaves only this helper, so the calling test still runs its remaining
    // lines.
    void Drive(UiResult result) { ASSERT_TRUE(result.ok) << result.message; }
    std::string Description() const { return TextOf("Canvas/DescriptionPanel/Description"); }
    const AudioSource& Source(std::string_view name) const {
        return *Object("Canvas/" + std::string(name)).GetComponent<AudioSource>();
    }
    /// How often `clip` has started so far.
    int Starts(std::string_view clip) const {
        int starts = 0;
        for (const std::string& played : audio->PlayedClips()) {
            starts += played == clip ? 1 : 0;
        }
        return starts;
    }
};

TEST(TimerText, ShowsWholeMinutesAndSecondsWithoutLeadingZeros) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 125 seconds is 2 minutes and 5 seconds, hence "2:5". Fractions are dropped (59.5 gives
    // "0:59"), an hour stays in minutes ("60:0"), and a value just below zero shows no minus sign.
    for (const Case& c :
         {Case{125.0f, "2:5"}, Case{60.0f, "1:0"}, Case{59.5f, "0:59"}, Case{0.0f, "0:0"},
          Case{3599.0f, "59:59"}, Case{3600.0f, "60:0"}, Case{2.5f, "0:2"}, Case{-0.5f, "0:0"}}) {
        EXPECT_EQ(UIManager::TimerText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(HudTest, SetTimerShowsTheTimerBackgroundAndTheRemainingTime) {
    StartMatch(BattleType::Infinite);
    EXPECT_FALSE(IsShown("Canvas/TimerBg"));
    Ui().SetTimer(125.0f);
    EXPECT_TRUE(IsShown("Canvas/TimerBg"));
    EXPECT_EQ(TextOf("Canvas/TimerBg/TimerText"), "2:5");
}

TEST_F(HudTest, TheDescriptionIsTypedOneCharacterEveryTenthOfASecond) {
    levels[0].levelTitle = "Dock";
    levels[0].levelDescription = "abc";
    levels[0].startCinematicTime = 5.0f;
    StartMatch(BattleType::Story, 0);
    EXPECT_TRUE(IsShown("Canvas/DescriptionPanel"));
    EXPECT_EQ(TextOf("Canvas/DescriptionPanel/Title"), "Dock");
    EXPECT_EQ(Description(), "");

    std::vector<std::string> typed;
    for (int frame = 0; frame < 4; ++frame) {
        Step();
        typed.push_back(Description());
    }
    // The first character appears on the first frame after the start, and the fourth frame finds
    // nothing left to type.
    EXPECT_EQ(typed, (std::vector<std::string>{"a", "ab", "abc", "abc"}));

    // Four frames have passed, so this reaches 4.9 of the 5 cinematic seconds; the next 0.2
    // crosses the end.
    StepFor(4.5f);
    EXPECT_TRUE(IsShown("Canvas/DescriptionPanel"));
    StepFor(0.2f);
    EXPECT_FALSE(IsShown("Canvas/DescriptionPanel"));
}

TEST_F(HudTest, TypingCountsUtf16UnitsAndNeverShowsHalfACharacter) {
    levels[0].levelDescription = "\xC3\xA9\xF0\x9F\x98\x80x";  // é, an emoji (two units), x
    StartMatch(BattleType::Story, 0);

    std::vector<std::string> typed;
    for (int frame = 0; frame < 4; ++frame) {
        Step();
        typed.push_back(Description());
    }
    // The second frame has counted only the first of the emoji's two units, so the text stays at
    // é. The third completes the pair and adds all four bytes at once.
    EXPECT_EQ(typed, (std::vector<std::string>{"\xC3\xA9", "\xC3\xA9", "\xC3\xA9\xF0\x9F\x98\x80",
                                               "\xC3\xA9\xF0\x9F\x98\x80x"}));
}

TEST_F(HudTest, PausingFreezesTheTypingAndResumingGoesOnWithTheNextCharacter) {
    levels[0].levelDescription = "abcd";
    StartMatch(BattleType::Story, 0);
    StepFor(0.2f);
    EXPECT_EQ(Description(), "ab");

    Ui().PauseButtonClick();  // the play controls are hidden during the cinematic
    // Three seconds would type the remaining two characters many times over if the pause did not
    // hold them.
    StepFor(3.0f);
    EXPECT_EQ(Description(), "ab");
    Drive(UiDriver(world).Click("/Canvas/PausePanel/ResumeButton"));
    Step();
    EXPECT_EQ(Description(), "abc");
}

TEST_F(HudTest, PauseAndResumeMoveTheBannersAndTheTime) {
    StartMatch(BattleType::Infinite);
    // Taking the calls also empties the list, so the three expectations cover the start, the pause
    // and the resume separately. BottomLeft gets no call at the start, but is hidden on resume
    // because the pause showed it.
    EXPECT_EQ(TakeAdCalls(), (AdJournal{"Top.Show", "TopLeft.Hide", "TopRight.Hide"})) << "at the start";

    Drive(UiDriver(world).Click("/Canvas/PlayControls/PauseButton"));
    EXPECT_EQ(TakeAdCalls(), (AdJournal{"Top.Hide", "TopLeft.Show", "TopRight.Show", "BottomLeft.Show"}));
    EXPECT_TRUE(IsShown("Canvas/PausePanel"));
    EXPECT_EQ(world.time.timeScale, 0.0f);

    Drive(UiDriver(world).Click("/Canvas/PausePanel/ResumeButton"));
    EXPECT_EQ(TakeAdCalls(), (AdJournal{"Top.Show", "TopLeft.Hide", "TopRight.Hide", "BottomLeft.Hide"}));
    EXPECT_FALSE(IsShown("Canvas/PausePanel"));
    EXPECT_EQ(world.time.timeScale, 1.0f);
}

TEST_F(HudTest, WithoutTheAdServicePauseStillStopsTheTime) {
    // Must be set before StartMatch, which decides whether the match has an ad service.
    withAds = false;
    StartMatch(BattleType::Infinite);
    Ui().PauseButtonClick();
    EXPECT_TRUE(IsShown("Canvas/PausePanel"));
    EXPECT_EQ(world.time.timeScale, 0.0f);
}

TEST_F(HudTest, AmbientClipsFollowEachOtherTwoSecondsAfterEachEnds) {
    StartMatch(BattleType::Infinite);  // the 3-second clip starts with the match
    EXPECT_EQ(Source("AmbientSource").clip, "ambient3");
    Step();
    EXPECT_EQ(Starts("ambient3"), 1);

    // With the frame above this makes 4.9 seconds. A 3-second clip plus a 2-second gap puts the
    // second start at 5, inside the next 0.2.
    StepFor(4.8f);
    EXPECT_EQ(Starts("ambient3"), 1);
    StepFor(0.2f);
    EXPECT_EQ(Starts("ambient3"), 2) << "5 seconds after the first started";

    Ui().PauseButtonClick();
    // Twice the 5-second period, so a chain that ignored the pause would have started the clip
    // again.
    StepFor(10.0f);
    EXPECT_EQ(Starts("ambient3"), 2) << "the chain waits while paused";
}

TEST_F(HudTest, WithoutAmbientClipsTheChainDoesNotStartAndSaysWhy) {
    configureUi = [](UIManager& ui) { ui.randomSounds.clear(); };
    StartMatch(BattleType::Infinite);
    EXPECT_EQ(Logged("the list randomSounds is empty"), 1);
    EXPECT_FALSE(Source("AmbientSource").IsPlaying());
}

TEST_F(HudTest, AKillSoundCutsOffTheOneBefore) {
    StartMatch(BattleType::Infinite);
    Ui().KillEffectSound();
    Step();
    const AudioSource& source = Source("KillSource");
    EXPECT_TRUE(source.IsPlaying());
    StepFor(0.2f);
    Ui().KillEffectSound();
    Step();
    // A restarted clip has played for about one frame, 0.1 seconds; one that simply went on would
    // be past 0.2.
    EXPECT_LT(source.PlaybackTime(), 0.15f) << "played again from its start";
}

TEST_F(HudTest, TheSavedAutoShootSettingIsRestoredWhenTheInterfaceIsCreated) {
    struct Case {
        int saved;
        bool on;
    };
    // Only 1 counts as on. The saved 2 reads as off and must still be 2 afterwards, which would
    // reveal a restore that writes its result back.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        store.SetInt("autoShoot", c.saved);
        StartMatch(BattleType::Infinite);
        EXPECT_EQ(CommonInfo::autoShoot, c.on) << c.saved;
        EXPECT_EQ(Object("Canvas/AutoShoot").GetComponent<Toggle>()->IsOn(), c.on) << c.saved;
        EXPECT_EQ(store.GetInt("autoShoot", -1), c.saved) << "restoring writes nothing";
    }
}

TEST_F(HudTest, ASniperMatchShowsTheSwitchOnWhileAutoShootIsOffUntilItIsFlipped) {
    SavedKeys::autoShoot.Write(store, true);
    StartMatch(BattleType::Sniper);
    EXPECT_TRUE(Object("Canvas/AutoShoot").GetComponent<Toggle>()->IsOn());
    EXPECT_FALSE(CommonInfo::autoShoot);

    // The switch shows on, so this tap turns it off: the flag stays false and 0 is saved. Only the
    // second tap makes the switch, the flag and the saved value agree on on.
    Drive(UiDriver(world).Tap("/Canvas/AutoShoot"));
    EXPECT_FALSE(CommonInfo::autoShoot);
    EXPECT_EQ(store.GetInt("autoShoot", -1), 0);
    Drive(UiDriver(world).Tap("/Canvas/AutoShoot"));
    EXPECT_TRUE(CommonInfo::autoShoot);
    EXPECT_EQ(store.GetInt("autoShoot", -1), 1);
}

}  // namespace
}  // namespace horde::test

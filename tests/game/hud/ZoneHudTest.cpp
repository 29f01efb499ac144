/*
 * Steps a staged shrinking zone in quarter-second frames and checks what the interface shows
 * beside it. The fixture wires the component under test to the zone, to the damage component on
 * its wall, and to three interface objects. Tests then switch the level on, step the world and
 * read which objects are active and what the label says. A captured log shows whether the
 * component complained about its wiring.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/hud/ZoneHud.h"
#include "game/zone/BRS_ChangeCircle.h"
#include "game/zone/BRS_ZoneDamage.h"

namespace horde::test {
namespace {

/// A level (inactive until `Play`) holding a staged zone of radius 20 whose wall carries the zone
/// damage, and the interface's ZoneHud with its countdown panel and label and its warning.
class ZoneHudTest : public ::testing::Test {
protected:
    static constexpr float frame = 0.25f;

    static void SetUpTestSuite() { GameTypes::Register(); }

    // The member initialisers have already built every object by the time this body runs.
    // Switching the level off holds back the zone and wall, which are its descendants, while the
    // canvas is a root object and stays active.
    ZoneHudTest() {
        world.RegisterScene("Zone", [](Scene&) { return true; });
        world.LoadSceneNow("Zone");
        level.SetActive(false);
        zoneObject.AddComponent<LineRenderer>();
        zone.Segments = 8;
        zone.XRadius = zone.YRadius = 20.0f;
        zone.ZoneTimes = {12};
        wall.SetTag("ZoneWall");

        panel.SetActive(false);
        warning.SetActive(false);
        hud.zone = &zone;
        hud.zoneDamage = &damage;
        hud.countdownPanel = &panel;
        hud.countdownText = &label;
        hud.outsideZoneWarning = &warning;
    }

    void Play() { level.SetActive(true); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(frame);
        }
    }

    LogCapture log;
    World world;
    // Declaration order matters from here down: each reference is initialised from the world or
    // from an object declared above it, so moving a line up would use a parent that does not exist
    // yet.
    GameObject& level = world.CreateObject("Level3");
    GameObject& zoneObject = world.CreateObject("Zone", &level);
    BRS_ChangeCircle& zone = zoneObject.AddComponent<BRS_ChangeCircle>();
    GameObject& wall = world.CreateObject("Wall", &zoneObject);
    BRS_ZoneDamage& damage = wall.AddComponent<BRS_ZoneDamage>();
    GameObject& canvas = world.CreateObject("Canvas");
    ZoneHud& hud = canvas.AddComponent<ZoneHud>();
    GameObject& panel = world.CreateObject("Countdown", &canvas);
    Text& label = world.CreateObject("Text", &panel).AddComponent<Text>();
    GameObject& warning = world.CreateObject("OutsideZone", &canvas);
};

TEST_F(ZoneHudTest, TheCountdownShowsTheSecondsLeftBeforeAStageAndHidesDuringIt) {
    Play();
    std::vector<std::string> shown;
    while (!zone.Shrinking) {
        Step();
        const std::string now = panel.IsActiveSelf() ? label.text : "hidden";
        // Four frames make a second, so the same text is read several times in a row; only changes
        // are kept, leaving one entry per text.
        if (shown.empty() || shown.back() != now) {
            shown.push_back(now);
        }
    }
    const std::vector<std::string> expected{"hidden",
                                            "Zone shrinks in 10",
                                            "Zone shrinks in 9",
                                            "Zone shrinks in 8",
                                            "Zone shrinks in 7",
                                            "Zone shrinks in 6",
                                            "Zone shrinks in 5",
                                            "Zone shrinks in 4",
                                            "Zone shrinks in 3",
                                            "Zone shrinks in 2",
                                            "Zone shrinks in 1",
                                            "hidden"};
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

TEST_F(ZoneHudTest, TheWarningShowsWhileThePlayerIsOutsideTheZone) {
    Play();
    std::vector<bool> warned;
    for (const bool inZone : {true, false, false, true}) {
        damage.inZone = inZone;
        Step();
        warned.push_back(warning.IsActiveSelf());
    }
    EXPECT_EQ(warned, (std::vector<bool>{false, true, true, false}));
}

TEST_F(ZoneHudTest, NothingShowsWhileTheZonesLevelIsNotPlayed) {
    // 60 frames of 0.25 s are 15 s, longer than the 12 s zone time, so a zone that was running
    // would have reached its countdown by now.
    Step(60);
    EXPECT_FALSE(panel.IsActiveSelf());
    EXPECT_FALSE(warning.IsActiveSelf());
}

TEST_F(ZoneHudTest, AnUnsetFieldIsReportedByName) {
    hud.countdownText = nullptr;
    Play();
    Step(20);  // 5 s: counting down
    // The label stays null over many frames of countdown, so a count of exactly 1 also proves that
    // the message is not repeated each frame.
    EXPECT_EQ(log.Count("ZoneHud.countdownText is not set"), 1) << ::testing::PrintToString(log.Texts());
    EXPECT_TRUE(panel.IsActiveSelf()) << "the panel still shows";
}

}  // namespace
}  // namespace horde::test

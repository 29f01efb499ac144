/*
 * Sets the player's health frame by frame and checks what the readout passes to the hook and
 * writes to its label. The fixture collects the hooked values, so a repeated value would show up
 * as an extra entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "platform/player/HealthReadout.h"
#include "platform/player/PlayerKitFixture.h"

namespace horde::test {
namespace {

class HealthReadoutTest : public PlayerKitTest {
protected:
    PlayerRig rig = BuildPlayer();
    std::vector<float> shown;
    GameObject& hud = world.CreateObject("Hud");
    Text& label = hud.AddComponent<Text>();

    HealthReadout& AddReadout() {
        HealthReadout& readout = hud.AddComponent<HealthReadout>();
        readout.label = &label;
        return readout;
    }

    void SetUp() override {
        PlayerKitHooks::Get().onHealthShown = [this](float value) { shown.push_back(value); };
    }
};

TEST_F(HealthReadoutTest, PassesTheRoundedHealthOnlyWhenItChanges) {
    AddReadout();  // finds the player by its tag
    // 99.6 rounds to 100 and is not passed again; 99.4 gives 99, 0.4 gives 0 and -7.6 gives -8.
    // The values that follow each round to the same number.
    const std::vector<float> healthEachFrame{100.0f, 100.0f, 99.6f, 99.4f, 99.0f, 0.4f,
                                             0.3f,   -0.4f,  -7.6f, -7.6f, -8.2f};
    for (float health : healthEachFrame) {
        rig.player->health = health;
        Step();
    }
    EXPECT_EQ(shown, (std::vector<float>{100.0f, 99.0f, 0.0f, -8.0f}));
    EXPECT_EQ(label.text, "-8");
}

TEST_F(HealthReadoutTest, AFatalHitShowsZeroNotMinusZero) {
    AddReadout();
    Step();
    rig.player->TakeDamage(100.3f);
    Step();
    EXPECT_EQ(shown, (std::vector<float>{100.0f, 0.0f}));
    // 100 - 100.3 rounds to minus zero, which compares equal to 0 above; only the text can tell
    // them apart.
    EXPECT_EQ(label.text, "0");
}

TEST_F(HealthReadoutTest, WithoutAPlayerItSaysSoOnceAndShowsNothing) {
    // Done before the readout is added, since it looks for the player by tag.
    rig.body->SetTag("Untagged");
    AddReadout();
    Step(3);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(log.Count(hud.Path()), 1);
}

}  // namespace
}  // namespace horde::test

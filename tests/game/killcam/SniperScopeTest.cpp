/*
 * Checks the timing of the swap between the rifle's model and the scope overlay. The fixture puts
 * a SniperScope on the player's body and a SniperWeapon on the rifle, then selects the rifle; the
 * tests zoom in and out and watch which of the two objects is active. One object appears at once
 * and the other disappears a tenth of a second later, in both directions.
 */
#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "game/killcam/SniperScope.h"
#include "game/killcam/SniperWeapon.h"
#include "platform/player/PlayerKitFixture.h"

namespace horde::test {
namespace {

/// The kit's player holding its sniper rifle, with the game's scope overlay (hidden) and the
/// rifle's model as a child.
class SniperScopeTest : public PlayerKitTest {
protected:
    SniperScopeTest() {
        GameTypes::Register();
        overlay = &world.CreateObject("ScopeOverlay");
        overlay->SetActive(false);
        rig.body->AddComponent<SniperScope>().sniperCrossHair = overlay;
        model = &world.CreateObject("Model", &rig.sniper->gameObject());
        sniper = &rig.sniper->gameObject().AddComponent<SniperWeapon>();
        sniper->isSniper = true;
        sniper->sniperModel = model;
        // SelectWeapon yields a sequence that the player has to run, so the rifle is in hand only
        // after it has been started and stepped.
        rig.player->StartSequence(rig.switcher->SelectWeapon(PlayerRig::sniperSlot, true, true));
        Step();
    }

    /// Zooms in and steps until the zoom has taken effect.
    void ZoomIn() {
        rig.sniper->ZoomIn();
        // The limit of 64 steps turns a zoom that never happens into a failed assertion instead of
        // an endless loop.
        for (int i = 0; i < 64 && !rig.sniper->IsZoomed(); ++i) {
            Step();
        }
        ASSERT_TRUE(rig.sniper->IsZoomed());
    }

    PlayerRig rig = BuildPlayer();
    GameObject* overlay = nullptr;
    GameObject* model = nullptr;
    SniperWeapon* sniper = nullptr;
};

TEST_F(SniperScopeTest, ZoomingShowsTheOverlayAtOnceAndHidesTheModelATenthOfASecondLater) {
    ZoomIn();
    EXPECT_TRUE(overlay->IsActiveSelf());
    EXPECT_TRUE(model->IsActiveSelf());
    // 0.09 s is just short of the 0.1 s wait, and the next 0.03 s brings the total to 0.12 s, just
    // past it.
    StepFor(0.09f);
    EXPECT_TRUE(model->IsActiveSelf());
    StepFor(0.03f);
    EXPECT_FALSE(model->IsActiveSelf());

    rig.sniper->ZoomOut();
    EXPECT_TRUE(model->IsActiveSelf());
    EXPECT_TRUE(overlay->IsActiveSelf());
    StepFor(0.09f);
    EXPECT_TRUE(overlay->IsActiveSelf());
    StepFor(0.03f);
    EXPECT_FALSE(overlay->IsActiveSelf());
}

TEST_F(SniperScopeTest, ThePauseHoldsTheSwapsSinceTheyWaitInScaledTime) {
    ZoomIn();
    // At time scale 0 the wait makes no progress however long the world is stepped, so the model
    // is still shown; it goes once 0.12 s of scaled time have passed.
    world.SetTimeScale(0.0f);
    Step(20);
    EXPECT_TRUE(model->IsActiveSelf());
    world.SetTimeScale(1.0f);
    StepFor(0.12f);
    EXPECT_FALSE(model->IsActiveSelf());
}

TEST_F(SniperScopeTest, AWeaponWithoutIsSniperOrWithoutAModelZoomsWithoutTheOverlay) {
    for (const bool withModel : {false, true}) {
        SCOPED_TRACE(withModel);
        // The false pass has a model but is no sniper weapon; the true pass is a sniper weapon
        // whose model is null.
        sniper->isSniper = withModel;  // the one without a model is a sniper weapon
        sniper->sniperModel = withModel ? nullptr : model;
        ZoomIn();
        StepFor(0.2f);
        EXPECT_FALSE(overlay->IsActiveSelf());
        EXPECT_TRUE(model->IsActiveSelf());
        rig.sniper->ZoomOut();
        Step();
    }
}

}  // namespace
}  // namespace horde::test

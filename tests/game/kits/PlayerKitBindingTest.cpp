#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "game/fixtures/MatchFixture.h"
#include "game/kits/PlayerKit.h"

namespace horde::test {
namespace {

class PlayerKitBindingTest : public MatchFixture {
protected:
    PlayerKitBindingTest() {
        configureMatch = [](GameManager& match) {
            GameObject& body = match.player->gameObject();
            body.transform().SetEulerAngles(glm::vec3(0.0f, 10.0f, 0.0f));
            body.GetScene().CreateObject("Camera", &body).AddComponent<LookController>();
        };
    }

    PlayerController& ThePlayer() const { return *Object("Player").GetComponent<PlayerController>(); }
    const LookController& Look() const { return *Object("Player/Camera").GetComponent<LookController>(); }
};

TEST_F(PlayerKitBindingTest, TheLookStartsAlongTheMatchsPlayerRotation) {
    struct Case {
        BattleType mode;
        float yaw;
    };
    for (const Case& c : {Case{BattleType::Infinite, 30.0f}, Case{BattleType::Sniper, 90.0f},
                          Case{BattleType::Story, 45.0f}}) {
        StartMatch(c.mode);
        EXPECT_NEAR(Look().Yaw(), c.yaw, 1e-3f) << static_cast<int>(c.mode);
    }
}

TEST_F(PlayerKitBindingTest, WithoutAMatchControllerTheLookStartsFromItsParent) {
    const auto addLook = configureMatch;
    configureMatch = [addLook](GameManager& match) {
        addLook(match);
        match.gameObject().SetActive(false);  // a controller on an inactive object is never created
    };
    StartMatch(BattleType::Sniper);
    ASSERT_EQ(GameManager::instance.Get(), nullptr);
    EXPECT_NEAR(Look().Yaw(), 10.0f, 1e-3f);
}

TEST_F(PlayerKitBindingTest, ThePlayersDeathLosesTheMatch) {
    StartMatch(BattleType::Infinite);
    ThePlayer().TakeDamage(500.0f);
    EXPECT_TRUE(Ui().IsGameFinish());
    StepFor(2.1f);
    EXPECT_TRUE(IsShown("Canvas/LosePanel"));
}

TEST_F(PlayerKitBindingTest, TheHealthReadoutFeedsTheHealthBar) {
    StartMatch(BattleType::Infinite);
    ThePlayer().TakeDamage(30.4f);
    Step();
    EXPECT_EQ(Object("Canvas/HealthBar").GetComponent<Slider>()->GetValue(), 70.0f);
}

TEST_F(PlayerKitBindingTest, TheHooksDoNothingOutsideAMatchScene) {
    withUi = false;
    StartMatch(BattleType::Infinite);
    ThePlayer().TakeDamage(500.0f);
    StepFor(1.0f);
    EXPECT_TRUE(ThePlayer().IsDead());
}

}  // namespace
}  // namespace horde::test

/*
 * Loads a small menu scene with one button and checks how the kit's button component disables it
 * and animates a press. Clicks go through the UI driver by object path, and a listener on the
 * button counts those that arrive.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDriver.h"
#include "platform/PlatformTypes.h"
#include "platform/uikit/FrameworkButton.h"

namespace horde::test {
namespace {

class FrameworkButtonTest : public ::testing::Test {
protected:
    FrameworkButtonTest() {
        PlatformTypes::Register();
        world.RegisterScene("Menu", [this](Scene& scene) {
            GameObject& object = scene.CreateObject("Play");
            object.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
            object.AddComponent<Image>().color = Color{0.2f, 0.4f, 0.6f, 1.0f};
            object.AddComponent<FrameworkButton>();
            return true;
        });
        world.LoadSceneNow("Menu");
        world.Step(0.01f);
        // Looked up after the scene is loaded and stepped. The world owns the object, so the
        // pointer is good only while that scene stays loaded.
        button = world.Find("/Play");
    }
    World world;
    GameObject* button = nullptr;
    int clicks = 0;
};

TEST_F(FrameworkButtonTest, ADisabledButtonIsDrawnDisabledAndDoesNotReact) {
    FrameworkButton::SetButtonEnabled(*button, false);
    EXPECT_FALSE(button->GetComponent<Button>()->IsEnabled());
    EXPECT_FALSE(button->GetComponent<FrameworkButton>()->IsEnabled());
    EXPECT_EQ(button->GetComponent<Image>()->color, button->GetComponent<FrameworkButton>()->disabledColor);
    // The driver reports the click as failed, and the unchanged count shows that the listener did
    // not run either.
    EXPECT_FALSE(UiDriver(world).Click("/Play").ok);
    EXPECT_EQ(clicks, 0);

    FrameworkButton::SetButtonEnabled(*button, true);
    // Enabling brings back the image's own colour, not a fixed one, so the component has to
    // remember it while the button is disabled.
    EXPECT_EQ(button->GetComponent<Image>()->color, (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_TRUE(UiDriver(world).Click("/Play").ok);
    EXPECT_EQ(clicks, 1);
}

TEST_F(FrameworkButtonTest, APressShrinksTheButtonBrieflyInRealTime) {
    // With game time stopped, a shrink timed by scaled time would never end. The button is still
    // small after 0.05 s and back to full size after 0.1 s.
    world.SetTimeScale(0.0f);
    ASSERT_TRUE(UiDriver(world).Click("/Play").ok);
    EXPECT_FLOAT_EQ(button->transform().GetLocalScale().x, 0.92f);
    world.Step(0.05f);
    EXPECT_FLOAT_EQ(button->transform().GetLocalScale().x, 0.92f);
    world.Step(0.05f);
    EXPECT_FLOAT_EQ(button->transform().GetLocalScale().x, 1.0f);
}

}  // namespace
}  // namespace horde::test

/*
 * Checks how the engine picks a camera and how a camera maps world points to the viewport. The
 * fixture loads an empty scene, and AddCamera puts one object with one camera into it, so the
 * order of the calls is the order of the cameras. The selection tests then switch cameras or their
 * objects off and ask again, while the parameterised test projects a single point per case.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace horde::test {
namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        world.RegisterScene("Render", [](Scene&) { return true; });
        world.LoadSceneNow("Render");
    }

    Camera& AddCamera(const std::string& name, const std::string& tag = "Untagged", float depth = 0.0f) {
        GameObject& object = world.CreateObject(name);
        object.SetTag(tag);
        Camera& camera = object.AddComponent<Camera>();
        camera.depth = depth;
        return camera;
    }

    World world;
};

// Disabled is created before First, so it would win if the enabled state were ignored. Later one
// candidate drops out through its object and the other through its component.
TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
    AddCamera("Untagged");
    Camera& disabled = AddCamera("Disabled", "MainCamera");
    disabled.SetEnabled(false);
    Camera& first = AddCamera("First", "MainCamera");
    Camera& second = AddCamera("Second", "MainCamera");
    EXPECT_EQ(Camera::Main(), &first);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

// The untagged camera wins with depth 5 over 0, so the tag plays no part in this choice.
TEST_F(CameraTest, TheRenderingCameraIsTheEnabledOneWithTheHighestDepth) {
    EXPECT_EQ(Camera::Rendering(), nullptr);
    Camera& player = AddCamera("Player", "MainCamera", 0.0f);
    Camera& cinematic = AddCamera("Cinematic", "Untagged", 5.0f);
    EXPECT_EQ(Camera::Rendering(), &cinematic);
    cinematic.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Rendering(), &player);
}

struct ViewportCase {
    const char* name;
    glm::vec3 cameraEuler;
    glm::vec3 point;
    glm::vec3 expected;
};

class CameraViewportTest : public CameraTest, public ::testing::WithParamInterface<ViewportCase> {};

TEST_P(CameraViewportTest, PlacesWorldPointsOnTheViewport) {
    Camera& camera = AddCamera("Eye");
    camera.fieldOfView = 90.0f;  // at distance d the view spans d up and d down
    camera.transform().SetPosition({0, 1, 0});
    camera.transform().SetEulerAngles(GetParam().cameraEuler);
    const glm::vec3 seen = camera.WorldToViewportPoint(GetParam().point, 1.0f);
    EXPECT_LT(glm::distance(seen, GetParam().expected), 1e-4f) << seen.x << ", " << seen.y << ", " << seen.z;
}

// With a 90 degree view, a point 10 ahead has 10 units between centre and edge. HalfwayDown lies
// at y -4, 5 below the camera at y 1, so it lands at 0.5 + 0.5 * 5 / 10 = 0.75, with 0 at the top.
// The third value is the signed distance ahead, hence -10 for Behind.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraViewportTest,
    ::testing::Values(ViewportCase{"StraightAhead", {0, 0, 0}, {0, 1, 10}, {0.5f, 0.5f, 10}},
                      ViewportCase{"RightEdge", {0, 0, 0}, {10, 1, 10}, {1.0f, 0.5f, 10}},
                      ViewportCase{"TopEdge", {0, 0, 0}, {0, 11, 10}, {0.5f, 0.0f, 10}},
                      ViewportCase{"HalfwayDown", {0, 0, 0}, {0, -4, 10}, {0.5f, 0.75f, 10}},
                      ViewportCase{"TurnedToFaceX", {0, 90, 0}, {10, 1, 0}, {0.5f, 0.5f, 10}},
                      ViewportCase{"Behind", {0, 0, 0}, {0, 1, -10}, {0.5f, 0.5f, -10}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace horde::test

/*
 * Runs waypoint tracks, the carts that ride them and the brain that moves a real camera, all
 * inside a live World. The fixture loads an empty scene, then its helpers build a track from local
 * waypoints and a cart with a virtual camera on a child object. Tests of the track alone query it
 * directly. Tests of movement call World::Step, in which the cart advances along its track and an
 * active brain copies the chosen virtual camera to the output camera, so a change to a transform
 * shows in the view only after the next step.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "platform/PlatformTypes.h"
#include "platform/camrig/CameraBrain.h"
#include "platform/camrig/DollyCart.h"
#include "platform/camrig/SmoothTrack.h"
#include "platform/camrig/VirtualCamera.h"

namespace horde::test {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f, const char* why = "") {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << why << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
        << ", " << expected.y << ", " << expected.z << ")";
}

class CameraRigTest : public ::testing::Test {
protected:
    CameraRigTest() {
        PlatformTypes::Register();
        world.RegisterScene("Test", [](Scene&) { return true; });
        world.LoadSceneNow("Test");
    }

    // The waypoints are filled in after the component exists, so the track cannot depend on having
    // measured them when it was added. They lie in the object's own space, so a track under
    // `parent` moves and turns with it.
    SmoothTrack& Track(const std::string& name, std::vector<glm::vec3> waypoints,
                       GameObject* parent = nullptr) {
        SmoothTrack& track = world.CreateObject(name, parent).AddComponent<SmoothTrack>();
        track.waypoints = std::move(waypoints);
        return track;
    }

    /// A cart with its virtual camera on a child, riding `track`.
    DollyCart& Cart(const std::string& name, SmoothTrack* track, float speed) {
        GameObject& object = world.CreateObject(name);
        DollyCart& cart = object.AddComponent<DollyCart>();
        cart.track = track;
        cart.speed = speed;
        // The lens child gets no offset, so its position is the cart's position and the view
        // checks can compare directly with points on the track.
        world.CreateObject("Lens", &object).AddComponent<VirtualCamera>();
        return cart;
    }

    World world;
};

TEST_F(CameraRigTest, ATrackPassesThroughItsWaypointsAndMeasuresItsLength) {
    SmoothTrack& straight = Track("Straight", {{0, 0, 0}, {0, 0, 4}, {0, 0, 10}});
    EXPECT_NEAR(straight.Length(), 10.0f, 1e-3f);
    ExpectNear(straight.EvaluatePosition(0.0f), {0, 0, 0});
    // The legs are 4 and 6 long, so 7 falls 3 into the second leg. This shows that the argument is
    // a distance along the track and not a share of the waypoint count.
    ExpectNear(straight.EvaluatePosition(7.0f), {0, 0, 7}, 1e-2f);
    // A distance past the end is held at the last waypoint.
    ExpectNear(straight.EvaluatePosition(50.0f), {0, 0, 10});
    ExpectNear(straight.EvaluateTangent(3.0f), {0, 0, 1});

    SmoothTrack& bend = Track("Bend", {{0, 0, 0}, {5, 0, 5}, {10, 0, 0}});
    const float length = bend.Length();
    // Each chord is the square root of 50, about 7.07, which makes 14.14 for both. The half circle
    // of radius 5 through the three points is about 15.71 long, so the limit of 15 below is
    // tighter than that.
    EXPECT_GT(length, 2.0f * glm::length(glm::vec3(5, 0, 5)) - 1e-3f)
        << "a curve is no shorter than its chords";
    EXPECT_LT(length, 15.0f) << "and no longer than the half circle through its ends";
    ExpectNear(bend.EvaluatePosition(length), {10, 0, 0});
    // The curve is symmetric about its middle waypoint, so half its length lands there.
    ExpectNear(bend.EvaluatePosition(length / 2.0f), {5, 0, 5}, 2e-2f);
}

TEST_F(CameraRigTest, ATrackMeasuresAgainWhenItsWaypointsChange) {
    SmoothTrack& track = Track("Track", {{0, 0, 0}, {0, 0, 10}});
    EXPECT_NEAR(track.Length(), 10.0f, 1e-3f);
    // The list is edited directly, with no call to tell the track, so Length has to notice the
    // change by itself.
    track.waypoints.push_back({0, 0, 25});
    EXPECT_NEAR(track.Length(), 25.0f, 1e-3f);
    // A single waypoint leaves nothing to travel: the length is exactly zero and a distance of 4
    // still gives that point.
    track.waypoints = {{1, 2, 3}};
    EXPECT_EQ(track.Length(), 0.0f);
    ExpectNear(track.EvaluatePosition(4.0f), {1, 2, 3});
}

TEST_F(CameraRigTest, ACopyOfATrackUnderAnObjectMovesAndTurnsWithIt) {
    SmoothTrack& original = Track("Track", {{0, 0, 0}, {0, 0, 10}});
    GameObject& carrier = world.CreateObject("Carrier");
    GameObject* copy = world.Instantiate(original.gameObject(), &carrier);
    ASSERT_NE(copy, nullptr);
    const SmoothTrack& ridden = *copy->GetComponent<SmoothTrack>();
    // The carrier moves after the copy is made, so the copy must use its parent's current
    // transform. A yaw of 90 degrees takes the local end (0, 0, 10) to (10, 0, 0), and adding the
    // carrier's position gives (110, 0, 0).
    carrier.transform().SetPosition({100, 0, 0});
    carrier.transform().SetEulerAngles({0, 90, 0});
    ExpectNear(ridden.EvaluatePosition(10.0f), {110, 0, 0});
    ExpectNear(ridden.EvaluateTangent(5.0f), {1, 0, 0});
    EXPECT_NEAR(ridden.Length(), 10.0f, 1e-3f);

    // Here the copy gets a position and rotation instead of a parent. Half a turn takes (0, 0, 10)
    // to (0, 0, -10), and the placement lifts it to (0, 5, -10).
    GameObject* placed =
        world.Instantiate(original.gameObject(), {0, 5, 0}, Transform::QuatFromEuler({0, 180, 0}));
    ASSERT_NE(placed, nullptr);
    ExpectNear(placed->GetComponent<SmoothTrack>()->EvaluatePosition(10.0f), {0, 5, -10});
}

TEST_F(CameraRigTest, ACartRidesItsTrackAtItsSpeedAndStopsAtTheEnd) {
    SmoothTrack& track = Track("Track", {{0, 0, 0}, {0, 0, 10}});
    DollyCart& cart = Cart("Cart", &track, 4.0f);
    world.Step(0.5f);
    world.Step(0.5f);
    EXPECT_NEAR(cart.position, 4.0f, 1e-4f);
    ExpectNear(cart.transform().GetPosition(), {0, 0, 4}, 1e-2f);
    ExpectNear(cart.transform().Forward(), {0, 0, 1});

    world.SetTimeScale(0.5f);
    // One second at half scale counts as 0.5 seconds, so the cart gains 4 * 0.5 = 2 and goes from
    // 4 to 6.
    world.Step(1.0f);
    EXPECT_NEAR(cart.position, 6.0f, 1e-4f) << "the speed is per second of scaled time";
    world.SetTimeScale(1.0f);
    // Five seconds at speed 4 would add 20. The stored position itself stops at the track's length
    // of 10, not just the point worked out from it.
    world.Step(5.0f);
    EXPECT_NEAR(cart.position, 10.0f, 1e-4f);
}

TEST_F(CameraRigTest, TheBrainShowsTheLiveCameraOfTheCartCreatedLastWhileItIsActive) {
    Camera& output = world.CreateObject("View").AddComponent<Camera>();
    GameObject& brain = world.CreateObject("Brain");
    brain.SetActive(false);
    brain.AddComponent<CameraBrain>().outputCamera = &output;

    SmoothTrack& first = Track("First", {{0, 0, 5}, {0, 0, 10}});
    GameObject& carrier = world.CreateObject("Carrier");
    SmoothTrack& second = Track("Second", {{50, 0, 0}, {50, 0, 10}}, &carrier);
    // With zero speed both carts stay at the start of their tracks, (0, 0, 5) and (50, 0, 0). The
    // two places differ from each other and from the origin, so the output position tells which
    // cart is shown, if any.
    Cart("Older", &first, 0.0f);
    DollyCart& newer = Cart("Newer", &second, 0.0f);
    VirtualCamera& lens = *newer.gameObject().GetComponentInChildren<VirtualCamera>();
    lens.fieldOfView = 35.0f;
    GameObject& target = world.CreateObject("Target");
    target.transform().SetPosition({60, 0, 0});
    lens.SetLookAt(&target.transform());

    world.Step(0.1f);
    ExpectNear(output.transform().GetPosition(), {0, 0, 0});
    EXPECT_EQ(output.fieldOfView, 60.0f) << "an inactive brain drives nothing";

    brain.SetActive(true);
    world.Step(0.1f);
    ExpectNear(output.transform().GetPosition(), {50, 0, 0});
    ExpectNear(output.transform().Forward(), {1, 0, 0});
    EXPECT_EQ(output.fieldOfView, 35.0f);

    // The view follows a track that moved during the frame.
    carrier.transform().SetPosition({0, 3, 0});
    // A single step must carry the track's move through the cart and its lens to the output
    // camera. Only the position is checked, because the target stayed at height 0 and the view now
    // tilts down towards it.
    world.Step(0.1f);
    ExpectNear(output.transform().GetPosition(), {50, 3, 0});

    // With the newer cart gone, the older one has to take over. The view is checked after two
    // steps, not straight after the call.
    world.Destroy(newer.gameObject());
    world.Step(0.1f);
    world.Step(0.1f);
    ExpectNear(output.transform().GetPosition(), {0, 0, 5});
    ExpectNear(output.transform().Forward(), {0, 0, 1}, 1e-3f,
               "without a look-at target it looks along the track");

    brain.SetActive(false);
    // The older cart's track start is now at (0, 20, 5), so a brain that still ran would move the
    // output there.
    first.transform().SetPosition({0, 20, 0});
    world.Step(0.1f);
    ExpectNear(output.transform().GetPosition(), {0, 0, 5}, 1e-3f,
               "switched off, the camera keeps the last view");
}

TEST_F(CameraRigTest, WithoutAnOutputCameraTheBrainDrivesTheCameraOnItsObject) {
    GameObject& main = world.CreateObject("Main");
    main.SetTag(Camera::mainCameraTag);
    Camera& mainCamera = main.AddComponent<Camera>();
    GameObject& brainObject = world.CreateObject("Brain");
    const CameraBrain& brain = brainObject.AddComponent<CameraBrain>();
    // The brain's object has no camera yet, so the lookup falls back to the one tagged as main.
    // Adding a camera to the object changes the next answer, so the first result must not be kept.
    EXPECT_EQ(brain.OutputCamera(), &mainCamera);
    Camera& own = brainObject.AddComponent<Camera>();
    EXPECT_EQ(brain.OutputCamera(), &own);
}

}  // namespace
}  // namespace horde::test

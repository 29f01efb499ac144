/*
 * Checks in which phases off-screen arrows are collected, without opening a window. A marked
 * object is placed behind the rendering camera, then KitContent is asked for the arrows that
 * camera would give. One test builds a bare world and adds, then deactivates, the object that
 * carries OffScreenArrows; the other steps the shipped match scene through its opening, play and
 * both endings. Both need a rendering camera before anything can be marked.
 */
#include "app/window/KitContent.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "app/OpeningSeconds.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRegistry.h"
#include "engine/scene/SceneFileLoader.h"
#include "game/hud/UIManager.h"
#include "game/state/CommonInfo.h"
#include "platform/offscreen/OffScreenArrows.h"
#include "platform/offscreen/OffScreenMarker.h"

namespace horde::test {
namespace {

constexpr float aspect = 16.0f / 9.0f;
constexpr float frame = 1.0f / 30.0f;

/// The arrows the window would draw this frame, from the camera it renders with.
std::vector<ScreenArrow> ArrowsOf(World& world, KitContent& kit) {
    // The list stays empty when no camera is rendering too, so an expectation of no arrows means
    // something only after MarkBehindTheCamera has asserted that there is one.
    std::vector<ScreenArrow> arrows;
    const CameraRegistry* cameras = world.FindSystem<CameraRegistry>();
    if (const Camera* camera = cameras != nullptr ? cameras->Rendering() : nullptr) {
        kit.CollectArrows(world, *camera, aspect, arrows);
    }
    return arrows;
}

/// Puts a marked object 10 m behind the rendering camera, where it always has an arrow.
void MarkBehindTheCamera(World& world) {
    const Camera* camera = world.GetSystem<CameraRegistry>().Rendering();
    ASSERT_NE(camera, nullptr);
    const Transform& view = camera->transform();
    GameObject& behind = world.CreateObject("Behind");
    // The position is computed once and doesn't follow the camera: from the origin with a forward
    // of (0, 0, 1) the object lands at (0, 0, -10) and stays there.
    behind.transform().SetPosition(view.GetPosition() - 10.0f * view.Forward());
    behind.AddComponent<OffScreenMarker>();
}

TEST(KitContentTest, ArrowsAreCollectedOnlyWhereTheInterfaceShowsThem) {
    World world;
    GameObject& eye = world.CreateObject("Eye");
    eye.SetTag(Camera::mainCameraTag);
    eye.AddComponent<Camera>();
    KitContent kit;
    MarkBehindTheCamera(world);
    // The marker already exists here, so the missing OffScreenArrows is what keeps the list empty.
    EXPECT_TRUE(ArrowsOf(world, kit).empty()) << "no OffScreenArrows in the world";
    GameObject& place = world.CreateObject("Arrows");
    place.AddComponent<OffScreenArrows>();
    EXPECT_EQ(ArrowsOf(world, kit).size(), 1u);
    place.SetActive(false);
    EXPECT_TRUE(ArrowsOf(world, kit).empty());
}

/// The shipped match scene draws the arrows with the in-play interface: not over the opening
/// cinematic, and not once the match has ended, while its end screen waits and shows.
TEST(KitContentTest, TheMatchShowsArrowsWhilePlayingOnly) {
    const char* source = std::getenv("HORDE_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "HORDE_SOURCE_DIR names the source tree (ctest sets it)";
    const std::filesystem::path content = std::filesystem::path(source) / "content";
    LogCapture log;
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        // These static fields outlive the previous round's World, so they are reset first, and the
        // match is chosen before the scene loads.
        CommonInfo::ResetToProcessStart();
        CommonInfo::battleType = BattleType::Story;
        CommonInfo::levelToLoad = 0;
        World world;
        SceneFileLoader::Mount(world, content);
        ASSERT_TRUE(world.LoadSceneNow("Gameplay"));
        KitContent kit;
        world.Step(frame);
        MarkBehindTheCamera(world);
        EXPECT_TRUE(ArrowsOf(world, kit).empty()) << "during the opening cinematic";

        // The level passed here must match levelToLoad above, or the loop could stop before play
        // begins.
        for (float t = 0.0f; t < OpeningSeconds(content, 0) + 0.5f; t += frame) {
            world.Step(frame);
        }
        // The camera may have moved since the first marker was placed, so a second one goes behind
        // its present view. With two markers about, the check asks for some arrows, not exactly
        // one.
        MarkBehindTheCamera(world);
        EXPECT_FALSE(ArrowsOf(world, kit).empty()) << "while playing";

        UIManager* ui = UIManager::instance.Get();
        ASSERT_NE(ui, nullptr);
        // No step runs between this call and the next check, so the arrows have to vanish at once;
        // the loop after it covers about 90 frames to show they stay away.
        won ? ui->GameWin() : ui->GameLose();
        EXPECT_TRUE(ArrowsOf(world, kit).empty()) << "once the match has ended";
        for (float t = 0.0f; t < 3.0f; t += frame) {
            world.Step(frame);
        }
        EXPECT_TRUE(ArrowsOf(world, kit).empty()) << "on the end screen";
    }
}

}  // namespace
}  // namespace horde::test

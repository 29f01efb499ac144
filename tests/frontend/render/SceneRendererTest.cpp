/*
 * Renders tiny scenes and judges them by the colour of a few pixels. The fixture opens a hidden
 * window, initialises the renderer and loads an empty scene with a camera; a test then adds
 * objects, draws, and looks at the captured picture, often only at its centre. Colour checks are
 * inequalities or tolerances, not exact values. A test that draws several times keeps the same
 * world, so whatever it added or moved earlier is still there in later pictures.
 */
#include "frontend/render/SceneRenderer.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/render/Screenshot.h"
#include "frontend/window/Window.h"
#include "support/XvfbDisplay.h"

namespace horde::test {
namespace {

constexpr glm::ivec2 size{160, 120};

// Channels from 0 to 255, held as int so that differences may go negative; alpha is left out.
struct Pixel {
    int r, g, b;
};

/// Draws small scenes into a hidden window under Xvfb and reads the pixels back.
class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string display = XvfbDisplay::Ensure();
        // An empty string means the display is ready. A failed ASSERT here ends SetUp, and
        // GoogleTest then skips the test body.
        ASSERT_EQ(display, "");
        EngineTypes::Register();
        WindowSettings settings;
        settings.width = size.x;
        settings.height = size.y;
        settings.hidden = true;
        std::string error;
        window = Window::Open(settings, error);
        ASSERT_NE(window, nullptr) << error;
        // Comes after the window is open, because OpenGL calls need a current context.
        ASSERT_TRUE(renderer.Init(error)) << error;
        world.RegisterScene("Render", [](Scene&) { return true; });
        world.LoadSceneNow("Render");
        // No test moves the camera, so it stays at the origin looking along +Z: a positive z is in
        // front of it and a negative one behind.
        camera = &world.CreateObject("Eye").AddComponent<Camera>();
    }

    MeshRenderer& AddMesh(MeshKind kind, glm::vec3 position, Color color, glm::vec3 scale = glm::vec3(1.0f)) {
        GameObject& object = world.CreateObject("Mesh");
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        MeshRenderer& mesh = object.AddComponent<MeshRenderer>();
        mesh.mesh = kind;
        mesh.color = color;
        return mesh;
    }

    Screenshot Draw(std::vector<Billboard> billboards = {}) {
        // The picture is read back at the size it was drawn with, right after drawing and before
        // anything else can draw over it.
        renderer.Draw(world, camera, window->DrawableSize(), billboards);
        return Screenshot::Capture(window->DrawableSize());
    }

    static Pixel At(const Screenshot& shot, int x, int y) {
        // Four bytes per pixel, row after row: in a shot 160 wide, pixel (2, 2) starts at (2 * 160
        // + 2) * 4 = 1288. The casts widen the numbers before they are multiplied.
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.size.x) + x) * 4;
        return {shot.pixels[at], shot.pixels[at + 1], shot.pixels[at + 2]};
    }
    static Pixel Centre(const Screenshot& shot) { return At(shot, shot.size.x / 2, shot.size.y / 2); }
    // Compares red and blue only, and lets each be off by 2 to absorb rounding.
    static bool IsSky(Pixel p) {
        return std::abs(p.r - static_cast<int>(SceneRenderer::skyColor.r * 255)) <= 2 &&
               std::abs(p.b - static_cast<int>(SceneRenderer::skyColor.b * 255)) <= 2;
    }

    // Declared before the renderer and so destroyed after it, which keeps the window alive for as
    // long as the renderer exists.
    std::unique_ptr<Window> window;
    SceneRenderer renderer;
    World world;
    Camera* camera = nullptr;
};

TEST_F(SceneRendererTest, EveryMeshKindShowsInItsColourWhereTheCameraLooks) {
    for (MeshKind kind :
         {MeshKind::Cube, MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder, MeshKind::Quad}) {
        MeshRenderer& mesh = AddMesh(kind, {0, 0, 4}, Color{0.9f, 0.1f, 0.1f, 1.0f});
        const Screenshot shot = Draw();
        const Pixel centre = Centre(shot);
        // The mesh colour has nine times as much red as green or blue, so asking for twice as much
        // still holds when shading darkens all channels alike.
        EXPECT_GT(centre.r, 2 * centre.g) << EnumNames<MeshKind>::names[static_cast<int>(kind)];
        EXPECT_GT(centre.r, 2 * centre.b);
        EXPECT_TRUE(IsSky(At(shot, 2, 2))) << "the corners show the sky";
        EXPECT_EQ(renderer.LastStats().meshesDrawn, 1);
        // The mesh is destroyed and the world stepped before the next kind is added; a leftover
        // would be drawn too and raise meshesDrawn to 2.
        world.Destroy(mesh.gameObject());
        world.Step(0.0f);
    }
}

TEST_F(SceneRendererTest, LightsShadeTheFacesTheyShineOn) {
    // Grey has equal channels, so red alone can stand for brightness in the comparisons below.
    AddMesh(MeshKind::Cube, {0, 0, 4}, Color{0.8f, 0.8f, 0.8f, 1.0f}, glm::vec3(3.0f));
    // The baseline, taken before the scene holds any Light.
    const int unlit = Centre(Draw()).r;
    GameObject& sun = world.CreateObject("Sun");
    sun.transform().SetEulerAngles({0, 0, 0});  // shining along +Z, onto the face the camera sees
    Light& light = sun.AddComponent<Light>();
    light.lightType = LightType::Directional;
    const int frontLit = Centre(Draw()).r;
    EXPECT_GT(frontLit, unlit + 40);

    sun.transform().SetEulerAngles({0, 180, 0});  // from behind the cube: the seen face is in shadow
    const int backLit = Centre(Draw()).r;
    EXPECT_LT(backLit, frontLit - 40);

    // The same component now becomes a point light, for which position and range count and the
    // half turn set above no longer matters.
    light.lightType = LightType::Point;
    light.range = 3.0f;
    sun.transform().SetPosition({0, 0, 1.5f});  // just in front of the seen face
    const int pointLit = Centre(Draw()).r;
    EXPECT_GT(pointLit, backLit + 20);
}

TEST_F(SceneRendererTest, BackFacesAreCulledAndWhatIsBehindTheCameraIsSkipped) {
    // A quad faces -Z: seen from the camera at the origin it shows; turned away it does not.
    MeshRenderer& quad = AddMesh(MeshKind::Quad, {0, 0, 3}, Color{0.1f, 0.9f, 0.1f, 1.0f});
    EXPECT_FALSE(IsSky(Centre(Draw())));
    // Half a turn about Y points the quad's front to +Z, away from the camera. Only its back faces
    // the view, and back faces are not drawn.
    quad.transform().SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(IsSky(Centre(Draw())));

    AddMesh(MeshKind::Cube, {0, 0, -5}, Color{0.9f, 0.1f, 0.1f, 1.0f});
    Draw();
    // Only the cube behind the camera counts as culled. The turned quad still lies inside the
    // view, so it is not part of this number although none of it shows.
    EXPECT_EQ(renderer.LastStats().meshesCulled, 1);
}

TEST_F(SceneRendererTest, NearerMeshesHideFartherOnesAndSeeThroughOnesBlend) {
    AddMesh(MeshKind::Cube, {0, 0, 8}, Color{0.9f, 0.1f, 0.1f, 1.0f}, glm::vec3(4.0f));
    AddMesh(MeshKind::Cube, {0, 0, 3}, Color{0.1f, 0.1f, 0.9f, 1.0f});
    Pixel centre = Centre(Draw());
    EXPECT_GT(centre.b, centre.r) << "the nearer blue cube is in front";

    world.CreateObject("Glass");
    // With alpha 0.5 and no shading, the centre would mix to 0.5 * 0.9 + 0.5 * 0.1 = 0.5 in both
    // green and blue, about 127 of 255. The checks ask for 40, which leaves room for shading.
    AddMesh(MeshKind::Quad, {0, 0, 2}, Color{0.1f, 0.9f, 0.1f, 0.5f});
    centre = Centre(Draw());
    EXPECT_GT(centre.g, 40);
    EXPECT_GT(centre.b, 40) << "the blue cube shows through the half-clear green quad";
}

TEST_F(SceneRendererTest, LinesAndBillboardsAreDrawnFacingTheCamera) {
    GameObject& zone = world.CreateObject("Zone");
    LineRenderer& line = zone.AddComponent<LineRenderer>();
    line.width = 0.5f;
    line.color = Color{1.0f, 1.0f, 0.0f, 1.0f};
    // The count is set first, so that points 0 and 1 exist when they are given positions.
    line.SetPositionCount(2);
    line.SetPosition(0, {-2, 0, 5});
    line.SetPosition(1, {2, 0, 5});
    Pixel centre = Centre(Draw());
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.g, 200);
    EXPECT_LT(centre.b, 100);

    // In local space the line moves with its object, here out of view.
    line.useWorldSpace = false;
    // Ten up at a distance of five is about 63 degrees above the line of sight, while a field of
    // view of 60 degrees reaches 30 to each side.
    zone.transform().SetPosition({0, 10, 0});
    EXPECT_TRUE(IsSky(Centre(Draw())));

    // The line is still out of view, so the blue can only come from the billboard, which is handed
    // over for this one draw and is not part of the world.
    centre = Centre(Draw({Billboard{{0, 0, 3}, 0.5f, Color{0.0f, 0.0f, 1.0f, 1.0f}}}));
    EXPECT_GT(centre.b, 200);
    EXPECT_LT(centre.r, 60);
}

TEST_F(SceneRendererTest, WithoutACameraOnlyTheSkyIsDrawn) {
    // Placed where the other tests see a mesh at the centre, so sky at that spot means it was left
    // out.
    AddMesh(MeshKind::Cube, {0, 0, 4}, Color{0.9f, 0.1f, 0.1f, 1.0f});
    renderer.Draw(world, nullptr, window->DrawableSize(), {});
    EXPECT_TRUE(IsSky(Centre(Screenshot::Capture(window->DrawableSize()))));
}

TEST_F(SceneRendererTest, AShaderThatDoesNotCompileIsReportedByNameAndStage) {
    ShaderProgram broken;
    std::string error;
    // The vertex stage uses an undeclared name while the fragment stage is valid, so the error has
    // to name the vertex stage.
    EXPECT_FALSE(broken.Build("broken", "#version 330 core\nvoid main() { gl_Position = nonsense; }",
                              "#version 330 core\nvoid main() {}", error));
    EXPECT_NE(error.find("the broken shader's vertex stage does not compile"), std::string::npos) << error;
    EXPECT_NE(error.find("nonsense"), std::string::npos) << "the driver's log says where: " << error;
}

}  // namespace
}  // namespace horde::test

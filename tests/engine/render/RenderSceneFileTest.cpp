/*
 * Loads a small scene text through the shared scene file fixture and checks that names such as
 * Sphere and Point become enum values on the built components.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/SceneFileFixture.h"

namespace horde::test {
namespace {

using RenderSceneFileTest = SceneFileFixture;

TEST_F(RenderSceneFileTest, MeshKindsAndLightTypesLoadByName) {
    // The load has to succeed first, since the lines below follow the found objects without a null
    // check.
    ASSERT_TRUE(Load(R"([
      { "name": "Ball", "components": [ { "type": "MeshRenderer", "mesh": "Sphere", "color": [1, 0, 0] } ] },
      { "name": "Lamp", "components": [ { "type": "Light", "lightType": "Point", "intensity": 2 } ] } ])"));
    const MeshRenderer* ball = world.ActiveScene()->FindByPath("/Ball")->GetComponent<MeshRenderer>();
    EXPECT_EQ(ball->mesh, MeshKind::Sphere);
    // Three colour numbers are enough; the fourth comes out as 1.
    EXPECT_EQ(ball->color, (Color{1, 0, 0, 1}));
    const Light* lamp = world.ActiveScene()->FindByPath("/Lamp")->GetComponent<Light>();
    EXPECT_EQ(lamp->lightType, LightType::Point);
    EXPECT_FLOAT_EQ(lamp->intensity, 2.0f);
}

}  // namespace
}  // namespace horde::test

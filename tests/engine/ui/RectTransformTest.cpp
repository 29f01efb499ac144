/*
 * Checks the screen rectangle worked out from anchors, pivot, size and offset, for a child of the
 * canvas and for an element nested one level deeper. Each table row fills the five layout fields
 * of a fresh element. The expected numbers follow one rule: the anchors pick a region of the
 * parent, sizeDelta is added to the size of that region, and the pivot decides which point of the
 * element sits on the anchored position.
 */
#include "engine/ui/RectTransform.h"

#include "UiFixture.h"
#include "engine/ui/Canvas.h"

namespace horde::test {
namespace {

constexpr glm::vec2 screen{800.0f, 600.0f};

struct Placement {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // Position first, then size: {300, 250, 200, 100} spans x 300 to 500 and y 250 to 350.
    Rect expected;
};

class RectTransformTest : public UiFixture, public ::testing::WithParamInterface<Placement> {};

TEST_P(RectTransformTest, PlacesTheElementInsideTheCanvas) {
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    RectTransform& element = Add<RectTransform>("Element", &canvas);
    const Placement& p = GetParam();
    element.anchorMin = p.anchorMin;
    element.anchorMax = p.anchorMax;
    element.pivot = p.pivot;
    element.sizeDelta = p.sizeDelta;
    element.anchoredPosition = p.anchoredPosition;
    EXPECT_EQ(element.ScreenRect(screen), p.expected);
}

// In BottomRightByItsOwnCorner the anchor point is 800, 600; the offset gives 795, 595, and a
// pivot of 1 takes off the full 50 by 40, leaving 745, 555. In StretchedWithAMargin the anchors
// span the canvas, so the size is 800 - 20 by 600 - 20, and the centre pivot splits the 20 into 10
// per side.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformTest,
    ::testing::Values(
        Placement{
            "Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {300, 250, 200, 100}},
        Placement{"CentredAndMoved",
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {200, 100},
                  {10, -20},
                  {310, 230, 200, 100}},
        Placement{"TopLeftCorner", {0, 0}, {0, 0}, {0, 0}, {50, 40}, {10, 20}, {10, 20, 50, 40}},
        Placement{
            "BottomRightByItsOwnCorner", {1, 1}, {1, 1}, {1, 1}, {50, 40}, {-5, -5}, {745, 555, 50, 40}},
        Placement{
            "StretchedWithAMargin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10, 780, 580}},
        Placement{"TopBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {0, 0}, {0, 0, 800, 60}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

using RectTransformNestingTest = UiFixture;

TEST_F(RectTransformNestingTest, AChildIsPlacedInsideItsParentsRectangle) {
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    RectTransform& panel = Add<RectTransform>("Panel", &canvas);
    // Only the size is set, so the position relies on the default anchors and pivot being the
    // centre.
    panel.sizeDelta = {400, 300};  // centred: 200, 150 to 600, 450
    RectTransform& button = Add<RectTransform>("Button", &panel.gameObject());
    button.anchorMin = button.anchorMax = button.pivot = {1, 1};
    // The button hangs from the panel's far corner at 600, 450, and taking off its size gives 500,
    // 400.
    button.sizeDelta = {100, 50};
    EXPECT_EQ(button.ScreenRect(screen), (Rect{500, 400, 100, 50}));
    EXPECT_TRUE(button.ScreenRect(screen).Contains({550, 420}));
    // x 600 is exactly 500 + 100: the far edge does not belong to the rectangle.
    EXPECT_FALSE(button.ScreenRect(screen).Contains({600, 420}));
}

}  // namespace
}  // namespace horde::test

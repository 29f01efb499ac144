/*
 * Works the painted user interface as a player would: tests push SDL events, run frames and check
 * what the controls report. The fixture opens a hidden window and puts a canvas into an empty
 * scene, and tests hang their controls under that canvas. Each frame takes input, steps the world,
 * draws and shows, in that order. Tests that click or press keys run one frame first, so the
 * controls have been drawn once before any input meets them.
 */
#include "frontend/ui/UiPainter.h"

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frontend/WindowFrontend.h"
#include "frontend/window/Window.h"
#include "support/XvfbDisplay.h"

namespace horde::test {
namespace {

/// A window with a canvas of controls; clicks arrive as SDL mouse events, as a person's do.
class UiPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(XvfbDisplay::Ensure(), "");
        EngineTypes::Register();
        WindowSettings settings;
        settings.hidden = true;
        std::string error;
        frontend = WindowFrontend::Open(settings, error);
        ASSERT_NE(frontend, nullptr) << error;
        world.RegisterScene("Menu", [](Scene&) { return true; });
        world.LoadSceneNow("Menu");
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }

    /// A widget object under the canvas, centred at `centre` (layout pixels of the 1280 x 720 screen).
    GameObject& Widget(const std::string& name, glm::vec2 centre, glm::vec2 size,
                       GameObject* parent = nullptr) {
        GameObject& object = world.CreateObject(name, parent != nullptr ? parent : canvas);
        auto& rect = object.AddComponent<RectTransform>();
        // With both anchors on the same corner, the position is measured from that corner and
        // sizeDelta is the plain width and height, whatever the parent's size. Widget and mouse
        // coordinates then agree, so a test can click at the centre it gave the widget.
        rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
        rect.sizeDelta = size;
        rect.anchoredPosition = centre;
        return object;
    }

    void Mouse(Uint32 type, glm::vec2 at) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<Sint32>(at.x);
        event.button.y = static_cast<Sint32>(at.y);
        // SDL returns 1 for a queued event, 0 for one that was filtered out and a negative number
        // on error.
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    /// One frame as the window runs it: events and clicks, the world's step, the drawing.
    void Frame() {
        frontend->BeginFrame(world, 1.0f / 60.0f, nullptr);
        world.Step(1.0f / 60.0f);
        frontend->Draw(world, nullptr);
        frontend->Show();
    }

    void Click(glm::vec2 at) {
        // Press and release are both queued before the frame runs, so a single frame has to
        // recognise the whole click.
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Mouse(SDL_MOUSEBUTTONUP, at);
        Frame();
    }

    void Frame(WindowContent* content) {
        // The same content goes to BeginFrame and to Draw, so what takes the input is also what is
        // on the screen.
        frontend->BeginFrame(world, 1.0f / 60.0f, content);
        world.Step(1.0f / 60.0f);
        frontend->Draw(world, content);
        frontend->Show();
    }

    std::unique_ptr<WindowFrontend> frontend;
    World world;
    GameObject* canvas = nullptr;
};

TEST_F(UiPainterTest, AClickInTheWindowPressesTheButtonUnderThePointer) {
    GameObject& play = Widget("Play", {640, 360}, {200, 80});
    play.AddComponent<Image>().sprite = "button";
    Button& button = play.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    Frame();

    Click({640, 360});
    EXPECT_EQ(clicks, 1);
    Click({100, 100});
    EXPECT_EQ(clicks, 1) << "nothing there";

    // Pressed on the button but released elsewhere: a change of mind, no click.
    Mouse(SDL_MOUSEBUTTONDOWN, {640, 360});
    // The frame in between puts press and release into separate frames, unlike Click, which queues
    // both for one.
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, {100, 100});
    Frame();
    EXPECT_EQ(clicks, 1);

    button.interactable = false;
    const LogCapture log;
    Click({640, 360});
    EXPECT_EQ(clicks, 1) << "a greyed-out button ignores the click";
    play.SetActive(false);
    // Draws the screen once without the button, so the next click meets a picture that no longer
    // holds it.
    Frame();
    Click({640, 360});
    EXPECT_EQ(clicks, 1) << "and so does a hidden one";
}

TEST_F(UiPainterTest, TheLastControlDrawnUnderThePointerTakesTheClick) {
    GameObject& below = Widget("Below", {640, 360}, {300, 300});
    int belowClicks = 0, aboveClicks = 0;
    below.AddComponent<Button>().onClick.AddListener([&belowClicks] { ++belowClicks; });
    GameObject& above = Widget("Above", {640, 360}, {100, 100});
    above.AddComponent<Button>().onClick.AddListener([&aboveClicks] { ++aboveClicks; });
    Frame();
    Click({640, 360});
    // Below spans x from 490 to 790 and Above from 590 to 690. The first click at 640 lies in both
    // and goes to Above; this one at 520 lies only in Below.
    Click({520, 360});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(UiPainterTest, TogglesSlidersAndInputFieldsAreOperatedByThePointer) {
    Toggle& toggle = Widget("Sound", {200, 100}, {160, 50}).AddComponent<Toggle>();
    Slider& volume = Widget("Volume", {640, 300}, {400, 40}).AddComponent<Slider>();
    InputField& name = Widget("Name", {640, 500}, {400, 60}).AddComponent<InputField>();
    std::vector<std::string> ended;
    name.onEndEdit.AddListener([&ended](const std::string& text) { ended.push_back(text); });
    Frame();

    Click({200, 100});
    EXPECT_TRUE(toggle.IsOn());
    // The slider spans x from 440 to 840, so 740 is (740 - 440) / 400 = 0.75 of the way. The
    // tolerance of 0.01 below equals 4 pixels.
    Click({740, 300});  // three quarters along the slider
    EXPECT_NEAR(volume.GetValue(), 0.75f, 0.01f);

    // Typing needs the field's edit box, then a click elsewhere ends the edit with the text.
    Click({640, 500});
    Frame();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL keeps the text in a fixed array inside the event; snprintf cannot write past it and ends
    // it with a zero.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "Zo\xC3\xAB");
    SDL_PushEvent(&text);
    Frame();
    Frame();
    // This point lies outside all three controls, so the click does nothing but take the focus
    // from the field.
    Click({100, 650});
    // Several frames ran during the edit, yet its end may be reported only once.
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(name.GetText(), "Zo\xC3\xAB");
}

TEST_F(UiPainterTest, ADragAcrossADragAreaReportsItsBeginningMovesAndEnd) {
    DragArea& area = Widget("Turntable", {640, 360}, {600, 400}).AddComponent<DragArea>();
    std::vector<std::string> events;
    area.onBeginDrag.AddListener(
        [&](const DragEventData& d) { events.push_back(fmt::format("begin {}", d.position.x)); });
    area.onDrag.AddListener(
        [&](const DragEventData& d) { events.push_back(fmt::format("drag {}", d.delta.x)); });
    area.onEndDrag.AddListener(
        [&](const DragEventData& d) { events.push_back(fmt::format("end {}", d.position.x)); });
    Frame();
    Mouse(SDL_MOUSEBUTTONDOWN, {500, 360});
    Frame();
    EXPECT_TRUE(events.empty()) << "a press alone is no drag yet";
    SDL_Event move{};
    // The event carries only the new position, 60 pixels to the right of the press; the left
    // button has not been released yet, so this is a drag.
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 560;
    move.motion.y = 360;
    SDL_PushEvent(&move);
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, {560, 360});
    Frame();
    // The beginning reports where the button went down, 500, and not where the move was noticed.
    // The move is 560 - 500 = 60, and the end is the point of release.
    EXPECT_EQ(events, (std::vector<std::string>{"begin 500", "drag 60", "end 560"}));
}

TEST_F(UiPainterTest, KeyboardNavigationMovesTheFocusAndReturnActivates) {
    int first = 0, second = 0;
    Widget("First", {640, 200}, {200, 60}).AddComponent<Button>().onClick.AddListener([&first] { ++first; });
    Widget("Second", {640, 400}, {200, 60}).AddComponent<Button>().onClick.AddListener([&second] {
        ++second;
    });
    Frame();
    const auto press = [this](SDL_Scancode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = key;
        SDL_PushEvent(&event);
        // The release is queued along with the press, so no key is still held when the next one is
        // pressed.
        event.type = SDL_KEYUP;
        SDL_PushEvent(&event);
        Frame();
    };
    press(SDL_SCANCODE_DOWN);  // focuses the top control first
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(first, 1);
    press(SDL_SCANCODE_DOWN);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(second, 1);
    // The second Return must reach only the newly focused button, so the first count stays at 1.
    EXPECT_EQ(first, 1);
}

/// An overlay that records what the player did to it.
class RecordingOverlay final : public WindowContent {
public:
    void CollectBillboards(World&, std::vector<Billboard>&) override {}
    void CollectArrows(World&, const Camera&, float, std::vector<ScreenArrow>&) override {}
    // The return value says whether there is an overlay at all. Both flags are read on each call,
    // so a test changes one and runs a frame for the change to show.
    bool Overlay(World&, FullScreenOverlay& out) override {
        out.title = "Advertisement";
        out.canSkip = canSkip;
        return shown;
    }
    void OnOverlayAction(World&, OverlayAction action) override { actions.push_back(action); }

    bool shown = true;
    bool canSkip = false;
    std::vector<OverlayAction> actions;
};

TEST_F(UiPainterTest, AnOverlayTakesEveryClickAndOffersItsCloseAndSkipControls) {
    int clicks = 0;
    // The button fills the whole 1280 x 720 layout, so any click that got past the overlay would
    // be counted.
    Widget("Under", {640, 360}, {1280, 720}).AddComponent<Button>().onClick.AddListener([&clicks] {
        ++clicks;
    });
    RecordingOverlay overlay;
    Frame(&overlay);
    // The fixture's Click runs a frame without content, which would leave out the overlay, so this
    // one passes it along.
    const auto click = [&](glm::vec2 at) {
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Mouse(SDL_MOUSEBUTTONUP, at);
        Frame(&overlay);
    };
    click({640, 200});  // on the ad itself
    click({1230, 50});  // the close control, top right
    click({640, 532});  // where skip would be: not offered yet, so a tap on the ad
    overlay.canSkip = true;
    // A frame with the new flag draws the skip control before it is clicked.
    Frame(&overlay);
    click({640, 532});
    // One action for each click, in order. The same point at (640, 532) counts as a tap on the ad
    // before skipping is offered and as a skip afterwards.
    EXPECT_EQ(overlay.actions, (std::vector<OverlayAction>{OverlayAction::Click, OverlayAction::Close,
                                                           OverlayAction::Click, OverlayAction::Skip}));
    EXPECT_EQ(clicks, 0) << "nothing under the overlay is reached";

    // Once the overlay reports that it is not shown, a click at the same place reaches the button,
    // and the list of actions stays at four.
    overlay.shown = false;
    Frame(&overlay);
    click({640, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(overlay.actions.size(), 4u);
}

TEST_F(UiPainterTest, TextIsDrawnInItsRectangleAndScalesWithTheWindow) {
    GameObject& label = Widget("Label", {640, 360}, {400, 100});
    Text& text = label.AddComponent<Text>();
    text.text = "HORDE";
    text.fontSize = 60;
    text.color = Color{1.0f, 1.0f, 1.0f, 1.0f};
    Frame();
    const Screenshot shot = frontend->Capture();
    // Counts the pixels whose red, green and blue all exceed 200, from the first corner up to but
    // not including the second.
    const auto bright = [&shot](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::size_t at =
                    (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.size.x) + x) * 4;
                count += shot.pixels[at] > 200 && shot.pixels[at + 1] > 200 && shot.pixels[at + 2] > 200;
            }
        }
        return count;
    };
    // A rectangle of 400 x 100 centred on (640, 360) spans 440 to 840 across and 310 to 410 down.
    // Of its 40,000 pixels only 500 need to be bright, since letters leave much of it empty.
    EXPECT_GT(bright(440, 310, 840, 410), 500) << "the letters fill part of their rectangle";
    EXPECT_EQ(bright(0, 0, 400, 300), 0) << "and nothing outside it";

    // Handle gives a pointer to a const window, while SDL's resize call wants a mutable one, hence
    // the cast.
    SDL_SetWindowSize(const_cast<SDL_Window*>(frontend->GetWindow().Handle()), 640, 360);
    Frame();
    // A window of 640 x 360 is half the 1280 x 720 layout in both directions, so the scale is 0.5.
    EXPECT_FLOAT_EQ(UiPainter::ScaleFor(glm::vec2(frontend->GetWindow().Size())), 0.5f);
}

}  // namespace
}  // namespace horde::test

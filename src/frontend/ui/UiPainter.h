#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "frontend/WindowContent.h"

namespace horde {

class Canvas;
class Component;
class GameObject;
class InputField;
class TypeInfo;
class UiFonts;
class World;

/// Draws every active Canvas of a world with Dear ImGui, at its widgets' rectangles, and lets the
/// pointer, the keyboard and the gamepad operate the controls.
///
/// Layout: the UI is laid out on a screen of `referenceSize` pixels stretched to keep its proportions,
/// so it grows and shrinks with the window. Canvases draw in order of their sorting order, each tree
/// parent before children; a control under the pointer is the last one drawn there.
///
/// Every operation goes through the UiDriver by the control's path, as a scripted one does, so what
/// the headless tests prove of a click holds for a click in the window.
class UiPainter {
public:
    static constexpr glm::vec2 referenceSize{1280.0f, 720.0f};

    struct Pointer {
        glm::vec2 position{0.0f};  ///< window pixels
        bool pressed = false;      ///< went down this frame
        bool held = false;
        bool released = false;  ///< went up this frame
        /// Whether the pointer may act on the UI (false while the game holds it for looking).
        bool free = true;
    };

    explicit UiPainter(UiFonts& fonts);

    /// The scale from layout pixels to window pixels for a window of `windowSize`.
    static float ScaleFor(glm::vec2 windowSize);

    /// Before the world's frame: acts on the pointer, the focus and the overlay as the last frame drawn
    /// showed them.
    void Interact(World& world, const Pointer& pointer, WindowContent* content);
    /// Draws the world's canvases, the arrows and the overlay into ImGui's background and foreground
    /// lists (inside an ImGui frame).
    void Draw(World& world, glm::vec2 windowSize, const std::vector<ScreenArrow>& arrows,
              WindowContent* content);

    /// Keyboard and gamepad: moves the focus to the nearest control in a direction (-1, 0 or 1 each).
    void Navigate(int dx, int dy);
    /// Operates the focused control as a click would.
    void Activate();

private:
    enum class TargetKind { Button, Toggle, Slider, InputField, DragArea };
    struct Target {
        Ref<Component> control;
        TargetKind kind;
        Rect rect;  ///< window pixels
    };
    struct Widgets;

    void CollectCanvases(const GameObject& object);
    void DrawTree(const GameObject& object, const Rect& parent, bool isCanvasRoot);
    void DrawWidgets(const Widgets& widgets, const Rect& rect);
    void DrawText(const std::string& text, int fontSize, ImU32 color, const Rect& rect);
    void DrawArrows(const std::vector<ScreenArrow>& arrows, glm::vec2 windowSize);
    /// True while an overlay is shown (it takes the pointer).
    bool DrawOverlay(World& world, glm::vec2 windowSize, WindowContent* content);
    void HandlePointer(World& world, const Pointer& pointer);
    void DrawInputEditor(World& world);
    void Operate(World& world, const Target& target, glm::vec2 position);
    void Slide(World& world, const Target& target, float x);
    void FinishEdit(World& world, bool commit);
    const Target* TargetAt(glm::vec2 position) const;
    const Target* Focused() const;
    Rect ToWindow(const Rect& layout) const;

    UiFonts& fonts;
    ImDrawList* list = nullptr;
    float scale = 1.0f;
    std::vector<const Canvas*> canvases;
    std::vector<Target> targets;

    // Pointer state across frames.
    Ref<Component> pressedControl;
    glm::vec2 pressPosition{0.0f};
    bool dragging = false;
    Ref<Component> focusedControl;
    bool focusShown = false;
    bool activatePending = false;

    // The overlay as last drawn.
    bool overlayShown = false;
    bool overlayCanSkip = false;
    Rect overlayClose;
    Rect overlaySkip;

    Ref<InputField> editing;
    std::vector<char> editBuffer;
    bool editJustBegun = false;

    const TypeInfo* canvasType = nullptr;
    const TypeInfo* rectType = nullptr;
    const TypeInfo* imageType = nullptr;
    const TypeInfo* textType = nullptr;
    const TypeInfo* buttonType = nullptr;
    const TypeInfo* toggleType = nullptr;
    const TypeInfo* sliderType = nullptr;
    const TypeInfo* inputType = nullptr;
    const TypeInfo* dragType = nullptr;
};

}  // namespace horde

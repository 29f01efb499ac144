/*
 * Draws the game's UI canvases through ImGui draw lists and turns pointer and keyboard input into
 * actions on their controls. Draw walks the object trees, paints each widget and records the
 * controls' window rectangles in `targets`; Interact, Navigate and Activate then work on the list
 * the last Draw left, so input meets what was on screen. Actions go through the UiDriver by path
 * where the path leads to the very object, otherwise to the control itself. Press, focus and edit
 * are kept as references between frames, as the targets are rebuilt in each Draw. While an overlay
 * is shown, Interact sends input to it alone.
 */
#include "frontend/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDriver.h"
#include "frontend/ui/SpritePainter.h"
#include "frontend/ui/UiFonts.h"

namespace horde {

/// The widgets of one object, gathered in one pass over its components.
struct UiPainter::Widgets {
    // A missing or disabled component leaves its pointer null; of two components of one type, the
    // later one counts.
    const RectTransform* rect = nullptr;
    const Image* image = nullptr;
    const Text* text = nullptr;
    const Button* button = nullptr;
    const Toggle* toggle = nullptr;
    const Slider* slider = nullptr;
    const InputField* input = nullptr;
    const DragArea* drag = nullptr;
    const Canvas* canvas = nullptr;
};

namespace {

ImU32 ToImColor(const Color& color, float alphaScale = 1.0f) {
    const auto channel = [](float value) {
        // Clamping first keeps a channel inside its byte, so one above 1 gives 255 and cannot
        // spill into its neighbour; 0.5 rounds to 128.
        return static_cast<ImU32>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return IM_COL32(channel(color.r), channel(color.g), channel(color.b), channel(color.a * alphaScale));
}

/// Whether a colour reads as light: its luma (Rec. 601 weights) above the middle grey.
bool IsLight(ImU32 color) {
    const auto channel = [color](int shift) { return static_cast<float>((color >> shift) & 0xFF); };
    return 0.299f * channel(IM_COL32_R_SHIFT) + 0.587f * channel(IM_COL32_G_SHIFT) +
               0.114f * channel(IM_COL32_B_SHIFT) >
           127.5f;
}

ImVec2 Min(const Rect& rect) {
    return {rect.x, rect.y};
}

ImVec2 Max(const Rect& rect) {
    return {rect.x + rect.width, rect.y + rect.height};
}

glm::vec2 Centre(const Rect& rect) {
    return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

/// The path the UiDriver finds `object` by, when it finds this very object by it.
bool PathFor(World& world, const GameObject& object, std::string& path) {
    // The path is filled in even when the answer is false. Of two objects sharing a path the
    // lookup can return only one; comparing addresses tells callers to operate the other directly.
    path = object.Path();
    const Scene* active = world.ActiveScene();
    const GameObject* found = active != nullptr ? active->FindByPath(path) : nullptr;
    if (found == nullptr) {
        found = world.PersistentScene().FindByPath(path);
    }
    return found == &object;
}

constexpr ImU32 focusColor = IM_COL32(255, 210, 60, 255);
constexpr ImU32 shadeColor = IM_COL32(0, 0, 0, 70);
constexpr ImU32 hoverColor = IM_COL32(255, 255, 255, 40);

}  // namespace

UiPainter::UiPainter(UiFonts& uiFonts) : fonts(uiFonts) {
    // Looked up once here, so that the tree walks only compare pointers for each component in each
    // frame.
    canvasType = FindTypeInfoFor(typeid(Canvas));
    rectType = FindTypeInfoFor(typeid(RectTransform));
    imageType = FindTypeInfoFor(typeid(Image));
    textType = FindTypeInfoFor(typeid(Text));
    buttonType = FindTypeInfoFor(typeid(Button));
    toggleType = FindTypeInfoFor(typeid(Toggle));
    sliderType = FindTypeInfoFor(typeid(Slider));
    inputType = FindTypeInfoFor(typeid(InputField));
    dragType = FindTypeInfoFor(typeid(DragArea));
}

float UiPainter::ScaleFor(glm::vec2 windowSize) {
    // The smaller ratio makes the reference layout fit on both axes. The floor keeps the scale
    // above zero for a window of no size, since Draw and HandlePointer divide by it.
    return std::max(0.01f, std::min(windowSize.x / referenceSize.x, windowSize.y / referenceSize.y));
}

Rect UiPainter::ToWindow(const Rect& layout) const {
    return {layout.x * scale, layout.y * scale, layout.width * scale, layout.height * scale};
}

// Call it with the targets of the last Draw still in place. It handles the pointer before the
// keyboard, so a press that hides the focus also cancels an activation waiting in the same frame.
void UiPainter::Interact(World& world, const Pointer& pointer, WindowContent* content) {
    if (overlayShown) {
        // Forgets a press begun before the overlay came up, so that a release after it closes does
        // not operate the control underneath.
        pressedControl.Reset();
        activatePending = false;
        if (content != nullptr && pointer.released) {
            // Close is tested first, and the skip area counts only when the overlay offered it; a
            // release elsewhere on the screen is a plain click.
            const OverlayAction action = overlayClose.Contains(pointer.position) ? OverlayAction::Close
                                         : overlayCanSkip && overlaySkip.Contains(pointer.position)
                                             ? OverlayAction::Skip
                                             : OverlayAction::Click;
            content->OnOverlayAction(world, action);
        }
        return;
    }
    if (pointer.free) {
        HandlePointer(world, pointer);
    }
    if (const Target* focused = Focused(); focused != nullptr && focusShown && activatePending) {
        Operate(world, *focused, Centre(focused->rect));
    }
    // A request lasts for one Interact, even if no control had the focus to receive it.
    activatePending = false;
}

void UiPainter::Draw(World& world, glm::vec2 windowSize, const std::vector<ScreenArrow>& arrows,
                     WindowContent* content) {
    // Set before anything is drawn: the helpers below turn layout units into pixels with it, and
    // take the draw list from `list`.
    scale = ScaleFor(windowSize);
    list = ImGui::GetBackgroundDrawList();
    // Pointers into `targets` end here. What must last longer is held as a reference to the
    // control.
    targets.clear();
    canvases.clear();
    if (const Scene* active = world.ActiveScene()) {
        for (const auto& root : active->GetRoots()) {
            CollectCanvases(*root);
        }
    }
    for (const auto& root : world.PersistentScene().GetRoots()) {
        CollectCanvases(*root);
    }
    // By sorting order, keeping the scene's order on ties; an insertion sort, since std::stable_sort
    // takes a buffer from the heap each frame and there are only a few canvases.
    for (std::size_t i = 1; i < canvases.size(); ++i) {
        // The strict comparison leaves equals in place: orders 2, 1, 1 become 1, 1, 2 with both
        // ones as they stood.
        for (std::size_t j = i; j > 0 && canvases[j - 1]->sortingOrder > canvases[j]->sortingOrder; --j) {
            std::swap(canvases[j - 1], canvases[j]);
        }
    }
    // The screen in layout units: a 1600 by 900 window at scale 2 is 800 by 450. On the axis with
    // room to spare it is larger than the reference size, so anchored widgets can use the whole
    // window.
    const Rect layoutScreen{0.0f, 0.0f, windowSize.x / scale, windowSize.y / scale};
    // Drawn before the canvases, which therefore cover the arrows.
    DrawArrows(arrows, windowSize);
    for (const Canvas* canvas : canvases) {
        DrawTree(canvas->gameObject(), layoutScreen, true);
    }
    // Remembered for the next Interact. The early return leaves out the input editor and the focus
    // frame, which belong to the UI under the overlay.
    overlayShown = DrawOverlay(world, windowSize, content);
    if (overlayShown) {
        return;
    }
    DrawInputEditor(world);
    // Searched among the fresh targets, so the frame follows a control that moved and disappears
    // with one that was not drawn.
    if (const Target* focused = Focused(); focused != nullptr && focusShown) {
        list->AddRect(Min(focused->rect), Max(focused->rect), focusColor, 4.0f, 0, 3.0f);
    }
}

// Stops at an inactive object, and with it leaves out its whole subtree.
void UiPainter::CollectCanvases(const GameObject& object) {
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    for (const auto& component : object.GetAllComponents()) {
        if (component->GetTypeInfo() == canvasType && component->IsActiveAndEnabled()) {
            canvases.push_back(static_cast<const Canvas*>(component.get()));
            return;  // a canvas inside it is drawn as part of its tree
        }
    }
    for (const auto& child : object.GetChildren()) {
        CollectCanvases(*child);
    }
}

// Paints an object before its children, so children lie on top. Targets are recorded in the same
// order, which TargetAt relies on to find the topmost one.
void UiPainter::DrawTree(const GameObject& object, const Rect& parent, bool isCanvasRoot) {
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    Widgets widgets;
    for (const auto& component : object.GetAllComponents()) {
        const TypeInfo* type = component->GetTypeInfo();
        // A disabled component is neither drawn nor made a target, while the object's children
        // still are.
        if (type == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        const Component* c = component.get();
        // The type info is compared for identity, which is what makes the static_cast below it
        // valid.
        if (type == rectType) {
            widgets.rect = static_cast<const RectTransform*>(c);
        } else if (type == imageType) {
            widgets.image = static_cast<const Image*>(c);
        } else if (type == textType) {
            widgets.text = static_cast<const Text*>(c);
        } else if (type == buttonType) {
            widgets.button = static_cast<const Button*>(c);
        } else if (type == toggleType) {
            widgets.toggle = static_cast<const Toggle*>(c);
        } else if (type == sliderType) {
            widgets.slider = static_cast<const Slider*>(c);
        } else if (type == inputType) {
            widgets.input = static_cast<const InputField*>(c);
        } else if (type == dragType) {
            widgets.drag = static_cast<const DragArea*>(c);
        }
    }
    // A canvas covers the screen whatever its own rectangle says.
    const Rect rect = isCanvasRoot || widgets.rect == nullptr ? parent : widgets.rect->RectIn(parent);
    DrawWidgets(widgets, rect);
    for (const auto& child : object.GetChildren()) {
        DrawTree(*child, rect, false);
    }
}

// Paints from back to front: the image first, then the controls, the text last so that a button's
// shade does not cover its label. Takes layout units; the targets it records are in window pixels.
void UiPainter::DrawWidgets(const Widgets& w, const Rect& layoutRect) {
    const Rect rect = ToWindow(layoutRect);
    const ImVec2 min = Min(rect), max = Max(rect);
    if (w.image != nullptr) {
        SpritePainter::Draw(*list, w.image->sprite, min, max, ToImColor(w.image->color));
    }
    if (w.slider != nullptr) {
        const float height = std::max(4.0f, rect.height * 0.5f);
        const ImVec2 trackMin{min.x, min.y + (rect.height - height) * 0.5f};
        const ImVec2 trackMax{max.x, trackMin.y + height};
        list->AddRectFilled(trackMin, trackMax, IM_COL32(20, 20, 20, 180), height * 0.5f);
        // The fill ends at the value's share of the width: 0.25 on a 200 pixel track is 50 pixels.
        // The knob sits on that end.
        const float fill = trackMin.x + rect.width * w.slider->NormalizedValue();
        list->AddRectFilled(trackMin, {fill, trackMax.y}, IM_COL32(200, 40, 40, 230), height * 0.5f);
        if (w.slider->IsInteractable()) {
            list->AddCircleFilled({fill, (trackMin.y + trackMax.y) * 0.5f}, height * 0.8f, IM_COL32_WHITE);
        }
        // The widgets are read-only while drawing, but the target must let later input change the
        // control, hence the const_cast.
        targets.push_back({Ref<Component>(const_cast<Slider&>(*w.slider)), TargetKind::Slider, rect});
    }
    if (w.toggle != nullptr) {
        // At most 60 percent of the row's height, and no more than 32 layout units in a tall row.
        const float box = std::min(rect.height * 0.6f, 32.0f * scale);
        const ImVec2 boxMin{min.x + 4.0f * scale, min.y + (rect.height - box) * 0.5f};
        const ImVec2 boxMax{boxMin.x + box, boxMin.y + box};
        list->AddRectFilled(boxMin, boxMax, IM_COL32(255, 255, 255, 230), 4.0f);
        if (w.toggle->IsOn()) {
            const float inset = box * 0.22f;
            list->AddRectFilled({boxMin.x + inset, boxMin.y + inset}, {boxMax.x - inset, boxMax.y - inset},
                                IM_COL32(40, 160, 60, 255), 2.0f);
        }
        targets.push_back({Ref<Component>(const_cast<Toggle&>(*w.toggle)), TargetKind::Toggle, rect});
    }
    if (w.input != nullptr) {
        list->AddRectFilled(min, max, IM_COL32(250, 250, 250, 235), 4.0f);
        list->AddRect(min, max, IM_COL32(60, 60, 60, 255), 4.0f, 0, 1.5f);
        // While the field is being edited, DrawInputEditor shows the buffer in its place; drawing
        // both would overlay the old text on the new.
        if (editing.Get() != w.input) {
            DrawText(w.input->GetText(), static_cast<int>(rect.height / scale * 0.5f),
                     IM_COL32(20, 20, 20, 255), layoutRect);
        }
        targets.push_back({Ref<Component>(const_cast<InputField&>(*w.input)), TargetKind::InputField, rect});
    }
    if (w.button != nullptr) {
        if (!w.button->IsInteractable()) {
            list->AddRectFilled(min, max, shadeColor, rect.height * 0.2f);
        } else if (pressedControl.Get() == w.button) {
            // A held button looks the same as a disabled one; the hover tint comes last, as the
            // pointer is normally over the held button too.
            list->AddRectFilled(min, max, shadeColor, rect.height * 0.2f);
        } else if (rect.Contains({ImGui::GetIO().MousePos.x, ImGui::GetIO().MousePos.y})) {
            list->AddRectFilled(min, max, hoverColor, rect.height * 0.2f);
        }
        // Recorded even when disabled, so the button still takes the press instead of letting it
        // through to a control behind it; Operate then ignores it.
        targets.push_back({Ref<Component>(const_cast<Button&>(*w.button)), TargetKind::Button, rect});
    }
    if (w.drag != nullptr) {
        // Has no picture of its own. Recorded after the object's other controls, it lies above
        // them for the pointer, but below those of child objects.
        targets.push_back({Ref<Component>(const_cast<DragArea&>(*w.drag)), TargetKind::DragArea, rect});
    }
    if (w.text != nullptr) {
        DrawText(w.text->text, w.text->fontSize, ToImColor(w.text->color), layoutRect);
    }
}

// Walks the text twice, first to count the lines for vertical centring and then to draw them. Both
// loops must break lines by the same rules, or the block would sit off centre.
void UiPainter::DrawText(const std::string& text, int fontSize, ImU32 color, const Rect& layoutRect) {
    if (text.empty()) {
        return;
    }
    const Rect rect = ToWindow(layoutRect);
    const float size = static_cast<float>(std::max(fontSize, 1)) * scale;
    ImFont* font = fonts.FontFor(size);
    // The view may lie in the fonts' shared buffer, so no other text may go through Displayable
    // until this one is drawn.
    const std::string_view shown = fonts.Displayable(text);
    const char* begin = shown.data();
    const char* end = begin + shown.size();
    const float fontScale = size / font->FontSize;
    // Lines wrapped at the rectangle's width, each centred, the block centred vertically.
    int lineCount = 0;
    for (const char* line = begin; line < end; ++lineCount) {
        const char* lineEnd = font->CalcWordWrapPositionA(fontScale, line, end, rect.width);
        // Moves on by at least one byte where not even one character fits, so the loop ends.
        line = lineEnd == line ? line + 1 : lineEnd;
        // Drops the blanks and newlines at a break, so that a line does not start with a space;
        // several newlines in a row count as one break.
        while (line < end && (*line == ' ' || *line == '\n')) {
            ++line;
        }
    }
    // Two lines of 24 pixels in a height of 80 start 16 below the top. A block taller than the
    // rectangle starts above it and is clipped at both ends.
    float y = rect.y + (rect.height - static_cast<float>(lineCount) * size) * 0.5f;
    list->PushClipRect(Min(rect), Max(rect), true);
    for (const char* line = begin; line < end; y += size) {
        const char* lineEnd = font->CalcWordWrapPositionA(fontScale, line, end, rect.width);
        if (lineEnd == line) {
            lineEnd = line + 1;
        }
        const float width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, line, lineEnd).x;
        // Whole pixels keep the glyphs from blurring between texture samples.
        const ImVec2 at{std::round(rect.x + (rect.width - width) * 0.5f), std::round(y)};
        // A shadow lifts light text off the scene; under dark text (on a light button) it only blurs it.
        if (IsLight(color)) {
            // The shadow takes half the text's alpha, so it fades along with it.
            list->AddText(font, size, {at.x + 1.5f, at.y + 1.5f},
                          IM_COL32(0, 0, 0, (color >> IM_COL32_A_SHIFT) / 2), line, lineEnd);
        }
        list->AddText(font, size, at, color, line, lineEnd);
        line = lineEnd;
        while (line < end && (*line == ' ' || *line == '\n')) {
            ++line;
        }
    }
    list->PopClipRect();
}

void UiPainter::DrawArrows(const std::vector<ScreenArrow>& arrows, glm::vec2 windowSize) {
    for (const ScreenArrow& arrow : arrows) {
        // Positions are shares of the window: 0.5 and 0.5 in a 1600 by 900 window is the pixel
        // 800, 450.
        const ImVec2 centre{arrow.viewportPosition.x * windowSize.x, arrow.viewportPosition.y * windowSize.y};
        SpritePainter::Arrow(*list, centre, 34.0f * scale, arrow.angle, ToImColor(arrow.color));
    }
}

bool UiPainter::DrawOverlay(World& world, glm::vec2 windowSize, WindowContent* content) {
    FullScreenOverlay overlay;
    // The content both decides whether an overlay is due and fills in what it shows; without
    // content there is none.
    if (content == nullptr || !content->Overlay(world, overlay)) {
        return false;
    }
    // DrawText paints into `list`, so it is pointed at the foreground, above ImGui's windows, and
    // put back before returning.
    ImDrawList* under = list;
    list = ImGui::GetForegroundDrawList();
    list->AddRectFilled({0, 0}, {windowSize.x, windowSize.y}, IM_COL32(16, 18, 28, 250));
    const glm::vec2 layout = windowSize / scale;
    DrawText(overlay.title, 44, IM_COL32_WHITE, {0, layout.y * 0.3f, layout.x, 80});
    DrawText(overlay.detail, 24, IM_COL32(200, 200, 210, 255), {0, layout.y * 0.3f + 90, layout.x, 40});
    const Rect bar = ToWindow({layout.x * 0.2f, layout.y * 0.62f, layout.x * 0.6f, 12});
    list->AddRectFilled(Min(bar), Max(bar), IM_COL32(60, 60, 70, 255), 6.0f);
    // The clamp keeps a progress outside 0 to 1 from drawing past the track.
    list->AddRectFilled(Min(bar),
                        {bar.x + bar.width * std::clamp(overlay.progress, 0.0f, 1.0f), bar.y + bar.height},
                        IM_COL32(255, 210, 60, 255), 6.0f);
    // The close control sits in the top-right corner, as on a phone; skip below the bar when offered.
    const Rect closeLayout{layout.x - 80, 20, 60, 60};
    // Kept in window pixels, as Interact compares it with the pointer's position.
    overlayClose = ToWindow(closeLayout);
    list->AddCircleFilled(
        {overlayClose.x + overlayClose.width * 0.5f, overlayClose.y + overlayClose.height * 0.5f},
        overlayClose.width * 0.5f, IM_COL32(255, 255, 255, 40));
    // The UTF-8 bytes of U+00D7, the multiplication sign, which is among the characters
    // UiFonts::Build loads up front.
    DrawText("\xC3\x97", 40, IM_COL32_WHITE, closeLayout);
    const Rect skipLayout{layout.x * 0.5f - 110, layout.y * 0.7f, 220, 56};
    overlaySkip = ToWindow(skipLayout);
    // The skip rectangle is set in any case; this flag is what stops Interact from answering to it
    // when no button is drawn.
    overlayCanSkip = overlay.canSkip;
    if (overlay.canSkip) {
        list->AddRectFilled(Min(overlaySkip), Max(overlaySkip), IM_COL32(255, 255, 255, 230), 10.0f);
        DrawText("Skip", 24, IM_COL32(20, 20, 20, 255), skipLayout);
    }
    list = under;
    return true;
}

const UiPainter::Target* UiPainter::TargetAt(glm::vec2 position) const {
    // Backwards, since what was drawn last lies on top. The pointer returned is good until the
    // next Draw.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if (it->rect.Contains(position)) {
            return &*it;
        }
    }
    return nullptr;
}

// Takes press, movement and release in that order, and a quick click may bring several in one
// frame. A control stays the pressed one from press to release, wherever the pointer goes
// meanwhile.
void UiPainter::HandlePointer(World& world, const Pointer& pointer) {
    if (pointer.pressed) {
        focusShown = false;
        const Target* hit = TargetAt(pointer.position);
        pressedControl = hit != nullptr ? hit->control : Ref<Component>();
        pressPosition = pointer.position;
        dragging = false;
        // A press outside the field being edited commits its text, as leaving the field would; a
        // press inside it goes on with the edit.
        if (editing && (hit == nullptr || hit->control.Get() != editing.Get())) {
            FinishEdit(world, true);
        }
        // A slider jumps to the pointer at once, without waiting for a move or a release.
        if (hit != nullptr && hit->kind == TargetKind::Slider) {
            Slide(world, *hit, pointer.position.x);
        }
    }
    const Target* pressed = nullptr;
    // Finds the pressed control among the current targets, where its rectangle may have moved. The
    // second test keeps an empty reference from matching.
    for (const Target& target : targets) {
        if (target.control == pressedControl && pressedControl) {
            pressed = &target;
        }
    }
    if (pressed == nullptr) {
        return;
    }
    std::string path;
    // The frame of the press is left out because the slider was already set above.
    if (pressed->kind == TargetKind::Slider && pointer.held && !pointer.pressed) {
        Slide(world, *pressed, pointer.position.x);
    }
    if (pressed->kind == TargetKind::DragArea && PathFor(world, pressed->control->gameObject(), path)) {
        UiDriver ui(world);
        // The driver works in layout units: pixel 300 at scale 2 is 150.
        const glm::vec2 layoutPosition = pointer.position / scale;
        // The drag begins with the first movement, not with the press, and from where the press
        // was, so the distance covered so far is not lost. If the driver refuses, `dragging` stays
        // false and the next frame tries again.
        if (!dragging && pointer.held && pointer.position != pressPosition) {
            dragging = static_cast<bool>(ui.BeginDrag(path, pressPosition / scale));
        }
        if (dragging && pointer.held) {
            ui.DragTo(path, layoutPosition);
        }
        // Comes after the move, so the drag can end in the frame that brought its last movement.
        if (dragging && pointer.released) {
            ui.EndDrag(path, layoutPosition);
            dragging = false;
        }
    }
    if (pointer.released) {
        // Releasing outside the control calls the press off. Sliders and drag areas have had their
        // effect while held.
        if (pressed->rect.Contains(pointer.position) && pressed->kind != TargetKind::Slider &&
            pressed->kind != TargetKind::DragArea) {
            Operate(world, *pressed, pointer.position);
        }
        pressedControl.Reset();
    }
}

// Shared by pointer and keyboard. `position` is in window pixels and matters only to a slider.
void UiPainter::Operate(World& world, const Target& target, glm::vec2 position) {
    Component* control = target.control.Get();
    // A greyed-out control ignores the player without a word; the driver would log the refusal.
    const auto* selectable =
        target.kind == TargetKind::DragArea ? nullptr : static_cast<const Selectable*>(control);
    // The control may have gone since it was recorded. A drag area is not cast to Selectable, so
    // it passes with a null `selectable`.
    if (control == nullptr || (selectable != nullptr && !selectable->IsInteractable())) {
        return;
    }
    std::string path;
    const bool byPath = PathFor(world, control->gameObject(), path);
    UiDriver ui(world);
    switch (target.kind) {
        case TargetKind::Button:
            // A sibling of the same name would take the path's click: then the button is clicked itself.
            byPath ? (void)ui.Click(path) : (void)static_cast<Button*>(control)->Click();
            break;
        case TargetKind::Toggle:
            byPath ? (void)ui.Tap(path) : (void)static_cast<Toggle*>(control)->Tap();
            break;
        case TargetKind::Slider:
            Slide(world, target, position.x);
            break;
        case TargetKind::InputField: {
            auto* field = static_cast<InputField*>(control);
            if (!field->IsInteractable()) {
                return;
            }
            editing = Ref<InputField>(*field);
            const std::string& text = field->GetText();
            // Room for typing, as ImGui edits within a fixed buffer: a text of 100 bytes gets 256
            // and one of 200 gets 401. The zero fill supplies the terminator that memcpy does not
            // copy.
            editBuffer.assign(std::max<std::size_t>(256, text.size() * 2 + 1), '\0');
            std::memcpy(editBuffer.data(), text.data(), text.size());
            editJustBegun = true;
            break;
        }
        case TargetKind::DragArea:
            break;
    }
}

void UiPainter::Slide(World& world, const Target& target, float x) {
    auto* slider = static_cast<Slider*>(target.control.Get());
    // A rectangle without width would divide by zero below.
    if (slider == nullptr || target.rect.width <= 0.0f) {
        return;
    }
    // With the track from 100 to 300, x at 150 is a share of 0.25, which on a range of 0 to 10
    // sets 2.5. Beyond the ends the value stays at the limit.
    const float share = std::clamp((x - target.rect.x) / target.rect.width, 0.0f, 1.0f);
    const float value = slider->GetMinValue() + share * (slider->GetMaxValue() - slider->GetMinValue());
    std::string path;
    if (PathFor(world, slider->gameObject(), path)) {
        UiDriver(world).Slide(path, value);
    } else {
        slider->Slide(value);
    }
}

// Lays a real ImGui text field over the drawn one for as long as `editing` is set. It needs the
// targets of the same frame, so Draw calls it after the canvases.
void UiPainter::DrawInputEditor(World& world) {
    InputField* field = editing.Get();
    if (field == nullptr) {
        return;
    }
    const Target* target = nullptr;
    for (const Target& candidate : targets) {
        if (candidate.control.Get() == field) {
            target = &candidate;
        }
    }
    if (target == nullptr || !field->IsInteractable()) {
        FinishEdit(world, false);  // the field went away: nothing the player typed is forced on it
        return;
    }
    ImGui::SetNextWindowPos(Min(target->rect));
    ImGui::SetNextWindowSize({target->rect.width, target->rect.height});
    ImGui::Begin(
        "##edit", nullptr,
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings);
    // Half the field's height, as DrawWidgets uses for the resting text, so the size does not jump
    // when editing starts.
    const float size = target->rect.height * 0.5f;
    ImFont* font = fonts.FontFor(size);
    ImGui::PushFont(font);
    // The font is rasterised at a fixed size; the window scale brings it to the one wanted.
    ImGui::SetWindowFontScale(size / font->FontSize);
    ImGui::SetNextItemWidth(-1.0f);
    // Asks for the keyboard once, in the editor's first frame, and before InputText because the
    // request goes to the next widget. Asking in each frame would keep pulling the focus back.
    if (std::exchange(editJustBegun, false)) {
        ImGui::SetKeyboardFocusHere();
    }
    const bool entered =
        ImGui::InputText("##text", editBuffer.data(), editBuffer.size(),
                         ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll);
    const bool cancelled = ImGui::IsItemActive() && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape));
    ImGui::PopFont();
    ImGui::End();
    if (entered) {
        FinishEdit(world, true);
    } else if (cancelled) {
        FinishEdit(world, false);
    }
}

void UiPainter::FinishEdit(World& world, bool commit) {
    InputField* field = editing.Get();
    // Cleared before anything else, so the edit is over on each path out, also when the field is
    // gone or the text is dropped.
    editing.Reset();
    if (field == nullptr || !commit) {
        return;
    }
    // Takes the buffer up to its first zero byte, not the spare room behind it.
    const std::string text(editBuffer.data());
    std::string path;
    if (PathFor(world, field->gameObject(), path)) {
        UiDriver(world).Type(path, text);
    } else if (field->Type(text)) {
        field->EndEdit();
    }
}

// The focus outlives frames as a reference, but counts only while its control is among the
// targets; null otherwise.
const UiPainter::Target* UiPainter::Focused() const {
    for (const Target& target : targets) {
        if (target.control == focusedControl && focusedControl && target.kind != TargetKind::DragArea) {
            return &target;
        }
    }
    return nullptr;
}

void UiPainter::Navigate(int dx, int dy) {
    if (dx == 0 && dy == 0) {
        return;
    }
    const Target* current = Focused();
    // On a slider, left and right change the value by a tenth of its range, 5 on a range of 0 to
    // 50, instead of moving the focus; up and down still leave it.
    if (current != nullptr && current->kind == TargetKind::Slider && dx != 0 && dy == 0) {
        auto* slider = static_cast<Slider*>(current->control.Get());
        const float step = (slider->GetMaxValue() - slider->GetMinValue()) * 0.1f * static_cast<float>(dx);
        slider->Slide(slider->GetValue() + step);
        return;
    }
    focusShown = true;
    const glm::vec2 from = current != nullptr ? Centre(current->rect) : glm::vec2(0.0f);
    const glm::vec2 direction(static_cast<float>(dx), static_cast<float>(dy));
    const Target* best = nullptr;
    float bestScore = 0.0f;
    for (const Target& target : targets) {
        if (target.kind == TargetKind::DragArea || &target == current) {
            continue;
        }
        const glm::vec2 offset = Centre(target.rect) - from;
        // The distance travelled in the wanted direction. Targets behind or exactly level with the
        // current one are passed over; without a focus, each one qualifies.
        const float along = current != nullptr ? glm::dot(offset, direction) : 1.0f;
        if (along <= 0.0f) {
            continue;
        }
        // Nearest along the direction, with sideways distance counting double.
        const float across = std::abs(offset.x * direction.y - offset.y * direction.x);
        // Going right, a target at offset (100, 10) scores 120 and beats one at (60, 40) with 140.
        // Without a focus the score prefers the top and then the left: (300, 20) gives 380, ahead
        // of (0, 100) with 400.
        const float score = current != nullptr ? along + 2.0f * across : offset.y * 4.0f + offset.x;
        if (best == nullptr || score < bestScore) {
            best = &target;
            bestScore = score;
        }
    }
    // With nothing in that direction the focus stays where it is.
    if (best != nullptr) {
        focusedControl = best->control;
    }
}

void UiPainter::Activate() {
    // Only notes the request, since operating a control needs the World that Interact receives.
    // Without a visible focus it does nothing, so a key press cannot trigger a control the player
    // does not see marked.
    activatePending = focusShown;
}

}  // namespace horde

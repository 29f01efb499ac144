#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "frontend/inspector/FieldEditor.h"
#include "frontend/inspector/FrameGate.h"
#include "frontend/inspector/InspectorModel.h"

union SDL_Event;

namespace horde {

class Component;
class GameObject;
class PreferenceStore;
class Transform;
class World;

/// The in-game inspector, drawn with Dear ImGui over the game (F1 opens and closes it): the object tree
/// of the loaded scenes; the selected object's components with every reflected field, each edited live
/// through InspectorModel (a refused edit shows its message under the field); the world's time scale;
/// pause and single-frame step, which the frame loop honours through Gate(); and the saved
/// preferences. While it is open it allocates as it draws; closed, it costs nothing.
class InspectorWindow {
public:
    /// Text size of the window, in pixels.
    static constexpr float textSize = 17.0f;
    static constexpr float width = 520.0f;

    bool IsOpen() const { return open; }
    /// Opens or closes it; closing lets the frames run again, so the game never stays held unseen.
    void Toggle() { SetOpen(!open); }
    void SetOpen(bool opened);
    FrameGate& Gate() { return gate; }

    /// Whether Dear ImGui wants the pointer (it is over the window, or dragging in it) or the keyboard
    /// (a field is being typed into) while the window is open.
    bool WantsPointer() const;
    bool WantsKeyboard() const;
    /// Whether `event` belongs to the inspector alone: presses, motion and the wheel while it wants
    /// the pointer, key presses and text while it wants the keyboard. Releases always reach the game too,
    /// or something held when the inspector took over would stay held.
    static bool KeepsFromGame(const SDL_Event& event, bool wantsPointer, bool wantsKeyboard);

    /// Draws the window into the current ImGui frame and applies what was edited in it.
    void Draw(World& world, const PreferenceStore& store);

    GameObject* Selected() const;
    /// What the last refused edit said; empty after an edit that was taken.
    const std::string& Message() const { return message; }
    /// Where a control was drawn in the last frame, in window pixels: "pause", "step", "timeScale",
    /// "object:/PATH" (a row of the tree), "field:Type.name" (a field of the selected object), so the
    /// window can be driven by pointer events.
    std::optional<Rect> Where(std::string_view control) const;

private:
    void DrawControls(World& world);
    void DrawTree(World& world);
    void DrawSelection(GameObject& object);
    void DrawTransform(Transform& transform);
    void DrawComponent(Component& component);
    void DrawField(Component& component, const std::string& type, const InspectorModel::Field& field);
    /// A text box for the field; true once an edit of it is finished (Return, or the focus moved on),
    /// with the typed text in `typed`.
    bool TextBox(const Component& component, const InspectorModel::Field& field, std::string_view shown,
                 std::string_view& typed);
    void DrawPreferences(const PreferenceStore& store);
    void Apply(Component& component, const std::string& field, const std::string& json);
    /// Notes where the last item was drawn as the control `prefix` + `name` (+ "." + `member`).
    void Note(std::string_view prefix, std::string_view name = {}, std::string_view member = {});

    struct Spot {
        std::string control;
        Rect rect;
    };

    bool open = false;
    FrameGate gate;
    Ref<GameObject> selected;
    std::vector<InspectorModel::Node> tree;
    /// The first `spotCount` are this frame's; the rest keep their strings' room for the next.
    std::vector<Spot> spots;
    std::size_t spotCount = 0;
    /// The field being typed into (compared, never followed) and its text; other text boxes show the
    /// field's value through `scratch`.
    const Component* editComponent = nullptr;
    std::string editField;
    std::vector<char> editBuffer;
    std::vector<char> scratch;
    std::string message;
    /// The field whose edit was refused, and the component it belongs to.
    std::string messageField;
    const Component* messageComponent = nullptr;
};

}  // namespace horde

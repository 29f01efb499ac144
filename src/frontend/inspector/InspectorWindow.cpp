/*
 * Draws the inspector anew every frame from the world's current state and writes each edit back as
 * its widget reports it. Draw runs the controls, then the tree, which sets the selection, then the
 * selected object's components; it must run inside an ImGui frame. Each field goes through
 * FieldEditor to pick its widget and through Apply to be set, and a refusal is kept and drawn
 * under its field. Between frames the window keeps the selection, the text being typed and the
 * last refusal. The pause buttons only change the gate, and Note records where controls were drawn
 * so that Where can find them.
 */
#include "frontend/inspector/InspectorWindow.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <span>

#include <SDL.h>
#include <imgui.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"

namespace horde {

namespace {

constexpr float margin = 8.0f;
constexpr float largestTimeScale = 4.0f;
const ImVec4 refusedColour{1.0f, 0.5f, 0.45f, 1.0f};

/// Grows a text box's buffer as the text grows, so a long list can be typed whole.
int ResizeBuffer(ImGuiInputTextCallbackData* data) {
    // The extra 1 leaves room for the closing zero. Resizing may move the storage, so ImGui must
    // get the new pointer and size, or it would go on writing to the old memory.
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        auto* buffer = static_cast<std::vector<char>*>(data->UserData);
        buffer->resize(static_cast<std::size_t>(std::max(data->BufSize, data->BufTextLen + 1)));
        data->Buf = buffer->data();
        data->BufSize = static_cast<int>(buffer->size());
    }
    return 0;
}

/// Drag speed of a number: a hundredth of its size a pixel, so small and large values both move usefully.
float DragSpeed(float value) {
    // 50 moves by 0.5 a pixel. For 0.2 the hundredth is 0.002, so the floor of 0.01 applies, which
    // also lets a value of 0 be dragged at all.
    return std::max(std::abs(value) * 0.01f, 0.01f);
}

}  // namespace

void InspectorWindow::SetOpen(bool opened) {
    open = opened;
    if (!open) {
        // Closing resumes the game; otherwise its frames would stay held with no Resume button in
        // view.
        gate.SetPaused(false);
    }
}

bool InspectorWindow::WantsPointer() const {
    return open && ImGui::GetIO().WantCaptureMouse;
}

bool InspectorWindow::WantsKeyboard() const {
    return open && ImGui::GetIO().WantCaptureKeyboard;
}

bool InspectorWindow::KeepsFromGame(const SDL_Event& event, bool wantsPointer, bool wantsKeyboard) {
    // Releases are not listed, so they reach the game by the default case. A key or button that
    // was down when the inspector took the input can then still be let go instead of staying held.
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            return wantsPointer;
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
            return wantsKeyboard;
        default:
            return false;
    }
}

GameObject* InspectorWindow::Selected() const {
    return selected.Get();
}

std::optional<Rect> InspectorWindow::Where(std::string_view control) const {
    // Only the first spotCount entries belong to the latest Draw; those after them are left from
    // earlier frames. The first match wins.
    for (std::size_t i = 0; i < spotCount; ++i) {
        if (spots[i].control == control) {
            return spots[i].rect;
        }
    }
    return std::nullopt;
}

// Call it right after the control: the visibility and the rectangle are those of the last item
// ImGui drew. The parts "field:", "Zombie" and "speed" make the name "field:Zombie.speed".
void InspectorWindow::Note(std::string_view prefix, std::string_view name, std::string_view member) {
    if (!ImGui::IsItemVisible()) {
        return;  // scrolled away: not where a pointer can reach it
    }
    // The list grows only when all its entries are in use. Older entries are overwritten, which
    // lets their strings keep their memory from frame to frame.
    if (spotCount == spots.size()) {
        spots.emplace_back();
    }
    Spot& spot = spots[spotCount++];
    spot.control.assign(prefix).append(name);
    if (!member.empty()) {
        spot.control.append(".").append(member);
    }
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    // ImGui gives two corners, while Rect takes a corner and a size: 10 to 110 across becomes x
    // 10, width 100.
    spot.rect = {min.x, min.y, max.x - min.x, max.y - min.y};
}

void InspectorWindow::Draw(World& world, const PreferenceStore& store) {
    // Reset before the test for open, so that Where finds nothing once the window is closed.
    spotCount = 0;
    if (!open) {
        return;
    }
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    // At most half the screen: on one 800 wide, the window gets no more than 400.
    const float windowWidth = std::min(width, screen.x * 0.5f);
    // Applied only when the window appears, so it can be moved and sized afterwards. On a screen
    // 1920 wide a window of 480 starts at 1920 - 480 - 8 = 1432.
    ImGui::SetNextWindowPos({screen.x - windowWidth - margin, margin}, ImGuiCond_Appearing);
    ImGui::SetNextWindowSize({windowWidth, screen.y - 2.0f * margin}, ImGuiCond_Appearing);
    ImGui::SetNextWindowBgAlpha(0.92f);
    bool keepOpen = true;
    // The close button clears keepOpen. The result of Begin is not needed, because ImGui wants End
    // called whatever it returns.
    ImGui::Begin("Inspector (F1)", &keepOpen, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
    // Child windows take this scale from their parent.
    ImGui::SetWindowFontScale(textSize / ImGui::GetFont()->FontSize);
    DrawControls(world);
    ImGui::Separator();
    // Tab bars and tab items are ended only when their Begin returned true; child windows are
    // ended in either case.
    if (ImGui::BeginTabBar("views")) {
        if (ImGui::BeginTabItem("Objects")) {
            const float treeHeight = ImGui::GetContentRegionAvail().y * 0.4f;
            ImGui::BeginChild("tree", {0.0f, treeHeight}, true);
            DrawTree(world);
            ImGui::EndChild();
            ImGui::BeginChild("selection", {0.0f, 0.0f}, true);
            // Read after the tree is drawn, so an object clicked there shows its components in the
            // same frame.
            if (GameObject* object = selected.Get()) {
                DrawSelection(*object);
            } else {
                ImGui::TextDisabled("Select an object above to see its components.");
            }
            ImGui::EndChild();
            ImGui::EndTabItem();
        }
        if (ImGui::BeginTabItem("Preferences")) {
            DrawPreferences(store);
            ImGui::EndTabItem();
        }
        ImGui::EndTabBar();
    }
    ImGui::End();
    // Acted on after End, so the frame's window is complete before the state changes.
    if (!keepOpen) {
        SetOpen(false);  // its close button
    }
}

void InspectorWindow::DrawControls(World& world) {
    if (ImGui::Button(gate.IsPaused() ? "Resume" : "Pause")) {
        gate.SetPaused(!gate.IsPaused());
    }
    // The name stays "pause" while the label switches between "Pause" and "Resume".
    Note("pause");
    ImGui::SameLine();
    // Asks the gate again, so a click on Pause just above enables the step button in this same
    // frame.
    ImGui::BeginDisabled(!gate.IsPaused());
    if (ImGui::Button("Step one frame")) {
        gate.StepOnce();
    }
    Note("step");
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::TextDisabled(gate.IsPaused() ? "frames held" : "running");

    // The slider works on a copy, and the world is told only when the slider moved.
    float scale = world.time.timeScale;
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * 0.6f);
    if (ImGui::SliderFloat("Time scale", &scale, 0.0f, largestTimeScale, "%.2f")) {
        world.SetTimeScale(scale);
    }
    Note("timeScale");
    // The cast makes the frame count match %llu whatever integer type it has.
    ImGui::Text("time %.2f s, real %.2f s, frame %llu", world.time.time, world.time.unscaledTime,
                static_cast<unsigned long long>(world.time.frameCount));
}

void InspectorWindow::DrawTree(World& world) {
    InspectorModel::Tree(world, tree);
    // Tree levels open now: a node deeper than this lies inside a closed one.
    int openDepth = 0;
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const InspectorModel::Node& node = tree[i];
        // With a scene open, openDepth is 1. A closed object at depth 1 leaves it at 1, so its
        // children at depth 2 are skipped along with everything below them.
        if (node.depth > openDepth) {
            continue;
        }
        // Each open level needs its own TreePop: going from openDepth 3 to a node at depth 1 pops
        // twice.
        for (; openDepth > node.depth; --openDepth) {
            ImGui::TreePop();
        }
        GameObject* object = node.object.Get();
        // The list is depth first, so a node has children exactly when the next one is deeper.
        const bool parent = i + 1 < tree.size() && tree[i + 1].depth > node.depth;
        ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_OpenOnDoubleClick |
                                   ImGuiTreeNodeFlags_SpanAvailWidth;
        if (!parent) {
            // A leaf pushes no level, so it must not be popped. This keeps openDepth equal to the
            // levels ImGui really has open.
            flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
        }
        if (object == nullptr) {
            flags |= ImGuiTreeNodeFlags_DefaultOpen;  // a scene
        } else if (object == selected.Get()) {
            flags |= ImGuiTreeNodeFlags_Selected;
        }
        if (!node.active) {
            ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
        }
        // The object's address is its ID, so objects with the same name open and close separately.
        // The "%s" keeps a percent sign in a name from being read as a format.
        const bool opened = object != nullptr ? ImGui::TreeNodeEx(object, flags, "%s", node.label.c_str())
                                              : ImGui::TreeNodeEx(node.label.c_str(), flags);
        // Tests the same flag as the push, so the style stack stays balanced.
        if (!node.active) {
            ImGui::PopStyleColor();
        }
        if (object != nullptr) {
            // A click that opens or closes the node does not also select it.
            if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) {
                selected = Ref<GameObject>(*object);
            }
            // Note checks this too, but testing here avoids building the path of every row
            // scrolled out of view.
            if (ImGui::IsItemVisible()) {
                Note("object:", object->Path());
            }
        }
        if (parent && opened) {
            openDepth = node.depth + 1;
        }
    }
    // The last nodes may lie deep in the tree, so the levels still open are closed here.
    for (; openDepth > 0; --openDepth) {
        ImGui::TreePop();
    }
}

void InspectorWindow::DrawSelection(GameObject& object) {
    ImGui::TextUnformatted(object.Path().c_str());
    bool active = object.IsActiveSelf();
    if (ImGui::Checkbox("Active", &active)) {
        object.SetActive(active);
    }
    Note("active");
    DrawTransform(object.transform());
    // By index: nothing here adds components, but a list is never walked by iterators it may outlive.
    const auto& components = object.GetAllComponents();
    for (std::size_t i = 0; i < components.size(); ++i) {
        // The transform is among the components but already has its own table above.
        if (components[i].get() != &object.transform()) {
            DrawComponent(*components[i]);
        }
    }
}

void InspectorWindow::DrawTransform(Transform& transform) {
    // A scene file writes these on the object itself, not as reflected fields.
    if (!ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen) ||
        !ImGui::BeginTable("transform", 2,
                           ImGuiTableFlags_SizingStretchProp | ImGuiTableFlags_BordersInnerV)) {
        // A table that did not begin must not be ended. When the header is collapsed, BeginTable
        // is not even called.
        return;
    }
    ImGui::TableSetupColumn("field", ImGuiTableColumnFlags_WidthStretch, 0.44f);
    ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch, 0.56f);
    // Draws one row and returns the new value only when it was changed. The row's name is pushed
    // as an ID because all three rows use the label "##value", which would otherwise clash.
    const auto row = [this](const char* name, glm::vec3 value, float speed) {
        value += glm::vec3(0.0f);  // no "-0" shown
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(name);
        ImGui::TableSetColumnIndex(1);
        ImGui::PushID(name);
        // A tiny negative width makes the widget reach the right edge of its column.
        ImGui::SetNextItemWidth(-FLT_MIN);
        // Equal limits of 0 mean no limits, and without rounding to the format the value keeps
        // digits that "%g" does not show.
        const bool changed =
            ImGui::DragFloat3("##value", &value.x, speed, 0.0f, 0.0f, "%g", ImGuiSliderFlags_NoRoundToFormat);
        Note("field:Transform.", name);
        ImGui::PopID();
        return changed ? std::optional<glm::vec3>(value) : std::nullopt;
    };
    // The setters run for changed rows only, so drawing alone writes nothing to the transform.
    if (const auto position = row("position", transform.GetLocalPosition(), 0.05f)) {
        transform.SetLocalPosition(*position);
    }
    if (const auto rotation = row("rotation", transform.GetLocalEulerAngles(), 0.5f)) {
        transform.SetLocalEulerAngles(*rotation);
    }
    if (const auto scale = row("scale", transform.GetLocalScale(), 0.01f)) {
        transform.SetLocalScale(*scale);
    }
    ImGui::EndTable();
}

void InspectorWindow::DrawComponent(Component& component) {
    // Two components of the same type share header and field names; the address keeps their
    // widgets apart.
    ImGui::PushID(&component);
    const std::string type = InspectorModel::TypeName(component);
    if (ImGui::CollapsingHeader(type.c_str(), ImGuiTreeNodeFlags_DefaultOpen) &&
        ImGui::BeginTable("fields", 2, ImGuiTableFlags_SizingStretchProp | ImGuiTableFlags_BordersInnerV)) {
        ImGui::TableSetupColumn("field", ImGuiTableColumnFlags_WidthStretch, 0.44f);
        ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch, 0.56f);
        // The list is a copy made before any row is drawn, so an edit in one row does not alter
        // it; the next frame reads the new values.
        for (const InspectorModel::Field& field : InspectorModel::Fields(component)) {
            DrawField(component, type, field);
        }
        ImGui::EndTable();
    }
    ImGui::PopID();
}

void InspectorWindow::DrawField(Component& component, const std::string& type,
                                const InspectorModel::Field& field) {
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(0);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(field.name.c_str());
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%s: %s", field.name.c_str(), field.kind.c_str());  // the name may be cut short
    }
    ImGui::TableSetColumnIndex(1);
    ImGui::PushID(field.name.c_str());
    ImGui::SetNextItemWidth(-FLT_MIN);
    // Chosen again each frame, so the widget can change when the value's shape does.
    const FieldEditor editor = FieldEditor::For(field.kind, field.value);
    const auto apply = [&](const std::string& json) { Apply(component, field.name, json); };
    // The size is at most 4. It is 0 for widgets that are no lists, which leaves the span empty.
    std::array<float, 4> floats{};
    const std::span<float> channels(floats.data(), static_cast<std::size_t>(editor.size));
    std::string_view typed;
    switch (editor.widget) {
        case FieldEditor::Widget::Checkbox:
            // Here and below the widget changes a local copy parsed from the field's text, and
            // only a reported change is applied.
            if (bool value = FieldEditor::BoolOf(field.value); ImGui::Checkbox("##value", &value)) {
                apply(FieldEditor::BoolJson(value));
            }
            break;
        case FieldEditor::Widget::Integer:
            // A quarter a pixel means four pixels for each whole step. The clamp flag holds typed
            // numbers to the bounds as well, not just dragged ones.
            if (std::int64_t value = FieldEditor::IntegerOf(field.value);
                ImGui::DragScalar("##value", ImGuiDataType_S64, &value, 0.25f, &editor.minimum,
                                  &editor.maximum, nullptr, ImGuiSliderFlags_AlwaysClamp)) {
                apply(FieldEditor::IntegerJson(value));
            }
            break;
        case FieldEditor::Widget::Number:
            if (float value = FieldEditor::NumberOf(field.value);
                ImGui::DragFloat("##value", &value, DragSpeed(value), 0.0f, 0.0f, "%g",
                                 ImGuiSliderFlags_NoRoundToFormat)) {
                apply(FieldEditor::NumberJson(value));
            }
            break;
        case FieldEditor::Widget::Vector:
            // The result needs no check: the editor took its size from this same value, so the
            // counts agree.
            FieldEditor::FloatsOf(field.value, channels);
            if (ImGui::DragScalarN("##value", ImGuiDataType_Float, floats.data(), editor.size, 0.05f, nullptr,
                                   nullptr, "%g", ImGuiSliderFlags_NoRoundToFormat)) {
                apply(FieldEditor::FloatsJson(channels));
            }
            break;
        case FieldEditor::Widget::Colour:
            FieldEditor::FloatsOf(field.value, channels);
            // The Float flag shows the channels from 0 to 1 instead of 0 to 255.
            if (editor.size == 4 ? ImGui::ColorEdit4("##value", floats.data(), ImGuiColorEditFlags_Float)
                                 : ImGui::ColorEdit3("##value", floats.data(), ImGuiColorEditFlags_Float)) {
                apply(FieldEditor::FloatsJson(channels));
            }
            break;
        case FieldEditor::Widget::Choice: {
            // A value that is none of the names, such as an enumeration held as a number, gives
            // -1; the box then shows its raw JSON.
            const int chosen = editor.ChoiceOf(field.value);
            const char* preview =
                chosen >= 0 ? editor.choices[static_cast<std::size_t>(chosen)].c_str() : field.value.c_str();
            if (ImGui::BeginCombo("##value", preview)) {
                for (std::size_t i = 0; i < editor.choices.size(); ++i) {
                    if (ImGui::Selectable(editor.choices[i].c_str(), static_cast<int>(i) == chosen)) {
                        apply(editor.ChoiceJson(static_cast<int>(i)));
                    }
                }
                ImGui::EndCombo();
            }
            break;
        }
        case FieldEditor::Widget::Text:
            if (TextBox(component, field, FieldEditor::TextOf(field.value), typed)) {
                apply(FieldEditor::TextJson(typed));
            }
            break;
        case FieldEditor::Widget::Reference:
            if (TextBox(component, field, FieldEditor::TextOf(field.value), typed)) {
                apply(FieldEditor::ReferenceJson(typed));
            }
            break;
        case FieldEditor::Widget::JsonText:
            // Passed on exactly as typed; SetField parses it and refuses what is not JSON.
            if (TextBox(component, field, field.value, typed)) {
                apply(std::string(typed));
            }
            break;
    }
    // Comes before the message, whose text would otherwise become the last item and give its own
    // rectangle.
    Note("field:", type, field.name);
    // Shown only under the field that was refused, and it stays there until the next edit is
    // applied.
    if (messageComponent == &component && messageField == field.name && !message.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, refusedColour);
        ImGui::TextWrapped("%s", message.c_str());
        ImGui::PopStyleColor();
    }
    ImGui::PopID();
}

bool InspectorWindow::TextBox(const Component& component, const InspectorModel::Field& field,
                              std::string_view shown, std::string_view& typed) {
    const bool editing = editComponent == &component && editField == field.name;
    // Idle boxes share `scratch`, refilled from the field's value each frame; the box being edited
    // has `editBuffer`, so typed text is not overwritten. The chosen buffer also goes to
    // ResizeBuffer, which grows that same one.
    std::vector<char>& buffer = editing ? editBuffer : scratch;
    if (!editing) {
        scratch.assign(shown.begin(), shown.end());
        // ImGui reads the text up to a closing zero, which the copied characters lack.
        scratch.push_back('\0');
    }
    ImGui::InputText("##value", buffer.data(), buffer.size(), ImGuiInputTextFlags_CallbackResize,
                     ResizeBuffer, &buffer);
    if (ImGui::IsItemActivated()) {
        // From now on the typed text lives here, not in the value shown, which the game may change.
        editComponent = &component;
        editField = field.name;
        // On the frame of activation the box was still drawn from `scratch`, so the text moves
        // over from there.
        editBuffer = scratch;
    }
    // True once, when the box is left after a change. Edits are thus applied whole, and half-typed
    // JSON is not refused at every key.
    const bool finished = ImGui::IsItemDeactivatedAfterEdit();
    // Taken after InputText, which may have moved the storage, and cut at the first zero because
    // the buffer can be longer than its text. The view points into the buffer, so the caller must
    // use it before another box is drawn.
    typed = std::string_view(buffer.data());
    if (ImGui::IsItemDeactivated()) {
        // Only the owner is forgotten; the buffer keeps its text, which `typed` may still point
        // to.
        editComponent = nullptr;
        editField.clear();
    }
    return finished;
}

void InspectorWindow::DrawPreferences(const PreferenceStore& store) {
    const std::vector<InspectorModel::Preference> preferences = InspectorModel::Preferences(store);
    if (preferences.empty()) {
        ImGui::TextDisabled("Nothing is saved yet.");
        return;
    }
    const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV |
                                  ImGuiTableFlags_ScrollY | ImGuiTableFlags_SizingStretchProp;
    if (!ImGui::BeginTable("preferences", 3, flags)) {
        return;
    }
    // Keeps the header row in place while the keys scroll.
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableSetupColumn("key", ImGuiTableColumnFlags_WidthStretch, 0.45f);
    ImGui::TableSetupColumn("type", ImGuiTableColumnFlags_WidthStretch, 0.12f);
    ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch, 0.43f);
    ImGui::TableHeadersRow();
    for (const InspectorModel::Preference& preference : preferences) {
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        ImGui::TextUnformatted(preference.key.c_str());
        ImGui::TableSetColumnIndex(1);
        ImGui::TextDisabled("%s", preference.type.c_str());
        ImGui::TableSetColumnIndex(2);
        // Long strings wrap within the column, and "%s" prints percent signs in a saved value as
        // they are.
        ImGui::TextWrapped("%s", preference.value.c_str());
    }
    ImGui::EndTable();
}

void InspectorWindow::Apply(Component& component, const std::string& field, const std::string& json) {
    message = InspectorModel::SetField(component, field, json);
    // Any edit that succeeds clears an earlier refusal, even one of another field. The pointer
    // serves for comparison only and is not followed.
    messageComponent = message.empty() ? nullptr : &component;
    messageField = field;
}

}  // namespace horde

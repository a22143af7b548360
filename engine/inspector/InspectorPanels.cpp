/*
 * Lays the inspector out anew on each call from the model, and writes edits straight back to the
 * model and the live objects. Draw builds the main window and then, if an object is selected, a
 * second one. The hierarchy in the first sets the selection that the second reads, so a click
 * shows its object in the same pass. Each pushed id or color and each opened node, table or window
 * has to be closed again on the path that opened it.
 */
#include "engine/inspector/InspectorPanels.h"

#include <imgui.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/inspector/ImGuiFieldEditor.h"
#include "engine/inspector/InspectorModel.h"

namespace Engine {

void InspectorPanels::Draw(InspectorModel& model) {
    const ImGuiViewport* view = ImGui::GetMainViewport();
    // Sizes are fractions of the viewport: at a height of 1000 this window spans 20 to 520 and the
    // selected object's 530 to 950. FirstUseEver leaves a window the user has moved or resized
    // where it is.
    ImGui::SetNextWindowPos(ImVec2(view->Size.x * 0.02f, view->Size.y * 0.02f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(view->Size.x * 0.96f, view->Size.y * 0.5f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.9f);
    if (!ImGui::Begin("Inspector (F2)")) {
        // End is due even when Begin returns false, unlike the closing calls of tables and tree
        // nodes. Returning here also leaves out the selected object's window.
        ImGui::End();
        return;
    }
    if (!model.Notice().empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 0.8f, 0.3f, 1));
        // Passed through "%s" so that a percent sign in the notice is not read as a format.
        ImGui::TextWrapped("%s", model.Notice().c_str());
        ImGui::PopStyleColor();
    }
    if (ImGui::CollapsingHeader("Time", ImGuiTreeNodeFlags_DefaultOpen)) DrawTime(model);
    if (ImGui::CollapsingHeader("Frame timings", ImGuiTreeNodeFlags_DefaultOpen)) DrawTimings(model);
    if (!model.Actions().empty() && ImGui::CollapsingHeader("Game", ImGuiTreeNodeFlags_DefaultOpen)) {
        DrawActions(model);
    }
    if (ImGui::CollapsingHeader("Scenes", ImGuiTreeNodeFlags_DefaultOpen)) {
        World& world = model.GetWorld();
        for (const Scene* scene : world.LoadedScenes()) DrawScene(model, *scene);
        DrawScene(model, world.PersistentScene());
    }
    ImGui::End();
    if (!model.Selected()) return;
    // Its own window below, so that a long hierarchy never hides it.
    ImGui::SetNextWindowPos(ImVec2(view->Size.x * 0.02f, view->Size.y * 0.53f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(view->Size.x * 0.96f, view->Size.y * 0.42f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.9f);
    if (ImGui::Begin("Selected object")) DrawSelected(model);
    ImGui::End();
}

void InspectorPanels::DrawTime(InspectorModel& model) {
    float scale = model.TimeScale();
    // The widgets work on local copies and the setters run only on a change. Moving the slider
    // during a pause ends it, which the checkbox below already shows because it asks Paused()
    // afterwards.
    if (ImGui::SliderFloat("time scale", &scale, 0, 4)) model.SetTimeScale(scale);
    bool paused = model.Paused();
    if (ImGui::Checkbox("pause", &paused)) model.SetPaused(paused);
    const Clock& clock = model.GetWorld().GetClock();
    ImGui::Text("frame %llu, game time %.2f s", static_cast<unsigned long long>(clock.frameCount),
                clock.time);
}

void InspectorPanels::DrawTimings(InspectorModel& model) {
    double total = 0;
    // EndTable may only follow a BeginTable that returned true.
    if (!ImGui::BeginTable("timings", 2, ImGuiTableFlags_RowBg)) return;
    for (const World::FrameTime& time : model.GetWorld().LastFrameTimes()) {
        total += time.milliseconds;
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(time.name.c_str());
        ImGui::TableNextColumn();
        ImGui::Text("%.3f ms", time.milliseconds);
    }
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted("all of the above");
    ImGui::TableNextColumn();
    ImGui::Text("%.3f ms", total);
    ImGui::EndTable();
}

void InspectorPanels::DrawActions(InspectorModel& model) {
    for (InspectorModel::Action& action : model.Actions()) {
        // The name as id keeps apart the number fields of actions that share a value label.
        ImGui::PushID(action.name.c_str());
        ImGui::SetNextItemWidth(ImGui::GetFontSize() * 7);
        // Edits the action's own value, so the number stays until the button is pressed.
        ImGui::InputInt(action.valueLabel.c_str(), &action.value);
        ImGui::SameLine();
        if (ImGui::Button(action.name.c_str())) action.run(action.value);
        ImGui::PopID();
    }
}

void InspectorPanels::DrawScene(InspectorModel& model, const Scene& scene) {
    // ImGui shows the text before "##" but makes the id of the whole label, so the address lets
    // two scenes of one name fold separately.
    const std::string label = (scene.Name().empty() ? std::string("(persistent)") : scene.Name()) + "##" +
                              std::to_string(reinterpret_cast<uintptr_t>(&scene));
    if (!ImGui::TreeNodeEx(label.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) return;
    for (GameObject* root : scene.RootObjects()) DrawNode(model, *root);
    ImGui::TreePop();
}

void InspectorPanels::DrawNode(InspectorModel& model, GameObject& object) {
    const auto& children = object.GetTransform().Children();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (children.empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    if (model.Selected() == &object) flags |= ImGuiTreeNodeFlags_Selected;
    if (!object.ActiveInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    // The object's address is the id, so equal names do not clash. The color pushed above is
    // popped under the same test, so nothing between the two may change whether the object is
    // active.
    const bool open = ImGui::TreeNodeEx(&object, flags, "%s", object.Name().c_str());
    if (!object.ActiveInHierarchy()) ImGui::PopStyleColor();
    // A click on the arrow only folds the node; one elsewhere on the row selects.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) model.Select(&object);
    if (!open) return;
    // Children may be destroyed by what the fields change; walk a copy.
    const std::vector<Transform*> copy = children;
    for (Transform* child : copy) DrawNode(model, child->GetGameObject());
    ImGui::TreePop();
}

void InspectorPanels::DrawSelected(InspectorModel& model) {
    GameObject* object = model.Selected();
    // This is the object's own switch: under an inactive parent it can be ticked while the
    // hierarchy shows the object greyed.
    bool active = object->ActiveSelf();
    if (ImGui::Checkbox(object->Name().c_str(), &active)) object->SetActive(active);
    Transform& t = object->GetTransform();
    Vector3 position = t.LocalPosition();
    // ImGui reads and writes three floats in a row from the address of x.
    if (ImGui::DragFloat3("position", &position.x, 0.01f)) t.SetLocalPosition(position);
    // The angles are worked out from the stored rotation on each call, so after an edit they can
    // come back as other numbers for the same rotation.
    Vector3 angles = Math::EulerAngles(t.LocalRotation());
    if (ImGui::DragFloat3("rotation", &angles.x, 0.5f)) t.SetLocalRotation(Math::Euler(angles));
    Vector3 scale = t.LocalScale();
    if (ImGui::DragFloat3("scale", &scale.x, 0.01f)) t.SetLocalScale(scale);
    ImGuiFieldEditor editor;
    for (const auto& component : object->Components()) {
        if (dynamic_cast<const Transform*>(component.get())) continue;  // shown above
        // Every component has an "enabled" box and two may share a type name; the address keeps
        // their ids apart.
        ImGui::PushID(component.get());
        std::string name = InspectorModel::TypeName(*component);
        if (ImGui::CollapsingHeader(name.empty() ? "(component)" : name.c_str(),
                                    ImGuiTreeNodeFlags_DefaultOpen)) {
            bool enabled = component->Enabled();
            if (ImGui::Checkbox("enabled", &enabled)) component->SetEnabled(enabled);
            InspectorModel::EditComponent(*component, editor);
        }
        ImGui::PopID();
    }
}

}  // namespace Engine

/*
 * Draws each kind of field as one Dear ImGui widget and returns whether the value changed in this
 * call. Widgets are rebuilt every frame from the caller's value, so the object keeps no state of
 * its own. Text and reference names share TextBox, which holds its result back until editing ends.
 */
#include "engine/inspector/ImGuiFieldEditor.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/core/Color.h"

namespace Engine {

namespace {

// A text box that reports its text only when editing ends (Enter or leaving it).
bool TextBox(const std::string& label, std::string& value) {
    std::array<char, 256> buffer{};
    // Copying one less than the buffer's size into zeroed memory keeps a terminating zero at the
    // end.
    std::strncpy(buffer.data(), value.c_str(), buffer.size() - 1);
    ImGui::InputText(label.c_str(), buffer.data(), buffer.size());
    // Asks about the item drawn last, so no other widget may come between this and InputText.
    if (!ImGui::IsItemDeactivatedAfterEdit()) return false;
    value = buffer.data();
    return true;
}

}  // namespace

bool ImGuiFieldEditor::Bool(const std::string& label, bool& value) {
    return ImGui::Checkbox(label.c_str(), &value);
}

bool ImGuiFieldEditor::Integer(const std::string& label, long long& value) {
    // Edits a copy, so the caller's value changes only when true is returned.
    long long edited = value;
    if (!ImGui::InputScalar(label.c_str(), ImGuiDataType_S64, &edited)) return false;
    value = edited;
    return true;
}

bool ImGuiFieldEditor::Number(const std::string& label, double& value) {
    return ImGui::DragScalar(label.c_str(), ImGuiDataType_Double, &value, 0.01f);
}

bool ImGuiFieldEditor::Text(const std::string& label, std::string& value) {
    return TextBox(label, value);
}

bool ImGuiFieldEditor::Floats(const std::string& label, float* values, int count) {
    return ImGui::DragScalarN(label.c_str(), ImGuiDataType_Float, values, count, 0.01f);
}

bool ImGuiFieldEditor::Colour(const std::string& label, Color& value) {
    // ImGui reads and writes four floats in a row from this address, so Color must keep its four
    // channels together, starting with r.
    return ImGui::ColorEdit4(label.c_str(), &value.r);
}

bool ImGuiFieldEditor::Enum(const std::string& label, int& value, const EnumNames& names) {
    // A number that matches no name is shown as "?" and stays as it is until an entry is picked.
    auto current = std::find_if(names.begin(), names.end(), [&](const auto& n) { return n.second == value; });
    bool changed = false;
    if (ImGui::BeginCombo(label.c_str(), current == names.end() ? "?" : current->first)) {
        for (const auto& [name, number] : names) {
            if (ImGui::Selectable(name, number == value)) {
                // Compared before the assignment, so picking the current entry again does not
                // count as a change.
                changed = number != value;
                value = number;
            }
        }
        ImGui::EndCombo();
    }
    return changed;
}

bool ImGuiFieldEditor::Reference(const std::string& label, std::string& targetName) {
    return TextBox(label, targetName);
}

bool ImGuiFieldEditor::BeginGroup(const std::string& label) {
    return ImGui::TreeNode(label.c_str());
}

void ImGuiFieldEditor::EndGroup() {
    ImGui::TreePop();
}

void ImGuiFieldEditor::Shown(const std::string& label, const std::string& text) {
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    ImGui::LabelText(label.c_str(), "%s", text.c_str());
}

}  // namespace Engine

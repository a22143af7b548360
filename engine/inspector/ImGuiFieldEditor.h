/*
 * Declares the field editor that draws through Dear ImGui. It has no data members; its calls need
 * a current ImGui context with a frame under way.
 */
#pragma once

#include "engine/core/FieldEditor.h"

namespace Engine {

// Editor fields as Dear ImGui widgets, in the window being built.
class ImGuiFieldEditor final : public FieldEditor {
public:
    bool Bool(const std::string& label, bool& value) override;
    bool Integer(const std::string& label, long long& value) override;
    bool Number(const std::string& label, double& value) override;
    bool Text(const std::string& label, std::string& value) override;
    bool Floats(const std::string& label, float* values, int count) override;
    bool Colour(const std::string& label, Color& value) override;
    bool Enum(const std::string& label, int& value, const EnumNames& names) override;
    bool Reference(const std::string& label, std::string& targetName) override;
    // True when the group is open; only then may its fields be drawn and EndGroup be called, since
    // a closed tree node pushes nothing to pop.
    bool BeginGroup(const std::string& label) override;
    void EndGroup() override;
    void Shown(const std::string& label, const std::string& text) override;
};

}  // namespace Engine

#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Engine {

struct Color;
using EnumNames = std::vector<std::pair<const char*, int>>;

// Shows one editor field's value by its kind and lets the user change it; the inspector draws these
// as widgets. Each call returns true when the value was changed.
class FieldEditor {
public:
    virtual ~FieldEditor() = default;
    virtual bool Bool(const std::string& label, bool& value) = 0;
    virtual bool Integer(const std::string& label, long long& value) = 0;
    virtual bool Number(const std::string& label, double& value) = 0;
    virtual bool Text(const std::string& label, std::string& value) = 0;
    // Vectors and Euler angles.
    virtual bool Floats(const std::string& label, float* values, int count) = 0;
    virtual bool Colour(const std::string& label, Color& value) = 0;
    virtual bool Enum(const std::string& label, int& value, const EnumNames& names) = 0;
    // A reference, by its target's name ("" for none); true when a new name was entered.
    virtual bool Reference(const std::string& label, std::string& targetName) = 0;
    // Records and lists show their members between these; false from Begin skips them (and End).
    virtual bool BeginGroup(const std::string& label) = 0;
    virtual void EndGroup() = 0;
    // A value that cannot be edited here (assets set up in code).
    virtual void Shown(const std::string& label, const std::string& text) = 0;
};

}  // namespace Engine

/*
 * Pairs a name with a value of one of three types, so that the event logger can write the matching
 * JSON type. The constructor overloads pick the type from the argument.
 */
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace LocalAnalytics {

// One typed parameter of a mobile-analytics event.
class Parameter {
public:
    using Value = std::variant<int64_t, double, std::string>;

    // Widens to the 64-bit alternative. Without this overload an int argument would be ambiguous
    // between int64_t and double.
    Parameter(std::string name, int value) : _name(std::move(name)), _value(int64_t{value}) {}
    Parameter(std::string name, int64_t value) : _name(std::move(name)), _value(value) {}
    Parameter(std::string name, double value) : _name(std::move(name)), _value(value) {}
    Parameter(std::string name, std::string value) : _name(std::move(name)), _value(std::move(value)) {}
    // Copies the text into an owned string; the pointer must not be null.
    Parameter(std::string name, const char* value) : _name(std::move(name)), _value(std::string(value)) {}

    const std::string& Name() const { return _name; }
    const Value& GetValue() const { return _value; }

private:
    std::string _name;
    Value _value;
};

}  // namespace LocalAnalytics

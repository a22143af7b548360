#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// Read-only view of one value of a scene or template file, so that field readers need no JSON headers.
class FieldNode {
public:
    explicit FieldNode(const void* json) : _json(json) {}

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsInteger() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool Bool() const;
    double Number() const;
    long long Integer() const;
    std::string String() const;

    size_t Size() const;
    FieldNode At(size_t index) const;
    bool Has(const std::string& key) const;
    FieldNode Member(const std::string& key) const;
    std::vector<std::string> Keys() const;
    // An object's members in order, without copying their names or looking each one up again.
    std::vector<std::pair<const std::string*, FieldNode>> Members() const;

    const void* Raw() const { return _json; }

private:
    const void* _json;
};

}  // namespace Engine

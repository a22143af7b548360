/*
 * Implements the FieldNode view on nlohmann::json and keeps that header out of the field readers.
 * A node is just a pointer into the parsed document, so the document must outlive its nodes and
 * not change under them. The typed getters can throw when the type does not fit, so callers test
 * with the matching Is function first.
 */
#include "engine/core/FieldNode.h"

#include <nlohmann/json.hpp>

namespace Engine {

namespace {
const nlohmann::json& J(const void* p) { return *static_cast<const nlohmann::json*>(p); }
}  // namespace

bool FieldNode::IsNull() const { return J(_json).is_null(); }
bool FieldNode::IsBool() const { return J(_json).is_boolean(); }
bool FieldNode::IsNumber() const { return J(_json).is_number(); }
// Goes by how the number is stored, so 3 passes and 3.0 does not.
bool FieldNode::IsInteger() const { return J(_json).is_number_integer(); }
bool FieldNode::IsString() const { return J(_json).is_string(); }
bool FieldNode::IsArray() const { return J(_json).is_array(); }
bool FieldNode::IsObject() const { return J(_json).is_object(); }
bool FieldNode::Bool() const { return J(_json).get<bool>(); }
double FieldNode::Number() const { return J(_json).get<double>(); }
long long FieldNode::Integer() const { return J(_json).get<long long>(); }
std::string FieldNode::String() const { return J(_json).get<std::string>(); }
size_t FieldNode::Size() const { return J(_json).size(); }
FieldNode FieldNode::At(size_t index) const { return FieldNode(&J(_json).at(index)); }
bool FieldNode::Has(const std::string& key) const { return J(_json).is_object() && J(_json).contains(key); }
// A missing key throws here, so ask Has first.
FieldNode FieldNode::Member(const std::string& key) const { return FieldNode(&J(_json).at(key)); }

std::vector<std::string> FieldNode::Keys() const {
    std::vector<std::string> keys;
    if (!J(_json).is_object()) return keys;
    for (auto it = J(_json).begin(); it != J(_json).end(); ++it) keys.push_back(it.key());
    return keys;
}

std::vector<std::pair<const std::string*, FieldNode>> FieldNode::Members() const {
    std::vector<std::pair<const std::string*, FieldNode>> members;
    if (!J(_json).is_object()) return members;
    // Taken by reference, since the pointers handed out must lead to the names and values in the
    // document, not to those of a local copy.
    const auto& object = J(_json).get_ref<const nlohmann::json::object_t&>();
    members.reserve(object.size());
    for (const auto& [key, value] : object) members.emplace_back(&key, FieldNode(&value));
    return members;
}

}  // namespace Engine

#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace Engine {

// A linked GLSL ES 3.00 program with its uniform locations looked up once each.
class GlProgram {
public:
    GlProgram(const char* name, const std::string& vertex, const std::string& fragment);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    int Uniform(const char* name);
    void Set(const char* name, float v);
    void Set(const char* name, int v);
    void Set(const char* name, const Vector2& v);
    void Set(const char* name, const Vector3& v);
    void Set(const char* name, const Vector4& v);
    void Set(const char* name, const Matrix4& m);

private:
    unsigned _id = 0;
    uint64_t _serial = 0;  // of the context it was linked in
    std::unordered_map<std::string, int> _uniforms;
};

}  // namespace Engine

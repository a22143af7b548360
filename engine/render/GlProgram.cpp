/*
 * Builds a GL program from vertex and fragment source and sets its uniforms by name. Compile and
 * link failures are logged rather than thrown, so the object exists either way. The setters act on
 * whichever program is bound, so Use must come before Set.
 */
#include "engine/render/GlProgram.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

namespace Engine {

namespace {

// Returns the shader even when compilation fails; the link then fails too and logs its own
// message.
GLuint Compile(const char* name, GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("shader ") + name +
                   (stage == GL_VERTEX_SHADER ? " (vertex): " : " (fragment): ") + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* name, const std::string& vertex, const std::string& fragment)
    : _serial(GraphicsDevice::ContextSerial()) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(_id, sizeof log, nullptr, log);
        Log::Error(std::string("shader ") + name + " (link): " + log);
    }
}

// GL ids are reused across contexts, so deleting a stale one could destroy a newer context's
// program.
GlProgram::~GlProgram() {
    // A program of a context that is gone went with it.
    if (GraphicsDevice::IsOpen() && _serial == GraphicsDevice::ContextSerial()) glDeleteProgram(_id);
}

void GlProgram::Use() const {
    glUseProgram(_id);
}

// Caches misses too: an unknown or optimised-out name gives -1, which the glUniform calls silently
// ignore.
int GlProgram::Uniform(const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    int location = glGetUniformLocation(_id, name);
    _uniforms.emplace(name, location);
    return location;
}

void GlProgram::Set(const char* name, float v) {
    glUniform1f(Uniform(name), v);
}
void GlProgram::Set(const char* name, int v) {
    glUniform1i(Uniform(name), v);
}
void GlProgram::Set(const char* name, const Vector2& v) {
    glUniform2fv(Uniform(name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const Vector3& v) {
    glUniform3fv(Uniform(name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const Vector4& v) {
    glUniform4fv(Uniform(name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const Matrix4& m) {
    // No transpose, since glm stores matrices by column as GL expects.
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace Engine

#pragma once

#include <memory>

#include "engine/render/GlProgram.h"

namespace Engine {

// A program compiled when first used: a software driver keeps about a megabyte for each
// program, so that a pass a quality level never runs (shadows, FXAA, bloom) never pays for it.
class LazyProgram {
public:
    // The sources must outlive the program (the shader sources are static text).
    LazyProgram(const char* name, const char* vertex, const char* fragment)
        : _name(name), _vertex(vertex), _fragment(fragment) {}

    GlProgram& Get();

private:
    const char* _name;
    const char* _vertex;
    const char* _fragment;
    std::unique_ptr<GlProgram> _program;
};

}  // namespace Engine

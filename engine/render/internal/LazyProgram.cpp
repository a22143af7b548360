/*
 * Builds the program on the first Get and returns it afterwards.
 */
#include "engine/render/internal/LazyProgram.h"

namespace Engine {

GlProgram& LazyProgram::Get() {
    if (!_program) _program = std::make_unique<GlProgram>(_name, _vertex, _fragment);
    return *_program;
}

}  // namespace Engine

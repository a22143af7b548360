#pragma once

namespace Engine::ShaderSources {

// GLSL ES 3.00 only, so that the same shaders run on phones.
extern const char* const LitVertex;
extern const char* const LitFragment;
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
extern const char* const SkyVertex;
extern const char* const SkyFragment;
extern const char* const ParticleVertex;
extern const char* const ParticleFragment;
extern const char* const FullscreenVertex;
// The three bloom passes in one program, picked by a uniform: each program costs a software driver
// about a megabyte.
extern const char* const BloomFragment;
extern const char* const CompositeFragment;
extern const char* const FxaaFragment;

}  // namespace Engine::ShaderSources

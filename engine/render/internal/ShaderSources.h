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
extern const char* const BloomPrefilterFragment;
extern const char* const BloomDownFragment;
extern const char* const BloomUpFragment;
extern const char* const CompositeFragment;
extern const char* const FxaaFragment;

}  // namespace Engine::ShaderSources

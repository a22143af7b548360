/*
 * Looks up the named sprite in Awake and hands its texture to the particle system on the same
 * object; if either is not found, nothing is set.
 */
#include "engine/ui/ParticleSprite.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLibrary.h"

namespace Engine {

void ParticleSprite::Describe(FieldBuilder<ParticleSprite>& f) {
    f.Field("sprite", &ParticleSprite::sprite);
}

void ParticleSprite::Awake() {
    GameObject& object = GetGameObject();
    // Leaves before the library is asked for a picture.
    if (object.GetWorld().Config().surface == SurfaceBackend::None) return;
    auto* particles = object.GetComponent<ParticleSystem>();
    const Sprite* picture = particles ? SpriteLibrary::Get(sprite) : nullptr;
    if (picture) particles->texture = picture->SceneTexture();
}

}  // namespace Engine

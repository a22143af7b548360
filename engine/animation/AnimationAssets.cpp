#include "engine/animation/AnimationAssets.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/AssetLoader.h"

namespace Engine {

namespace {

template <class T>
std::shared_ptr<const T> Load(const std::string& path, std::string& error) {
    return AssetLoader::Load<T>(
        path,
        [](const FieldNode& node, RefResolver&, std::string& inner) {
            return T::FromDescription(node, inner);
        },
        error);
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimationAssets::Controller(const std::string& path,
                                                                      std::string& error) {
    return Load<AnimatorController>(path, error);
}

std::shared_ptr<const AnimationClip> AnimationAssets::Clip(const std::string& path, std::string& error) {
    return Load<AnimationClip>(path, error);
}

}  // namespace Engine

#pragma once

#include <memory>
#include <string>

namespace Engine {

class AnimationClip;
class AnimatorController;

// Controller and clip files under the content folder, each read once per world and shared.
class AnimationAssets {
public:
    // Null with `error` naming the file when it cannot be read or does not fit.
    static std::shared_ptr<const AnimatorController> Controller(const std::string& path, std::string& error);
    static std::shared_ptr<const AnimationClip> Clip(const std::string& path, std::string& error);
};

}  // namespace Engine

// The animation step of a crowd: 100 animated enemies of 15 parts each, one track per part and
// property, walking (every key moves), standing in a held pose (nothing moves after the first frame), or
// swinging through two short clips in turn (a state change every few frames, as gestures and hits do).
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationComponents.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

constexpr int Parts = 15;

// Parts hang in a chain of three below the root (Body/Limb/Tip), as arms and legs do.
std::string PartPath(int part) {
    const std::string limb = "Limb" + std::to_string(part / 3);
    if (part % 3 == 0) return limb;
    if (part % 3 == 1) return limb + "/Mid";
    return limb + "/Mid/Tip";
}

enum class Motion { Held, Walking, TakingTurns };

AnimatorControllerPtr Controller(Motion motion) {
    const bool walking = motion != Motion::Held;
    nlohmann::json tracks = nlohmann::json::array();
    for (int part = 0; part < Parts; ++part) {
        const float swing = walking ? 30.0f + static_cast<float>(part) : 0.0f;
        for (const char* property : {"rotation", "position"}) {
            const bool rotation = std::string(property) == "rotation";
            tracks.push_back(
                {{"path", PartPath(part)},
                 {"property", property},
                 {"keys",
                  {{{"time", 0},
                    {"value", rotation ? nlohmann::json{-swing, 0, 0} : nlohmann::json{0, 0.5, 0}}},
                   {{"time", 0.5},
                    {"value",
                     rotation ? nlohmann::json{swing, 0, 0} : nlohmann::json{0, 0.5 + swing / 300, 0}}},
                   {{"time", 1},
                    {"value", rotation ? nlohmann::json{-swing, 0, 0} : nlohmann::json{0, 0.5, 0}}}}}});
        }
    }
    nlohmann::json states = {{{"name", "Move"}, {"clip", {{"loop", walking}, {"tracks", tracks}}}}};
    if (motion == Motion::TakingTurns) {
        // Each a clip of its own, a tenth of a second long, handing over to the other at its end.
        auto turn = [&](const char* name, const char* next) {
            return nlohmann::json{{"name", name},
                                  {"clip", {{"length", 0.1}, {"tracks", tracks}}},
                                  {"transitions", {{{"to", next}, {"exitTime", 1}}}}};
        };
        states = {turn("Swing", "Reach"), turn("Reach", "Swing")};
    }
    nlohmann::json description = {{"layers", {{{"states", states}}}}};
    std::string error;
    return AnimatorController::FromDescription(FieldNode(&description), error);
}

void AddEnemy(const AnimatorControllerPtr& controller) {
    auto* root = GameObject::Create("Enemy");
    for (int limb = 0; limb < Parts / 3; ++limb) {
        Transform* parent = &root->GetTransform();
        for (const char* name : {"Limb", "Mid", "Tip"}) {
            auto* part =
                GameObject::Create(name == std::string("Limb") ? "Limb" + std::to_string(limb) : name);
            part->GetTransform().SetParent(parent, false);
            parent = &part->GetTransform();
        }
    }
    root->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);
}

// Argument: 0 a held pose, 1 walking, 2 two clips taking turns.
void BM_HundredAnimatedEnemies(benchmark::State& state) {
    RegisterAnimationComponents();
    World world;
    const AnimatorControllerPtr controller = Controller(static_cast<Motion>(state.range(0)));
    for (int i = 0; i < 100; ++i) AddEnemy(controller);
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
}

}  // namespace

BENCHMARK(BM_HundredAnimatedEnemies)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

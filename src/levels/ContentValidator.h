#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "src/powers/Orb.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine
struct CheckPointGroupStr;
struct LevelStr;
class LevelManager;

// Checks the game's content as a designer would before shipping it: the scene and template files load
// with their references, and each level of the game scene can be played as laid out. Every problem is
// one line that names the file or the level and what is wrong.
class ContentValidator {
public:
    // Half the portrait camera's horizontal view (60 degrees vertical at 9:16), less a margin so that a
    // whole body shows, and how far away an enemy may stand and still be fought.
    static constexpr float HalfViewDegrees = 15;
    static constexpr float FarthestEnemy = 14;
    // Heights above the ground of what the line of fire joins: the player's eyes (above the checkpoint
    // mark, which stands where the player's body does), an enemy's chest and a barrel's middle.
    static constexpr float EyeAboveMark = 0.6f;
    static constexpr float Chest = 1.2f;
    static constexpr float BarrelMiddle = 0.6f;
    // The player's body reaches this far from its middle, for the enemies' detection spheres.
    static constexpr float PlayerRadius = 0.4f;

    explicit ContentValidator(Engine::World& world) : _world(world) {}

    // Every scene and template file under these content folders (test fixtures aside) loads.
    void CheckFilesLoad(const std::vector<std::string>& folders);
    // The levels of the world's game scene, each on the navigation mesh of its environment scene (which
    // this loads).
    void CheckLevels(const std::string& gameScene = "Gameplay");

    const std::vector<std::string>& Problems() const { return _problems; }
    // What was checked, for the line printed when nothing is wrong.
    std::string Summary() const;

    // The powers the player can have by the level with this id on a first play-through: the tutorial's
    // buttons at 1 to 3, the starting three after, Stone from level 6, Thunder from level 9.
    static std::set<Orb::PowersType> PowersBy(int32_t levelId);
    // The checkpoint an enemy is fought from: the nearest one it stands in front of.
    static std::optional<size_t> FoughtFrom(const CheckPointGroupStr& group, const Engine::Vector3& facing,
                                            const Engine::Vector3& at);
    // Whether something standing at `at` shows whole on the screen at the checkpoint and near enough.
    static bool InView(const CheckPointGroupStr& group, size_t checkPoint, const Engine::Vector3& facing,
                       const Engine::Vector3& at);

private:
    // Each win leads to the next id, from 1 up to the table's maxLevelId, and later wins draw among them:
    // each id of that run must be there once, and a level outside it is never played.
    void CheckLevelIds(const LevelManager& levels);
    // Run with a live copy of the level in the world, so that its scenery stands in the physics world.
    void CheckLevel(const LevelStr& level, const CheckPointGroupStr& group);
    // An enemy or a barrel of a checkpoint, where an orb or the enemy's sight would reach it.
    struct FireTarget {
        std::string name;
        Engine::Vector3 at;
        size_t from;
        float detection;
    };
    // Nothing of a later checkpoint may be hit or may see the player from an earlier one: a missed orb
    // would fell it and the earlier checkpoint would count it as its own.
    void CheckLineOfFire(const std::string& where, const CheckPointGroupStr& group,
                         const std::vector<FireTarget>& targets);
    void Report(std::string problem) { _problems.push_back(std::move(problem)); }

    Engine::World& _world;
    std::vector<std::string> _problems;
    int _files = 0;
    int _levels = 0;
    int _checkPoints = 0;
    int _enemies = 0;
};

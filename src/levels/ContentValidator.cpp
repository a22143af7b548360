/*
 * Checks the game's content and collects a report line for each problem instead of stopping at the
 * first. CheckFilesLoad reads every scene or template in the given folders, while CheckLevels
 * opens the game scene, checks the level ids and then each level. For a level with all its parts
 * it loads the environment, places the scenery and bakes the navigation mesh, and only then lets
 * CheckLevel judge enemies, barrels, sight lines and paths. The counters filled on the way end up
 * in Summary.
 */
#include "src/levels/ContentValidator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/core/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFile.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "src/enemies/EnemyController.h"
#include "src/game/GameplayController.h"
#include "src/levels/CheckPointsManager.h"
#include "src/levels/EnvironmentManager.h"
#include "src/levels/LevelManager.h"
#include "src/levels/LineOfSight.h"
#include "src/levels/SkyboxManager.h"
#include "src/powers/ExplosiveBarrel.h"

using namespace Engine;
using PowersType = Orb::PowersType;

namespace {

// How far from a standing point the mesh may be and still hold it (the ground under a body, the floor
// under the player's eyes).
const float OnMeshMeters = 1.2f;

// Reads the file's roots and removes them again when the check is done.
class ReadRoots {
public:
    // An empty error means the file was read. The roots are kept even when there is an error, so
    // the destructor also clears whatever a failed read left in the list.
    ReadRoots(World& world, const std::string& file) : _world(world) {
        error = SceneFile::Read(world, file, roots);
    }
    ~ReadRoots() {
        for (GameObject* root : roots) _world.DestroyImmediate(root);
    }
    // A copy would hold the same roots and destroy them a second time.
    ReadRoots(const ReadRoots&) = delete;
    ReadRoots& operator=(const ReadRoots&) = delete;

    template <class T>
    T* Find() const {
        for (GameObject* root : roots) {
            if (T* found = root->GetComponentInChildren<T>(true)) return found;
        }
        return nullptr;
    }

    std::vector<GameObject*> roots;
    std::string error;

private:
    World& _world;
};

// An unreadable file counts as a scene on purpose: it then goes on to SceneFile::Read, where the
// failure is reported instead of being passed over.
bool IsSceneOrTemplate(const std::string& relative) {
    std::string text;
    if (!ContentFolder::Read(relative, JsonFile::MaxBytes, text).empty()) return true;
    // Animation clips and controllers are read through the animators that name them.
    return text.find("\"object\"") != std::string::npos || text.find("\"objects\"") != std::string::npos;
}

std::string Where(const LevelStr& level) {
    return "level " + std::to_string(level.id);
}

// Height is left out. For (1, 5, 2) and (4, 0, 6) the differences are -3 and -4, which gives 5.
float FlatDistance(const Vector3& a, const Vector3& b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

// What a walker or a shooter notices the player within; idle enemies notice nothing.
float DetectionRadius(const EnemyController& enemy) {
    if (enemy.IsWalkingBehaviour()) return enemy.DetectionRadiusWb();
    if (enemy.IsFiringBehaviour()) return enemy.DetectionRadiusFb();
    return 0;
}

}  // namespace

void ContentValidator::CheckFilesLoad(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        const std::filesystem::path root = ContentFolder::Resolve(folder);
        std::error_code error;
        // The error code overload does not throw, so a missing folder becomes a report and the
        // remaining folders are still checked.
        std::filesystem::recursive_directory_iterator it(root, error), end;
        if (error) {
            Report(folder + ": the content folder cannot be read");
            continue;
        }
        for (; it != end; it.increment(error)) {
            // Puts the folder's own name back in front, because the readers take paths relative to
            // the content root: "levels/a.json" below the folder "scenes" becomes
            // "scenes/levels/a.json". The generic form uses forward slashes on every platform.
            const std::string relative =
                (std::filesystem::path(folder) / std::filesystem::relative(it->path(), root))
                    .generic_string();
            // The tests run from cheap to costly, so only a .json file outside the fixtures is
            // opened to look for its objects.
            if (it->path().extension() != ".json" || relative.find("fixtures") != std::string::npos ||
                !IsSceneOrTemplate(relative)) {
                continue;
            }
            ++_files;
            // Building the object is the test itself; its roots leave the world at the end of this
            // pass, before the next file is read.
            ReadRoots read(_world, relative);
            if (!read.error.empty()) Report(read.error);
        }
    }
}

void ContentValidator::CheckLevelIds(const LevelManager& levels) {
    const std::string run = "the ids run from 1 to maxLevelId " + std::to_string(levels.maxLevelId);
    // Counting first lets both loops work on ids instead of levels. With ids 1, 2, 2, 5 and a
    // maxLevelId of 4, the first loop reports 2 as doubled and 5 as never played, the second
    // reports 3 and 4 as absent.
    std::map<int, int> count;
    for (const LevelStr& level : levels.levels) ++count[level.id];
    for (const auto& [id, levelsWithIt] : count) {
        if (levelsWithIt > 1) {
            Report("level id " + std::to_string(id) + " is given to " + std::to_string(levelsWithIt) +
                   " levels; only the first is played");
        }
        if (id < 1 || id > levels.maxLevelId)
            Report("level " + std::to_string(id) + ": never played, as " + run);
    }
    for (int id = 1; id <= levels.maxLevelId; ++id) {
        if (!count.contains(id)) Report("no level with id " + std::to_string(id) + ", where " + run);
    }
}

void ContentValidator::CheckLevels(const std::string& gameScene) {
    const std::vector<SceneEntry>& buildList = _world.BuildList();
    // Returns a pointer into the build list itself, not to a copy, because the level loop
    // subtracts the list's start from it to get the scene index: the third entry gives 2.
    auto find = [&](const std::string& name) -> const SceneEntry* {
        const int index = _world.FindBuildIndex(name);
        return index < 0 ? nullptr : &buildList[index];
    };
    const SceneEntry* game = find(gameScene);
    if (!game) {
        Report("the build list has no scene \"" + gameScene + "\"");
        return;
    }
    // Has to live until the end of the function, as the managers found below and the level objects
    // they refer to belong to these roots.
    ReadRoots read(_world, game->file);
    if (!read.error.empty()) {
        Report(read.error);
        return;
    }
    const LevelManager* levels = read.Find<LevelManager>();
    const CheckPointsManager* checkPoints = read.Find<CheckPointsManager>();
    const EnvironmentManager* environments = read.Find<EnvironmentManager>();
    const SkyboxManager* skies = read.Find<SkyboxManager>();
    // Only these two are indispensable. Without environments or skies the loop goes on and reports
    // each level that needs one.
    if (!levels || !checkPoints) {
        Report(game->file + ": no level table or no checkpoint groups");
        return;
    }
    CheckLevelIds(*levels);
    for (const LevelStr& level : levels->levels) {
        ++_levels;
        const std::string where = Where(level);
        if (!level.levelObject) Report(where + ": no level object");
        if (!level.playerPosition) Report(where + ": no player start");
        const std::optional<int> group = checkPoints->FindCheckPointGroupIndexById(level.groupId);
        if (!level.hasCheckPointGroup || !group) {
            Report(where + ": no checkpoint group with id " + std::to_string(level.groupId));
        }
        // A level without its own sky is not an error, so the id is looked up only when hasSkybox
        // is set.
        if (level.hasSkybox && (!skies || !skies->FindSkyIndexById(level.skyboxId)))
            Report(where + ": no sky with id " + std::to_string(level.skyboxId));
        const std::optional<int> environment =
            environments ? environments->FindIndexById(level.environmentId) : std::nullopt;
        const SceneEntry* scene =
            environment ? find(environments->environments[*environment].sceneName) : nullptr;
        // Without an environment there is no ground to bake, so the level's layout is not examined
        // any further.
        if (!scene) {
            Report(where + ": no environment scene for id " + std::to_string(level.environmentId));
            continue;
        }
        // These gaps were reported above; leaving here protects CheckLevel, which dereferences the
        // object and the start and needs a valid group index.
        if (!level.levelObject || !level.playerPosition || !group) continue;
        // The environment's ground and the level's own scenery are what the player and the walkers move
        // on and around.
        _world.LoadSceneNow(static_cast<int>(scene - buildList.data()));
        // A live copy puts the level's scenery in the physics world; the layout is read from the template,
        // where no agent has moved an enemy onto the mesh yet.
        GameObject* placed = _world.Instantiate(*level.levelObject);
        NavMesh& mesh = _world.GetSystem<NavMesh>();
        // The bake comes after both the environment and the placed copy, so the mesh takes in the
        // ground as well as the obstacles of this level.
        mesh.RequestBake();
        if (!mesh.Bake()) {
            Report(where + ": environment scene \"" + scene->name + "\" has no walkable ground");
        } else {
            CheckLevel(level, checkPoints->checkPointGroups[*group]);
        }
        // Removed before the next level is placed, or its scenery would stand in that level's mesh
        // and sight lines.
        _world.DestroyImmediate(placed);
    }
}

// Expects the level's object and start to be set and the mesh to be baked. It first assigns
// enemies and barrels to checkpoints, then uses that assignment to check sight lines, enemy counts
// and the walking path.
void ContentValidator::CheckLevel(const LevelStr& level, const CheckPointGroupStr& group) {
    const GameObject& layout = *level.levelObject;
    const std::string where = Where(level);
    NavMesh& mesh = _world.GetSystem<NavMesh>();
    // The player keeps the start's facing along the whole chain.
    const Vector3 facing = level.playerPosition->Forward();
    const std::set<PowersType> powers = PowersBy(level.id);

    // Runs parallel to group.checkPoints: entry i collects the enemies fought from checkpoint i
    // and is compared with numberOfEnemies further down.
    std::vector<int32_t> counted(group.checkPoints.size(), 0);
    std::vector<FireTarget> targets;
    for (const EnemyController* enemy : layout.GetComponentsInChildren<EnemyController>(true)) {
        ++_enemies;
        const std::string name = where + ": " + enemy->GetGameObject().Name();
        const Vector3 at = enemy->GetTransform().Position();
        // An enemy that draws its power at the start is exempt, since its stored powerType does
        // not decide what the player meets.
        if (!enemy->randomizePowerOnStart && !powers.count(enemy->powerType))
            Report(name + ": power " + Orb::PowerName(enemy->powerType) + " is not the player's yet");
        NavMeshHit hit;
        if (!mesh.SamplePosition(at, hit, OnMeshMeters)) Report(name + ": stands off the navigation mesh");
        // An enemy with no checkpoint behind it cannot be counted or aimed at, so it is left out
        // of the tally and of the targets.
        const std::optional<size_t> from = FoughtFrom(group, facing, at);
        if (!from) {
            Report(name + ": stands behind every checkpoint");
            continue;
        }
        counted[*from] += 1;
        // The target point is raised to the chest, as the sight line should end at the body and
        // not at the feet.
        targets.push_back(
            {enemy->GetGameObject().Name(), at + Vector3(0, Chest, 0), *from, DetectionRadius(*enemy)});
        if (!InView(group, *from, facing, at))
            Report(name + ": out of view of checkpoint " + std::to_string(*from + 1));
    }
    // A barrel cut off at the screen's edge is one the player does not aim at.
    for (const ExplosiveBarrel* barrel : layout.GetComponentsInChildren<ExplosiveBarrel>(true)) {
        const Vector3 at = barrel->GetTransform().Position();
        const std::optional<size_t> from = FoughtFrom(group, facing, at);
        // Barrels join the targets with a detection radius of 0 and are not added to counted,
        // because numberOfEnemies is compared with enemies alone.
        if (from)
            targets.push_back({barrel->GetGameObject().Name(), at + Vector3(0, BarrelMiddle, 0), *from, 0});
        if (!from || !InView(group, *from, facing, at))
            Report(where + ": " + barrel->GetGameObject().Name() + ": out of view of every checkpoint");
    }
    // Needs the finished target list, so it runs after both the enemies and the barrels.
    CheckLineOfFire(where, group, targets);
    // Each leg starts where the last one ended: start to checkpoint 1, then 1 to 2. A checkpoint
    // without a position is skipped without moving this point, so if 2 has none, the path to 3 is
    // measured from 1.
    Vector3 previous = level.playerPosition->Position();
    for (size_t i = 0; i < group.checkPoints.size(); ++i) {
        ++_checkPoints;
        const CheckPointStr& checkPoint = group.checkPoints[i];
        const std::string name = where + ": checkpoint " + std::to_string(i + 1);
        if (!checkPoint.checkPointTransform) {
            Report(name + ": no position");
            continue;
        }
        if (checkPoint.numberOfEnemies != counted[i]) {
            Report(name + ": counts " + std::to_string(checkPoint.numberOfEnemies) + " enemies but " +
                   std::to_string(counted[i]) + " stand there");
        }
        const Vector3 here = checkPoint.checkPointTransform->Position();
        NavMeshPath path;
        // A path that gets only part of the way is a failure too, hence the test for PathComplete
        // beside the return value.
        if (!mesh.CalculatePath(previous, here, path) || path.status != NavMeshPathStatus::PathComplete)
            Report(name + ": no path from " +
                   (i == 0 ? std::string("the start") : "checkpoint " + std::to_string(i)));
        previous = here;
    }
}

// Looks from each checkpoint at the targets that belong to later ones. They should be hidden from
// the player's eyes and too far off to notice the player; the two tests are independent, so one
// target can be reported for both.
void ContentValidator::CheckLineOfFire(const std::string& where, const CheckPointGroupStr& group,
                                       const std::vector<FireTarget>& targets) {
    for (size_t i = 0; i < group.checkPoints.size(); ++i) {
        const Transform* mark = group.checkPoints[i].checkPointTransform.Get();
        if (!mark) continue;
        const Vector3 stand = mark->Position();
        const Vector3 eyes = stand + Vector3(0, EyeAboveMark, 0);
        const std::string name = where + ": checkpoint " + std::to_string(i + 1) + ": ";
        for (const FireTarget& target : targets) {
            // Targets of this checkpoint are meant to be seen, and those of earlier ones are
            // already behind the player in the chain's order.
            if (target.from <= i) continue;
            if (!LineOfSight::Blocked(eyes, target.at))
                Report(name + target.name + " of checkpoint " + std::to_string(target.from + 1) +
                       " is in the line of fire");
            // Measured on the ground from the mark, not from the eyes. The player's radius is
            // added so that touching the edge of the detection circle counts; for a barrel only
            // that radius remains.
            if (FlatDistance(stand, target.at) < target.detection + PlayerRadius)
                Report(name + target.name + " of checkpoint " + std::to_string(target.from + 1) +
                       " detects the player");
        }
    }
}

std::string ContentValidator::Summary() const {
    return "content: " + std::to_string(_files) + " files, " + std::to_string(_levels) + " levels, " +
           std::to_string(_checkPoints) + " checkpoints, " + std::to_string(_enemies) + " enemies checked, " +
           std::to_string(_problems.size()) + " problems";
}

// The first three levels have fixed sets, and level 3 leaves Fire out again. Any other id starts
// from Fire, Water and Leaf and gains Stone and Thunder from their own thresholds on.
std::set<PowersType> ContentValidator::PowersBy(int32_t levelId) {
    switch (levelId) {
        case 1:
            return {PowersType::Fire};
        case 2:
            return {PowersType::Fire, PowersType::Water};
        case 3:
            return {PowersType::Water, PowersType::Leaf};
        default:
            break;
    }
    std::set<PowersType> powers{PowersType::Fire, PowersType::Water, PowersType::Leaf};
    if (levelId >= GameplayController::StoneFromVisualLevel) powers.insert(PowersType::Stone);
    if (levelId >= GameplayController::ThunderFromVisualLevel) powers.insert(PowersType::Thunder);
    return powers;
}

// The checkpoint must have a transform; callers pass an index from FoughtFrom, which skips those
// without one. Only the ground plane counts: facing (0, 0, 1), a thing at offset (3, 1, 3) is
// flattened to (3, 0, 3), so it lies 45 degrees to the side and about 4.24 away.
bool ContentValidator::InView(const CheckPointGroupStr& group, size_t checkPoint, const Vector3& facing,
                              const Vector3& at) {
    const Vector3 toThing = at - group.checkPoints[checkPoint].checkPointTransform->Position();
    const Vector3 flat{toThing.x, 0, toThing.z};
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
    const float angle =
        glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(flat), facing), -1.0f, 1.0f)));
    return angle < HalfViewDegrees && glm::length(flat) < FarthestEnemy;
}

// Picks the checkpoint with the smallest positive distance along the facing, ignoring any sideways
// offset. With marks at 0, 10 and 20 along that direction and a thing at 14, the distances are 14,
// 4 and -6, so index 1 wins. On a tie the earlier checkpoint stays, and nothing is returned when
// the thing is level with or behind them all.
std::optional<size_t> ContentValidator::FoughtFrom(const CheckPointGroupStr& group, const Vector3& facing,
                                                   const Vector3& at) {
    std::optional<size_t> best;
    float bestDistance = 0;
    for (size_t i = 0; i < group.checkPoints.size(); ++i) {
        if (!group.checkPoints[i].checkPointTransform) continue;
        const float ahead = glm::dot(at - group.checkPoints[i].checkPointTransform->Position(), facing);
        if (ahead <= 0) continue;
        if (!best || ahead < bestDistance) {
            best = i;
            bestDistance = ahead;
        }
    }
    return best;
}

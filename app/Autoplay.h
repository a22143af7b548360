#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <vector>

#include "BotSkill.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "src/powers/Orb.h"

namespace Engine {
class World;
}

namespace Engine {
class Button;
class Camera;
class GameObject;
}  // namespace Engine
class EnemyController;
class Fire;
class GameplayController;
class PlayerController;

// The bot that plays the game like a player: it only ever taps the screen (power buttons, enemies,
// screen buttons) through the input path, and reads the game's state only to choose where to tap.
// After every frame it looks at the screen and queues the next tap. It writes one line per level
// played and a summary, and stops when the levels are played or nothing has moved for a minute.
class Autoplay final : public Engine::System {
public:
    // Game seconds without an enemy hit, a kill, a checkpoint or a level end that count as stuck.
    static constexpr float StuckSeconds = 60;
    // Frames between two taps: a tap takes two frames (down, up) to reach the game.
    static constexpr int TapFrames = 3;
    // Game seconds between two casts, so that an orb can land before the next is aimed.
    static constexpr float CastInterval = 0.35f;
    // Enemies this much further than the nearest one wait for a later checkpoint.
    static constexpr float SameCheckPointMeters = 6;

    explicit Autoplay(Engine::World&) {}

    // Game seconds the bot waits for the enemies to take its first life before it fights on regardless.
    static constexpr float LoseLifeSeconds = 15;

    // Starts playing `levels` levels and reporting to `out`.
    void Begin(int levels, std::ostream& out);
    // Lets the player die once in each level before fighting, so that the revive is played too.
    void SetLoseFirstLife(bool lose) { _loseFirstLife = lose; }
    // Plays with a person's reaction time, aim and mistakes; their chances are drawn from the game's
    // random numbers, so that a seed repeats a run.
    void SetSkill(const BotSkill& skill) { _skill = skill; }
    void EndFrame() override;

    bool Finished() const { return _finished; }
    bool Stuck() const { return _stuck; }
    // 1 when the game got stuck, 0 otherwise.
    int ExitStatus() const { return _stuck ? 1 : 0; }
    int Won() const { return _won; }
    int Failed() const { return _failed; }
    // Ends early (a frame limit), with the summary.
    void Stop();

    // Makes full-screen ads in the data folder's ad network close by themselves, keeping its other settings.
    static void MakeAdsCloseByThemselves();

private:
    struct Attempt {
        int visualLevel = 0;
        int levelId = 0;
        double playedSeconds = 0;
        int hitsTaken = 0;
        int32_t strength = 0;
        bool revived = false;
        bool ended = false;
        // The economy's choices already made in this level.
        bool died = false;
        bool claimedMultiplied = false;
        bool pausedForLife = false;
        int powerClaims = 0;
        double lastHitAt = 0;
    };
    // What counts as progress; any change of it resets the stuck clock.
    struct Progress {
        int32_t kills = 0;
        int32_t enemies = 0;
        int checkPoint = 0;
        int enemyHits = 0;
        int32_t strength = 0;
        bool operator==(const Progress&) const = default;
    };

    void StartAttempt(GameplayController& game);
    void Track(GameplayController& game);
    void EndAttempt(bool won);
    void Finish();
    // One step of play; true when it queued a tap.
    bool Act(GameplayController& game);
    bool Fight(GameplayController& game);
    // The win screen: the multiplied award through the ad when the needle is on a high multiplier,
    // otherwise the plain award.
    bool TakeAward(const Engine::GameObject& panel);
    // The start of a level: buy what the wallet pays for on the level's panel, gloves first.
    bool BuyOffers(const Engine::GameObject* panel);
    // Pauses to buy a heart when one is lost and the wallet pays for it.
    bool BuyLife(GameplayController& game);
    // Until the player has died once in this level, the enemies that hurt are spared (with
    // --lose-first-life), unless none has hit for LoseLifeSeconds.
    bool LettingLifeGo(const PlayerController& player) const;
    // A tutorial hand points at a power button: press it once, as a new player would.
    bool FollowTutorialHand();
    // Queues a tap at the screen x of a point, at a height free of widgets.
    bool TapAt(const Engine::Camera& camera, const Engine::Vector3& screen);
    // How far the cast's aim moves per unit of the tap's x on the near plane, learnt from the last tap.
    void LearnAim(const Fire& fire);
    // The tap x whose cast passes through the body; empty until the aim is learnt or when off the screen.
    std::optional<float> AimScreenX(const Fire& fire, const Engine::Camera& camera,
                                    const Engine::Vector3& body) const;
    struct Target {
        EnemyController* enemy;
        Engine::Vector3 body;
        float distance;
        // False while the enemy lies knocked down or gets up.
        bool hittable;
    };

    static Progress ReadProgress(const GameplayController& game);
    // Living enemies, nearest first. Whether one is on the screen and whether scenery hides it is asked
    // only of those the bot gets to: each answer of the scenery costs a ray.
    void ListTargets(const GameplayController& game, const Engine::Vector3& eye);
    // The shown button of a power, looked up once a frame.
    Engine::Button* ShownPowerButton(Orb::PowersType power);
    // An enemy to fight: its reaction starts when first seen, and the player may take it for another
    // colour when turning to it. False while the bot is still reacting.
    bool Sight(const EnemyController& enemy);

    std::ostream* _out = nullptr;
    int _levels = 0;
    bool _playing = false;
    bool _finished = false;
    bool _stuck = false;
    bool _loseFirstLife = false;
    // The last level is won: its award is being collected before the bot stops.
    bool _collecting = false;
    int _won = 0;
    int _failed = 0;
    Engine::Ref<GameplayController> _game;
    std::optional<Attempt> _attempt;
    Progress _progress;
    double _clock = 0;
    // When play began, in game and in wall-clock time.
    double _startedClock = 0;
    std::chrono::steady_clock::time_point _startedAt;
    double _lastProgressAt = 0;
    double _nextCastAt = 0;
    int _waitFrames = 0;
    // The near-plane x of the last cast's tap, until the game has read it.
    std::optional<float> _aimSample;
    std::optional<float> _aimScale;
    // Tutorial hands already followed in this level (compared by address only).
    std::vector<const Engine::GameObject*> _followedHands;
    BotSkill _skill;
    // When the bot may act on each enemy seen in this level (compared by address only).
    std::map<const EnemyController*, double> _reactedAt;
    // The enemy fought last and the colour it is taken for by mistake.
    const EnemyController* _sighted = nullptr;
    std::optional<Orb::PowersType> _mistakenPower;
    // This frame's targets, kept so that a frame does not allocate them anew.
    std::vector<Target> _targets;
    // This frame's power buttons, once looked up (null for one not shown).
    std::array<std::optional<Engine::Button*>, Orb::PowersCount> _powerButtons;
};

#include "Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <vector>

#include "ScreenButtons.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "sdk/adnetwork/AdNetworkSettings.h"
#include "sdk/adnetwork/AdNetworkSystem.h"
#include "src/enemies/EnemyController.h"
#include "src/game/GameplayController.h"
#include "src/game/PlayerController.h"
#include "src/game/StoredKeys.h"
#include "src/game/UIManager.h"
#include "src/levels/CheckPointsManager.h"
#include "src/levels/LineOfSight.h"
#include "src/powers/Fire.h"
#include "src/powers/PowerSelection.h"
#include "src/screens/LevelCompletePanels.h"
#include "src/screens/OfferPrice.h"

using namespace Engine;

namespace {

bool Shown(const Ref<GameObject>& object) {
    return object && object->ActiveInHierarchy();
}

bool Press(const GameObject* panel, const ScreenButtons::Filter& filter) {
    Button* button = ScreenButtons::Find(panel, filter);
    return button && ScreenButtons::Tap(*button);
}

bool AnyButton(const Button&) {
    return true;
}

bool Walking(const PlayerController& player) {
    const NavMeshAgent* agent = player.agent.Get();
    return agent && agent->IsActiveAndEnabled() && agent->HasPath() &&
           agent->RemainingDistance() - agent->StoppingDistance() > 0.05f;
}

// Where the enemy's body is: the ragdoll's root follows it when it falls.
Vector3 BodyPoint(const EnemyController& enemy) {
    if (enemy.ragdoll) {
        if (const Rigidbody* body = enemy.ragdoll->RootRigidbody()) return body->GetTransform().Position();
    }
    return enemy.GetTransform().Position() + Vector3(0, 1, 0);
}

}  // namespace

void Autoplay::ListTargets(const GameplayController& game, const Vector3& eye) {
    _targets.clear();
    for (const Ref<EnemyController>& listed : game.Enemies()) {
        EnemyController* enemy = listed.Get();
        if (!enemy || !enemy->IsActiveAndEnabled() || enemy->IsDead()) continue;
        const Vector3 body = BodyPoint(*enemy);
        // Inserted in order, after any as near: a handful of targets needs no sorting buffer.
        const Target target{enemy, body, glm::length(body - eye), enemy->CanHit()};
        auto at = std::upper_bound(_targets.begin(), _targets.end(), target.distance,
                                   [](float distance, const Target& t) { return distance < t.distance; });
        _targets.insert(at, target);
    }
}

void Autoplay::Begin(int levels, std::ostream& out) {
    _out = &out;
    _levels = levels;
    _playing = true;
    _lastProgressAt = _clock;
    _startedClock = _clock;
    _startedAt = std::chrono::steady_clock::now();
}

void Autoplay::MakeAdsCloseByThemselves() {
    // In memory only: the user's adnetwork.json is theirs.
    LocalAds::AdNetworkSettings::SetOverride(
        [](LocalAds::AdNetworkSettings& s) { s.autoCloseAfterSeconds = 0; });
}

void Autoplay::EndFrame() {
    if (!_playing || _finished) return;
    _clock += Time::UnscaledDeltaTime();
    GameplayController* game = GameplayController::Instance();
    if (game && game != _game.Get()) {
        // The next level began: the last award was collected even if the level number could not rise.
        if (_collecting) {
            Finish();
            return;
        }
        StartAttempt(*game);
    }
    if (game) Track(*game);
    if (_clock - _lastProgressAt >= StuckSeconds) {
        _stuck = true;
        if (_attempt) {
            *_out << "autoplay: stuck in level " << _attempt->visualLevel << " (id " << _attempt->levelId
                  << "): nothing happened for " << StuckSeconds << " s\n";
        } else {
            *_out << "autoplay: stuck: no level started for " << StuckSeconds << " s\n";
        }
        Finish();
        return;
    }
    // The last win's award is paid and the counters moved on: a next run starts at the next level.
    if (_collecting && _attempt && GameplayController::SelectedVisualLevel() > _attempt->visualLevel) {
        Finish();
        return;
    }
    if (_waitFrames > 0) {
        --_waitFrames;
        return;
    }
    // A player watches a full-screen ad to its end.
    if (const LocalAds::AdNetworkSystem* ads = LocalAds::AdNetworkSystem::Find(); ads && ads->Showing())
        return;
    if (game && Act(*game)) _waitFrames = TapFrames;
}

void Autoplay::Stop() {
    if (_playing && !_finished) Finish();
}

void Autoplay::StartAttempt(GameplayController& game) {
    _game = &game;
    Attempt attempt;
    attempt.visualLevel = GameplayController::SelectedVisualLevel();
    attempt.levelId = GameplayController::CurrentLevel();
    if (const PlayerController* player = game.PlayerController()) attempt.strength = player->strength;
    attempt.lastHitAt = _clock;
    _attempt = attempt;
    _followedHands.clear();
    _reactedAt.clear();
    _sighted = nullptr;
    _mistakenPower.reset();
    _progress = ReadProgress(game);
    _lastProgressAt = _clock;
}

void Autoplay::Track(GameplayController& game) {
    if (_attempt && !_attempt->ended) {
        _attempt->playedSeconds += Time::DeltaTime();
        if (const PlayerController* player = game.PlayerController()) {
            if (player->strength < _attempt->strength) {
                _attempt->hitsTaken += _attempt->strength - player->strength;
                _attempt->lastHitAt = _clock;
            }
            _attempt->strength = player->strength;
            if (player->IsDead()) _attempt->died = true;
        }
    }
    const Progress now = ReadProgress(game);
    if (now != _progress) {
        _progress = now;
        _lastProgressAt = _clock;
    }
}

Autoplay::Progress Autoplay::ReadProgress(const GameplayController& game) {
    Progress p;
    p.kills = GameplayController::EnemyKillCount;
    p.enemies = GameplayController::EnemyCount();
    if (const PlayerController* player = game.PlayerController()) p.strength = player->strength;
    if (const CheckPointsManager* checkPoints = game.CheckPointsManager())
        p.checkPoint = checkPoints->CurrentCheckPointIndex();
    for (const Ref<EnemyController>& enemy : game.Enemies()) {
        if (enemy) p.enemyHits += enemy->HitCount();
    }
    return p;
}

void Autoplay::EndAttempt(bool won) {
    Attempt& a = *_attempt;
    a.ended = true;
    (won ? _won : _failed) += 1;
    char line[160];
    std::snprintf(line, sizeof line, "level %d (id %d): %s in %.1f s, %d hits taken%s\n", a.visualLevel,
                  a.levelId, won ? "won" : "failed", a.playedSeconds, a.hitsTaken,
                  a.died ? ", revived once" : "");
    *_out << line << std::flush;
    _lastProgressAt = _clock;
    if (_won + _failed < _levels) return;
    // A won last level is left once its award is collected, as a player closes the game.
    if (won) {
        _collecting = true;
    } else {
        Finish();
    }
}

void Autoplay::Finish() {
    _finished = true;
    // A window closes when the bot is done; headless runs stop on Finished().
    Input::InjectQuit();
    *_out << "autoplay: " << _won << " won, " << _failed << " failed\n";
    const double game = _clock - _startedClock;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - _startedAt).count();
    char line[120];
    std::snprintf(line, sizeof line, "simulated %.1f s of game in %.2f s (%.0f\u00d7 real time)\n", game,
                  wall, wall > 0 ? game / wall : 0.0);
    *_out << line << std::flush;
}

bool Autoplay::Act(GameplayController& game) {
    const UIManager* ui = game.UIManager();
    if (!ui) return false;
    const bool attemptOpen = _attempt && !_attempt->ended;
    if (Shown(ui->levelCompletePanel) && !Shown(ui->UserRewardPanel) && !Shown(ui->loadinpanel)) {
        if (attemptOpen) EndAttempt(true);
        if (_finished) return false;
        return TakeAward(*ui->levelCompletePanel);
    }
    if (Shown(ui->LevelRevivePanel)) {
        const GameObject* panel = ui->LevelRevivePanel.Get();
        // One revive per level through the rewarded ad; after that the level is given up.
        if (attemptOpen && !_attempt->revived &&
            Press(panel, ScreenButtons::Named({"Revive"}, {"NoRevive", "NoThank", "NoThnak"}))) {
            _attempt->revived = true;
            return true;
        }
        return Press(panel, ScreenButtons::Named({"NoThank", "NoThnak", "NoRevive"}));
    }
    if (Shown(ui->levelFailedPanel)) {
        if (attemptOpen) EndAttempt(false);
        if (_finished) return false;
        const GameObject* panel = ui->levelFailedPanel.Get();
        return Press(panel, ScreenButtons::Named({"RestartLevel"})) ||
               Press(panel, ScreenButtons::Named({"Restart"})) || Press(panel, AnyButton);
    }
    if (Shown(ui->UserRewardPanel)) {
        const GameObject* panel = ui->UserRewardPanel.Get();
        // Every new power is taken; when its ad never pays, the player goes on without it.
        if (_attempt && _attempt->powerClaims < 3 && Press(panel, ScreenButtons::Named({"GetNewPower"}))) {
            ++_attempt->powerClaims;
            return true;
        }
        return Press(panel, ScreenButtons::Named({"Home", "Continue"})) || Press(panel, AnyButton);
    }
    if (Shown(game.pausePanel)) {
        const GameObject* panel = game.pausePanel.Get();
        const PlayerController* player = game.PlayerController();
        if (player && player->strength < GameplayController::MaxBoughtStrength &&
            OfferPrice::PayableWithCoins(StoredKeys::PlayerLife.Get()) &&
            Press(panel, ScreenButtons::Named({"MultipleLife"}))) {
            return true;
        }
        return Press(panel, ScreenButtons::Named({"UnPause", "Resume"}));
    }
    if (Shown(ui->loadinpanel) || GameplayController::IsGameOver() || !attemptOpen) return false;
    // Time stands still under the gameplay panel's tap-to-start cover.
    if (Time::TimeScale() == 0) {
        const GameObject* panel = ui->gameplayPanel.Get();
        return BuyOffers(panel) || (panel && Press(panel, ScreenButtons::Named({"ResetTime", "UnPause"})));
    }
    return Fight(game);
}

bool Autoplay::TakeAward(const GameObject& panel) {
    if (!_attempt) return false;
    const LevelCompletePanels* screen = LevelCompletePanels::Instance();
    const bool needle = screen && screen->newPanel && screen->newPanel->ActiveInHierarchy() && screen->Arrow;
    if (needle && !_attempt->claimedMultiplied &&
        Device::InternetReachability() != NetworkReachability::NotReachable) {
        // Pressed as the needle crosses a high multiplier; the press stops it there.
        if (LevelCompletePanels::MultiplierAt(screen->Arrow->LocalEulerAngles().z) < 4) return false;
        if (Press(&panel, ScreenButtons::Named({"CompleteMultipleReward"}))) {
            _attempt->claimedMultiplied = true;
            return true;
        }
    }
    // The plain award; also when the ad for the multiplied one did not pay.
    return Press(&panel, ScreenButtons::Named({"NextLevel"}, {"Multiple"})) ||
           Press(&panel, ScreenButtons::Named({"Next"}));
}

bool Autoplay::BuyOffers(const GameObject* panel) {
    if (!panel) return false;
    const int32_t gloves = StoredKeys::GlovesTextureNumber.Get();
    if (OfferPrice::PayableWithCoins(gloves) && Press(panel, ScreenButtons::Named({"GlovesUnlocked"})))
        return true;
    return OfferPrice::PayableWithCoins(StoredKeys::MultipleCoinsUnlock.Get()) &&
           Press(panel, ScreenButtons::Named({"MultipleReward"}));
}

bool Autoplay::BuyLife(GameplayController& game) {
    const PlayerController* player = game.PlayerController();
    if (!player || _attempt->pausedForLife || player->strength >= GameplayController::MaxBoughtStrength ||
        !OfferPrice::PayableWithCoins(StoredKeys::PlayerLife.Get())) {
        return false;
    }
    _attempt->pausedForLife = true;
    const Button* pause = ScreenButtons::PauseButton();
    return pause && ScreenButtons::Tap(*pause);
}

bool Autoplay::LettingLifeGo(const PlayerController& player) const {
    return _loseFirstLife && _attempt && !_attempt->died && !player.IsDead() &&
           _clock - _attempt->lastHitAt < LoseLifeSeconds;
}

bool Autoplay::Fight(GameplayController& game) {
    const PlayerController* player = game.PlayerController();
    const Camera* camera = Camera::Main();
    if (!player || !camera || !player->GetGameObject().ActiveInHierarchy() || player->IsDead() ||
        Walking(*player)) {
        return false;
    }
    // Letting a life go: the enemies that hurt are left standing until they have taken it.
    const bool lettingLifeGo = LettingLifeGo(*player);
    if (!lettingLifeGo && BuyLife(game)) return true;
    if (FollowTutorialHand()) return true;
    const Fire* fire = player->GetGameObject().GetComponentInChildren<Fire>();
    if (!fire) fire = FindObjectOfType<Fire>();
    const Vector3 eye = camera->GetTransform().Position();
    const Target* nearest = nullptr;
    ListTargets(game, eye);
    // Nothing the bot does within a frame moves the interface: each power's button is looked up once.
    _powerButtons.fill(std::nullopt);
    for (const Target& target : _targets) {
        // Enemies further down the way belong to a later checkpoint: felling them first would send the
        // player on past the ones still standing here.
        if (nearest && target.distance > nearest->distance + SameCheckPointMeters) break;
        // Only those in front of the camera and on the screen are fought.
        const Vector3 screen = camera->WorldToScreenPoint(target.body);
        if (screen.z <= 0 || screen.x < 0 || screen.x > Screen::Width()) continue;
        if (LineOfSight::Blocked(eye, target.body)) continue;
        if (!nearest) nearest = &target;
        // One that is down or getting up waits; cover hides the later checkpoints, so another here is next.
        if (!target.hittable) continue;
        if (lettingLifeGo && !target.enemy->IsIdleBehaviour()) continue;
        if (!Sight(*target.enemy)) return false;
        const Orb::PowersType power = _mistakenPower.value_or(target.enemy->PowerType());
        if (fire && fire->CurrentPower() != power) {
            // Pick the matching power first; an enemy whose power is not on the bar waits.
            if (Button* button = ShownPowerButton(power); button && ScreenButtons::Tap(*button)) return true;
            continue;
        }
        if (_clock < _nextCastAt) return false;
        if (fire) LearnAim(*fire);
        Vector3 body = target.body;
        if (_skill.aimErrorMeters > 0) body.x += Random::Range(-_skill.aimErrorMeters, _skill.aimErrorMeters);
        std::optional<float> x;
        if (fire) x = AimScreenX(*fire, *camera, body);
        if (TapAt(*camera, {x.value_or(screen.x), screen.y, 0})) {
            _nextCastAt = _clock + CastInterval;
            // The throw shows the mistake; the next one is aimed with the right colour.
            _mistakenPower.reset();
            return true;
        }
    }
    return false;
}

bool Autoplay::Sight(const EnemyController& enemy) {
    const auto [seen, first] = _reactedAt.try_emplace(&enemy, _clock + _skill.reactionSeconds);
    if (_clock < seen->second) return false;
    if (&enemy == _sighted) return true;
    _sighted = &enemy;
    _mistakenPower.reset();
    // The tutorial's hands show which button to press, and only those buttons take a press.
    if (GameplayController::SelectedVisualLevel() <= GameplayController::LastTutorialLevel ||
        _skill.wrongPowerChance <= 0 || Random::Value() >= _skill.wrongPowerChance) {
        return true;
    }
    // Another colour on the bar; with only the right one shown there is nothing to mix up.
    std::vector<Orb::PowersType> others;
    for (int p = 0; p < Orb::PowersCount; ++p) {
        const auto power = static_cast<Orb::PowersType>(p);
        if (power != enemy.PowerType() && ShownPowerButton(power)) others.push_back(power);
    }
    if (!others.empty()) _mistakenPower = others[Random::Range(0, static_cast<int>(others.size()))];
    return true;
}

Button* Autoplay::ShownPowerButton(Orb::PowersType power) {
    std::optional<Button*>& button = _powerButtons[static_cast<int>(power)];
    if (!button) button = ScreenButtons::PowerButton(power);
    return *button;
}

bool Autoplay::FollowTutorialHand() {
    const PowerSelection* bar = PowerSelection::Instance();
    if (!bar) return false;
    for (const Ref<GameObject>* hand :
         {&bar->fireHandTutorial, &bar->waterHandTutorial, &bar->leafHandTutorial, &bar->stoneHandTutorial,
          &bar->thunderHandTutorial}) {
        if (!Shown(*hand) ||
            std::find(_followedHands.begin(), _followedHands.end(), hand->Get()) != _followedHands.end()) {
            continue;
        }
        const Transform* parent = (*hand)->GetTransform().Parent();
        const Button* button = parent ? parent->GetGameObject().GetComponent<Button>() : nullptr;
        if (button && ScreenButtons::Tap(*button)) {
            _followedHands.push_back(hand->Get());
            return true;
        }
    }
    return false;
}

void Autoplay::LearnAim(const Fire& fire) {
    if (!_aimSample || !fire.input || fire.input->IsTapped()) return;
    if (std::abs(*_aimSample) > 1e-4f) _aimScale = fire.input->TappedX() / *_aimSample;
    _aimSample.reset();
}

std::optional<float> Autoplay::AimScreenX(const Fire& fire, const Camera& camera, const Vector3& body) const {
    if (!_aimScale || std::abs(*_aimScale) < 1e-4f || !fire.instantiationTransform) return std::nullopt;
    // The orb flies from the hands through the aim point Fire::AimDistance ahead; put that line through the
    // body.
    const Vector3 hands = fire.instantiationTransform->Position();
    const float ahead = body.z - hands.z;
    if (ahead < 0.5f) return std::nullopt;
    const float aimX = hands.x + (body.x - hands.x) * Fire::AimDistance / ahead;
    const float nearX = aimX / *_aimScale;
    const float y = Screen::Height() * 0.5f;
    const float left = camera.ScreenToWorldPoint({0, y, camera.nearClipPlane}).x;
    const float right =
        camera.ScreenToWorldPoint({static_cast<float>(Screen::Width()), y, camera.nearClipPlane}).x;
    if (std::abs(right - left) < 1e-6f) return std::nullopt;
    // Past the edge of the screen the widest throw toward the body is the best there is.
    const float x = (nearX - left) / (right - left) * Screen::Width();
    return std::clamp(x, 1.0f, Screen::Width() - 1.0f);
}

bool Autoplay::TapAt(const Camera& camera, const Vector3& screen) {
    // Only the tap's x aims; any height free of widgets casts.
    const UiSystem* ui = World::Current().FindSystem<UiSystem>();
    const float height = static_cast<float>(Screen::Height());
    for (float y : {std::clamp(screen.y, 0.0f, height), height * 0.5f, height * 0.4f, height * 0.6f}) {
        const Vector2 point(screen.x, y);
        if (ui && ui->Raycast(point)) continue;
        Input::InjectTap(point);
        _aimSample = camera.ScreenToWorldPoint({point.x, point.y, camera.nearClipPlane}).x;
        return true;
    }
    return false;
}

/*
 * Runs a level from loading to its end and on to the next. Start picks the level id and loads it,
 * enemies are counted through AddEnemy and RemoveEnemy, and the removal of the last one leads to
 * GameOver, which opens the complete or the failed panel. NextLevel then pays the award and stores
 * the next level, which Start reads after the game scene is loaded again. The time scale is shared
 * by these steps: Pause and the end of the loading cover set it to 0, and leaving a level sets it
 * back to 1.
 */
#include "src/game/GameplayController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiActions.h"
#include "src/ads/CvAds.h"
#include "src/analytics/AnalyticsManager.h"
#include "src/analytics/CvFirebaseAnalytics.h"
#include "src/enemies/EnemyController.h"
#include "src/game/BossLevelMeter.h"
#include "src/game/CoinsManager.h"
#include "src/game/PlayerController.h"
#include "src/game/StoredKeys.h"
#include "src/game/UIManager.h"
#include "src/levels/CheckPointsManager.h"
#include "src/levels/LevelManager.h"
#include "src/powers/PowerSelection.h"

using namespace Engine;

namespace {
// Draws after the last level skip the first ids, the tutorial levels.
constexpr int32_t FirstRandomLevelId = 4;
}  // namespace

void GameplayController::Describe(FieldBuilder<GameplayController>& f) {
    f.Field("levelManager", &GameplayController::levelManager)
        .Field("checkPointsManager", &GameplayController::checkPointsManager)
        .Field("playerController", &GameplayController::playerController)
        .Field("bossLevelMeter", &GameplayController::bossLevelMeter)
        .Field("uiManager", &GameplayController::uiManager)
        .Field("pausePanel", &GameplayController::pausePanel)
        .Field("testing", &GameplayController::testing)
        .Field("startingLevelId", &GameplayController::startingLevelId)
        .Field("powerButtons", &GameplayController::powerButtons)
        .Field("powerButtonsScroller", &GameplayController::powerButtonsScroller)
        .Field("MultipleRewardBtn", &GameplayController::MultipleRewardBtn)
        .Field("MultipleLifeeBtn", &GameplayController::MultipleLifeeBtn)
        .Field("GlovesBtn", &GameplayController::GlovesBtn)
        .Field("MultipleLifeBtn", &GameplayController::MultipleLifeBtn)
        .Field("hearts", &GameplayController::hearts);
}

void GameplayController::RegisterUiActions() {
    UiActions::Register<GameplayController>("Pause", &GameplayController::Pause);
    UiActions::Register<GameplayController>("UnPause", &GameplayController::UnPause);
    UiActions::Register<GameplayController>("ResetTime", &GameplayController::ResetTime);
    UiActions::Register<GameplayController>("NextLevel", &GameplayController::NextLevel);
    UiActions::Register<GameplayController>("RestartLevel", &GameplayController::RestartLevel);
    UiActions::Register<GameplayController>("Restart", &GameplayController::Restart);
    UiActions::Register<GameplayController>("Home", &GameplayController::Home);
    UiActions::Register<GameplayController>("NothanmgotoHome", &GameplayController::NothanmgotoHome);
    UiActions::Register<GameplayController>("GetNewPower", &GameplayController::GetNewPower);
    UiActions::Register<GameplayController>("CompleteMultipleReward",
                                            &GameplayController::CompleteMultipleReward);
    UiActions::Register<GameplayController>("GlovesUnlocked", &GameplayController::GlovesUnlocked);
    UiActions::Register<GameplayController>("MultipleReward", &GameplayController::MultipleReward);
    UiActions::Register<GameplayController>("MultipleLife", &GameplayController::MultipleLife);
}

int32_t GameplayController::SelectedLevel() {
    return StoredKeys::SelectedLevel.Get();
}
void GameplayController::SetSelectedLevel(int32_t value) {
    StoredKeys::SelectedLevel.Set(value);
}
int32_t GameplayController::SelectedVisualLevel() {
    return StoredKeys::SelectedVisualLevel.Get();
}
void GameplayController::SetSelectedVisualLevel(int32_t value) {
    StoredKeys::SelectedVisualLevel.Set(value);
}
int32_t GameplayController::LevelsAreCompleted() {
    return StoredKeys::LevelsAreCompleted.Get();
}
void GameplayController::SetLevelsAreCompleted(int32_t value) {
    StoredKeys::LevelsAreCompleted.Set(value);
}

void GameplayController::Start() {
    Log::Info(std::to_string(CoinsManager::GetCoins(CoinsManager::CoinsType::StorageCoins)));
    // While an instance is set, a further controller destroys its own object and returns before it
    // can load a level or change the stored ids.
    if (_instance) {
        Destroy(&GetGameObject());
        return;
    }
    _instance = this;
    if (uiManager) UIManager::SetActive(uiManager->loadinpanel, true);
    CvFirebaseAnalytics::Instance()->LevelStart();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->TrackAnalytics();

    // In testing, startingLevelId is used as it is, without the fallback or the level number
    // repair below, but it is still stored as the selected level.
    _currentLevel = testing ? startingLevelId : SelectedLevel();
    // When the manager has no first level to offer, the stored id is kept.
    if (!testing && levelManager && !levelManager->GetLevelById(_currentLevel) &&
        levelManager->FirstLevelId()) {
        // A damaged or outdated store must not leave the player on a level that never loads.
        const int first = *levelManager->FirstLevelId();
        Log::Warning("the stored level id " + std::to_string(_currentLevel) +
                     " is not a level; starting at level " + std::to_string(first));
        _currentLevel = first;
    }
    // Has to come before the choice of power bar below, which reads the id back through
    // SelectedLevel.
    SetSelectedLevel(_currentLevel);
    if (!testing) MatchTutorialLevelNumber();
    PlayGame();
    StartRoutine(loadingpanlRoutine());

    // Chosen by level id, not by the number shown: ids below 6 get the fixed buttons, the others
    // the scroller. A replay drawn as id 4 or 5 therefore shows the fixed buttons again.
    const bool fixedBar = SelectedLevel() < 6;
    UIManager::SetActive(powerButtonsScroller, !fixedBar);
    UIManager::SetActive(powerButtons, fixedBar);
}

void GameplayController::MatchTutorialLevelNumber() const {
    const int32_t shown = SelectedVisualLevel();
    // Past the tutorial levels the number shown and the id may rightly differ, since AdvanceLevel
    // draws replay ids at random, so only numbers up to LastTutorialLevel are matched to the id.
    if (shown > LastTutorialLevel || shown == _currentLevel) return;
    Log::Warning("the stored level number " + std::to_string(shown) + " does not go with level id " +
                 std::to_string(_currentLevel) + "; showing it as level " + std::to_string(_currentLevel));
    SetSelectedVisualLevel(_currentLevel);
}

void GameplayController::Update() {
    EnableHearts();
}

void GameplayController::EnableHearts() {
    const int32_t strength = playerController ? playerController->strength : 0;
    // A negative strength becomes 0 before the cast, as -1 turned into size_t would be huge and
    // light the whole row. A strength of 7 with 5 hearts shows 5.
    const size_t shown = std::min(static_cast<size_t>(std::max(strength, 0)), hearts.size());
    // Each heart goes straight to its state: switching them all off and back on every frame would walk
    // their activation twice a frame.
    for (size_t i = shown; i < hearts.size(); ++i) UIManager::SetActive(hearts[i], false);
    for (size_t i = 0; i < shown; ++i) UIManager::SetActive(hearts[i], true);
}

void GameplayController::AddEnemy(EnemyController* enemy) {
    // A null enemy is counted too, so the count can be higher than the number of references in
    // _enemies.
    _enemyCount += 1;
    if (enemy) _enemies.emplace_back(enemy);
}

void GameplayController::RemoveEnemy(EnemyController* enemy) {
    _enemyCount -= 1;
    // Destroyed enemies leave empty references behind; they go too.
    std::erase_if(_enemies, [&](const Engine::Ref<EnemyController>& e) { return !e || e == enemy; });
    _enemiesLeftInCheckPoint -= 1;
    EnemyKillCount += 1;
    // Both counters must be lowered by now: CheckPointCheck reads _enemiesLeftInCheckPoint and the
    // test below reads _enemyCount. The last enemy can both send the player onward and end the
    // level.
    CheckPointCheck();
    ShowNextTutorialHand();
    if (_enemyCount <= 0) CheckGameOver();
}

void GameplayController::ShowNextTutorialHand() {
    // Only once the first-level help has pointed at an enemy.
    if (StoredKeys::FirstEnemyDone.Get() != 1) return;
    PowerSelection* bar = PowerSelection::Instance();
    if (!bar) return;
    // Called from RemoveEnemy, so a kill moves the hint on: from fire to water on shown level 2,
    // from water to leaf on shown level 3.
    const int32_t level = SelectedVisualLevel();
    if (level == 2) {
        ShowTutorialHand(bar->waterHandTutorial.Get(), bar->fireHandTutorial.Get());
    } else if (level == 3) {
        ShowTutorialHand(bar->leafHandTutorial.Get(), bar->waterHandTutorial.Get());
    }
}

// The button belongs to the hand's parent object. The newly shown hand's button is made usable and
// the previous one's is locked; a missing hand, parent or button is skipped.
void GameplayController::ShowTutorialHand(GameObject* shown, GameObject* previous) {
    const auto buttonOf = [](GameObject* hand) -> Button* {
        Transform* parent = hand ? hand->GetTransform().Parent() : nullptr;
        return parent ? parent->GetGameObject().GetComponent<Button>() : nullptr;
    };
    if (shown) shown->SetActive(true);
    if (Button* button = buttonOf(shown)) button->SetInteractable(true);
    if (Button* button = buttonOf(previous)) button->SetInteractable(false);
}

void GameplayController::GameOver(GameStatus status) {
    _gameOver = true;
    // A pause taken on the level's last frame: the end panels cover its resume button and wait on game time.
    if (pausePanel && pausePanel->ActiveSelf()) UnPause();
    StartRoutine(GameOverRoutine(status));
}

Routine GameplayController::GameOverRoutine(GameStatus status) {
    if (_enemyCount > 0 || status == GameStatus::Failed) {
        if (uiManager) uiManager->EnableLevelFailedPanel();
        Log::Info("game fail");
    } else {
        if (uiManager) uiManager->EnableLevelCompletePanel();
        Log::Info("game complete");
    }
    // No work follows this wait. The co_await is what makes the body a coroutine; without it the
    // function would have to return a Routine itself.
    co_await WaitFrame();
}

void GameplayController::ResetGameOver() {
    // Only the flag and the revive panel change; the enemy counters stay as they were, so the same
    // level can go on.
    _gameOver = false;
    if (uiManager) uiManager->DisableLevelRevivepanel();
}

void GameplayController::NoThanksResetGameOver() {
    Log::Info("nothanks");
    if (!uiManager) return;
    // Swaps panels only: _gameOver stays as it is, unlike in ResetGameOver.
    uiManager->DisableLevelRevivepanel();
    uiManager->enablepanalefornothanks();
}

void GameplayController::CheckPointCheck() {
    // Levels without a checkpoint group never move the player from here.
    if (levelManager && levelManager->HasCheckPointGroup() && _enemiesLeftInCheckPoint <= 0 &&
        playerController) {
        playerController->MoveToNextCheckPoint();
    }
}

void GameplayController::CheckGameOver() {
    // Tests the count itself, so a call made while enemies remain does not end the level.
    if (_enemyCount <= 0) GameOver(GameStatus::Check);
}

void GameplayController::PlayGame() {
    if (uiManager) uiManager->EnableGameplayPanel();
    EnemyKillCount = 0;
    LoadLevelById(_currentLevel);
    Log::Info("game play started");
}

void GameplayController::LoadLevelById(int levelId) {
    // Cleared before the load, so that the new level's enemies count from zero; clearing
    // afterwards could drop enemies registered during the load.
    _enemyCount = 0;
    _enemies.clear();
    if (levelManager) levelManager->LoadLevelById(levelId);
    StartRoutine(LevelSetupRoutine(levelId));
}

Routine GameplayController::LevelSetupRoutine(int levelId) {
    if (!levelManager) co_return;
    const std::optional<int> groupId = levelManager->GetLevelCheckPointGroupId(levelId);
    // An unknown group leaves the player where the loader put it.
    if (groupId && (!checkPointsManager || !checkPointsManager->AssignCheckPointGroup(*groupId))) co_return;
    while (!levelManager->LevelLoaded()) co_await WaitFrame();
    while (playerController && !playerController->GetGameObject().ActiveInHierarchy()) co_await WaitFrame();
    // Both waits come first so that the move finds a loaded level and an active player. A level
    // without a group id goes through the same waits but leaves the player in place.
    if (groupId && playerController) playerController->MoveToFirstCheckPoint();
}

Routine GameplayController::loadingpanlRoutine() {
    co_await WaitSeconds(LoadingCoverTime);
    if (uiManager) UIManager::SetActive(uiManager->loadinpanel, false);
    // Once the cover lifts, the game stands still until the scale is set back to 1, as UnPause,
    // ResetTime and LeaveLevel do.
    Time::SetTimeScale(0);
}

void GameplayController::Pause() {
    Time::SetTimeScale(0);
    UIManager::SetActive(pausePanel, true);
    RequestInterstitial();
}

void GameplayController::UnPause() {
    Time::SetTimeScale(1);
    UIManager::SetActive(pausePanel, false);
}

void GameplayController::ResetTime() {
    Time::SetTimeScale(1);
    // The scale was set to 1 just above, so the fixed step comes out as 0.02.
    Time::SetFixedDeltaTime(0.02f * Time::TimeScale());
}

void GameplayController::NextLevel() {
    if (TakeWinAward()) StartRoutine(NextLevelAfterDelay());
}

bool GameplayController::TakeWinAward() {
    // The first call gets true and later ones false, so pressing NextLevel twice starts one award
    // routine. Neither AdvanceLevel nor LeaveLevel clears the flag.
    if (_winAwardTaken) return false;
    _winAwardTaken = true;
    return true;
}

Routine GameplayController::NextLevelAfterDelay() {
    co_await WaitSeconds(NextLevelDelay);
    if (uiManager) {
        // Reads the number of the level just won, while the test after AdvanceLevel sees it raised
        // by one. Winning level 8 opens the reward panel and stays there, as 9 is not above 9;
        // winning level 9 shows the loading panel and then goes on to HomeAfter9Lvl.
        UIManager::SetActive(SelectedVisualLevel() > 8 ? uiManager->loadinpanel : uiManager->UserRewardPanel,
                             true);
    }
    // The flag is used up here, so the next win pays LevelAward again unless it is set anew.
    // LevelCoins keeps the amount paid.
    if (StoredKeys::MultipleCoins.Get() == 1) {
        // The raised award, as the level complete screen showed it.
        StoredKeys::MultipleCoins.Set(0);
        CoinsManager::AddStorageCoins(RaisedLevelAward);
        StoredKeys::LevelCoins.Set(RaisedLevelAward);
    } else {
        CoinsManager::AddStorageCoins(LevelAward);
        StoredKeys::LevelCoins.Set(LevelAward);
    }
    AdvanceLevel();
    if (SelectedVisualLevel() > 9) HomeAfter9Lvl();
}

void GameplayController::AdvanceLevel() {
    _gameOver = false;
    EnemyKillCount = 0;
    _currentLevel += 1;
    const int32_t maxLevelId = levelManager ? levelManager->maxLevelId : 0;
    // With a maxLevelId of 30, winning level 30 gives 31 and sets the flag. From then on the
    // raised id is replaced by a draw from 4 to 29, which may repeat the level just played.
    if (_currentLevel > maxLevelId && LevelsAreCompleted() == 0) SetLevelsAreCompleted(1);
    // The last id is not drawn again; the range's upper bound is excluded.
    if (LevelsAreCompleted() == 1) _currentLevel = Random::Range(FirstRandomLevelId, maxLevelId);
    // Without limit as far as int32 goes: the top number stays, as one wrapped below 1 would stop the game.
    if (const int32_t shown = SelectedVisualLevel(); shown < std::numeric_limits<int32_t>::max())
        SetSelectedVisualLevel(shown + 1);
    // Stored last, so that a drawn id is saved rather than the one it replaced.
    SetSelectedLevel(_currentLevel);
}

void GameplayController::RestartLevel() {
    LeaveLevel();
    // _currentLevel has not been advanced, so the reloaded scene starts the same level.
    SetSelectedLevel(_currentLevel);
    RequestInterstitial();
    Invoke(&GameplayController::SceneLoading, LeaveDelay);
}

void GameplayController::Restart() {
    // This way out loads the start-up scene instead of the game scene, and it leaves the kill
    // count and _gameOver alone.
    RestoreTimeScale();
    SceneManager::LoadScene(StartUpSceneName);
}

void GameplayController::Home() {
    LeaveLevel();
    const int32_t visualLevel = SelectedVisualLevel();
    // After NextLevel has run, the number is already raised: a player who has just won level 5
    // counts as 6 here, and no ad is requested.
    if (visualLevel != 6 && visualLevel <= 8) RequestInterstitial();
    Invoke(&GameplayController::SceneLoading, LeaveDelay);
}

void GameplayController::NothanmgotoHome() {
    // Leaves without requesting an ad and with a delay of 0.
    LeaveLevel();
    Invoke(&GameplayController::SceneLoading, 0);
}

void GameplayController::HomeAfter9Lvl() {
    // Same as Home but without the ad request.
    LeaveLevel();
    Invoke(&GameplayController::SceneLoading, LeaveDelay);
}

void GameplayController::ReloadGameScene() {
    LeaveLevel();
    // Called directly, where Home and RestartLevel let LeaveDelay pass first.
    SceneLoading();
}

void GameplayController::SceneLoading() {
    // The ways home load the game scene as well; which level it starts depends on the stored id.
    SceneManager::LoadScene(GameSceneIndex);
}

void GameplayController::LeaveLevel() {
    EnemyKillCount = 0;
    _gameOver = false;
    // A level left from the pause panel has a time scale of 0, which is set globally and not held
    // by this object, so it must be restored before the next scene.
    RestoreTimeScale();
}

void GameplayController::RestoreTimeScale() {
    Time::SetTimeScale(1);
}

void GameplayController::RequestInterstitial() {
    // The app sent away pauses the level: an ad opened then would be waiting on the player's return.
    if (Input::InBackground()) return;
    CvAds::Instance()->ShowInterstitial();
}

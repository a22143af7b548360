#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/game/GameStatus.h"

class LevelManager;
class CheckPointsManager;
class PlayerController;
class BossLevelMeter;
class UIManager;
class EnemyController;

// Drives one level from the game scene's start to its win or failure, and leaves it by reloading the
// game scene. Only the static fields and the stored settings carry over to the next level.
class GameplayController : public Engine::Component {
public:
    static constexpr float LoadingCoverTime = 1.0f;
    static constexpr float NextLevelDelay = 2.0f;
    static constexpr float LeaveDelay = 0.1f;
    static constexpr int32_t LevelAward = 100;
    // The award of a level won after a coin-multiplier purchase, as the level complete screen shows it.
    static constexpr int32_t RaisedLevelAward = 200;
    // The offer buttons come back this long after a purchase with coins.
    static constexpr float OfferButtonsBackDelay = 0.5f;
    // The offers never raise the player's strength above this.
    static constexpr int32_t MaxBoughtStrength = 5;
    static constexpr int32_t GameSceneIndex = 1;
    static constexpr const char* StartUpSceneName = "Loading";

    Engine::Ref<::LevelManager> levelManager;
    Engine::Ref<::CheckPointsManager> checkPointsManager;
    Engine::Ref<::PlayerController> playerController;
    Engine::Ref<::BossLevelMeter> bossLevelMeter;
    Engine::Ref<::UIManager> uiManager;
    Engine::Ref<Engine::GameObject> pausePanel;
    bool testing = false;
    int32_t startingLevelId = 0;
    static inline int32_t EnemyKillCount = 0;
    Engine::Ref<Engine::GameObject> powerButtons;
    Engine::Ref<Engine::GameObject> powerButtonsScroller;
    Engine::Ref<Engine::Button> MultipleRewardBtn;
    Engine::Ref<Engine::Button> MultipleLifeeBtn;
    Engine::Ref<Engine::Button> GlovesBtn;
    Engine::Ref<Engine::GameObject> MultipleLifeBtn;
    std::vector<Engine::Ref<Engine::GameObject>> hearts;

    static void Describe(Engine::FieldBuilder<GameplayController>& f);
    // The operations that screen buttons call by name.
    static void RegisterUiActions();

    static GameplayController* Instance() { return _instance.Get(); }
    ::UIManager* UIManager() const { return uiManager.Get(); }
    ::CheckPointsManager* CheckPointsManager() const { return checkPointsManager.Get(); }
    ::PlayerController* PlayerController() const { return playerController.Get(); }
    ::BossLevelMeter* BossLevelMeter() const { return bossLevelMeter.Get(); }
    static bool IsGameOver() { return _gameOver; }
    int32_t EnemiesLeftInCheckPoint() const { return _enemiesLeftInCheckPoint; }
    void SetEnemiesLeftInCheckPoint(int32_t value) { _enemiesLeftInCheckPoint = value; }
    static int32_t SelectedLevel();
    static void SetSelectedLevel(int32_t value);
    static int32_t SelectedVisualLevel();
    static void SetSelectedVisualLevel(int32_t value);
    static int32_t LevelsAreCompleted();
    static void SetLevelsAreCompleted(int32_t value);
    // The level being played and the registered enemies not yet removed.
    static int32_t CurrentLevel() { return _currentLevel; }
    static int32_t EnemyCount() { return _enemyCount; }
    // The enemies of the level that have started and are not yet removed.
    const std::vector<Engine::Ref<EnemyController>>& Enemies() const { return _enemies; }

    void Start() override;
    void Update() override;

    // Stand-ins count without being listed.
    void AddEnemy(EnemyController* enemy = nullptr);
    void RemoveEnemy(EnemyController* enemy = nullptr);
    void GameOver(GameStatus status);
    void ResetGameOver();
    void NoThanksResetGameOver();
    void CheckPointCheck();
    void CheckGameOver();
    void PlayGame();
    void LoadLevelById(int levelId);
    void EnableHearts();

    void Pause();
    void UnPause();
    void ResetTime();
    void NextLevel();
    void RestartLevel();
    void Restart();
    void Home();
    void NothanmgotoHome();
    void HomeAfter9Lvl();
    void SceneLoading();
    // At once, from wherever the level stands (paused or not): after the progress was reset.
    void ReloadGameScene();
    // Pays nothing: clears the level's state and moves the saved counters to the next level.
    void AdvanceLevel();

    Engine::Routine LevelSetupRoutine(int levelId);
    Engine::Routine loadingpanlRoutine();
    Engine::Routine GameOverRoutine(GameStatus status);
    Engine::Routine NextLevelAfterDelay();
    // False when the win's award is already on its way.
    bool TakeWinAward();

    // Rewards and unlocks, paid with coins or a rewarded advertisement.
    // The visual levels that Stone and Thunder are unlocked for, after the wins before them.
    static constexpr int32_t StoneFromVisualLevel = 6;
    static constexpr int32_t ThunderFromVisualLevel = 9;
    // The visual levels whose power buttons are those of their own level alone.
    static constexpr int32_t LastTutorialLevel = 3;
    void GetNewPower();
    void GetStoneAfterAd();
    void GetThunderAfterAd();
    void CompleteMultipleReward();
    void CompleteMultipleRewardAfterAd();
    void NextLevelMultipleRewarded();
    Engine::Routine NextLevelMultipleRewardedAfterDelay();
    void GlovesUnlocked();
    void GlovesUnlockedAfterAd();
    void MultipleReward();
    void MultipleRewardAfterAd();
    void MultipleLife();
    void MultipleLifeAfterAd();
    void BtnINneractable();
    void BtnINneractableFalse();

private:
    // A tutorial level's number with another level (a damaged store) shows no button that can win it.
    void MatchTutorialLevelNumber() const;
    // Every way out of a level: delayed calls and waits need time to run again.
    void LeaveLevel();
    static void RestoreTimeScale();
    static void RequestInterstitial();
    // A rewarded advertisement whose reward runs `afterAd` on this controller, if it still exists.
    void ShowRewarded(void (GameplayController::*afterAd)());
    // An offer priced by `counter`: true when the wallet paid it; otherwise an advertisement is asked for,
    // whose reward runs `afterAd`.
    bool PaidWithCoins(int32_t counter, void (GameplayController::*afterAd)());
    void SetOfferButtonsInteractable(bool interactable);
    static void SetInteractable(const Engine::Ref<Engine::Button>& button, bool interactable);
    // Loads the next level from the reward panel.
    void LeaveForNextLevel();
    bool StrengthIsFull() const;
    // One more heart for this level's player; the offer leaves at full strength.
    void AddStrength();
    // The tutorial's next power: show its hand and hand the pressable button over from the previous one.
    static void ShowNextTutorialHand();
    static void ShowTutorialHand(Engine::GameObject* shown, Engine::GameObject* previous);

    static inline Engine::Ref<GameplayController> _instance;
    static inline int32_t _enemyCount = 0;
    static inline int32_t _currentLevel = 0;
    static inline bool _gameOver = false;
    int32_t _enemiesLeftInCheckPoint = 0;
    // A win pays and advances once, whichever of its buttons the player reached first.
    bool _winAwardTaken = false;
    std::vector<Engine::Ref<EnemyController>> _enemies;
};

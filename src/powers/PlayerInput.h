#pragma once

#include <optional>

#include "engine/core/FieldBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

// Turns the first finger on the screen into a cast request; also offers two swipe classifiers.
class PlayerInput : public Engine::Component {
public:
    Engine::Ref<Engine::Text> outputText;
    float swipeRange = 0;
    float tapRange = 0;

    static void Describe(Engine::FieldBuilder<PlayerInput>& f);

    const std::optional<Engine::Vector3>& Direction() const { return _direction; }
    void SetDirection(const std::optional<Engine::Vector3>& direction) { _direction = direction; }
    bool CanTap() const { return _canTap; }
    void SetCanTap(bool canTap) { _canTap = canTap; }
    float TappedX() const { return _tappedX; }
    void SetTappedX(float tappedX) { _tappedX = tappedX; }
    bool IsTapped() const { return _isTapped; }
    void SetIsTapped(bool isTapped) { _isTapped = isTapped; }

    void Start() override;
    void Update() override;

    void Tap();
    void FastSwipe();
    void SlowSwipe();
    void ChangeMode() { _enableSlowSwipe = !_enableSlowSwipe; }

private:
    // The swipe a displacement makes, or null when it stays within the range on both axes.
    const char* SwipeWord(float dx, float dy) const;
    void Report(const char* word, const Engine::Vector3& direction);
    void Write(const char* word);

    Engine::Vector2 _startTouchPosition{0};
    Engine::Vector2 _currentPosition{0};
    Engine::Vector2 _endTouchPosition{0};
    bool _stopTouch = false;
    Engine::Ref<Engine::Camera> _mainCamera;
    bool _enableSlowSwipe = false;

    std::optional<Engine::Vector3> _direction;
    bool _canTap = true;
    float _tappedX = 0;
    bool _isTapped = false;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldBuilder.h"
#include "engine/tween/Ease.h"

namespace Engine {

enum class TweenAnimationKind { Rotate, Scale, Move };
enum class TweenLoopType { Once, Loop, PingPong };

inline EnumNames DescribeEnum(TweenAnimationKind) {
    return {{"Rotate", 0}, {"Scale", 1}, {"Move", 2}};
}
inline EnumNames DescribeEnum(TweenLoopType) {
    return {{"Once", 0}, {"Loop", 1}, {"PingPong", 2}};
}

// A tween of its own object set up in scene data: local Euler angles (Rotate), local scale or local
// position (Move) from `from` to `to`.
class TweenAnimation : public Component {
public:
    TweenAnimationKind kind = TweenAnimationKind::Rotate;
    Vector3 from{0};
    Vector3 to{0};
    float duration = 1;
    float delay = 0;
    TweenLoopType loop = TweenLoopType::Once;
    Ease ease = Ease::OutQuad;
    bool playOnEnable = true;

    static void Describe(FieldBuilder<TweenAnimation>& f) {
        f.Field("kind", &TweenAnimation::kind)
            .Field("from", &TweenAnimation::from)
            .Field("to", &TweenAnimation::to)
            .Field("duration", &TweenAnimation::duration)
            .Field("delay", &TweenAnimation::delay)
            .Field("loop", &TweenAnimation::loop)
            .Field("ease", &TweenAnimation::ease)
            .Field("playOnEnable", &TweenAnimation::playOnEnable);
    }

    // Starts again from `from`, replacing a run that is under way.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    int _tween = 0;
};

}  // namespace Engine

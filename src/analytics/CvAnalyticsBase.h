#pragma once

#include <string>

#include "engine/core/Log.h"
#include "src/tools/CvTypeName.h"
#include "src/tools/singletons/CvPersistentSingleton.h"

namespace Corvane::Tools {

// The base of the analytics reporters: a persistent singleton with the moments of a game's run.
template <class T>
class CvAnalyticsBase : public CvPersistentSingleton<T> {
public:
    // Trace lines of the reporting calls, in development builds (this engine has no editor; a debug
    // build stands in for it). Release builds write none.
    bool enableLogs = false;

    static void Describe(Engine::FieldBuilder<T>& f) {
        f.Field("enableLogs", static_cast<bool T::*>(&CvAnalyticsBase::enableLogs));
    }

    void Awake() override { CvPersistentSingleton<T>::Awake(); }
    void Start() override {
        CvPersistentSingleton<T>::Start();
        GameStart();
    }
    void OnEnable() override {}
    void OnDisable() override {}

    virtual void GameStart() { Trace("Game Start"); }
    virtual void LevelStart() { Trace("Level Start"); }
    virtual void GameplayStart() { Trace("Gameplay Start"); }
    virtual void LevelComplete() { Trace("Level Complete"); }
    virtual void LevelFailed() { Trace("Level Failed"); }
    virtual void LevelRestart() { Trace("Level Restart"); }

    // "Object name (ClassName)".
    std::string ToString() const {
        return this->GetGameObject().Name() + " (" + CvTypeName::Of(typeid(T)) + ")";
    }

private:
#ifdef NDEBUG
    static constexpr bool InEditor = false;
#else
    static constexpr bool InEditor = true;
#endif

    void Trace(const char* moment) const {
        if (enableLogs && InEditor) Engine::Log::Info(ToString() + " => " + moment);
    }
};

}  // namespace Corvane::Tools

#pragma once

namespace Engine {

// Application-wide settings the game changes at run time.
class Application {
public:
    // Frames per second the desktop loop paces to; -1 leaves it to the display (or 60 off-screen).
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    // Asks the desktop loop to end after the current frame.
    static void Quit() { _quitRequested = true; }
    static bool QuitRequested() { return _quitRequested; }
    static void ClearQuit() { _quitRequested = false; }

private:
    static inline int _targetFrameRate = -1;
    static inline bool _quitRequested = false;
};

}  // namespace Engine

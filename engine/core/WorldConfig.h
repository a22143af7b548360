#pragma once

namespace Engine {

// Where frames go: a desktop window, an off-screen surface (SDL's offscreen driver with EGL), or
// nowhere at all for headless logic runs.
enum class SurfaceBackend { Window, Offscreen, None };
// Where sound goes: SDL_mixer's device (SDL's silent dummy driver when there is no sound card), or
// nowhere. Sources keep time by the game clock either way.
enum class AudioBackend { Mixer, Silent };
// Where the stored settings live: a SQLite file in the data folder, or memory for this run only.
enum class SettingsBackend { Sqlite, Memory };

// The backends a world runs on, each chosen once when the world is made: the real ones for players,
// stand-ins that do nothing for headless runs and for tests.
struct WorldConfig {
    SurfaceBackend surface = SurfaceBackend::Window;
    AudioBackend audio = AudioBackend::Mixer;
    SettingsBackend settings = SettingsBackend::Sqlite;

    // No surface and no sound; progress is kept as in a real run.
    static WorldConfig Headless() {
        return {SurfaceBackend::None, AudioBackend::Silent, SettingsBackend::Sqlite};
    }
};

}  // namespace Engine

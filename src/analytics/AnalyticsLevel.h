#pragma once

// The level number the player sees, as the reports carry it.
class AnalyticsLevel {
public:
    // The stored "SelectedVisualLevel" (default 1), which GameplayController.SelectedVisualLevel also
    // reads; read from the store here because the game flow code builds on this library.
    static int Current();
};

#pragma once

#include "src/game/StaticEvent.h"

// The power bar announces a selection here; power casting listens. Public slots: anyone may add or remove.
class PlayerEvents {
public:
    static inline StaticEvent OnFirePowerSelect;
    static inline StaticEvent OnWaterPowerSelect;
    static inline StaticEvent OnLeafPowerSelect;
    static inline StaticEvent OnStonePowerSelect;
    static inline StaticEvent OnThunderPowerSelect;

    static void SelectFirePower() { OnFirePowerSelect.Raise(); }
    static void SelectWaterPower() { OnWaterPowerSelect.Raise(); }
    static void SelectLeafPower() { OnLeafPowerSelect.Raise(); }
    static void SelectStonePower() { OnStonePowerSelect.Raise(); }
    static void SelectThunderPower() { OnThunderPowerSelect.Raise(); }
};

/*
 * Runs the revive countdown as a chain of one-second routines. OnEnable resets the label and the
 * bar and starts the first. Each routine waits, lets Step move the label one row down the table,
 * and either starts its successor or, once the label reads the end text, hides AdData.
 */
#include "src/screens/RevivePAnel.h"

#include <array>
#include <string_view>

#include "src/game/InterfaceSound.h"
#include "src/game/UIManager.h"

using namespace Engine;

namespace {

struct CountdownStep {
    std::string_view read;
    std::string_view next;
    // Belongs to the number being shown next, not the one read: moving from "5" to "4" leaves 4/5
    // of the bar, 0.8.
    float fill;
};

// From "3" down.
constexpr float LastSecondsFill = 0.6f;

constexpr std::array<CountdownStep, 5> Steps{{
    {"5", "4", 0.8f},
    {"4", "3", 0.6f},
    {"3", "2", 0.4f},
    {"2", "1", 0.2f},
    {"1", "0", 0.0f},
}};

}  // namespace

void RevivePAnel::Describe(FieldBuilder<RevivePAnel>& f) {
    f.Field("ReviveTime", &RevivePAnel::ReviveTime)
        .Field("ReviveBar", &RevivePAnel::ReviveBar)
        .Field("AdData", &RevivePAnel::AdData);
}

void RevivePAnel::OnEnable() {
    if (ReviveTime) ReviveTime->text = StartText;
    if (ReviveBar) ReviveBar->SetFillAmount(1);
    StartRoutine(ReduceTimeBy1Sec());
}

Routine RevivePAnel::ReduceTimeBy1Sec() {
    co_await WaitSeconds(StepSeconds);
    Step();
    if (!ReviveTime || ReviveTime->text != EndText) {
        // From "5" the first four steps come through here; the fifth writes "0" and falls through
        // to the hiding.
        StartRoutine(ReduceTimeBy1Sec());
        co_return;
    }
    UIManager::SetActive(AdData, false);
}

void RevivePAnel::Step() {
    if (!ReviveTime) return;
    for (const CountdownStep& step : Steps) {
        if (ReviveTime->text != step.read) continue;
        ReviveTime->text = step.next;
        if (ReviveBar) ReviveBar->SetFillAmount(step.fill);
        // The last seconds tick, and the end sounds apart from them.
        if (step.next == EndText) {
            PlayInterfaceSound(*this, "countdown_last");
        } else if (step.fill <= LastSecondsFill) {
            // The step to "4" has fill 0.8 and stays silent; "3", "2" and "1" tick.
            PlayInterfaceSound(*this, "countdown_tick");
        }
        // Without this return the fresh "4" would match the next row, and one call would run the
        // label down to "0".
        return;
    }
}

/*
 * Holds the table of built-in effects as synthesis recipes and looks them up by name. Each recipe
 * is a name, a gain and layers that are summed when the sound is made; Tone fills in a layer's
 * wave, sweep and envelope, and Filtered adds cutoffs to it. The table is built on first use and
 * then shared.
 */
#include "engine/audio/BuiltInSounds.h"

namespace Engine {

namespace {

using W = Waveform;

// Times are in seconds and frequencies in hertz. An end frequency of 0 holds the pitch steady, and
// sustain is a share of the peak reached after the attack. For noise, frequency is how often a new
// random value is taken; 0 takes one for each sample.
SoundLayer Tone(W wave, float frequency, float frequencyEnd, float volume, float attack, float decay,
                float sustain, float hold, float release, float start = 0) {
    SoundLayer l;
    l.wave = wave;
    l.frequency = frequency;
    l.frequencyEnd = frequencyEnd;
    l.volume = volume;
    l.start = start;
    l.attack = attack;
    l.decay = decay;
    l.sustain = sustain;
    l.hold = hold;
    l.release = release;
    return l;
}

// Works on its own copy of the layer. A cutoff of 0 leaves that filter off, so 0 and 1500 give a
// highpass alone.
SoundLayer Filtered(SoundLayer l, float lowpass, float highpass = 0) {
    l.lowpass = lowpass;
    l.highpass = highpass;
    return l;
}

// Layers overlap by their start times. In "coin" the first note lasts 0.122 s and the second
// starts at 0.08 s, so they sound together for 0.042 s and the whole ends at 0.412 s.
std::vector<SoundRecipe> Make() {
    return {
        // A rising airy whoosh as the hands throw.
        {"cast",
         0.9f,
         {Filtered(Tone(W::Noise, 0, 0, 0.7f, 0.06f, 0.1f, 0.5f, 0.05f, 0.15f), 2500, 300),
          Tone(W::Sine, 220, 660, 0.25f, 0.02f, 0.1f, 0.4f, 0.05f, 0.15f)}},
        // Fire: bright crackles over a soft roar.
        {"impact_fire",
         0.9f,
         {Filtered(Tone(W::Noise, 0, 0, 0.5f, 0.005f, 0.1f, 0.3f, 0.1f, 0.2f), 3000),
          Filtered(Tone(W::Noise, 900, 0, 0.4f, 0.001f, 0.03f, 0, 0, 0.01f, 0.04f), 0, 1500),
          Filtered(Tone(W::Noise, 1200, 0, 0.35f, 0.001f, 0.03f, 0, 0, 0.01f, 0.13f), 0, 1500),
          Filtered(Tone(W::Noise, 700, 0, 0.3f, 0.001f, 0.03f, 0, 0, 0.01f, 0.24f), 0, 1500)}},
        // Water: a falling bubble over a splash.
        {"impact_water",
         0.9f,
         {Filtered(Tone(W::Noise, 0, 0, 0.5f, 0.005f, 0.15f, 0.2f, 0.05f, 0.2f), 1800, 200),
          Tone(W::Sine, 900, 250, 0.4f, 0.005f, 0.12f, 0.3f, 0, 0.1f)}},
        // Leaf: a high, thin rustle.
        {"impact_leaf",
         0.8f,
         {Filtered(Tone(W::Noise, 0, 0, 0.6f, 0.02f, 0.1f, 0.4f, 0.1f, 0.2f), 6000, 2500),
          Filtered(Tone(W::Noise, 0, 0, 0.4f, 0.01f, 0.05f, 0.3f, 0.05f, 0.15f, 0.12f), 5000, 3000)}},
        // Stone: a low thud.
        {"impact_stone",
         1.0f,
         {Tone(W::Sine, 120, 45, 0.9f, 0.002f, 0.12f, 0.2f, 0, 0.15f),
          Filtered(Tone(W::Noise, 0, 0, 0.5f, 0.002f, 0.05f, 0, 0, 0.02f), 600)}},
        // Thunder: a sharp crack and a rumble.
        {"impact_thunder",
         1.0f,
         {Filtered(Tone(W::Noise, 0, 0, 0.9f, 0.001f, 0.04f, 0.2f, 0, 0.05f), 0, 1200),
          Filtered(Tone(W::Noise, 60, 0, 0.7f, 0.02f, 0.2f, 0.5f, 0.2f, 0.5f, 0.03f), 300)}},
        // A big low blast with debris.
        {"explosion",
         1.0f,
         {Filtered(Tone(W::Noise, 0, 0, 1.0f, 0.003f, 0.2f, 0.4f, 0.2f, 0.6f), 900),
          Tone(W::Sine, 80, 30, 0.8f, 0.003f, 0.3f, 0.3f, 0.1f, 0.4f)}},
        {"enemy_hit",
         0.9f,
         {Tone(W::Square, 300, 120, 0.35f, 0.002f, 0.08f, 0.2f, 0, 0.06f),
          Filtered(Tone(W::Noise, 0, 0, 0.4f, 0.002f, 0.05f, 0, 0, 0.02f), 2000)}},
        {"enemy_death",
         0.9f,
         {Tone(W::Saw, 400, 60, 0.4f, 0.01f, 0.3f, 0.4f, 0.1f, 0.3f),
          Filtered(Tone(W::Noise, 0, 0, 0.3f, 0.01f, 0.2f, 0.2f, 0, 0.2f), 1200)}},
        {"player_hit",
         1.0f,
         {Tone(W::Sine, 160, 70, 0.8f, 0.003f, 0.15f, 0.3f, 0, 0.15f),
          Filtered(Tone(W::Noise, 0, 0, 0.4f, 0.003f, 0.08f, 0, 0, 0.03f), 1500)}},
        // Two quick rising notes.
        {"coin",
         0.7f,
         {Tone(W::Square, 988, 0, 0.35f, 0.002f, 0.03f, 0.6f, 0.04f, 0.05f),
          Tone(W::Square, 1319, 0, 0.35f, 0.002f, 0.05f, 0.5f, 0.08f, 0.2f, 0.08f)}},
        {"button", 0.8f, {Tone(W::Triangle, 1200, 700, 0.6f, 0.001f, 0.02f, 0, 0, 0.02f)}},
    };
}

}  // namespace

const std::vector<SoundRecipe>& BuiltInSounds::All() {
    static const std::vector<SoundRecipe> all = Make();
    return all;
}

// Names must match exactly; an unknown one gives null. The table never changes, so a returned
// pointer stays valid while the program runs.
const SoundRecipe* BuiltInSounds::Find(std::string_view name) {
    for (const SoundRecipe& recipe : All()) {
        if (recipe.name == name) return &recipe;
    }
    return nullptr;
}

}  // namespace Engine

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldNode.h"

namespace Engine {

// Crackle: sparse clicks of random strength (fire, sparks, debris), `density` of them a second.
enum class Waveform { Sine, Square, Saw, Triangle, Noise, Crackle };
// White is flat; pink falls 3 dB an octave (rain, rustle); brown 6 dB (rumble, surf).
enum class NoiseColour { White, Pink, Brown };

// One voice of a recipe: an oscillator with a pitch sweep, an ADSR envelope and two one-pole filters.
struct SoundLayer {
    Waveform wave = Waveform::Sine;
    NoiseColour colour = NoiseColour::White;  // of noise layers
    float frequency = 440;   // Hz at the start; for noise, how often a new value is drawn (0: every sample)
    float frequencyEnd = 0;  // Hz at the end of the layer; 0 keeps the start frequency
    float volume = 1;
    float start = 0;       // seconds into the sound
    float attack = 0.01f;  // seconds from silence to full
    float decay = 0;       // seconds from full down to the sustain level
    float sustain = 1;     // level held after the decay
    float hold = 0;        // seconds at the sustain level
    float release = 0.1f;  // seconds from the sustain level to silence
    float lowpass = 0;     // cut-off in Hz; 0 is off
    float highpass = 0;    // cut-off in Hz; 0 is off
    // Frequency modulation of an oscillator by a sine at `fmRatio` times its frequency; `fmDepth` is the
    // modulation index (0 is off). Bells and metal at ratios that are not whole, growls at low ones.
    float fmRatio = 1;
    float fmDepth = 0;
    float density = 60;  // crackle clicks a second
    // The filters' steepness: each pole cuts 6 dB an octave more beyond the cut-offs.
    static constexpr int MostPoles = 4;
    int poles = 1;

    float End() const { return start + attack + decay + hold + release; }
};

// A sound made from layers mixed together, so that the game ships no recorded audio.
class SoundRecipe {
public:
    static constexpr int DefaultSampleRate = 22050;

    std::string name;
    float gain = 1;
    std::vector<SoundLayer> layers;

    // Seconds: the end of the layer that ends last.
    float Length() const;
    // The clip; its samples are rendered when first asked for.
    std::shared_ptr<AudioClip> Synthesize(int sampleRate = DefaultSampleRate) const;

    // {"name": "coin", "gain": 0.8, "layers": [{"wave": "square", "frequency": 988, "frequencyEnd": 1319,
    //   "attack": 0.005, "decay": 0.05, "sustain": 0.5, "hold": 0.05, "release": 0.15, "lowpass": 4000},
    //   {"wave": "noise", "colour": "pink"}, {"wave": "crackle", "density": 40},
    //   {"wave": "sine", "fmRatio": 1.4, "fmDepth": 3}]};
    // false with `error` set when it does not fit, naming the layer and the key.
    static bool FromDescription(const FieldNode& node, SoundRecipe& out, std::string& error);
};

}  // namespace Engine

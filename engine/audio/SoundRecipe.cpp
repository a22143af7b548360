/*
 * Turns layered sound recipes into samples and reads such recipes from JSON. FromDescription
 * checks each layer against the limits that Render relies on; Synthesize then gives the clip a
 * function that renders the layers one after another into a shared buffer, applies the gain and
 * clamps. Within Render a sample passes from oscillator or noise through lowpass and highpass to
 * the envelope. Noise is seeded from the layer's position, so the same recipe at the same rate
 * gives the same samples.
 */
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

constexpr float kTwoPi = 6.28318530717959f;
// Effects are short; this keeps a mistyped time from filling the memory.
constexpr float kLongest = 30;

// Level at t seconds into the layer: up to 1, down to sustain, held, then to 0. With attack 0.1,
// decay 0.1 and sustain 0.5, t = 0.15 is halfway through the decay and gives 0.75. A phase of zero
// length fails its strict comparison, so nothing is divided by zero.
float Envelope(const SoundLayer& l, float t) {
    if (t < 0) return 0;
    if (t < l.attack) return t / l.attack;
    t -= l.attack;
    if (t < l.decay) return 1 + (l.sustain - 1) * (t / l.decay);
    t -= l.decay;
    if (t < l.hold) return l.sustain;
    t -= l.hold;
    if (t < l.release) return l.sustain * (1 - t / l.release);
    return 0;
}

// Same noise on every run, so that a sound is the same each time it is made.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed * 2654435761u + 1) {}
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        // Keeps the top 24 bits, which a float holds exactly, and maps them to [-1, 1).
        return static_cast<float>(_state >> 8) / 8388608.0f - 1;
    }

private:
    uint32_t _state;
};

// White noise shaped to a colour, scaled to about the same loudness.
class ColouredNoise {
public:
    ColouredNoise(uint32_t seed, NoiseColour colour) : _white(seed), _colour(colour) {}
    float Next() {
        float w = _white.Next();
        switch (_colour) {
            case NoiseColour::White:
                return w;
            case NoiseColour::Pink:
                // Three leaky integrators spaced over the audible octaves.
                _b0 = 0.99765f * _b0 + w * 0.0990460f;
                _b1 = 0.96300f * _b1 + w * 0.2965164f;
                _b2 = 0.57000f * _b2 + w * 1.0526913f;
                return std::clamp((_b0 + _b1 + _b2 + w * 0.1848f) * 0.3f, -1.0f, 1.0f);
            case NoiseColour::Brown:
                // The division makes the sum leak, so it cannot drift away: a steady input of 1
                // would settle at 1.
                _b0 = (_b0 + 0.02f * w) / 1.02f;
                return std::clamp(_b0 * 3.5f, -1.0f, 1.0f);
        }
        return w;
    }

private:
    Noise _white;
    NoiseColour _colour;
    float _b0 = 0, _b1 = 0, _b2 = 0;
};

// Share of the gap to its input that a one-pole filter closes in each sample. A 1000 Hz cutoff at
// 44100 Hz gives about 0.13; a higher cutoff comes nearer to 1.
float FilterCoefficient(float cutoff, int sampleRate) {
    return 1 - std::exp(-kTwoPi * cutoff / static_cast<float>(sampleRate));
}

// Adds one layer to out, which must already have its full length. The layer's poles must not
// exceed MostPoles, because they index the fixed filter arrays.
void Render(const SoundLayer& l, uint32_t seed, int sampleRate, std::vector<float>& out) {
    const float duration = l.attack + l.decay + l.hold + l.release;
    const size_t first = static_cast<size_t>(std::lround(l.start * static_cast<float>(sampleRate)));
    const size_t count = static_cast<size_t>(std::lround(duration * static_cast<float>(sampleRate)));
    const float endFrequency = l.frequencyEnd > 0 ? l.frequencyEnd : l.frequency;
    // A coefficient of 1 copies the input straight through, so the lowpass stages can run even
    // when the filter is off.
    const float lowA = l.lowpass > 0 ? FilterCoefficient(l.lowpass, sampleRate) : 1;
    const float highA = l.highpass > 0 ? FilterCoefficient(l.highpass, sampleRate) : 0;
    ColouredNoise noise(seed, l.colour);
    Noise chance(seed ^ 0x9e3779b9u);
    const float clickChance = l.density / static_cast<float>(sampleRate);
    // A click dies away in about a millisecond and a half.
    const float clickFade = std::exp(-1 / (0.0015f * static_cast<float>(sampleRate)));
    float click = 0;
    float phase = 0;
    float modulatorPhase = 0;
    float held = noise.Next();
    // Each pole a one-pole stage, 6 dB an octave more.
    std::array<float, SoundLayer::MostPoles> low{}, highBase{};
    // The bound on out matters because start and duration are rounded apart: 10.5 samples each
    // round to 11 and 11, while their sum is 21, one less.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        // Halfway through a sweep from 200 to 800 Hz this is 0.5 and the frequency is 400 Hz.
        float share = duration > 0 ? t / duration : 0;
        // Exponential sweeps sound even across octaves.
        float frequency = l.frequency > 0 && endFrequency > 0
                              ? l.frequency * std::pow(endFrequency / l.frequency, share)
                              : l.frequency;
        float step = frequency / static_cast<float>(sampleRate);
        // Phase is counted in cycles and built up step by step, so a changing frequency bends the
        // wave without jumps.
        phase += step;
        // Must be read before the whole cycles are taken off, which would hide the wrap.
        bool wrapped = phase >= 1;
        phase -= std::floor(phase);
        // The modulator follows the swept frequency, so its ratio to the tone holds throughout the
        // sweep.
        modulatorPhase += step * l.fmRatio;
        modulatorPhase -= std::floor(modulatorPhase);
        // The modulator moves the phase by up to fmDepth radians.
        float p = phase;
        if (l.fmDepth > 0) {
            p += l.fmDepth * std::sin(kTwoPi * modulatorPhase) / kTwoPi;
            p -= std::floor(p);
        }
        float x = 0;
        switch (l.wave) {
            case Waveform::Sine:
                x = std::sin(kTwoPi * p);
                break;
            case Waveform::Square:
                x = p < 0.5f ? 1.0f : -1.0f;
                break;
            case Waveform::Saw:
                x = 2 * p - 1;
                break;
            case Waveform::Triangle:
                x = 4 * std::abs(p - 0.5f) - 1;
                break;
            case Waveform::Noise:
                // Holding a value until the phase wraps makes the noise coarser: 900 Hz at 44100
                // Hz keeps each one for about 49 samples.
                if (frequency <= 0 || wrapped) held = noise.Next();
                x = held;
                break;
            case Waveform::Crackle: {
                float roll = chance.Next();
                // The roll is mapped to [0, 1) before the test. A new click has a strength of 0.4
                // to 1 and replaces what is left of the last one.
                if ((roll + 1) * 0.5f < clickChance)
                    click = (0.4f + 0.6f * std::abs(chance.Next())) * (roll < 0 ? -1 : 1);
                x = click;
                click *= clickFade;
                break;
            }
        }
        float filtered = x;
        // Each stage filters the one before and keeps its state between samples. The highpass
        // below subtracts what its own lowpass follows, leaving the quick changes.
        for (int k = 0; k < l.poles; ++k) {
            low[k] += lowA * (filtered - low[k]);
            filtered = low[k];
        }
        if (l.highpass > 0) {
            for (int k = 0; k < l.poles; ++k) {
                highBase[k] += highA * (filtered - highBase[k]);
                filtered -= highBase[k];
            }
        }
        out[first + i] += filtered * Envelope(l, t) * l.volume;
    }
}

const std::pair<const char*, Waveform> kWaves[] = {
    {"sine", Waveform::Sine},         {"square", Waveform::Square}, {"saw", Waveform::Saw},
    {"triangle", Waveform::Triangle}, {"noise", Waveform::Noise},   {"crackle", Waveform::Crackle}};
const std::pair<const char*, NoiseColour> kColours[] = {
    {"white", NoiseColour::White}, {"pink", NoiseColour::Pink}, {"brown", NoiseColour::Brown}};
// A key read in FromDescription must be listed here as well, or descriptions that use it are
// refused as unknown.
const char* const kLayerKeys[] = {"wave",     "colour",  "frequency", "frequencyEnd", "volume",  "start",
                                  "attack",   "decay",   "sustain",   "hold",         "release", "lowpass",
                                  "highpass", "fmRatio", "fmDepth",   "density",      "poles"};

// The named entry of a table, or null.
template <typename T, size_t N>
const T* Named(const std::pair<const char*, T> (&table)[N], const std::string& name) {
    for (const auto& [key, value] : table)
        if (name == key) return &value;
    return nullptr;
}

}  // namespace

// Layers overlap, so the latest end counts, not the sum; without layers it is 0.
float SoundRecipe::Length() const {
    float end = 0;
    for (const SoundLayer& l : layers) end = std::max(end, l.End());
    return end;
}

std::shared_ptr<AudioClip> SoundRecipe::Synthesize(int sampleRate) const {
    const auto count = static_cast<size_t>(std::lround(Length() * static_cast<float>(sampleRate)));
    // The function captures a copy of the recipe, so it does not depend on this object staying
    // alive.
    return std::make_shared<AudioClip>(name, sampleRate, count, [recipe = *this, sampleRate, count] {
        std::vector<float> samples(count, 0.0f);
        for (size_t i = 0; i < recipe.layers.size(); ++i)
            Render(recipe.layers[i], static_cast<uint32_t>(i + 1), sampleRate, samples);
        // Clamped only after summing and gain: layers reaching 0.8 and 0.7 at a gain of 0.9 come
        // to 1.35 and are cut to 1.
        for (float& s : samples) s = std::clamp(s * recipe.gain, -1.0f, 1.0f);
        return samples;
    });
}

// Returns false with error set on a bad description and writes out only on success. The node's raw
// pointer must point to an nlohmann::json value. Exceptions thrown by the JSON library are caught
// for the whole body.
bool SoundRecipe::FromDescription(const FieldNode& node, SoundRecipe& out, std::string& error) try {
    const nlohmann::json& json = *static_cast<const nlohmann::json*>(node.Raw());
    SoundRecipe recipe;
    recipe.name = json.value("name", "");
    recipe.gain = json.value("gain", 1.0f);
    const nlohmann::json& layers = json.at("layers");
    if (!layers.is_array() || layers.empty()) {
        error = "a recipe needs at least one layer";
        return false;
    }
    for (size_t i = 0; i < layers.size(); ++i) {
        const nlohmann::json& j = layers[i];
        SoundLayer l;
        const std::string where = "layer " + std::to_string(i) + ": ";
        if (!j.is_object()) {
            error = where + "expected an object of layer settings";
            return false;
        }
        // A misspelt key would otherwise be a setting silently left at its default.
        for (const auto& item : j.items()) {
            if (std::find_if(std::begin(kLayerKeys), std::end(kLayerKeys),
                             [&](const char* k) { return item.key() == k; }) == std::end(kLayerKeys)) {
                error = where + "unknown key \"" + item.key() + "\"";
                return false;
            }
        }
        const Waveform* wave = Named(kWaves, j.value("wave", "sine"));
        if (!wave) {
            error = where + "wave must be sine, square, saw, triangle, noise or crackle";
            return false;
        }
        l.wave = *wave;
        const NoiseColour* colour = Named(kColours, j.value("colour", "white"));
        if (!colour) {
            error = where + "colour must be white, pink or brown";
            return false;
        }
        l.colour = *colour;
        // From here on, a key left out keeps the default of SoundLayer.
        l.frequency = j.value("frequency", l.frequency);
        l.frequencyEnd = j.value("frequencyEnd", l.frequencyEnd);
        l.volume = j.value("volume", l.volume);
        l.start = j.value("start", l.start);
        l.attack = j.value("attack", l.attack);
        l.decay = j.value("decay", l.decay);
        l.sustain = j.value("sustain", l.sustain);
        l.hold = j.value("hold", l.hold);
        l.release = j.value("release", l.release);
        l.lowpass = j.value("lowpass", l.lowpass);
        l.highpass = j.value("highpass", l.highpass);
        l.fmRatio = j.value("fmRatio", l.fmRatio);
        l.fmDepth = j.value("fmDepth", l.fmDepth);
        l.density = j.value("density", l.density);
        l.poles = j.value("poles", l.poles);
        if (l.poles < 1 || l.poles > SoundLayer::MostPoles) {
            error = where + "poles must be 1 to " + std::to_string(SoundLayer::MostPoles);
            return false;
        }
        // Negative times would break the sample counts in Render. The filter cutoffs are not
        // tested, since zero or less just turns a filter off.
        if (std::min({l.start, l.attack, l.decay, l.hold, l.release, l.frequency, l.frequencyEnd,
                      l.fmDepth}) < 0) {
            error = where + "times, frequencies and depths cannot be negative";
            return false;
        }
        if (l.fmRatio <= 0 || l.density <= 0) {
            error = where + "fmRatio and density must be above 0";
            return false;
        }
        // Checked per layer, which also bounds the whole recipe, as its length is that of the
        // layer ending last.
        if (l.End() > kLongest) {
            error = where + "longer than " + std::to_string(static_cast<int>(kLongest)) + " s";
            return false;
        }
        recipe.layers.push_back(l);
    }
    out = std::move(recipe);
    return true;
} catch (const nlohmann::json::exception& e) {
    // A missing key or a value of the wrong kind.
    error = e.what();
    return false;
}

}  // namespace Engine

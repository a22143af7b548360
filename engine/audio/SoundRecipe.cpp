#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

constexpr float kTwoPi = 6.28318530717959f;
// Effects are short; this keeps a mistyped time from filling the memory.
constexpr float kLongest = 30;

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
        return static_cast<float>(_state >> 8) / 8388608.0f - 1;
    }

private:
    uint32_t _state;
};

float FilterCoefficient(float cutoff, int sampleRate) {
    return 1 - std::exp(-kTwoPi * cutoff / static_cast<float>(sampleRate));
}

void Render(const SoundLayer& l, uint32_t seed, int sampleRate, std::vector<float>& out) {
    const float duration = l.attack + l.decay + l.hold + l.release;
    const size_t first = static_cast<size_t>(std::lround(l.start * static_cast<float>(sampleRate)));
    const size_t count = static_cast<size_t>(std::lround(duration * static_cast<float>(sampleRate)));
    const float endFrequency = l.frequencyEnd > 0 ? l.frequencyEnd : l.frequency;
    const float lowA = l.lowpass > 0 ? FilterCoefficient(l.lowpass, sampleRate) : 1;
    const float highA = l.highpass > 0 ? FilterCoefficient(l.highpass, sampleRate) : 0;
    Noise noise(seed);
    float phase = 0;
    float held = noise.Next();
    float low = 0;
    float highBase = 0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        float share = duration > 0 ? t / duration : 0;
        // Exponential sweeps sound even across octaves.
        float frequency = l.frequency > 0 && endFrequency > 0
                              ? l.frequency * std::pow(endFrequency / l.frequency, share)
                              : l.frequency;
        float step = frequency / static_cast<float>(sampleRate);
        phase += step;
        bool wrapped = phase >= 1;
        phase -= std::floor(phase);
        float x = 0;
        switch (l.wave) {
            case Waveform::Sine:
                x = std::sin(kTwoPi * phase);
                break;
            case Waveform::Square:
                x = phase < 0.5f ? 1.0f : -1.0f;
                break;
            case Waveform::Saw:
                x = 2 * phase - 1;
                break;
            case Waveform::Triangle:
                x = 4 * std::abs(phase - 0.5f) - 1;
                break;
            case Waveform::Noise:
                if (frequency <= 0 || wrapped) held = noise.Next();
                x = held;
                break;
        }
        low += lowA * (x - low);
        highBase += highA * (low - highBase);
        float filtered = low - (l.highpass > 0 ? highBase : 0);
        out[first + i] += filtered * Envelope(l, t) * l.volume;
    }
}

const std::pair<const char*, Waveform> kWaves[] = {{"sine", Waveform::Sine},
                                                   {"square", Waveform::Square},
                                                   {"saw", Waveform::Saw},
                                                   {"triangle", Waveform::Triangle},
                                                   {"noise", Waveform::Noise}};

}  // namespace

float SoundRecipe::Length() const {
    float end = 0;
    for (const SoundLayer& l : layers) end = std::max(end, l.End());
    return end;
}

std::shared_ptr<AudioClip> SoundRecipe::Synthesize(int sampleRate) const {
    std::vector<float> samples(static_cast<size_t>(std::lround(Length() * static_cast<float>(sampleRate))),
                               0.0f);
    for (size_t i = 0; i < layers.size(); ++i)
        Render(layers[i], static_cast<uint32_t>(i + 1), sampleRate, samples);
    for (float& s : samples) s = std::clamp(s * gain, -1.0f, 1.0f);
    return std::make_shared<AudioClip>(name, sampleRate, std::move(samples));
}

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
        std::string wave = j.value("wave", "sine");
        auto known = std::find_if(std::begin(kWaves), std::end(kWaves),
                                  [&](const auto& w) { return wave == w.first; });
        if (known == std::end(kWaves)) {
            error = "layer " + std::to_string(i) + ": wave must be sine, square, saw, triangle or noise";
            return false;
        }
        l.wave = known->second;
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
        if (std::min({l.start, l.attack, l.decay, l.hold, l.release, l.frequency, l.frequencyEnd}) < 0) {
            error = "layer " + std::to_string(i) + ": times and frequencies cannot be negative";
            return false;
        }
        if (l.End() > kLongest) {
            error = "layer " + std::to_string(i) + ": longer than " +
                    std::to_string(static_cast<int>(kLongest)) + " s";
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

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldBuilder.h"

namespace Engine {

// A mono sound in memory, samples in [-1, 1].
class AudioClip {
public:
    using Synthesis = std::function<std::vector<float>()>;

    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : _name(std::move(name)),
          _sampleRate(sampleRate),
          _count(samples.size()),
          _samples(std::move(samples)) {}
    // A sound of that many samples made when they are first asked for: a run without a sound device
    // never pays for it.
    AudioClip(std::string name, int sampleRate, size_t sampleCount, Synthesis synthesize)
        : _name(std::move(name)),
          _sampleRate(sampleRate),
          _count(sampleCount),
          _synthesize(std::move(synthesize)) {}

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    const std::vector<float>& Samples() const {
        if (_synthesize) {
            _samples = _synthesize();
            _samples.resize(_count);
            _synthesize = nullptr;
        }
        return _samples;
    }
    // Seconds.
    float Length() const { return static_cast<float>(_count) / static_cast<float>(_sampleRate); }

private:
    std::string _name;
    int _sampleRate;
    size_t _count;
    mutable std::vector<float> _samples;
    mutable Synthesis _synthesize;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Clip fields are written in files as a built-in sound's name ("coin") or a recipe file's path.
template <>
struct FieldTraits<AudioClipPtr> {
    static std::string Read(const FieldNode& n, AudioClipPtr& out, RefResolver&);
    static void Copy(AudioClipPtr& d, const AudioClipPtr& s, const CloneMap&) { d = s; }
};

}  // namespace Engine

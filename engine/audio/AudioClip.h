#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldBuilder.h"

namespace Engine {

// A mono sound in memory, samples in [-1, 1].
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : _name(std::move(name)), _sampleRate(sampleRate), _samples(std::move(samples)) {}

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    const std::vector<float>& Samples() const { return _samples; }
    // Seconds.
    float Length() const { return static_cast<float>(_samples.size()) / static_cast<float>(_sampleRate); }

private:
    std::string _name;
    int _sampleRate;
    std::vector<float> _samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Clip fields are written in files as a built-in sound's name ("coin") or a recipe file's path.
template <>
struct FieldTraits<AudioClipPtr> {
    static std::string Read(const FieldNode& n, AudioClipPtr& out, RefResolver&);
    static void Copy(AudioClipPtr& d, const AudioClipPtr& s, const CloneMap&) { d = s; }
};

}  // namespace Engine

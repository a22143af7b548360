/*
 * Turns clip descriptions into keyframe tracks and poses a hierarchy from them. FromDescription
 * validates the JSON and fills the tracks, refusing keys out of time order, because sampling
 * searches them by time. Apply maps the time into the clip and leaves finding objects and writing
 * values to the AnimationBinding, which samples the tracks in turn.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationBinding.h"
#include "engine/core/Transform.h"

namespace Engine {

Vector3 AnimationTrack::Sample(float time) const {
    // No remembered key: 0 never counts as a key after `time`, so Sample tries key 1 and then
    // searches.
    size_t next = 0;
    return Sample(time, next);
}

size_t AnimationTrack::KeyAfter(float time) const {
    // upper_bound steps past keys at exactly `time`: with keys at 0, 1, 1, 2 and time 1 it gives
    // index 3, so the later of the two equal keys is the one blended from.
    return static_cast<size_t>(std::upper_bound(keys.begin(), keys.end(), time,
                                                [](float t, const Keyframe& k) { return t < k.time; }) -
                               keys.begin());
}

float AnimationClip::Length() const {
    // Negative means that no length was given; an explicit 0 is a length and is returned.
    if (_length >= 0) return _length;
    float last = 0;
    for (const AnimationTrack& track : tracks) {
        if (!track.keys.empty()) last = std::max(last, track.keys.back().time);
    }
    return last;
}

void AnimationClip::Apply(Transform& root, float time, AnimationBinding& binding) const {
    float length = Length();
    if (loop && length > 0) {
        // With length 2, time 5 becomes 1 and time 2 becomes 0. fmod keeps the sign, so -0.5 stays
        // -0.5 and needs the length added to give 1.5. A length of 0 is kept out, as fmod by it
        // gives NaN.
        time = std::fmod(time, length);
        if (time < 0) time += length;
    }
    // Bind must precede Pose, which poses whichever clip was bound last.
    binding.Bind(*this, root);
    binding.Pose(root, time, Transform::NewPoseBatch());
}

namespace {

bool ReadVector(const nlohmann::json& j, Vector3& out) {
    // A single number fills all three parts, so a scale of 2 reads as (2, 2, 2).
    if (j.is_number()) {
        out = Vector3(j.get<float>());
        return true;
    }
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!j[static_cast<size_t>(i)].is_number()) return false;
        out[i] = j[static_cast<size_t>(i)].get<float>();
    }
    return true;
}

std::string ReadTrack(const nlohmann::json& j, AnimationTrack& track) {
    if (!j.is_object()) return "expected a record";
    track.path = j.value("path", "");
    std::string property = j.value("property", "");
    if (property == "position") {
        track.property = AnimatedProperty::Position;
    } else if (property == "rotation") {
        track.property = AnimatedProperty::Rotation;
    } else if (property == "scale") {
        track.property = AnimatedProperty::Scale;
    } else {
        return "property must be position, rotation or scale";
    }
    const auto keys = j.find("keys");
    // An empty list is refused too, so a track read here has at least one key.
    if (keys == j.end() || !keys->is_array() || keys->empty()) return "expected a list of keys";
    for (const auto& k : *keys) {
        Keyframe key;
        if (!k.is_object() || !k.contains("time") || !k["time"].is_number()) return "a key needs a time";
        key.time = k["time"].get<float>();
        if (!k.contains("value") || !ReadVector(k["value"], key.value))
            return "a key needs a value [x, y, z]";
        // Equal times are allowed and make a jump: the value runs up to the first key and goes on
        // from the second.
        if (!track.keys.empty() && key.time < track.keys.back().time) return "keys must be in time order";
        track.keys.push_back(key);
    }
    return {};
}

}  // namespace

// The try block spans the whole function because json.value() throws when a field is present with
// the wrong type, such as a number for "name".
std::shared_ptr<AnimationClip> AnimationClip::FromDescription(const FieldNode& node, std::string& error) try {
    const nlohmann::json& json = *static_cast<const nlohmann::json*>(node.Raw());
    if (!json.is_object()) {
        error = "a clip must be a record";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = json.value("name", "");
    clip->loop = json.value("loop", false);
    if (json.contains("length")) {
        if (!json["length"].is_number() || json["length"].get<float>() < 0) {
            error = "length must be a number of seconds";
            return nullptr;
        }
        clip->_length = json["length"].get<float>();
    }
    const auto tracks = json.find("tracks");
    // A clip without "tracks" is accepted and moves nothing.
    if (tracks != json.end()) {
        if (!tracks->is_array()) {
            error = "tracks must be a list";
            return nullptr;
        }
        for (size_t i = 0; i < tracks->size(); ++i) {
            AnimationTrack track;
            std::string trackError = ReadTrack((*tracks)[i], track);
            if (!trackError.empty()) {
                // The index counts from 0, so the second track is reported as "track 1: ...".
                error = "track " + std::to_string(i) + ": " + trackError;
                return nullptr;
            }
            clip->tracks.push_back(std::move(track));
        }
    }
    return clip;
} catch (const nlohmann::json::exception& e) {
    // A value of the wrong kind.
    error = e.what();
    return nullptr;
}

}  // namespace Engine

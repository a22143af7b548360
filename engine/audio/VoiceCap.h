#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// Which sounds may play at once, so that many alike at one moment (a chain of barrels) neither clip
// nor crowd out the rest. Sounds are told by a key (their clip) and by an id the caller gives.
class VoiceCap {
public:
    static constexpr int DefaultVoices = 12;
    static constexpr int DefaultPerClip = 3;
    // The same clip starting again within this is heard as the first, not stacked onto it.
    static constexpr double Simultaneous = 0.04;

    struct Admission {
        bool play = false;
        // The loudness share of the new sound: a third alike plays softer than the first.
        float gain = 1;
        // Ids of sounds to stop first to make room.
        std::vector<uint64_t> stop;
    };

    explicit VoiceCap(int voices = DefaultVoices, int perClip = DefaultPerClip)
        : _voices(voices), _perClip(perClip) {}

    // A sound of `key` starting at `now` and ending at `end` (a loop: never, +infinity).
    Admission Admit(const void* key, uint64_t id, double now, double end);
    // A sound stopped before its end.
    void Release(uint64_t id);
    int Playing(double now);

private:
    struct Entry {
        const void* key;
        uint64_t id;
        double start;
        double end;
    };
    void Forget(double now);

    int _voices;
    int _perClip;
    std::vector<Entry> _entries;  // in the order they started
};

}  // namespace Engine

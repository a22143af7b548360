// Renders sound recipes of content/sounds to 16-bit mono WAV files, to listen to or look at while
// making them:  build/render_sound OUT_FOLDER NAME...
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/audio/AudioAssets.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/World.h"

namespace {

// Copies the value's bytes as they lie in memory, so T sets the width of the field. Callers spell
// T out because a plain 1 would deduce int and write four bytes where the header wants two.
template <typename T>
void Put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

bool WriteWav(const std::string& path, const Engine::AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    // Two bytes per mono sample: 1000 samples give 2000.
    const auto bytes = static_cast<uint32_t>(clip.Samples().size() * 2);
    const auto rate = static_cast<uint32_t>(clip.SampleRate());
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data header,
    // then the samples, so 2000 sample bytes give 2036.
    Put<uint32_t>(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put<uint32_t>(out, 16);
    Put<uint16_t>(out, 1);  // PCM
    Put<uint16_t>(out, 1);  // mono
    Put<uint32_t>(out, rate);
    Put<uint32_t>(out, rate * 2);
    Put<uint16_t>(out, 2);
    Put<uint16_t>(out, 16);
    out.write("data", 4);
    Put<uint32_t>(out, bytes);
    // Full scale 1.0 becomes 32767 and -1.0 becomes -32767; 0.5 gives 16383.5, which rounds to
    // 16384.
    for (float s : clip.Samples()) Put<int16_t>(out, static_cast<int16_t>(std::lround(s * 32767.0f)));
    // Stream errors stick, so this one test also catches a failed open.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_sound OUT_FOLDER NAME...\n");
        return 2;
    }
    Engine::ContentFolder::Set(QM_CONTENT_DIR);
    Engine::World world(Engine::WorldConfig{.audio = Engine::AudioBackend::Silent,
                                            .settings = Engine::SettingsBackend::Memory});
    int failed = 0;
    for (int i = 2; i < argc; ++i) {
        std::string error;
        Engine::AudioClipPtr clip = Engine::AudioAssets::Clip(argv[i], error);
        const std::string path = std::string(argv[1]) + "/" + argv[i] + ".wav";
        // A null clip short-circuits before the dereference, and below it selects the loader's
        // error text.
        if (!clip || !WriteWav(path, *clip)) {
            std::fprintf(stderr, "render_sound: %s: %s\n", argv[i],
                         clip ? "cannot write the file" : error.c_str());
            // The remaining names are still rendered; one failure is enough for exit status 1.
            ++failed;
        }
    }
    return failed ? 1 : 0;
}

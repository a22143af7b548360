/*
 * Checks how long sounds play and what recipes turn into. The parameterised tests build a fresh
 * world per test for both audio backends, start sources on a speaker object and step frames of
 * 0.02 s, so durations are compared as frame counts. The recipe tests need no world: they parse
 * JSON into a recipe, synthesize samples and measure peaks, clicks or zero crossings. Time scale
 * and the content folder are set through static calls, so a test that depends on either sets it
 * before use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

// Half a second: 0.1 s up, 0.2 s held, 0.2 s down.
AudioClipPtr HalfSecond() {
    // The envelope stages add up, 0.1 + 0.2 + 0.2 = 0.5 s, which is 25 frames at the fixture's
    // 0.02 s step. The frame counts expected below rest on that sum.
    SoundRecipe recipe;
    SoundLayer l;
    l.attack = 0.1f;
    l.hold = 0.2f;
    l.release = 0.2f;
    recipe.layers.push_back(l);
    return recipe.Synthesize();
}

// Frames of 0.02 s until the source stops, at most 500.
int FramesUntilSilent(HeadlessRunner& runner, const AudioSource& source) {
    int frames = 0;
    // The cap turns a source that does not stop into a failed frame count instead of a hang; 500
    // frames are 10 s, well above the longest expected run of 50.
    while (source.IsPlaying() && frames < 500) {
        runner.StepFrames(1);
        ++frames;
    }
    return frames;
}

class AudioFixture : public ::testing::TestWithParam<AudioBackend> {
protected:
    static void SetUpTestSuite() { RegisterAudioComponents(); }
    void SetUp() override {
        // The world comes first: the runner is built on it, and the speaker is created without
        // naming a world. GetParam() picks the backend, so each test body runs once per backend.
        world = std::make_unique<World>(WorldConfig{.audio = GetParam()});
        runner = std::make_unique<HeadlessRunner>(*world, 0.02f);
        object = GameObject::Create("Speaker");
        source = object->AddComponent<AudioSource>();
    }

    // Declared ahead of the runner so that it is destroyed after it, as members go in reverse
    // order. The two raw pointers below are not deleted by the fixture.
    std::unique_ptr<World> world;
    std::unique_ptr<HeadlessRunner> runner;
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

}  // namespace

// The same timing with SDL's dummy device (the tests' driver) and with the silent backend.
INSTANTIATE_TEST_SUITE_P(Devices, AudioFixture, ::testing::Values(AudioBackend::Mixer, AudioBackend::Silent),
                         [](const auto& info) {
                             return info.param == AudioBackend::Silent ? "Silent" : "Mixer";
                         });

TEST_P(AudioFixture, OpensADeviceUnlessSilent) {
    // One comparison covers both backends: the mixer must have a device and the silent backend
    // must have none. A failure prints the driver name.
    EXPECT_EQ(world->GetSystem<AudioSystem>().HasDevice(), GetParam() == AudioBackend::Mixer)
        << world->GetSystem<AudioSystem>().DriverName();
}

TEST_P(AudioFixture, SourceStopsPlayingAfterItsClipLength) {
    struct Case {
        float pitch;
        float timeScale;
        int frames;
    };
    // Expected frames are 0.5 s / pitch / 0.02 s, rounded up. Pitch 2 gives 0.25 s, or 12.5
    // frames, hence 13; pitch 0.5 gives 1 s, hence 50. Time scales 0 and 3 leave the counts alone.
    for (Case c : {Case{1, 1, 25}, Case{2, 1, 13}, Case{1, 0, 25}, Case{0.5f, 3, 50}}) {
        Time::SetTimeScale(c.timeScale);
        source->clip = HalfSecond();
        source->pitch = c.pitch;
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_EQ(FramesUntilSilent(*runner, *source), c.frames)
            << "pitch " << c.pitch << ", time scale " << c.timeScale << ": sounds play in unscaled time";
    }
    // The time scale is not part of the world, so it would carry over into later tests. The checks
    // above are EXPECTs, which do not return early, so a failed case still gets here.
    Time::SetTimeScale(1);
}

TEST_P(AudioFixture, StopLoopAndDisable) {
    source->clip = HalfSecond();
    source->loop = true;
    source->Play();
    // 60 frames are 1.2 s: two full passes of the 0.5 s clip and 0.2 s into the third, which is
    // the position checked below.
    runner->StepFrames(60);
    EXPECT_TRUE(source->IsPlaying()) << "a loop plays on";
    EXPECT_NEAR(source->Time(), 0.2f, 1e-3f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    source->loop = false;
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying()) << "disabling stops the sound";
    // Set while the object is inactive, so the activation on the next line is what starts the
    // sound. No frame has run since, so the position is exactly 0.
    source->playOnAwake = true;
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying()) << "and enabling plays it again";
    EXPECT_EQ(source->Time(), 0);
}

TEST_P(AudioFixture, ClipsComeFromFilesAndSoundNames) {
    ContentFolder::Set(std::string(QM_SOURCE_DIR) + "/tests/engine/audio/content");
    std::string error;
    GameObject* model = world->Templates().Get("templates/speaker.json", error);
    // An ASSERT, because the lines below use the model and would dereference null if the template
    // failed to load.
    ASSERT_TRUE(model) << error;
    GameObject* speaker = Instantiate(model);
    auto* beep = speaker->GetTransform().Find("Beep")->GetGameObject().GetComponent<AudioSource>();
    auto* coin = speaker->GetTransform().Find("Coin")->GetGameObject().GetComponent<AudioSource>();
    EXPECT_TRUE(beep->IsPlaying()) << "plays on awake";
    EXPECT_FLOAT_EQ(beep->clip->Length(), 0.5f);
    EXPECT_FALSE(coin->IsPlaying());
    EXPECT_EQ(coin->clip->Name(), "coin");
    // No frame has been stepped since the speaker was instantiated, so the whole 0.5 s clip is
    // still ahead: 25 frames.
    EXPECT_EQ(FramesUntilSilent(*runner, *beep), 25);

    // A sound name that cannot be resolved fails the whole template, and the error has to carry
    // that name so the content can be corrected.
    EXPECT_FALSE(world->Templates().Get("templates/unknown_sound.json", error));
    EXPECT_NE(error.find("kazoo"), std::string::npos) << error;
    EXPECT_FALSE(AudioAssets::Clip("audio/broken.json", error));
    EXPECT_NE(error.find("audio/broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find("wave"), std::string::npos) << error;
}

TEST(SoundRecipe, ClipLengthMatchesItsEnvelopes) {
    SoundRecipe recipe;
    std::string error;
    nlohmann::json json = nlohmann::json::parse(R"({ "layers": [
        { "wave": "square", "frequency": 440, "attack": 0.01, "decay": 0.1, "sustain": 0.5, "hold": 0.2, "release": 0.3 },
        { "wave": "noise", "start": 0.5, "attack": 0.1, "release": 0.2, "lowpass": 2000 } ] })");
    ASSERT_TRUE(SoundRecipe::FromDescription(FieldNode(&json), recipe, error)) << error;
    // The clip lasts until its latest layer ends. The first ends at 0.01 + 0.1 + 0.2 + 0.3 = 0.61
    // s, the second at 0.5 + 0.1 + 0.2 = 0.8 s, so the length is 0.8 s, or 16000 samples at 20000
    // a second.
    EXPECT_FLOAT_EQ(recipe.Length(), 0.8f);
    AudioClipPtr clip = recipe.Synthesize(20000);
    EXPECT_EQ(clip->Samples().size(), 16000u);
    EXPECT_FLOAT_EQ(clip->Length(), 0.8f);
    auto peak = [&](float from, float to) {
        float p = 0;
        // Turns seconds into sample indices with the rate given to Synthesize above; the two
        // numbers must change together.
        for (size_t i = static_cast<size_t>(from * 20000); i < static_cast<size_t>(to * 20000); ++i) {
            p = std::max(p, std::abs(clip->Samples()[i]));
        }
        return p;
    };
    // The first layer's attack and decay end at 0.11 s and its hold ends at 0.31 s, so this window
    // sees the sustain level alone, before the second layer starts at 0.5 s.
    EXPECT_NEAR(peak(0.12f, 0.3f), 0.5f, 0.02f) << "the square wave held at its sustain level";
    EXPECT_LT(peak(0.795f, 0.8f), 0.05f) << "released to silence at the end";
    EXPECT_GT(peak(0.55f, 0.65f), 0.05f) << "the second layer sounds from 0.5 s";
}

TEST(SoundRecipe, RejectsRecipesThatDoNotFit) {
    // Pairs a description with a fragment its error must contain. Layer numbers count from 0: the
    // empty layer in the "layer 1: " case is accepted with its defaults, and the fault is reported
    // for the one after it.
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "layers": [] })", "at least one layer"},
        {R"({ "layers": [ { "wave": "organ" } ] })", "wave"},
        {R"({ "layers": [ { "release": -1 } ] })", "negative"},
        {R"({ "layers": [ { "hold": 100000 } ] })", "longer"},
        {R"({ "layers": [ { "attack": "slow" } ] })", "number"},
        {R"({ "layers": [ { "wave": "noise", "colour": "blue" } ] })", "colour must be"},
        {R"({ "layers": [ { "frequncy": 300 } ] })", "layer 0: unknown key \"frequncy\""},
        {R"({ "layers": [ {}, { "fmDepth": -1 } ] })", "layer 1: "},
        {R"({ "layers": [ { "wave": "crackle", "density": 0 } ] })", "density must be above 0"},
        {R"({ "layers": [ { "fmRatio": 0 } ] })", "fmRatio"},
        {R"({ "layers": [ 3 ] })", "expected an object"},
        {R"({ "layers": [ { "poles": 5 } ] })", "poles must be 1 to 4"},
    };
    for (const auto& [text, expected] : cases) {
        SoundRecipe recipe;
        std::string error;
        // All the texts are valid JSON, so a refusal comes from FromDescription and not from the
        // parser, which would throw.
        nlohmann::json json = nlohmann::json::parse(text);
        EXPECT_FALSE(SoundRecipe::FromDescription(FieldNode(&json), recipe, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

TEST(GameSounds, EveryRecipeIsAudibleAndShort) {
    ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "content");
    int count = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(QM_SOURCE_DIR) / "content/sounds")) {
        // The file name without its extension is the sound name, so the lookup goes the way
        // content refers to sounds, not by path.
        const std::string name = file.path().stem().string();
        std::string error;
        AudioClipPtr clip = AudioAssets::Clip(name, error);
        ASSERT_TRUE(clip) << name << ": " << error;
        EXPECT_GT(clip->Length(), 0.02f) << name;
        EXPECT_LT(clip->Length(), 2.5f) << name;
        float peak = 0;
        for (float s : clip->Samples()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        ++count;
    }
    // Without this an empty folder would pass, since the loop would check nothing.
    EXPECT_GT(count, 0);
}

namespace {

AudioClipPtr Made(const char* text) {
    SoundRecipe recipe;
    std::string error;
    nlohmann::json json = nlohmann::json::parse(text);
    // A failed parse is reported but does not stop the helper: EXPECT is used because ASSERT
    // cannot return from a function that yields a value.
    EXPECT_TRUE(SoundRecipe::FromDescription(FieldNode(&json), recipe, error)) << error;
    return recipe.Synthesize(20000);
}

// Mean absolute difference of neighbouring samples over the mean magnitude: high for bright sounds.
float Brightness(const AudioClip& clip) {
    // Dividing by the magnitude cancels loudness, so clips of different levels compare fairly. A
    // constant signal gives 0, and one that flips between 1 and -1 gives about 2.
    double change = 0, size = 0;
    const auto& s = clip.Samples();
    for (size_t i = 1; i < s.size(); ++i) {
        change += std::abs(s[i] - s[i - 1]);
        size += std::abs(s[i]);
    }
    // The floor keeps an all-silent clip from dividing zero by zero; it yields 0.
    return static_cast<float>(change / std::max(size, 1e-9));
}

}  // namespace

TEST(SoundRecipe, NoiseColoursGrowDarkerFromWhiteToBrown) {
    float white = Brightness(*Made(R"({ "layers": [ { "wave": "noise", "frequency": 0, "hold": 0.5 } ] })"));
    float pink = Brightness(
        *Made(R"({ "layers": [ { "wave": "noise", "colour": "pink", "frequency": 0, "hold": 0.5 } ] })"));
    float brown = Brightness(
        *Made(R"({ "layers": [ { "wave": "noise", "colour": "brown", "frequency": 0, "hold": 0.5 } ] })"));
    // The factor 1.5 asks for a clear step between colours, not a difference that chance in the
    // noise could produce.
    EXPECT_GT(white, pink * 1.5f);
    EXPECT_GT(pink, brown * 1.5f);
}

TEST(SoundRecipe, MorePolesMakeAHighpassSteeper) {
    // A 200 Hz tone under a 3 kHz high-pass: one pole lets some through, three let almost none.
    auto peak = [](const char* text) {
        float p = 0;
        AudioClipPtr clip = Made(text);
        // Measures the second half, away from the onset, where an attack of 0 starts the tone
        // abruptly and the filter has not settled.
        for (size_t i = clip->Samples().size() / 2; i < clip->Samples().size(); ++i)
            p = std::max(p, std::abs(clip->Samples()[i]));
        return p;
    };
    float one = peak(
        R"({ "layers": [ { "frequency": 200, "attack": 0, "hold": 0.5, "release": 0, "highpass": 3000 } ] })");
    float three = peak(
        R"({ "layers": [ { "frequency": 200, "attack": 0, "hold": 0.5, "release": 0, "highpass": 3000, "poles": 3 } ] })");
    EXPECT_GT(one, 0.02f) << "one pole: 6 dB an octave";
    // An ideal pole at 3000 Hz passes about 200 / 3000 = 0.067 of the tone. Three pass about
    // 0.0003, some 0.0044 of the one-pole level, well under the 0.02 allowed.
    EXPECT_LT(three, one * 0.02f);
}

TEST(SoundRecipe, CrackleClicksAboutItsDensity) {
    for (float density : {20.0f, 200.0f}) {
        std::string text =
            R"({ "layers": [ { "wave": "crackle", "attack": 0, "hold": 1, "release": 0, "density": )" +
            std::to_string(density) + "} ] }";
        AudioClipPtr clip = Made(text.c_str());
        int clicks = 0;
        const auto& s = clip->Samples();
        // A click is a sample above 0.35 that is also half as loud again as the one before it. The
        // second condition keeps a decaying tail from being counted again.
        for (size_t i = 1; i < s.size(); ++i)
            if (std::abs(s[i]) > 0.35f && std::abs(s[i]) > std::abs(s[i - 1]) * 1.5f) ++clicks;
        // Clicks fall at random, so the margin is 35 percent: 13 to 27 at density 20, and 130 to
        // 270 at density 200.
        EXPECT_NEAR(clicks, density, density * 0.35f) << "clicks in a second at density " << density;
    }
}

TEST(SoundRecipe, FrequencyModulationAddsSidebands) {
    // A sine crosses zero twice a cycle; modulated deeply it crosses far more often.
    auto crossings = [](const AudioClip& clip) {
        int n = 0;
        for (size_t i = 1; i < clip.Samples().size(); ++i)
            if ((clip.Samples()[i] >= 0) != (clip.Samples()[i - 1] >= 0)) ++n;
        return n;
    };
    int plain =
        crossings(*Made(R"({ "layers": [ { "frequency": 200, "attack": 0, "hold": 1, "release": 0 } ] })"));
    int modulated = crossings(*Made(
        R"({ "layers": [ { "frequency": 200, "fmRatio": 3, "fmDepth": 5, "attack": 0, "hold": 1, "release": 0 } ] })"));
    // 200 cycles in one second cross zero 400 times; the margin of 4 covers the ends of the clip.
    EXPECT_NEAR(plain, 400, 4);
    EXPECT_GT(modulated, plain * 2);
}

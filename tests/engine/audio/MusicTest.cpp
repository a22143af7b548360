/*
 * Covers music volume, the stored sound switches and the limits on the real mixer. The music tests
 * run on the silent backend and step frames to let the volume fade, while ducking reasons, time
 * scale and storage are shared state that the fixture resets. The mixer tests count playing voices
 * and converted bytes instead. Settings live in memory, so nothing outlasts the run.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MusicDucking.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSettings.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"

using namespace Engine;

namespace {

// A second of plain sound.
AudioClipPtr OneSecondClip() {
    SoundRecipe recipe;
    SoundLayer layer;
    layer.hold = 1;
    recipe.layers.push_back(layer);
    return recipe.Synthesize();
}

// A world that mixes its sounds on the audio device, stepped 0.02 s a frame.
struct MixerWorld {
    // The order of the members matters: the runner is built on the world and the audio reference
    // is looked up in it, so the world must be made first and destroyed last.
    World world{WorldConfig{.audio = AudioBackend::Mixer, .settings = SettingsBackend::Memory}};
    HeadlessRunner runner{world, 0.02f};
    AudioSystem& audio = world.GetSystem<AudioSystem>();
};

class MusicFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Storage::Open(SettingsBackend::Memory);
        world = std::make_unique<World>(
            WorldConfig{.audio = AudioBackend::Silent, .settings = SettingsBackend::Memory});
        runner = std::make_unique<HeadlessRunner>(*world, 0.02f);
        audio = &world->GetSystem<AudioSystem>();
    }
    void TearDown() override {
        // Ducking reasons and time scale sit outside the world and would leak into the next test.
        // This runs even if the reason is not held, so releasing it then must do no harm.
        MusicDucking::Release("advertisement");
        Time::SetTimeScale(1);
        // The runner refers to the world and goes first; the store is closed once the world no
        // longer exists.
        runner.reset();
        world.reset();
        Storage::Close();
    }

    std::unique_ptr<World> world;
    std::unique_ptr<HeadlessRunner> runner;
    AudioSystem* audio = nullptr;
};

}  // namespace

TEST_F(MusicFixture, DucksUnderAdvertisementsAndWhilePausedThenComesBack) {
    audio->PlayMusic("audio/forest.ogg");
    EXPECT_EQ(audio->CurrentMusic(), "audio/forest.ogg");
    runner->StepFrames(5);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 1);

    MusicDucking::Hold("advertisement");
    MusicDucking::Hold("advertisement");
    // Five frames are 0.1 s, too short for the fade to finish; the 50 that follow add a second, by
    // which time it must have arrived.
    runner->StepFrames(5);
    EXPECT_GT(audio->MusicVolume(), AudioSystem::DuckedMusic) << "it fades, not jumps";
    runner->StepFrames(50);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), AudioSystem::DuckedMusic);
    // Reasons act as a set and not a counter, so one Release undoes both Holds.
    MusicDucking::Release("advertisement");
    runner->StepFrames(50);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 1) << "a reason held twice is released once";

    // A time scale of 0 counts as paused and ducks the music without any Hold.
    Time::SetTimeScale(0);
    runner->StepFrames(50);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), AudioSystem::DuckedMusic)
        << "paused: the fade runs on unscaled time";
    Time::SetTimeScale(1);
    runner->StepFrames(50);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 1);

    // StopMusic names the track it means to stop, so a late call for another track leaves the
    // current one playing.
    audio->StopMusic("audio/menu.ogg");
    EXPECT_EQ(audio->CurrentMusic(), "audio/forest.ogg") << "a scene stops only its own music";
    audio->StopMusic("audio/forest.ogg");
    EXPECT_EQ(audio->CurrentMusic(), "");
}

TEST_F(MusicFixture, MusicOffIsStoredAndSilencesTheMusic) {
    EXPECT_TRUE(SoundSettings::MusicOn()) << "on by default";
    SoundSettings::SetMusicOn(false);
    // The fallback is the opposite of the expected value, so a key that was not written fails the
    // check. The later reads follow the same pattern.
    EXPECT_EQ(Storage::GetInt("MusicOn", 1), 0);
    runner->StepFrames(50);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0);
    SoundSettings::SetMusicOn(true);
    EXPECT_EQ(Storage::GetInt("MusicOn", 0), 1);
    runner->StepFrames(50);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 1);

    // Read once and kept: a change made to the store by other means is still seen at once.
    Storage::SetInt(SoundSettings::MusicKey, 0);
    EXPECT_FALSE(SoundSettings::MusicOn());
    Storage::DeleteKey(SoundSettings::MusicKey);
    EXPECT_TRUE(SoundSettings::MusicOn());
    Storage::SetInt(SoundSettings::MusicKey, 0);
    // Opening again replaces the store, so the 0 just written is gone and a remembered value must
    // not survive it.
    Storage::Open(SettingsBackend::Memory);
    EXPECT_TRUE(SoundSettings::MusicOn()) << "a fresh store has the default";
}

TEST(SoundSettings, EffectsOffMixesNoNewSoundsAndIsStored) {
    RegisterAudioComponents();
    Storage::Open(SettingsBackend::Memory);
    {
        // The inner scope destroys the world before the storage is closed below.
        MixerWorld mixer;
        AudioSystem& audio = mixer.audio;
        ASSERT_TRUE(audio.HasDevice());
        SoundRecipe recipe;
        recipe.layers.push_back({});
        AudioClipPtr beep = recipe.Synthesize();
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->clip = beep;

        EXPECT_TRUE(SoundSettings::EffectsOn()) << "on by default";
        SoundSettings::SetEffectsOn(false);
        EXPECT_EQ(Storage::GetInt("SoundEffectsOn", 1), 0);
        source->Play();
        // With effects off the mixer gets no voice, yet the source runs its clock, so code waiting
        // for a sound to end behaves the same.
        EXPECT_EQ(audio.PlayingVoices(), 0);
        EXPECT_TRUE(source->IsPlaying()) << "the source still keeps time";

        SoundSettings::SetEffectsOn(true);
        // Play is called again after switching effects on; the voice counted below belongs to this
        // new start.
        source->Play();
        EXPECT_EQ(audio.PlayingVoices(), 1);
    }
    Storage::Close();
    EXPECT_TRUE(SoundSettings::EffectsOn()) << "without open settings both read as on";
}

TEST(VoiceCap, TheMixerKeepsABarrelChainToThreeBlasts) {
    MixerWorld mixer;
    HeadlessRunner& runner = mixer.runner;
    AudioSystem& audio = mixer.audio;
    ASSERT_TRUE(audio.HasDevice());
    AudioClipPtr clip = OneSecondClip();
    for (int barrel = 0; barrel < 10; ++barrel) {
        audio.Start({clip});
        audio.Start({clip});  // the same frame: heard once
        // Five frames put 0.1 s between barrels, so with one-second clips up to ten blasts would
        // overlap without the cap.
        runner.StepFrames(5);
    }
    EXPECT_EQ(audio.PlayingVoices(), VoiceCap::DefaultPerClip);
    // Two seconds outlast the clip, so the voices must have ended by themselves.
    runner.StepFrames(100);
    EXPECT_EQ(audio.PlayingVoices(), 0);
}

TEST(AudioSystem, RepeatsAtManyPitchesKeepWithinTheSoundBudget) {
    MixerWorld mixer;
    HeadlessRunner& runner = mixer.runner;
    AudioSystem& audio = mixer.audio;
    ASSERT_TRUE(audio.HasDevice());
    AudioClipPtr clip = OneSecondClip();
    // A second of sound at 60 pitches: some 10 MB converted, were each kept.
    for (int step = 0; step < 60; ++step) {
        // Pitches run from 0.70 to 1.29. Each needs its own converted copy of the clip, which is
        // what fills the budget.
        audio.Start({.clip = clip, .pitch = 0.7f + 0.01f * static_cast<float>(step)});
        runner.StepFrames(2);
        EXPECT_LE(audio.MixedSoundBytes(), AudioSystem::MixedSoundBudget) << "pitch step " << step;
    }
    // Guards the other side: a cache that kept nothing would satisfy the upper limit but fail
    // here.
    EXPECT_GT(audio.MixedSoundBytes(), AudioSystem::MixedSoundBudget / 2);
    // A pitch whose mix was let go is made again and plays.
    runner.StepFrames(100);
    // With no voice left over, the count of 1 below can come from the new start alone.
    ASSERT_EQ(audio.PlayingVoices(), 0);
    audio.Start({.clip = clip, .pitch = 0.7f});
    EXPECT_EQ(audio.PlayingVoices(), 1);
}

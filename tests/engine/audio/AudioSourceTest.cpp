/*
 * Plays short registered clips through an audio source and steps the engine frame by frame to see
 * when the sound ends. The clips have a name and a length, which is all these tests need, and
 * lengths are measured by counting frames of 1/60 s. The tests cover restarting, looping, pausing,
 * deactivation and one-shots, then the same operations called by name.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class AudioSourceTest : public ::testing::Test, public test::EngineFixture {
 protected:
  void SetUp() override { AudioSystem::RegisterClip("test-one-second", 1.0f); }

  // The fields are set before the object is adopted, because playOnAwake acts at the moment it
  // goes live. Ownership moves to the engine, and the returned pointer is only borrowed.
  AudioSource* Speaker(bool playOnAwake = false, bool loop = false) {
    auto object = std::make_unique<GameObject>("Speaker");
    auto* source = object->AddComponent<AudioSource>();
    source->clip = engine.audio().FindClip("test-one-second");
    source->playOnAwake = playOnAwake;
    source->loop = loop;
    engine.Adopt(std::move(object));  // goes live as a loaded scene object would
    return source;
  }
  // Frames of 1/60 s during which the source reports playing, counting from now.
  int FramesPlaying(AudioSource* source, int limit = 200) {
    // The limit keeps a looping source from holding the test forever; it would return 200.
    int n = 0;
    while (n < limit && source->isPlaying()) {
      Frames(1);
      ++n;
    }
    return n;
  }
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthInRealTime) {
  AudioSource* source = Speaker();
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // One second at 60 frames a second.
  EXPECT_EQ(FramesPlaying(source), 60);
}

TEST_F(AudioSourceTest, KeepsPlayingWhileTheTimeScaleIsZero) {
  AudioSource* source = Speaker();
  engine.clock().SetTimeScale(0);
  source->Play();
  Frames(30);
  EXPECT_TRUE(source->isPlaying());
  // 30 frames of 1/60 s make 0.5 s of the clip although game time stands still, which leaves 30
  // frames for the count below.
  EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
  EXPECT_EQ(FramesPlaying(source), 30);
  EXPECT_DOUBLE_EQ(engine.clock().time(), 0) << "game time stood still all along";
}

TEST_F(AudioSourceTest, LoopingSourcePlaysUntilStopped) {
  AudioSource* source = Speaker(false, /*loop=*/true);
  source->Play();
  Frames(150);  // two and a half lengths
  EXPECT_TRUE(source->isPlaying());
  // 150 frames are 2.5 s; two full rounds of the one-second clip leave 0.5 s.
  EXPECT_NEAR(source->time(), 0.5f, 1e-3f) << "position wraps within the clip";
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
  AudioSource* source = Speaker();
  source->Play();
  Frames(45);
  source->Play();
  // A full 60 frames again, not the 15 that were left of the first play.
  EXPECT_EQ(FramesPlaying(source), 60);
}

TEST_F(AudioSourceTest, NewClipTakesEffectAtTheNextPlay) {
  AudioSystem::RegisterClip("test-half-second", 0.5f);
  AudioSource* source = Speaker();
  source->Play();
  source->clip = engine.audio().FindClip("test-half-second");
  // 40 frames are about 0.67 s, longer than the new clip but shorter than the old one, so a source
  // still playing here must be on the old clip.
  Frames(40);
  EXPECT_TRUE(source->isPlaying()) << "the one-second clip plays on";
  source->Play();
  // The half-second clip lasts 30 frames.
  EXPECT_EQ(FramesPlaying(source), 30);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEveryActivation) {
  AudioSource* source = Speaker(/*playOnAwake=*/true);
  // No frame has been stepped yet: the sound starts as the object goes live.
  EXPECT_TRUE(source->isPlaying());
  // Well past the clip's 60 frames, so the first play has ended by itself before the object is
  // switched off and on.
  Frames(90);
  EXPECT_FALSE(source->isPlaying());
  source->gameObject().SetActive(false);
  source->gameObject().SetActive(true);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, WithoutPlayOnAwakeItWaitsToBeTold) {
  AudioSource* source = Speaker(/*playOnAwake=*/false);
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DeactivatingOrDisablingStopsItAndAnInactiveSourceCannotStart) {
  AudioSource* source = Speaker();
  source->Play();
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // Play on an inactive object is dropped, not kept for later.
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  source->gameObject().SetActive(true);
  // Started again so that disabling the component has a sound to stop.
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PausedTimeDoesNotCount) {
  AudioSource* source = Speaker();
  source->Play();
  Frames(30);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // Longer than the whole clip, so a pause that let time run on would leave nothing to play. 30
  // frames were played before it and 30 must remain.
  Frames(100);
  source->UnPause();
  EXPECT_EQ(FramesPlaying(source), 30);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheMainSoundWithoutCountingForIsPlaying) {
  AudioSource* source = Speaker();
  source->PlayOneShot(engine.audio().FindClip("test-one-second"));
  // isPlaying speaks for the main sound only; the one-shot is found in the system's list of
  // sounds.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(engine.audio().PlayingSounds().size(), 1u);
  source->Play();
  EXPECT_EQ(engine.audio().PlayingSounds().size(), 2u);
  source->Stop();
  EXPECT_TRUE(engine.audio().PlayingSounds().empty()) << "Stop ends the one-shots too";
}

TEST_F(AudioSourceTest, WithoutAClipPlayDoesNothing) {
  AudioSource* source = Speaker();
  // An empty reference stands for a source that was never given a clip.
  source->clip = AudioClipRef();
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(engine.audio().PlayingSounds().empty());
}

TEST_F(AudioSourceTest, OperationsByNameDriveIt) {
  AudioSource* source = Speaker();
  EXPECT_EQ(CallOperation(*source, "isPlaying", {}), Json(false));
  // Play has no result to compare, so having a value at all means that the call was accepted.
  EXPECT_TRUE(CallOperation(*source, "Play", {}).has_value());
  EXPECT_EQ(CallOperation(*source, "isPlaying", {}), Json(true));
  EXPECT_TRUE(CallOperation(*source, "PlayOneShot", {"test-one-second", 0.5}).has_value());
  std::string error;
  EXPECT_FALSE(CallOperation(*source, "PlayOneShot", {"test-unknown-clip"}, &error).has_value());
  EXPECT_NE(error.find("unknown sound clip"), std::string::npos) << error;
  // The main sound and the one good one-shot; the refused call must not have added a third.
  EXPECT_EQ(engine.audio().PlayingSounds().size(), 2u);
}

}  // namespace
}  // namespace gw

/*
 * Checks how sound clips are found by name, read into component fields and mixed, using a headless
 * engine stepped by hand. FindClip serves files from the fixture's temporary directory under their
 * name without the extension, beside clips synthesized through the static RegisterClip. The
 * playback tests start sources and read PlayingSounds, whose entries are expected in the order the
 * sounds were started. Expected lengths and positions rest on the default 0.5 s test file, the
 * 0.25 s beep and frames of 1/60 s.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Describer.h"
#include "engine/scene/Camera.h"
#include "tests/engine/audio/AudioTestFiles.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {

void RegisterAudioComponents();

namespace {

class AudioSystemTest : public ::testing::Test, public test::EngineFixture {
 protected:
  // Runs after the engine and the directory are constructed, so both can be joined here. On
  // teardown the directory member goes before the engine base, so the files vanish while the
  // engine still exists.
  void SetUp() override {
    AudioSystem::RegisterClip("test-synth-beep", 0.25f);
    audio().SetSoundDirectory(sounds.Path().string());
  }
  AudioSystem& audio() { return engine.audio(); }

  test::SoundDir sounds;
};

TEST_F(AudioSystemTest, WavFileGivesTheClipItsLengthAndPath) {
  // The defaults are 4000 frames at 8000 Hz, hence 4000 / 8000 = 0.5 s.
  sounds.Write("test-wav-shot.wav", test::WavBytes{}.Build());  // 0.5 s
  AudioClipRef clip = audio().FindClip("test-wav-shot");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip.name(), "test-wav-shot");
  EXPECT_FLOAT_EQ(clip.length(), 0.5f);
  EXPECT_NE(clip->path.find("test-wav-shot.wav"), std::string::npos);
  EXPECT_EQ(audio().FindClip("test-wav-shot"), clip) << "one shared clip per name";
}

TEST_F(AudioSystemTest, SynthesizedClipServesWhenNoFileExistsAndAFileTakesPrecedence) {
  AudioClipRef synth = audio().FindClip("test-synth-beep");
  ASSERT_TRUE(synth);
  EXPECT_FLOAT_EQ(synth.length(), 0.25f);
  // An empty path is what tells a synthesized clip from one backed by a file.
  EXPECT_TRUE(synth->path.empty());

  // The two lengths differ on purpose: 3 s would mean the registered clip won, 0.5 s means the
  // file did.
  AudioSystem::RegisterClip("test-synth-shadowed", 3);
  sounds.Write("test-synth-shadowed.wav", test::WavBytes{}.Build());
  EXPECT_FLOAT_EQ(audio().FindClip("test-synth-shadowed").length(), 0.5f);
}

// A name holding a path separator and an empty name are refused for their form, with another
// message than a well-formed name that matches nothing. The error text is therefore compared, not
// just the failure.
TEST_F(AudioSystemTest, UnknownOrUnsafeNamesAreClearErrors) {
  struct Case {
    const char* name;
    const char* reason;
  };
  sounds.Write("test-present.wav", test::WavBytes{}.Build());
  for (Case c : {Case{"test-no-such-clip", "unknown sound clip 'test-no-such-clip'"},
                 Case{"../test-present", "not a valid sound clip name"},
                 Case{"sub/test-present", "not a valid sound clip name"},
                 Case{"", "not a valid sound clip name"}}) {
    std::string error;
    EXPECT_FALSE(audio().FindClip(c.name, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

TEST_F(AudioSystemTest, CorruptWavIsAnErrorNamingTheClip) {
  // Four bytes cannot hold a RIFF header. The file exists, so the lookup must report it as
  // unreadable and not as an unknown clip.
  sounds.Write("test-corrupt.wav", {'n', 'o', 'p', 'e'});
  std::string error;
  EXPECT_FALSE(audio().FindClip("test-corrupt", &error));
  EXPECT_NE(error.find("sound clip 'test-corrupt'"), std::string::npos) << error;
  EXPECT_NE(error.find("not a readable WAV file"), std::string::npos) << error;
}

TEST_F(AudioSystemTest, ClipFieldReadsByNameAndRefusesAnUnknownName) {
  GameObject* object = engine.CreateObject("Speaker");
  auto* source = object->AddComponent<AudioSource>();
  ReadContext ctx;
  // An Error converts to true when something went wrong, so EXPECT_FALSE here means that the write
  // succeeded.
  EXPECT_FALSE(SetField(*source, "clip", "test-synth-beep", ctx));
  EXPECT_EQ(source->clip.name(), "test-synth-beep");
  EXPECT_EQ(GetField(*source, "clip", WriteContext{}), Json("test-synth-beep"));

  Error error = SetField(*source, "clip", "test-never-registered", ctx);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("clip"), std::string::npos);
  EXPECT_NE(error->find("unknown sound clip 'test-never-registered'"), std::string::npos) << *error;
  EXPECT_EQ(source->clip.name(), "test-synth-beep") << "a refused value leaves the field alone";

  // A value of the wrong type is an error, while null is a valid value that clears the reference
  // and is written back as null.
  EXPECT_TRUE(SetField(*source, "clip", 3, ctx));
  EXPECT_FALSE(SetField(*source, "clip", nullptr, ctx));
  EXPECT_FALSE(source->clip);
  EXPECT_EQ(GetField(*source, "clip", WriteContext{}), Json(nullptr));
}

TEST_F(AudioSystemTest, ClipListsReadEveryName) {
  // A local type with a Describe method is enough for Codec to read it, so the list is tested
  // without registering a component.
  struct Playlist {
    std::vector<AudioClipRef> audioClips;
    void Describe(Describer& d) { d.Field("audioClips", audioClips); }
  } playlist;
  ReadContext ctx;
  ctx.world = &engine;
  Json value = Json{{"audioClips", Json::array({"test-synth-beep", "test-synth-beep"})}};
  EXPECT_FALSE(Codec<Playlist>::Read(value, playlist, ctx));
  ASSERT_EQ(playlist.audioClips.size(), 2u);
  EXPECT_FLOAT_EQ(playlist.audioClips[1].length(), 0.25f);
  // The first name is good and the second is not, so the error has to carry the zero-based index
  // of the failing element.
  Error error = Codec<Playlist>::Read(
      Json{{"audioClips", Json::array({"test-synth-beep", "test-missing"})}}, playlist, ctx);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("[1]"), std::string::npos) << *error;
}

TEST_F(AudioSystemTest, MasterVolumeIsKeptAsSetAndTheMixClampsIt) {
  EXPECT_FLOAT_EQ(AudioListener::volume(engine), 1);
  AudioListener::SetVolume(engine, 0.3f);
  EXPECT_FLOAT_EQ(audio().masterVolume, 0.3f);
  EXPECT_FLOAT_EQ(audio().masterGain(), 0.3f);
  // The stored volume and the gain used for mixing part here: -2 stays readable as it was set,
  // while masterGain stops at 0.
  AudioListener::SetVolume(engine, -2);
  EXPECT_FLOAT_EQ(AudioListener::volume(engine), -2) << "no clamping: the slider bounds it";
  EXPECT_FLOAT_EQ(audio().masterGain(), 0);
}

TEST_F(AudioSystemTest, MasterVolumeIsAStaticRecordForTheConsole) {
  // Called before the lookups below so that they do not depend on something else having filled the
  // registries first.
  RegisterAudioComponents();
  const auto* record = StaticRegistry::Instance().Find("AudioListener");
  ASSERT_NE(record, nullptr);
  ReadContext ctx;
  // The record is found without naming an engine, yet the write has to arrive at this fixture's
  // engine.
  EXPECT_FALSE(SetField(*record, "volume", 0.5, ctx));
  EXPECT_FLOAT_EQ(AudioListener::volume(engine), 0.5f);
  EXPECT_EQ(GetField(*record, "volume", WriteContext{}), Json(0.5f));
  EXPECT_TRUE(ComponentRegistry::Instance().Has("AudioSource"));
}

TEST_F(AudioSystemTest, MixerViewShowsWhatPlaysWithItsVolumeAndPosition) {
  GameObject* object = engine.CreateObject("Speaker");
  object->transform().SetLocalPosition({1, 2, 3});
  auto* source = object->AddComponent<AudioSource>();
  source->clip = audio().FindClip("test-synth-beep");
  source->volume = 0.5f;
  source->Play();
  // A one-shot plays beside the source's own clip and does not replace it, which gives two
  // entries. Its volume is the scale times the source volume: 0.5 * 0.5 = 0.25.
  source->PlayOneShot(audio().FindClip("test-synth-beep"), 0.5f);
  Frames(6);  // 0.1 s
  std::vector<PlayingSound> playing = audio().PlayingSounds();
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_EQ(playing[0].clip.name(), "test-synth-beep");
  EXPECT_FLOAT_EQ(playing[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(playing[1].volume, 0.25f) << "one-shot scale times the source volume";
  EXPECT_NEAR(playing[0].position, 0.1, 1e-4);
  EXPECT_EQ(playing[0].worldPosition, (Vector3{1, 2, 3}));
  EXPECT_EQ(playing[0].source, source->Id());
  // Sixteen frames in all are about 0.267 s, just past the clip's 0.25 s.
  Frames(10);
  EXPECT_TRUE(audio().PlayingSounds().empty()) << "both ended after 0.25 s";
}

TEST_F(AudioSystemTest, DestroyedSourceLeavesNothingPlaying) {
  GameObject* object = engine.CreateObject("Speaker");
  auto* source = object->AddComponent<AudioSource>();
  source->clip = audio().FindClip("test-synth-beep");
  // Looping rules out the clip running to its end as the reason for the empty list.
  source->loop = true;
  source->Play();
  engine.DestroyImmediate(object);
  EXPECT_TRUE(audio().PlayingSounds().empty());
  Frames(2);  // advancing must not touch the dead source
  EXPECT_TRUE(audio().PlayingSounds().empty());
}

// The engine hears the world from the main camera: a placed source to the camera's right is
// louder in the right ear and fades with distance; a plain source is heard alike in both.
TEST_F(AudioSystemTest, PlacedSoundsAreHeardFromTheMainCamera) {
  GameObject* eyes = engine.CreateObject("Eyes");
  eyes->AddComponent<Camera>();
  eyes->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));  // facing +x: +z is to the left
  // Starts one beep at the given place. A blend of 1 makes it fully placed and 0 leaves it plain;
  // with a maximum distance of 20, a speaker at 5 is audible and one at 25 is not.
  auto speaker = [&](const char* name, Vector3 at, float blend) {
    GameObject* object = engine.CreateObject(name);
    object->transform().SetLocalPosition(at);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = audio().FindClip("test-synth-beep");
    source->spatialBlend = blend;
    source->maxDistance = 20;
    source->Play();
  };
  speaker("Left", {0, 0, 5}, 1);
  speaker("Plain", {0, 0, 5}, 0);
  speaker("Far", {0, 0, 25}, 1);
  // One frame is far shorter than the 0.25 s beep, so all three still play, and indices 0 to 2 are
  // Left, Plain and Far.
  Frames(1);
  std::vector<PlayingSound> playing = audio().PlayingSounds();
  ASSERT_EQ(playing.size(), 3u);
  EXPECT_GT(playing[0].ears.left, playing[0].ears.right * 2);
  EXPECT_LT(playing[0].ears.left, 1.0f) << "five metres off, quieter than at hand";
  // Same position as the left speaker, but with blend 0 neither direction nor distance may change
  // the gain, so it is compared exactly.
  EXPECT_EQ(playing[1].ears.left, 1);
  EXPECT_EQ(playing[1].ears.right, 1);
  EXPECT_EQ(playing[2].ears.left, 0) << "beyond its maximum distance";
}

}  // namespace
}  // namespace gw

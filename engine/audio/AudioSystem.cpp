/*
 * Keeps a list of voices, one per sound started, and a library of clips by name. Play and
 * PlayOneShot append voices, Advance moves them on and drops finished ones, and PlayingSounds
 * turns the rest into a snapshot for a mixer. Settings such as volume and loop are read from the
 * source each time, so changes reach sounds already playing, while the clip and one-shot scale are
 * fixed at the start.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Transform.h"

namespace gw {
namespace {

// A clip counts as ended once its position is within this of its length, so a float sum of frame
// times never keeps a sound alive one frame past its end.
constexpr double kEndToleranceSeconds = 1e-6;

// One table shared by all audio systems. Being a function-local static, it is built on first use,
// so clips can be registered even during static initialization.
std::map<std::string, float>& SynthesizedClips() {
  static std::map<std::string, float> clips;
  return clips;
}

bool Ended(double position, float length) {
  return position + kEndToleranceSeconds >= length;
}

}  // namespace

void AudioSystem::RegisterClip(const std::string& name, float lengthSeconds) {
  // Registering a name again replaces its length, but a library that has already cached the clip
  // keeps the old one.
  SynthesizedClips()[name] = lengthSeconds > 0 ? lengthSeconds : 0.0f;  // NaN reads as 0 too
}

bool AudioSystem::IsValidClipName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.front() == '.') return false;
  for (char ch : name) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the control character
    // test; the cast lets UTF-8 names through.
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f || ch == '/' || ch == '\\' || ch == ':') return false;
  }
  return name.find("..") == std::string_view::npos;
}

std::string AudioSystem::SoundDirectory() const {
  return soundDirectory_.value_or(std::string());
}

AudioClipRef AudioSystem::FindClip(const std::string& name, std::string* error) {
  // Only successes are cached, so a name that failed is looked up again and can succeed once its
  // file or registration exists.
  auto cached = library_.find(name);
  if (cached != library_.end()) return cached->second;
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return AudioClipRef();
  };
  if (!IsValidClipName(name)) return fail("'" + name + "' is not a valid sound clip name");

  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  std::string directory = SoundDirectory();
  std::filesystem::path file = std::filesystem::path(directory) / (name + ".wav");
  std::error_code ec;
  // With an empty directory the path would be just the file name, relative to the working
  // directory, so the file lookup is skipped.
  if (!directory.empty() && std::filesystem::is_regular_file(file, ec)) {
    std::string why;
    auto info = ReadWavInfo(file, &why);
    // A file that exists but cannot be read is an error; it does not fall back to a synthesized
    // clip of the same name.
    if (!info) return fail("sound clip '" + name + "': " + why);
    clip->length = info->lengthSeconds;
    clip->path = file.string();
  } else if (auto synth = SynthesizedClips().find(name); synth != SynthesizedClips().end()) {
    clip->length = synth->second;
  } else {
    return fail("unknown sound clip '" + name + "': no file " + file.string() +
                " and no synthesized clip of that name");
  }
  AudioClipRef ref(std::move(clip));
  library_.emplace(name, ref);
  return ref;
}

const AudioSystem::Voice* AudioSystem::MainVoiceOf(const AudioSource& source) const {
  ObjectId id = source.Id();
  for (auto& v : voices_)
    if (!v.oneShot && v.source.Id() == id && v.source) return &v;
  return nullptr;
}

AudioSystem::Voice* AudioSystem::MainVoiceOf(const AudioSource& source) {
  return const_cast<Voice*>(std::as_const(*this).MainVoiceOf(source));
}

void AudioSystem::Play(const AudioSource& source, AudioClipRef clip) {
  ObjectId id = source.Id();
  // Runs before the clip check, so an empty clip still ends the main sound. One-shots stay.
  std::erase_if(voices_, [id](const Voice& v) { return !v.oneShot && v.source.Id() == id; });
  if (!clip) return;
  Voice voice;
  voice.source = Ref<const AudioSource>(&source);
  voice.clip = std::move(clip);
  voices_.push_back(std::move(voice));
}

void AudioSystem::PlayOneShot(const AudioSource& source, AudioClipRef clip, float volumeScale) {
  if (!clip) return;
  Voice voice;
  voice.source = Ref<const AudioSource>(&source);
  voice.clip = std::move(clip);
  voice.volumeScale = volumeScale;
  voice.oneShot = true;
  voices_.push_back(std::move(voice));
}

void AudioSystem::Stop(const AudioSource& source) {
  ObjectId id = source.Id();
  std::erase_if(voices_, [id](const Voice& v) { return v.source.Id() == id; });
}

void AudioSystem::SetPaused(const AudioSource& source, bool paused) {
  ObjectId id = source.Id();
  // Covers the one-shots too. A voice started later begins unpaused, even while the others are
  // paused.
  for (auto& v : voices_)
    if (v.source.Id() == id) v.paused = paused;
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  const Voice* v = MainVoiceOf(source);
  if (!v || v->paused) return false;
  return source.loop || !Ended(v->position, v->clip.length());
}

double AudioSystem::PositionOf(const AudioSource& source) const {
  const Voice* v = MainVoiceOf(source);
  return v ? v->position : 0.0;
}

void AudioSystem::Advance(float unscaledSeconds) {
  double dt = unscaledSeconds > 0 ? unscaledSeconds : 0.0;
  std::erase_if(voices_, [dt](Voice& v) {
    const AudioSource* source = v.source.Get();
    // Tested before the pause flag, so a paused voice whose source is gone is still removed.
    if (!source) return true;
    if (v.paused) return false;
    v.position += dt;
    float length = v.clip.length();
    if (!Ended(v.position, length)) return false;
    if (!v.oneShot && source->loop) {
      // Carries the overshoot into the next pass: a 2 s clip at 1.9 s advanced by 0.3 s goes on at
      // 0.2 s. A zero length must skip fmod, which would give NaN.
      v.position = length > 0 ? std::fmod(v.position, static_cast<double>(length)) : 0.0;
      return false;
    }
    return true;
  });
}

std::vector<PlayingSound> AudioSystem::PlayingSounds() const {
  std::vector<PlayingSound> out;
  for (auto& v : voices_) {
    const AudioSource* source = v.source.Get();
    if (!source || v.paused) continue;
    bool loop = !v.oneShot && source->loop;
    // Advance may not have run since the voice was added, so a clip of zero length can still be
    // listed here.
    if (!loop && Ended(v.position, v.clip.length())) continue;
    PlayingSound sound;
    sound.source = v.source.Id();
    sound.clip = v.clip;
    sound.volume = source->volume * v.volumeScale;
    sound.position = v.position;
    sound.loop = loop;
    sound.worldPosition = source->transform().position();
    sound.spatial = {source->spatialBlend, source->minDistance, source->maxDistance};
    if (listener_) sound.ears = SpatialGain(*listener_, sound.worldPosition, sound.spatial);
    out.push_back(std::move(sound));
  }
  return out;
}

}  // namespace gw

/*
 * Makes a mono sound from a clip's name and writes it to both stereo channels. SynthesizeClip
 * picks a Kind from words in the name, seeds the noise and the pitch from the name's hash, then
 * calls Sample once for each frame in order of time. Sample is a formula per kind over the time t,
 * but the noise source and the low-pass value are carried from one call to the next, so frames
 * cannot be skipped or computed out of order.
 */
#include "engine/platform/desktop/ClipSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <numbers>

namespace gw {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(ClipSamples::kRate);

enum class Kind {
  Win,
  Tick,
  Defuse,
  Ambient,
  Voice,
  Shot,
  Blast,
  Click,
  Chime,
  Growl,
  Tone,
  Pistol,
  Rifle,
  Shotgun,
  Sniper,
  MachineGun,
  Reload,
  Footstep,
  Groan,
  Roar,
  Swipe,
  Impact,
  Grunt
};

// The parts of a gunshot: a noise crack, a lower body of filtered noise, a thump and a tail of
// echo; each weapon kind mixes them differently, so that it is known by ear.
struct ShotVoice {
  float crack;  // seconds the crack takes to die away
  float body;   // seconds for the filtered body
  float bodyGain;
  float thumpHz;
  float tail;  // seconds of the echo; 0 for none
};

// Only the gunshot kinds come here; any kind without a case of its own gets the machine gun's
// values.
ShotVoice VoiceOf(Kind kind) {
  switch (kind) {
    case Kind::Pistol:
      return {0.025f, 0.06f, 1.2f, 160, 0};
    case Kind::Rifle:
      return {0.035f, 0.1f, 1.8f, 110, 0.25f};
    case Kind::Shotgun:
      return {0.05f, 0.2f, 3.0f, 70, 0.35f};
    case Kind::Sniper:
      return {0.02f, 0.12f, 2.2f, 90, 0.7f};
    default:
      return {0.015f, 0.04f, 1.5f, 130, 0};  // machine gun: short and tight
  }
}

// Looks for words anywhere in the lower-cased name, and the first group that matches wins, so the
// order of the tests is part of the result. "zombie-attack" is a Swipe because "attack" is tested
// before "zombie", and "machinegun" must come before the general "gun". A new word belongs above
// every more general word it contains.
Kind KindOf(const std::string& name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto has = [&](std::initializer_list<const char*> words) {
    for (const char* w : words)
      if (n.find(w) != std::string::npos) return true;
    return false;
  };
  // The game's own event sounds first: their names may hold a general word too ("shot-shotgun").
  if (has({"shotgun"})) return Kind::Shotgun;
  if (has({"sniper"})) return Kind::Sniper;
  if (has({"machinegun", "minigun"})) return Kind::MachineGun;
  if (has({"pistol", "revolver"})) return Kind::Pistol;
  if (has({"rifle"})) return Kind::Rifle;
  if (has({"reload"})) return Kind::Reload;
  if (has({"footstep", "step"})) return Kind::Footstep;
  if (has({"groan", "moan"})) return Kind::Groan;
  if (has({"roar"})) return Kind::Roar;
  if (has({"swipe", "attack", "swing"})) return Kind::Swipe;
  if (has({"impact", "flesh", "splat"})) return Kind::Impact;
  if (has({"grunt"})) return Kind::Grunt;
  if (has({"defuse", "diffuse"})) return Kind::Defuse;
  if (has({"win", "victory", "complete", "reward"})) return Kind::Win;
  if (has({"tick", "beep", "bomb", "timer"})) return Kind::Tick;
  if (has({"ambient", "wind", "music", "loop"})) return Kind::Ambient;
  if (has({"brief", "voice", "speech", "talk"})) return Kind::Voice;
  if (has({"shot", "fire", "gun", "shoot"})) return Kind::Shot;
  if (has({"explo", "grenade", "blast"})) return Kind::Blast;
  if (has({"click", "button", "tap"})) return Kind::Click;
  if (has({"coin", "pickup", "collect"})) return Kind::Chime;
  if (has({"hurt", "hit", "damage", "death", "dead", "zombie", "creture", "growl"}))
    return Kind::Growl;
  return Kind::Tone;
}

// A small deterministic noise source, so a name always sounds the same.
class Noise {
 public:
  // Setting the lowest bit means that seeds differing only there, such as 6 and 7, give the same
  // noise.
  explicit Noise(uint32_t seed) : state_(seed | 1) {}
  float Next() {
    // Unsigned overflow wraps modulo 2^32, which this generator relies on.
    state_ = state_ * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly. Divided by 2^23 they run from 0 to just under 2, so
    // the result lies from -1 to just under 1; a state of 0x80000000 gives 0.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  uint32_t state_;
};

// A sine with a quieter octave above it. The weights add up to 0.9, so the callers' gains keep it
// well below clipping.
float Note(float frequency, float t) {
  return 0.7f * std::sin(kTwoPi * frequency * t) + 0.2f * std::sin(kTwoPi * 2 * frequency * t);
}

// Fades at both ends of a sound of `length` seconds, so it never starts or stops with a click.
float Edges(float t, float length, float fade = 0.01f) {
  // The distance to the nearer end, as a share of the fade: with a fade of 0.01, t = 0.005 gives
  // 0.5. Times outside the sound clamp to 0.
  return std::clamp(std::min(t, length - t) / fade, 0.0f, 1.0f);
}

// One sample at t seconds. Where a case updates `lowpass`, it moves it a fixed share of the way to
// the new input, so a smaller share gives a darker and quieter sound, which is why the filtered
// kinds have gains above 1. The share applies per sample, so these sounds would change if kRate
// did.
float Sample(Kind kind, float t, float length, float pitch, Noise& noise, float& lowpass) {
  switch (kind) {
    case Kind::Win: {
      constexpr float kNotes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
      float step = length / 4;
      // With a length of 2 a step is 0.5, and t = 1.2 falls in note 2 at a local time of 0.2. The
      // minimum keeps a quotient rounded up to 4 at the very end from reading past the table.
      int i = std::min(3, static_cast<int>(t / step));
      float local = t - static_cast<float>(i) * step;
      // The phase runs on t rather than on the local time, so it jumps where the note changes;
      // Edges brings each note to 0 there and hides the jump.
      return 0.35f * Note(kNotes[i], t) * std::exp(-3 * local / step) * Edges(local, step);
    }
    case Kind::Tick:
      // The fade spans the beep's own 60 ms, not the clip, and the rest of the clip is silence.
      return t < 0.06f ? 0.4f * std::sin(kTwoPi * 1000 * t) * Edges(t, 0.06f, 0.004f) : 0.0f;
    case Kind::Defuse: {
      float half = length / 2;
      float local = t < half ? t : t - half;
      return 0.35f * Note(t < half ? 880.0f : 587.33f, t) * std::exp(-4 * local / half) *
             Edges(local, half);
    }
    case Kind::Ambient: {
      lowpass += 0.02f * (noise.Next() - lowpass);
      // Whole cycles of the drone fit the clip, so that a looping clip joins without a seam.
      float drone = std::round(55 * std::max(length, 0.05f)) / std::max(length, 0.05f);
      // For a length of 1.5 the product 82.5 rounds to 83 cycles, so the drone is about 55.3 Hz.
      // There is no Edges here because fading the ends would leave a dip at each repeat.
      return 0.12f * std::sin(kTwoPi * drone * t) + 0.5f * lowpass;
    }
    case Kind::Voice: {
      // Swells from 0 to 1 four times a second; squaring it below lengthens the quiet between
      // syllables.
      float syllable = 0.5f + 0.5f * std::sin(kTwoPi * 4 * t);
      // The fraction of a growing phase, stretched to -1..1, is a sawtooth; the other buzzes below
      // are made the same way.
      float buzz = std::fmod(t * (130 + 20 * std::sin(kTwoPi * 0.7f * t)), 1.0f) * 2 - 1;
      lowpass += 0.15f * (buzz - lowpass);
      return 0.3f * lowpass * syllable * syllable * Edges(t, length, 0.05f);
    }
    case Kind::Shot:
      return 0.6f * noise.Next() * std::exp(-t / 0.04f) * Edges(t, length, 0.002f);
    case Kind::Blast:
      lowpass += 0.05f * (noise.Next() - lowpass);
      return 2.5f * lowpass * std::exp(-t / 0.5f) * Edges(t, length, 0.003f);
    case Kind::Click:
      return t < 0.004f ? 0.5f * std::sin(kTwoPi * 2000 * t) : 0.0f;
    case Kind::Chime: {
      float second = length * 0.35f;
      float f = t < second ? 1318.5f : 1760.0f;
      // The local time restarts at the second note, so its decay begins anew and it sounds struck
      // rather than faded.
      float local = t < second ? t : t - second;
      return 0.3f * std::sin(kTwoPi * f * t) * std::exp(-6 * local) * Edges(t, length);
    }
    case Kind::Growl: {
      lowpass += 0.05f * (noise.Next() - lowpass);
      float carrier = std::sin(kTwoPi * (90 + 25 * std::sin(kTwoPi * 3 * t)) * t);
      // The filtered noise changes the loudness of the carrier instead of being added to it, which
      // gives the roughness; the level never drops below 0.6 before the fades.
      return 0.35f * carrier * (0.6f + 2.0f * std::fabs(lowpass)) * Edges(t, length, 0.03f);
    }
    case Kind::Pistol:
    case Kind::Rifle:
    case Kind::Shotgun:
    case Kind::Sniper:
    case Kind::MachineGun: {
      ShotVoice v = VoiceOf(kind);
      // One draw feeds both the crack, which uses it raw, and the body, which uses it filtered.
      float n = noise.Next();
      lowpass += 0.08f * (n - lowpass);
      float crack = 0.5f * n * std::exp(-t / v.crack);
      float body = v.bodyGain * lowpass * std::exp(-t / v.body);
      float thump = 0.5f * std::sin(kTwoPi * v.thumpHz * t) * std::exp(-t / 0.05f);
      // The echo is the same filtered noise, starting 80 ms in at 0.4 of its level. Testing v.tail
      // first also keeps a tail of 0 out of the division.
      float tail =
          v.tail > 0 && t > 0.08f ? 0.8f * lowpass * std::exp(-(t - 0.08f) / v.tail) * 0.5f : 0.0f;
      return (crack + body + thump + tail) * Edges(t, length, 0.002f);
    }
    case Kind::Reload: {
      // The magazine out, then in and the slide: three clicks.
      float v = 0;
      // Start times in seconds. Each click lasts 20 ms, so a clip that ends before 0.36 has no
      // third click.
      for (float at : {0.0f, 0.22f, 0.36f}) {
        float local = t - at;
        if (local >= 0 && local < 0.02f)
          v += 0.4f * noise.Next() * std::exp(-local / 0.004f) +
               0.2f * std::sin(kTwoPi * 2400 * local) * std::exp(-local / 0.006f);
      }
      return v;
    }
    case Kind::Footstep:
      lowpass += 0.06f * (noise.Next() - lowpass);
      return (1.6f * lowpass + 0.25f * std::sin(kTwoPi * 75 * t)) * std::exp(-t / 0.035f) *
             Edges(t, length, 0.002f);
    case Kind::Groan: {
      // A slow, falling moan through a closed throat.
      float f = 105 - 35 * t / std::max(length, 0.05f) + 6 * std::sin(kTwoPi * 5 * t);
      float buzz = std::fmod(t * f, 1.0f) * 2 - 1;
      lowpass += 0.06f * (buzz + 0.3f * noise.Next() - lowpass);
      // Half a sine wave over the clip: 0 at both ends and 1 in the middle, so no Edges is needed.
      float swell = std::sin(std::numbers::pi_v<float> * std::clamp(t / length, 0.0f, 1.0f));
      return 0.7f * lowpass * swell;
    }
    case Kind::Roar: {
      lowpass += 0.04f * (noise.Next() - lowpass);
      float f = 60 + 20 * std::sin(kTwoPi * 2 * t);
      float buzz = std::fmod(t * f, 1.0f) * 2 - 1;
      float swell = std::sin(std::numbers::pi_v<float> * std::clamp(t / length, 0.0f, 1.0f));
      return (0.35f * buzz + 2.2f * lowpass) * swell * 0.6f;
    }
    case Kind::Swipe: {
      // A whoosh: noise whose brightness rises and falls over the swing.
      float shape = std::sin(std::numbers::pi_v<float> * std::clamp(t / length, 0.0f, 1.0f));
      // The filter's share goes from 0.02 at the ends to 0.27 in the middle, where the most treble
      // passes.
      lowpass += (0.02f + 0.25f * shape) * (noise.Next() - lowpass);
      return 0.9f * lowpass * shape * shape;
    }
    case Kind::Impact: {
      lowpass += 0.12f * (noise.Next() - lowpass);
      return (1.4f * lowpass * std::exp(-t / 0.05f) +
              0.4f * std::sin(kTwoPi * 95 * t) * std::exp(-t / 0.04f)) *
             Edges(t, length, 0.002f);
    }
    case Kind::Grunt: {
      // The phase is t * f, so the pitch heard falls twice as fast as f: in a clip of at least
      // 0.05 s it goes from 170 Hz to 50 Hz, while f itself ends at 110.
      float f = 170 - 60 * t / std::max(length, 0.05f);
      float buzz = std::fmod(t * f, 1.0f) * 2 - 1;
      lowpass += 0.2f * (buzz - lowpass);
      return 0.45f * lowpass * std::exp(-t / 0.15f) * Edges(t, length, 0.01f);
    }
    case Kind::Tone:
      return 0.25f * Note(pitch, t) * std::min(1.0f, t / 0.01f) * std::exp(-2.5f * t) *
             Edges(t, length);
  }
  // Every Kind has a case that returns, so only a value outside the enum gets here.
  return 0;
}

}  // namespace

std::shared_ptr<const ClipSamples> SynthesizeClip(const std::string& name, float lengthSeconds) {
  auto samples = std::make_shared<ClipSamples>();
  // NaN and infinity become 0, as negative lengths do, and the result then has no frames. This
  // must come before the conversion to size_t, which is undefined for such values. Half a second
  // gives 24000 frames, or 48000 floats.
  float length =
      std::isfinite(lengthSeconds) ? std::clamp(lengthSeconds, 0.0f, kMaxSynthSeconds) : 0.0f;
  auto frames = static_cast<size_t>(length * kRate);
  samples->stereo.resize(frames * 2);
  Kind kind = KindOf(name);
  // Taken from the name as written, while KindOf ignores case: "Shot" and "shot" are the same kind
  // but may differ in noise. The pitch, used by Tone alone, lies from 300 to 899 Hz.
  uint32_t hash = static_cast<uint32_t>(std::hash<std::string>{}(name));
  float pitch = 300 + static_cast<float>(hash % 600);
  Noise noise(hash);
  float lowpass = 0;
  for (size_t i = 0; i < frames; ++i) {
    float t = static_cast<float>(i) / kRate;
    // Gains such as the shotgun's body of 3 can take the sum past full scale, so it is cut to
    // -1..1 here.
    float v = std::clamp(Sample(kind, t, length, pitch, noise, lowpass), -1.0f, 1.0f);
    samples->stereo[2 * i] = v;
    samples->stereo[2 * i + 1] = v;
  }
  return samples;
}

}  // namespace gw

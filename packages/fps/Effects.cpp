/*
 * Turns shots, wounds, spent cases and blasts into brief coloured shapes, with a sound for the
 * blast. Each effect fills in piece recipes and passes them to Spawn, which adds them to the
 * world's one ShapeParticles, found or made by Pieces. Effects that scatter make a local Scatter
 * from the caller's seed, so no generator state passes from one effect to the next. Explosion also
 * creates an object of its own to carry the sound.
 */
#include "packages/fps/Effects.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/Shape.h"
#include "engine/scene/ShapeParticles.h"
#include "packages/fps/ShortLivedEffect.h"

namespace gw::Effects {
namespace {

// A small generator of the effects' own (xorshift), apart from the game's seeded one.
class Scatter {
 public:
  explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
    // Xorshift can't leave zero: each shift and xor would give zero again, and every draw would be
    // the same.
    if (state_ == 0) state_ = 1;
  }
  float Unit() {  // 0..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The low 24 bits fit a float exactly, so the result covers 0 to 1 with both ends possible.
    return static_cast<float>(state_ & 0xffffff) / static_cast<float>(0xffffff);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  // Each axis is drawn on its own from -1..1, so the length can reach about 1.73. The braces fix
  // the order of the draws as x, y, z.
  Vector3 InBall() { return Vector3{Range(-1, 1), Range(-1, 1), Range(-1, 1)}; }

 private:
  uint32_t state_;
};

// The pieces of this world's effects, on an object of the active scene made on first use (and
// again after a scene change has taken the last one away).
ShapeParticles& Pieces(World& world) {
  struct Held {
    Ref<ShapeParticles> pieces;
  };
  Ref<ShapeParticles>& held = world.Own<Held>().pieces;
  // The Ref is tested on every call because the object can go with its scene; for the same reason
  // callers shouldn't hold on to the returned reference.
  if (ShapeParticles* pieces = held.Get()) return *pieces;
  ShapeParticles* made = world.CreateObject("Effects")->AddComponent<ShapeParticles>();
  held = made;
  return *made;
}

// A piece of `recipe` called `name` at `at`, turned by `rotation`.
void Spawn(World& world, const char* name, Vector3 at, ShapeParticles::Piece recipe,
           const Quaternion& rotation = Quaternion::Identity()) {
  // Name, position and rotation are overwritten here, so setting them in a recipe has no effect.
  recipe.name = name;
  recipe.position = at;
  recipe.rotation = rotation;
  Pieces(world).Add(recipe);
}

// A normal shorter than about 0.001 has no usable direction, and normalizing zero would divide by
// zero. A NaN fails the comparison too, so it also gives up.
Vector3 SafeNormal(Vector3 n) {
  return n.SqrLength() > 1e-6f ? n.Normalized() : Vector3::Up();
}

}  // namespace

// Colours above 1 stay bright after lighting: these pieces glow on the shaded side as well.
void Sparks(World& world, Vector3 point, Vector3 normal, uint32_t seed) {
  Scatter rng(seed);
  Vector3 n = SafeNormal(normal);
  // Lifted 3 cm off the surface so the pieces don't start centred in the wall.
  Vector3 at = point + n * 0.03f;
  Spawn(world, "Impact Flash", at,
        {.kind = ShapeKind::Sphere,
         .size = {0.12f, 0.12f, 0.12f},
         .color = Color(3, 2.4f, 1.2f, 0.9f),
         .lifetime = 0.07f,
         .growth = 6});
  Spawn(world, "Impact Dust", at,
        {.kind = ShapeKind::Sphere,
         .size = {0.15f, 0.15f, 0.15f},
         .color = Color(0.55f, 0.5f, 0.45f, 0.6f),
         .velocity = n * 0.6f,
         .lifetime = 0.45f,
         .growth = 5});
  for (int i = 0; i < 7; ++i) {
    Vector3 v = (n * rng.Range(1.5f, 4) + rng.InBall() * 2.5f);
    // Size and life are drawn in statements of their own, so their order is fixed; swapping them
    // changes the look for a given seed.
    float s = rng.Range(0.015f, 0.03f);
    float life = rng.Range(0.15f, 0.35f);
    Spawn(world, "Spark", at,
          {.kind = ShapeKind::Box,
           .size = {s, s, s},
           .color = Color(3, 1.8f, 0.5f, 1),
           .velocity = v,
           .gravity = 9.81f,
           .lifetime = life});
  }
}

void Blood(World& world, Vector3 point, Vector3 normal, uint32_t seed) {
  Scatter rng(seed);
  Vector3 n = SafeNormal(normal);
  Spawn(world, "Blood Puff", point,
        {.kind = ShapeKind::Sphere,
         .size = {0.18f, 0.18f, 0.18f},
         .color = Color(0.6f, 0.02f, 0.02f, 0.8f),
         .velocity = n * 0.5f,
         .lifetime = 0.25f,
         .growth = 4});
  for (int i = 0; i < 9; ++i) {
    // The upward 0.8 makes the drops arc a little before gravity pulls them down.
    Vector3 v = n * rng.Range(0.5f, 2.0f) + rng.InBall() * 1.8f + Vector3::Up() * 0.8f;
    float s = rng.Range(0.03f, 0.06f);
    float life = rng.Range(0.35f, 0.6f);
    Spawn(world, "Blood Drop", point,
          {.kind = ShapeKind::Sphere,
           .size = {s, s, s},
           .color = Color(0.5f, 0.0f, 0.02f, 1),
           .velocity = v,
           .gravity = 9.81f,
           .lifetime = life});
  }
}

void Tracer(World& world, Vector3 from, Vector3 to) {
  Vector3 path = to - from;
  float distance = path.Length();
  // Written as a negated test so that a NaN distance returns as well. It also keeps zero out of
  // the division below.
  if (!(distance > 0.5f)) return;
  Vector3 dir = path * (1 / distance);
  constexpr float kSpeed = 180;
  // Half the path, but 3 at most: a path of 4 gets a streak of 2, and one of 100 gets 3.
  float length = std::min(3.0f, distance * 0.5f);
  // The box is placed by its middle, so half a length forward puts its tail at `from`.
  Vector3 start = from + dir * (length * 0.5f);
  // The time the front end needs to reach `to`: for a path of 100, 97 / 180 is about 0.54 s. A
  // path of 4 would give 0.011 s, too brief to notice, so the floor of 0.03 applies.
  float lifetime = std::max(0.03f, (distance - length) / kSpeed);
  // The length is on z, the axis LookRotation turns toward `dir`.
  Spawn(world, "Tracer", start,
        {.kind = ShapeKind::Box,
         .size = {0.018f, 0.018f, length},
         .color = Color(3, 2.6f, 1.4f, 0.85f),
         .velocity = dir * kSpeed,
         .lifetime = lifetime,
         .fade = false},
        Quaternion::LookRotation(dir));
}

// `right` and `up` are used as given, so they should be unit vectors: longer ones throw the case
// faster.
void Shell(World& world, Vector3 port, Vector3 right, Vector3 up, uint32_t seed) {
  Scatter rng(seed);
  Vector3 v = right * rng.Range(1.2f, 2.0f) + up * rng.Range(1.0f, 1.8f);
  Quaternion tumble = Quaternion::Euler(rng.Range(0, 90), rng.Range(0, 360), 90);
  Spawn(world, "Shell", port,
        {.kind = ShapeKind::Capsule,
         .size = {0.009f, 0.024f, 0.009f},
         .color = Color(0.85f, 0.65f, 0.2f, 1),
         .velocity = v,
         .gravity = 9.81f,
         .lifetime = 0.6f,
         .fade = false},
        tumble);
}

void Explosion(World& world, Vector3 center, float radius, uint32_t seed) {
  Scatter rng(seed);
  // The finite test comes first because clamp would let a NaN through. An infinite radius
  // therefore becomes 1, not 20.
  float r = std::clamp(std::isfinite(radius) ? radius : 1.0f, 0.5f, 20.0f);
  Vector3 at = center + Vector3::Up() * 0.3f;
  // The fireball grows to the blast's width (as it fades), so a player sees how far it hurts.
  Spawn(world, "Explosion Fireball", at,
        {.kind = ShapeKind::Sphere,
         .size = {0.6f, 0.6f, 0.6f},
         .color = Color(3, 1.3f, 0.35f, 0.9f),
         .lifetime = 0.45f,
         .growth = (r * 2 / 0.6f - 1) / 0.45f});
  // Growth is the share of the starting size added per second, so (target / size - 1) / lifetime
  // reaches the target just as the piece ends. For r = 5 the core aims at 4 wide: (4 / 0.5 - 1) /
  // 0.2 = 35.
  Spawn(world, "Explosion Core", at,
        {.kind = ShapeKind::Sphere,
         .size = {0.5f, 0.5f, 0.5f},
         .color = Color(3, 2.8f, 1.5f, 1),
         .lifetime = 0.2f,
         .growth = (r * 0.8f / 0.5f - 1) / 0.2f});
  for (int i = 0; i < 4; ++i) {
    // In this order: each draw from the generator changes the ones after it.
    float life = rng.Range(1.0f, 1.6f);
    float rise = rng.Range(0.8f, 1.6f);
    Vector3 from = at + rng.InBall() * (r * 0.25f);
    Spawn(world, "Explosion Smoke", from,
          {.kind = ShapeKind::Sphere,
           .size = {0.8f, 0.8f, 0.8f},
           .color = Color(0.45f, 0.43f, 0.4f, 0.45f),
           .velocity = Vector3::Up() * rise,
           .lifetime = life,
           .growth = r * 0.9f});
  }
  for (int i = 0; i < 14; ++i) {
    // The sideways speed scales with the blast, up to 10 on each axis for r = 5, while the extra
    // lift of 2 to 6 doesn't.
    Vector3 v = rng.InBall() * (r * 2) + Vector3::Up() * rng.Range(2, 6);
    float s = rng.Range(0.04f, 0.09f);
    float life = rng.Range(0.4f, 0.8f);
    Spawn(world, "Explosion Debris", at,
          {.kind = ShapeKind::Box,
           .size = {s, s, s},
           .color = Color(2.5f, 1.2f, 0.3f, 1),
           .velocity = v,
           .gravity = 9.81f,
           .lifetime = life});
  }

  // The sound needs its own object: a grenade destroys itself right after this call and would take
  // a source on it along.
  GameObject* sound = world.CreateObject("Explosion Sound");
  sound->transform().SetPosition(center);
  auto* life = sound->AddComponent<ShortLivedEffect>();
  life->lifetime = 2;
  auto* source = sound->AddComponent<AudioSource>();
  source->playOnAwake = false;
  AudioSystem& audio = world.service<AudioSystem>();
  AudioClipRef clip = audio.FindClip(kExplosionClip);
  // The lookup comes first so that a clip already present under this name is used. Only when there
  // is none is one registered and looked up again; if that fails too, the blast is silent.
  if (!clip) {
    AudioSystem::RegisterClip(kExplosionClip, 1.6f);
    clip = audio.FindClip(kExplosionClip);
  }
  if (clip) source->PlayOneShot(clip);
}

}  // namespace gw::Effects

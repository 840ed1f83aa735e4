#include "engine/scene/ShapeParticles.h"

#include <algorithm>

#include "engine/core/World.h"

namespace gw {

void ShapeParticles::Add(const Piece& piece) {
  Live live;
  live.piece = piece;
  live.piece.rotation = piece.rotation.Normalized();  // as an object's rotation is kept
  live.surface = SurfaceOf(piece);
  live.startAlpha = piece.color.a;
  live.bornFrame = world().clock().frameCount();
  pieces_.push_back(live);
}

SurfaceMaterial ShapeParticles::SurfaceOf(const Piece& piece) {
  constexpr size_t kMostKnown = 64;  // names made at run time would otherwise pile up
  for (const KnownSurface& known : surfaces_)
    if (known.name == piece.name && known.kind == piece.kind) return known.surface;
  SurfaceMaterial surface = SurfaceFor(SurfaceMaterial::Auto, piece.kind, piece.name, {});
  if (surfaces_.size() == kMostKnown) surfaces_.clear();
  surfaces_.push_back({piece.name, piece.kind, surface});
  return surface;
}

size_t ShapeParticles::Count(std::string_view name) const {
  return static_cast<size_t>(std::count_if(
      pieces_.begin(), pieces_.end(), [&](const Live& live) { return name == live.piece.name; }));
}

void ShapeParticles::Update() {
  const Clock& clock = world().clock();
  float dt = clock.deltaTime();
  uint64_t frame = clock.frameCount();
  // In order, so that pieces at the same depth keep being drawn in the order they were made.
  auto kept = pieces_.begin();
  for (Live& live : pieces_) {
    if (live.bornFrame != frame) {
      Piece& p = live.piece;
      live.age += dt;
      if (!(live.age < p.lifetime)) continue;
      p.velocity.y -= p.gravity * dt;
      p.position = p.position + p.velocity * dt;
      if (p.growth != 0) live.scale = std::max(0.0f, 1 + p.growth * live.age);
      if (p.fade) p.color.a = live.startAlpha * std::clamp(1 - live.age / p.lifetime, 0.0f, 1.0f);
    }
    if (&*kept != &live) *kept = live;
    ++kept;
  }
  pieces_.erase(kept, pieces_.end());
}

}  // namespace gw

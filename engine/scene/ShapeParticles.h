#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/scene/Shape.h"
#include "engine/scene/SurfaceMaterial.h"

namespace gw {

// Short-lived coloured shapes held by one component rather than an object each: sparks, blood,
// tracers, spent shells, fireballs. Each piece flies along its velocity under its gravity, grows
// and fades for its lifetime of game time, then is gone; the desktop renderer draws it as a Shape
// of its kind, size and colour would be drawn, and headless runs never look at it. A shot's dozen
// pieces made and destroyed as objects within the second cost a frame more than all their motion.
//
// Pieces live in world space: the component's own transform does not move them. A piece added
// during a frame first moves in the next one, as a component added then first updates then.
class ShapeParticles : public Component {
  GW_COMPONENT(ShapeParticles)

 public:
  struct Piece {
    // What the piece is ("Spark"): a string that outlives the piece, such as a literal. Chooses
    // the surface as an object of that name would (SurfaceFor), and lets tests count them.
    const char* name = "";
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 size = Vector3::One();
    Color color = Color::White();
    Vector3 position{};
    Quaternion rotation = Quaternion::Identity();
    Vector3 velocity{};
    float gravity = 0;
    float lifetime = 0.3f;
    // The piece's scale grows by this many times its starting size per second.
    float growth = 0;
    // The alpha falls to 0 over the lifetime.
    bool fade = true;
  };

  // A piece as it is now.
  struct Live {
    Piece piece;  // position, velocity and colour as they are now
    SurfaceMaterial surface = SurfaceMaterial::Plain;
    float scale = 1;
    float age = 0;
    float startAlpha = 1;
    uint64_t bornFrame = 0;
  };

  void Add(const Piece& piece);
  const std::vector<Live>& pieces() const { return pieces_; }
  // The pieces called `name`.
  size_t Count(std::string_view name) const;

  void Update() override;

 private:
  SurfaceMaterial SurfaceOf(const Piece& piece);

  // The surfaces worked out so far, by name (its address) and kind: pieces come from a few
  // recipes that name them with literals, and matching a name by its words costs more than all
  // the rest of a piece's life.
  struct KnownSurface {
    const char* name;
    ShapeKind kind;
    SurfaceMaterial surface;
  };
  std::vector<Live> pieces_;
  std::vector<KnownSurface> surfaces_;
};

}  // namespace gw

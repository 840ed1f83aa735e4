/*
 * Turns the shapes, particle pieces and blob shadows of active objects into ShapeDraw records: a
 * mesh key, a model matrix, a normal matrix, a colour and a layer. Shapes and pieces both pass
 * through MakeDraw, which sizes a shared unit mesh and rejects what cannot be drawn; blob shadows
 * are built separately as flat planes. See-through draws are ordered by view depth, larger first,
 * so the view matrix passed in must be that of the camera that draws them.
 */
#include "engine/platform/desktop/ShapeCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/desktop/ShapeMeshes.h"
#include "engine/platform/desktop/SurfaceTextures.h"
#include "engine/scene/BlobShadow.h"
#include "engine/scene/SignalTint.h"

namespace gw {
namespace {

constexpr int kMaxCapsuleTenths = 200;
// Extents below this count as zero, which also keeps the divisions by diameter and scale finite.
constexpr float kMinExtent = 1e-6f;

bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Splits a size into a mesh choice and the scale for that mesh. Only capsules need different
// meshes, since stretching one would distort its round ends.
Vector3 UnitMeshScale(ShapeKind kind, Vector3 size, MeshKey* key) {
  key->kind = kind;
  switch (kind) {
    case ShapeKind::Box:
    case ShapeKind::Sphere:
      return size;
    case ShapeKind::Plane:
      // A plane has no thickness, so size.y is ignored; the 1 keeps MakeDraw from rejecting a
      // plane whose size.y is 0.
      return {size.x, 1, size.z};
    case ShapeKind::Capsule: {
      float diameter = std::min(std::fabs(size.x), std::fabs(size.z));
      float ratio = diameter > kMinExtent ? std::fabs(size.y) / diameter : 1.0f;
      // Rounding to tenths lets capsules of similar proportions share a mesh. A size of (0.5, 1.2,
      // 0.8) has diameter 0.5 and ratio 2.4, giving key 24 and a uniform scale of 0.5. The lower
      // bound of 10 makes a capsule at least as tall as it is wide.
      key->capsuleTenths =
          std::clamp(static_cast<int>(std::lround(ratio * 10)), 10, kMaxCapsuleTenths);
      return {diameter, diameter, diameter};
    }
  }
  return size;
}

MeshData BuildUnitMesh(const MeshKey& key) {
  switch (key.kind) {
    case ShapeKind::Box:
      return UnitBox();
    case ShapeKind::Sphere:
      return UnitSphere();
    case ShapeKind::Plane:
      return UnitPlane();
    case ShapeKind::Capsule:
      // Undoes the tenths of the key: 24 becomes a height of 2.4 diameters.
      return UnitCapsule(static_cast<float>(key.capsuleTenths) / 10.0f);
  }
  return UnitBox();
}

// No component of `scale` may be zero, as each is divided by; MakeDraw checks this before calling.
void SetInstanceTransform(const Matrix4& model, const Quaternion& rotation, Vector3 scale,
                          ShapeInstance* out) {
  std::copy(std::begin(model.m), std::end(model.m), out->model);
  // Normals go through the inverse transpose of the linear part: rotation times 1 / scale.
  Matrix4 rot = Matrix4::Rotation(rotation);
  // With scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), still perpendicular to the
  // stretched surface direction (2, -1, 0). The result is not of unit length.
  float inverse[3] = {1 / scale.x, 1 / scale.y, 1 / scale.z};
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out->normal[c * 3 + r] = rot.at(r, c) * inverse[c];
}

namespace {

// What a shape looks like, wherever it comes from: a Shape on an object or a particle.
struct ShapeLook {
  ShapeKind kind;
  Vector3 size, center;
  Color color;
  SurfaceMaterial surface;
};

// Returns false and leaves `out` untouched when the shape has a non-finite placement or is
// flattened to nothing along an axis.
bool MakeDraw(const ShapeLook& look, Vector3 position, const Quaternion& rotation, Vector3 lossy,
              const Matrix4& view, ShapeDraw* out) {
  MeshKey key;
  Vector3 meshScale = UnitMeshScale(look.kind, look.size, &key);
  Vector3 total = Vector3::Scale(lossy, meshScale);
  if (!Finite(position) || !Finite(total) || !Finite(look.center)) return false;
  if (std::fabs(total.x) < kMinExtent || std::fabs(total.y) < kMinExtent ||
      std::fabs(total.z) < kMinExtent)
    return false;

  // The mesh scale applies first, so it does not move the centre offset, while the object's own
  // scale and rotation do: a centre of (0, 1, 0) under a scale of 2 lifts the shape by 2.
  Matrix4 model = Matrix4::TRS(position, rotation, lossy) * Matrix4::Translation(look.center) *
                  Matrix4::Scale(meshScale);
  ShapeDraw draw;
  draw.mesh = key;
  SetInstanceTransform(model, rotation, total, &draw.instance);
  draw.instance.color[0] = look.color.r;
  draw.instance.color[1] = look.color.g;
  draw.instance.color[2] = look.color.b;
  draw.instance.color[3] = std::clamp(look.color.a, 0.0f, 1.0f);
  draw.instance.layer = static_cast<float>(static_cast<int>(look.surface));
  // An alpha just short of 1, such as 0.9995, still counts as opaque and stays out of the sorted
  // draws.
  draw.seeThrough = draw.instance.color[3] < 0.999f;
  Vector3 centre = model.TransformPoint({0, 0, 0});
  draw.viewDepth = view.TransformPoint(centre).z;
  *out = draw;
  return true;
}

}  // namespace

bool MakeShapeDraw(const Shape& shape, const Matrix4& view, ShapeDraw* out, bool colorBlindSafe) {
  const Transform& t = shape.transform();
  ShapeLook look{shape.kind, shape.size, shape.center,
                 SignalColor(shape.signal, shape.color, colorBlindSafe), shape.surface()};
  // The signal tint is settled before this call, so MakeDraw takes the alpha of whatever colour
  // SignalColor returned.
  return MakeDraw(look, t.position(), t.rotation(), t.lossyScale(), view, out);
}

bool MakePieceDraw(const ShapeParticles::Live& live, const Matrix4& view, ShapeDraw* out) {
  const ShapeParticles::Piece& p = live.piece;
  // A piece has no centre offset, and its live scale acts equally on all axes.
  ShapeLook look{p.kind, p.size, {}, p.color, live.surface};
  return MakeDraw(look, p.position, p.rotation, {live.scale, live.scale, live.scale}, view, out);
}

std::vector<ShapeDraw> CollectBlobShadows(const std::vector<const Scene*>& scenes,
                                          const Matrix4& view) {
  // Just above the feet, so that the disc lies on the floor the character stands on.
  constexpr float kLift = 0.03f;
  std::vector<ShapeDraw> blobs;
  for (const Scene* scene : scenes)
    for (GameObject* object : scene->AllObjects()) {
      if (!object->activeInHierarchy()) continue;
      auto* blob = object->GetComponent<BlobShadow>();
      if (!blob || !blob->enabled()) continue;
      Vector3 feet = object->transform().position();
      // Only the x scale counts, keeping the disc round under uneven scaling: radius 0.5 with an x
      // scale of 2 gives a diameter of 2. The absolute value lets mirrored objects keep their
      // shadow.
      float diameter = 2 * blob->radius * std::fabs(object->transform().lossyScale().x);
      float opacity = std::clamp(blob->opacity, 0.0f, 1.0f);
      if (!Finite(feet) || !std::isfinite(diameter) || diameter < kMinExtent || opacity <= 0)
        continue;
      Matrix4 model = Matrix4::Translation(feet + Vector3{0, kLift, 0}) *
                      Matrix4::Scale({diameter, 1, diameter});
      ShapeDraw draw;
      draw.mesh.kind = ShapeKind::Plane;
      std::copy(std::begin(model.m), std::end(model.m), draw.instance.model);
      // The disc ignores the object's rotation and stays level, so its normal needs no transform.
      float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
      std::copy(std::begin(identity), std::end(identity), draw.instance.normal);
      draw.instance.color[0] = draw.instance.color[1] = draw.instance.color[2] = 0;
      draw.instance.color[3] = opacity;
      draw.instance.layer = static_cast<float>(kBlobLayer);
      draw.seeThrough = true;
      draw.viewDepth = view.TransformPoint(feet).z;
      blobs.push_back(draw);
    }
  // Blending needs the far discs first. The stable sort keeps discs of equal depth in scene order,
  // so overlapping ones do not swap places between frames.
  std::stable_sort(blobs.begin(), blobs.end(), [](const ShapeDraw& a, const ShapeDraw& b) {
    return a.viewDepth > b.viewDepth;
  });
  return blobs;
}

std::vector<ShapeDraw> CollectShapes(const std::vector<const Scene*>& scenes, const Matrix4& view,
                                     bool colorBlindSafe) {
  std::vector<ShapeDraw> opaque, seeThrough;
  // Drops fully transparent shapes and sorts the rest into the two lists.
  auto keep = [&](const ShapeDraw& draw) {
    if (!(draw.instance.color[3] <= 0)) (draw.seeThrough ? seeThrough : opaque).push_back(draw);
  };
  for (const Scene* scene : scenes)
    for (GameObject* object : scene->AllObjects()) {
      if (!object->activeInHierarchy()) continue;
      for (const auto& component : object->components()) {
        if (!component->enabled()) continue;
        // One record serves all pieces of a component, since a successful MakeDraw overwrites it
        // whole and a failed one is not kept.
        ShapeDraw draw;
        if (auto* shape = ComponentCast<Shape>(component.get())) {
          if (MakeShapeDraw(*shape, view, &draw, colorBlindSafe)) keep(draw);
        } else if (auto* particles = ComponentCast<ShapeParticles>(component.get())) {
          for (const ShapeParticles::Live& live : particles->pieces())
            if (MakePieceDraw(live, view, &draw)) keep(draw);
        }
      }
    }
  // Only see-through shapes depend on drawing order; opaque ones keep the order in which the
  // scenes list them.
  std::stable_sort(
      seeThrough.begin(), seeThrough.end(),
      [](const ShapeDraw& a, const ShapeDraw& b) { return a.viewDepth > b.viewDepth; });
  // Every opaque draw comes before the first see-through one, so the far-to-near run at the end
  // blends over finished surfaces when drawn in this order.
  opaque.insert(opaque.end(), seeThrough.begin(), seeThrough.end());
  return opaque;
}

}  // namespace gw

#pragma once

#include <vector>

#include "engine/platform/desktop/GpuMesh.h"
#include "engine/platform/desktop/Matrix4.h"
#include "engine/platform/desktop/ShapeMeshes.h"
#include "engine/scene/Shape.h"
#include "engine/scene/ShapeParticles.h"

namespace gw {

class Scene;

// Which unit mesh draws a shape: one each for box, sphere and plane, and one per height-to-width
// ratio of capsule (in steps of a tenth of a diameter).
struct MeshKey {
  ShapeKind kind = ShapeKind::Box;
  int capsuleTenths = 10;  // capsules only: total height in tenths of a diameter
  auto operator<=>(const MeshKey&) const = default;
};

// The unit mesh that draws a shape of `kind` and `size` (into `key`), and the scale that makes
// it that size.
Vector3 UnitMeshScale(ShapeKind kind, Vector3 size, MeshKey* key);
MeshData BuildUnitMesh(const MeshKey& key);

// An instance's model matrix, and the matrix for its normals from the rotation and the scale
// of the model's linear part.
void SetInstanceTransform(const Matrix4& model, const Quaternion& rotation, Vector3 scale,
                          ShapeInstance* out);

struct ShapeDraw {
  MeshKey mesh;
  ShapeInstance instance;
  float viewDepth = 0;  // distance along the camera's forward axis, for sorting see-through shapes
  bool seeThrough = false;
};

// The drawable shapes of the scenes for one camera view: every enabled Shape on an active object
// and every piece of its enabled ShapeParticles, skipping those with a zero or non-finite extent.
// Opaque shapes come first (in scene order), then the see-through ones (alpha below 1) from far to
// near. With `colorBlindSafe`, shapes with a signal take its safe tint (SignalColor).
std::vector<ShapeDraw> CollectShapes(const std::vector<const Scene*>& scenes, const Matrix4& view,
                                     bool colorBlindSafe = false);

// The soft discs under every enabled BlobShadow on an active object, see-through, far to near.
std::vector<ShapeDraw> CollectBlobShadows(const std::vector<const Scene*>& scenes,
                                          const Matrix4& view);

// The instance of one shape: its object's world transform, then `center` and the unit mesh
// scaled to `size`. False when the shape has no visible extent.
bool MakeShapeDraw(const Shape& shape, const Matrix4& view, ShapeDraw* out,
                   bool colorBlindSafe = false);
// The instance of a particle, drawn as a Shape of its kind, size and colour on an object at its
// position, rotation and scale would be.
bool MakePieceDraw(const ShapeParticles::Live& live, const Matrix4& view, ShapeDraw* out);

}  // namespace gw

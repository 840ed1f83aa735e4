// The floors of the game's level scenes as the window draws them: two flat shapes that overlap at
// the same height fight over the depth buffer and flicker (solid, striped, gone) as the view moves.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/scene/Shape.h"
#include "tests/game/GameScenesFixture.h"

namespace gw {
namespace {

class LevelFloorsTest : public test::GameScenesFixture {
 protected:
  LevelFloorsTest() : GameScenesFixture(1) {}
};

struct Floor {
  std::string path;
  float y, minX, maxX, minZ, maxZ;
};

// Planes, with every level of the scene, active or not; the levels lie flat, unrotated.
std::vector<Floor> FloorsOf(Scene& scene) {
  std::vector<Floor> floors;
  for (const auto& root : scene.roots())
    for (Shape* shape : root->GetComponentsInChildren<Shape>(true)) {
      if (shape->kind != ShapeKind::Plane) continue;
      const Transform& t = shape->transform();
      Vector3 scale = t.lossyScale();
      Vector3 middle = t.position() + Vector3(shape->center.x * scale.x, shape->center.y * scale.y,
                                              shape->center.z * scale.z);
      float halfX = shape->size.x * scale.x / 2, halfZ = shape->size.z * scale.z / 2;
      floors.push_back({shape->gameObject().Path(), middle.y, middle.x - halfX, middle.x + halfX,
                        middle.z - halfZ, middle.z + halfZ});
    }
  return floors;
}

TEST_F(LevelFloorsTest, NoTwoOverlappingFloorsShareAHeight) {
  for (const char* name : {"QuickMatch"}) {
    Value(std::string("load ") + name);
    Value("step 1");
    std::vector<Floor> floors = FloorsOf(engine.activeScene());
    ASSERT_GT(floors.size(), 1u) << name;
    for (size_t i = 0; i < floors.size(); ++i)
      for (size_t j = i + 1; j < floors.size(); ++j) {
        const Floor &a = floors[i], &b = floors[j];
        bool overlap = a.minX < b.maxX && b.minX < a.maxX && a.minZ < b.maxZ && b.minZ < a.maxZ;
        EXPECT_FALSE(overlap && std::fabs(a.y - b.y) < 0.01f)
            << name << ": " << a.path << " and " << b.path << " both at y " << a.y;
      }
  }
}

}  // namespace
}  // namespace gw

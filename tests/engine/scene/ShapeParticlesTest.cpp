#include "engine/scene/ShapeParticles.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class ShapeParticlesTest : public ::testing::Test, public test::EngineFixture {};

// The surface is kept per name and kind once worked out: a piece of another kind or name must
// still get its own, as an object of that name and kind would.
TEST_F(ShapeParticlesTest, EachPieceTakesTheSurfaceOfItsNameAndKind) {
  auto* pieces = engine.CreateObject("Effects")->AddComponent<ShapeParticles>();
  const std::string wall = "Wall Chip";
  const struct {
    const char* name;
    ShapeKind kind;
    SurfaceMaterial surface;
  } cases[] = {
      {"Crate Splinter", ShapeKind::Box, SurfaceMaterial::Wood},
      {"Crate Splinter", ShapeKind::Sphere, SurfaceMaterial::Plain},
      {"Crate Splinter", ShapeKind::Box, SurfaceMaterial::Wood},
      {wall.c_str(), ShapeKind::Box, SurfaceMaterial::Brick},
      {"Spark", ShapeKind::Box, SurfaceMaterial::Plain},
  };
  for (const auto& c : cases) {
    ShapeParticles::Piece piece;
    piece.name = c.name;
    piece.kind = c.kind;
    pieces->Add(piece);
    EXPECT_EQ(pieces->pieces().back().surface, c.surface) << c.name;
  }
  EXPECT_EQ(pieces->Count("Crate Splinter"), 3u);
}

}  // namespace
}  // namespace gw

/*
 * Checks how a shape's surface is chosen and how signal colours are swapped for tints that
 * colour-blind players can tell apart. SurfaceFor and SignalColor are tested directly as plain
 * functions, and a Shape on a live engine shows that its fields feed the same choice. An explicit
 * material wins, while Auto works the surface out from kind, name and parent name.
 */
#include "engine/scene/SurfaceMaterial.h"

#include <gtest/gtest.h>

#include "engine/data/Describer.h"
#include "engine/scene/Shape.h"
#include "engine/scene/SignalTint.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

TEST(SurfaceMaterialTest, AutoShapesTakeTheMaterialTheirNamesSay) {
  struct Case {
    ShapeKind kind;
    const char* name;
    const char* parent;
    SurfaceMaterial expected;
  };
  // The names cover a later word deciding over an earlier one, a number suffix, capitals with a
  // plural, and a part whose own name says nothing.
  const Case cases[] = {
      {ShapeKind::Plane, "Whatever", "", SurfaceMaterial::Ground},
      {ShapeKind::Box, "North Wall", "", SurfaceMaterial::Brick},
      {ShapeKind::Box, "Extraction Gate Post", "", SurfaceMaterial::Concrete},  // post, not gate
      {ShapeKind::Box, "Gravestone#3", "", SurfaceMaterial::Concrete},
      {ShapeKind::Box, "CRATES", "", SurfaceMaterial::Wood},
      {ShapeKind::Box, "Body", "Container 2", SurfaceMaterial::Metal},  // the parent says it
      {ShapeKind::Box, "Torso", "Zombie", SurfaceMaterial::Plain},
      {ShapeKind::Capsule, "Wall", "", SurfaceMaterial::Plain},  // only boxes are built of stuff
  };
  for (const Case& c : cases)
    EXPECT_EQ(SurfaceFor(SurfaceMaterial::Auto, c.kind, c.name, c.parent), c.expected) << c.name;
  // A chosen material beats even the rule that a plane is ground.
  EXPECT_EQ(SurfaceFor(SurfaceMaterial::Wood, ShapeKind::Plane, "Ground", ""),
            SurfaceMaterial::Wood);
}

class ShapeFieldsTest : public ::testing::Test, public test::EngineFixture {};

TEST_F(ShapeFieldsTest, MaterialAndSignalAreReadByNameAndRefuseOthers) {
  Shape* shape = engine.CreateObject("Crate")->AddComponent<Shape>();
  // Nothing has set the material yet, so Wood comes from the object's name, Crate.
  EXPECT_EQ(shape->surface(), SurfaceMaterial::Wood);
  ReadContext ctx;
  EXPECT_FALSE(SetField(*shape, "material", Json("Metal"), ctx));
  EXPECT_FALSE(SetField(*shape, "signal", Json("Enemy"), ctx));
  EXPECT_EQ(shape->surface(), SurfaceMaterial::Metal);
  EXPECT_EQ(shape->signal, SignalTint::Enemy);
  EXPECT_EQ(GetField(*shape, "material", WriteContext{}), Json("Metal"));

  for (const char* field : {"material", "signal"}) {
    ReadContext bad;
    Error error = SetField(*shape, field, Json("Gold"), bad);
    ASSERT_TRUE(error) << field;
    EXPECT_NE(error->find("\"Gold\""), std::string::npos) << *error;
  }
  // The refused "Gold" left the Metal set earlier in place.
  EXPECT_EQ(shape->material, SurfaceMaterial::Metal);

  // Auto follows a rename.
  shape->material = SurfaceMaterial::Auto;
  shape->gameObject().name = "Brick pile";
  EXPECT_EQ(shape->surface(), SurfaceMaterial::Brick);
}

TEST(SignalTintTest, SafeTintsReplaceSignalColoursOnlyWhenChosen) {
  Color designed{0.2f, 0.9f, 0.2f, 0.5f};
  // With the safe tints off, the designed colour comes back unchanged, whatever the signal.
  for (SignalTint t : {SignalTint::None, SignalTint::Friend, SignalTint::Enemy})
    EXPECT_EQ(SignalColor(t, designed, false), designed);
  EXPECT_EQ(SignalColor(SignalTint::None, designed, true), designed);
  Color friendly = SignalColor(SignalTint::Friend, designed, true);
  Color enemy = SignalColor(SignalTint::Enemy, designed, true);
  Color objective = SignalColor(SignalTint::Objective, designed, true);
  EXPECT_EQ(friendly.a, 0.5f);
  // Told apart by blue against red-yellow, which red-green colour blindness keeps.
  EXPECT_GT(friendly.b, friendly.r + 0.4f);
  // The margins make the difference plain: an enemy's red must exceed its blue by more than 0.4,
  // the reverse of a friend.
  EXPECT_GT(enemy.r, enemy.b + 0.4f);
  EXPECT_GT(objective.g, enemy.g + 0.3f);
}

}  // namespace
}  // namespace gw

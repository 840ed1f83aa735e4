/*
 * Checks how a Shape's fields are written to and read from JSON through the describer, starting
 * each test with a fresh Shape on an object named Wall. SetField returns an optional error, so a
 * false result means that the value was accepted.
 */
#include "engine/scene/Shape.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/Describer.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class ShapeTest : public ::testing::Test, public test::EngineFixture {
 protected:
  void SetUp() override { shape = engine.CreateObject("Wall")->AddComponent<Shape>(); }
  Shape* shape = nullptr;
};

TEST_F(ShapeTest, KindIsWrittenAndReadByName) {
  for (ShapeKind kind : {ShapeKind::Box, ShapeKind::Sphere, ShapeKind::Capsule, ShapeKind::Plane}) {
    shape->kind = kind;
    auto written = GetField(*shape, "kind", WriteContext{});
    ASSERT_TRUE(written);
    // Moved off the written value, so for the other three kinds the read itself must bring it
    // back.
    shape->kind = ShapeKind::Box;
    ReadContext ctx;
    EXPECT_FALSE(SetField(*shape, "kind", *written, ctx)) << written->dump();
    EXPECT_EQ(shape->kind, kind) << written->dump();
  }
  EXPECT_EQ(GetField(*shape, "kind", WriteContext{}), Json("Plane"));
}

TEST_F(ShapeTest, UnknownKindIsRefusedWithTheChoices) {
  // An unknown name, a number and a name in the wrong case: names are matched exactly.
  for (const Json& bad : {Json("Cube"), Json(1), Json("box")}) {
    ReadContext ctx;
    Error error = SetField(*shape, "kind", bad, ctx);
    ASSERT_TRUE(error) << bad.dump();
    EXPECT_NE(error->find("\"Box\", \"Sphere\", \"Capsule\" or \"Plane\""), std::string::npos)
        << *error;
  }
  EXPECT_EQ(shape->kind, ShapeKind::Box);
}

TEST_F(ShapeTest, ColourAndSizeAreDesignerFields) {
  ReadContext ctx;
  EXPECT_FALSE(SetField(*shape, "color", Json::array({1, 0, 0}), ctx));
  EXPECT_FALSE(SetField(*shape, "size", Json::array({10, 0.1, 10}), ctx));
  EXPECT_EQ(shape->color, Color::Red()) << "alpha defaults to 1";
  EXPECT_EQ(shape->size, (Vector3{10, 0.1f, 10}));
}

}  // namespace
}  // namespace gw

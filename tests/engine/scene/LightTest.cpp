/*
 * Checks that the engine-wide list of lights leaves out a light while its object is inactive.
 */
#include "engine/scene/Light.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class LightTest : public ::testing::Test, public test::EngineFixture {};

TEST_F(LightTest, LightsOfInactiveObjectsAreLeftOut) {
  auto* sun = engine.CreateObject("Sun")->AddComponent<Light>();
  auto* lamp = engine.CreateObject("Lamp")->AddComponent<Light>();
  sun->gameObject().SetActive(false);
  EXPECT_EQ(Light::allLights(engine), (std::vector<Light*>{lamp}));
  sun->gameObject().SetActive(true);
  // The sun was created first but now comes last, as its light rejoins at the end.
  EXPECT_EQ(Light::allLights(engine), (std::vector<Light*>{lamp, sun}));
}

}  // namespace
}  // namespace gw

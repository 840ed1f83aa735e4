/*
 * Checks which RenderSettings component applies to an engine as objects are created, deactivated
 * and destroyed, and that the ambient colour falls back to a default while none applies.
 */
#include "engine/scene/RenderSettings.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class RenderSettingsTest : public ::testing::Test, public test::EngineFixture {};

TEST_F(RenderSettingsTest, AmbientIsTheDefaultUntilAScenesSettingsApply) {
  EXPECT_EQ(RenderSettings::active(engine), nullptr);
  EXPECT_EQ(RenderSettings::ambient(engine), RenderSettings::kDefaultAmbient);
  auto* settings = engine.CreateObject("Environment")->AddComponent<RenderSettings>();
  settings->ambientColor = {0.1f, 0.1f, 0.3f, 1};
  EXPECT_EQ(RenderSettings::active(engine), settings);
  EXPECT_EQ(RenderSettings::ambient(engine), (Color{0.1f, 0.1f, 0.3f, 1}));
}

TEST_F(RenderSettingsTest, TheSettingsEnabledLastApplyAndLeavingHandsBack) {
  auto* first = engine.CreateObject("First")->AddComponent<RenderSettings>();
  auto* second = engine.CreateObject("Second")->AddComponent<RenderSettings>();
  // Both are enabled here, and the one added later wins.
  EXPECT_EQ(RenderSettings::active(engine), second);
  second->gameObject().SetActive(false);
  EXPECT_EQ(RenderSettings::active(engine), first);
  engine.Destroy(&first->gameObject());
  // The check comes one frame after Destroy, so the test does not depend on the object going away
  // at once.
  Frames(1);
  EXPECT_EQ(RenderSettings::active(engine), nullptr);
}

}  // namespace
}  // namespace gw

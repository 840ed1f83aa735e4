/*
 * Checks which RenderSettings component supplies the ambient colour: the one enabled last, then
 * the earlier one once that is deactivated, and a default while there is none.
 */
#include "engine/core/RenderSettings.h"

#include <gtest/gtest.h>

#include "engine/core/Services.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class RenderSettingsTest : public ::testing::Test, public test::EngineFixture {};

TEST_F(RenderSettingsTest, AmbientIsTheDefaultUntilAScenesSettingsApply) {
  EXPECT_EQ(RenderSettings::active(), nullptr);
  EXPECT_EQ(RenderSettings::ambient(), RenderSettings::kDefaultAmbient);
  // Adding the component to an active object enables it at once, so no frame has to pass first.
  auto* settings = engine.CreateObject("Environment")->AddComponent<RenderSettings>();
  settings->ambientColor = {0.1f, 0.1f, 0.3f, 1};
  EXPECT_EQ(RenderSettings::active(), settings);
  EXPECT_EQ(RenderSettings::ambient(), (Color{0.1f, 0.1f, 0.3f, 1}));
}

TEST_F(RenderSettingsTest, TheSettingsEnabledLastApplyAndLeavingHandsBack) {
  auto* first = engine.CreateObject("First")->AddComponent<RenderSettings>();
  auto* second = engine.CreateObject("Second")->AddComponent<RenderSettings>();
  EXPECT_EQ(RenderSettings::active(), second);
  second->gameObject().SetActive(false);
  EXPECT_EQ(RenderSettings::active(), first);
  Destroy(&first->gameObject());
  // A frame is run so that the destruction has taken effect before the active settings are read.
  Frames(1);
  EXPECT_EQ(RenderSettings::active(), nullptr);
}

}  // namespace
}  // namespace gw

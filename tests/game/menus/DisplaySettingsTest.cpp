/*
 * Checks the display page of the settings in both directions: what its controls show when the
 * panel opens, and what each change writes to the store. SetUp builds the panel switched off with
 * the component already wired to its texts, slider and toggle. A test can therefore prepare stored
 * values first and then switch the panel on, which is when the component reads them.
 */
#include "game/menus/DisplaySettings.h"

#include <gtest/gtest.h>

#include "engine/runtime/GraphicsPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/SavedKeys.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class DisplaySettingsTest : public ::testing::Test, public test::EngineFixture {
 protected:
  void SetUp() override {
    GameObject* panel = engine.CreateObject("SettingsPanel");
    panel->SetActive(false);
    settings = panel->AddComponent<DisplaySettings>();
    resolution = engine.CreateObject("Resolution")->AddComponent<Text>();
    quality = engine.CreateObject("Quality")->AddComponent<Text>();
    fov = engine.CreateObject("Fov")->AddComponent<Slider>();
    // The slider has its own limits of 50 and 100, so a value read back from it has passed through
    // them as well.
    fov->SetMinValue(50);
    fov->SetMaxValue(100);
    colorBlind = engine.CreateObject("ColorBlind")->AddComponent<Toggle>();
    settings->resolutionText = resolution;
    settings->qualityText = quality;
    settings->fieldOfViewSlider = fov;
    settings->colorBlindToggle = colorBlind;
  }
  // The fallback of -1 is none of the values these tests expect, so a missing key cannot pass for
  // a stored 0.
  int32_t Stored(const char* key) { return store.GetInt(key, -1); }

  DisplaySettings* settings = nullptr;
  Text* resolution = nullptr;
  Text* quality = nullptr;
  Slider* fov = nullptr;
  Toggle* colorBlind = nullptr;
};

TEST_F(DisplaySettingsTest, TheControlsShowWhatIsStoredWhenThePanelOpens) {
  store.SetInt(GraphicsPrefs::kQuality, 2);
  store.SetFloat(GraphicsPrefs::kFieldOfView, 500);  // out of range: shown at the limit
  store.SetInt(GraphicsPrefs::kColorBlindTints, 1);
  settings->gameObject().SetActive(true);
  EXPECT_EQ(resolution->text, "1280 \u00d7 720");
  EXPECT_EQ(quality->text, "High");
  EXPECT_EQ(fov->value(), GraphicsPrefs::kMaxFieldOfView);
  EXPECT_TRUE(colorBlind->isOn());
  EXPECT_FALSE(store.HasKey(GraphicsPrefs::kWidth)) << "showing is not changing";
}

TEST_F(DisplaySettingsTest, ResolutionAndQualityCycleThroughTheirChoices) {
  settings->gameObject().SetActive(true);
  settings->NextResolution();
  EXPECT_EQ(Stored(GraphicsPrefs::kWidth), 1600);
  EXPECT_EQ(Stored(GraphicsPrefs::kHeight), 900);
  EXPECT_EQ(resolution->text, "1600 \u00d7 900");
  // With the step above this makes four from 1280, which lead round to 1280 again.
  for (int i = 0; i < 3; ++i) settings->NextResolution();
  EXPECT_EQ(Stored(GraphicsPrefs::kWidth), 1280) << "after the largest, the smallest";
  // A width that is not among the choices has no next one, so the cycle starts again at the first.
  store.SetInt(GraphicsPrefs::kWidth, 999);  // a size of the command line's
  settings->NextResolution();
  EXPECT_EQ(Stored(GraphicsPrefs::kWidth), 1280);
  EXPECT_EQ(Stored(GraphicsPrefs::kHeight), 720);

  EXPECT_EQ(quality->text, "Auto") << "never chosen";
  // Auto is only the state before a choice: the first press gives 0, later ones 1 and 2, and then
  // 0 again without returning to Auto.
  settings->NextQuality();
  EXPECT_EQ(Stored(GraphicsPrefs::kQuality), 0);
  EXPECT_EQ(quality->text, "Low");
  settings->NextQuality();
  settings->NextQuality();
  EXPECT_EQ(Stored(GraphicsPrefs::kQuality), 2);
  settings->NextQuality();
  EXPECT_EQ(Stored(GraphicsPrefs::kQuality), 0) << "after high, low again";
}

TEST_F(DisplaySettingsTest, TogglesAndTheFieldOfViewAreStoredAtOnce) {
  // The panel is never opened here; the setters have to store without it.
  settings->SetFullscreen(true);
  settings->SetColorBlindTints(true);
  settings->SetSubtitles(false);
  settings->SetFieldOfView(200);
  EXPECT_EQ(Stored(GraphicsPrefs::kFullscreen), 1);
  EXPECT_EQ(Stored(GraphicsPrefs::kColorBlindTints), 1);
  EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::Subtitles), 0);
  EXPECT_EQ(store.GetFloat(GraphicsPrefs::kFieldOfView, 0), GraphicsPrefs::kMaxFieldOfView);
  // Stored in whole degrees: 71.4 becomes 71.
  settings->SetFieldOfView(71.4f);
  EXPECT_EQ(store.GetFloat(GraphicsPrefs::kFieldOfView, 0), 71);
}

}  // namespace
}  // namespace gw

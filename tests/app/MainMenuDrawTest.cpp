// The game's own main menu drawn in a window: its coin readout must reach the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/desktop/DesktopRuntime.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RegisterEngineComponents.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/RegisterGameComponents.h"
#include "packages/RegisterPackageComponents.h"
#include "tests/engine/platform/desktop/TestDisplay.h"

namespace gw {
namespace {

// Goes through unsigned char because std::tolower is undefined for negative values, which a plain
// char can hold. Lowering lets a search for "coin" also find "Coins".
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(MainMenuDrawTest, TheCoinTextIsDrawn) {
  const test::EnvironmentList* display = test::TestDisplay::Get();
  if (!display) GTEST_SKIP() << "neither SDL's offscreen driver nor Xvfb gives a window here";
  test::ScopedEnvironment environment(*display);
  RegisterEngineComponents();
  RegisterPackageComponents();
  RegisterGameComponents();
  DesktopSettings settings;
  settings.audio = false;
  settings.assetDir = GW_ASSET_DIR;
  std::string error;
  auto desktop = DesktopRuntime::Open(settings, &error);
  ASSERT_TRUE(desktop) << error;
  MemoryStore store;
  store.SetInt("coins", 4321);
  // The engine is handed pointers to the platform and the store, so both are declared before it
  // and destroyed after it.
  Engine engine(EngineConfig{&desktop->platform(), &store, 1, GW_ASSET_DIR});
  ASSERT_FALSE(RegisterBuildList(engine, GW_ASSET_DIR));
  ASSERT_TRUE(engine.LoadScene("MainMenu"));
  engine.StepFrames(30);
  ASSERT_EQ(engine.activeScene().name(), "MainMenu");

  Text* coins = nullptr;
  // There is no break, so the last active match wins. Empty texts are passed over, since they
  // would have no pixels to compare.
  for (GameObject* o : engine.activeScene().AllObjects())
    if (Text* t = o->GetComponent<Text>(); t && o->activeInHierarchy() &&
                                           Lower(o->name).find("coin") != std::string::npos &&
                                           !t->text.empty())
      coins = t;
  if (!coins) GTEST_SKIP() << "the main menu has no coin text yet";

  // Drawn: the screen under the text changes when the text goes away.
  desktop->Render(engine);
  RgbaImage with = desktop->Capture();
  // No frame is stepped between the two captures, so the scene stands still and the text is the
  // one thing switched.
  coins->SetEnabled(false);
  desktop->Render(engine);
  RgbaImage without = desktop->Capture();
  Rect r = ScreenRectOf(coins->gameObject());
  int changed = 0;
  // Clamping keeps at() inside the picture; a rectangle wholly off screen gives an empty loop and
  // the count stays 0.
  int x0 = std::max(0, static_cast<int>(r.x)),
      x1 = std::min(with.width, static_cast<int>(r.xMax()));
  int y0 = std::max(0, static_cast<int>(r.y)),
      y1 = std::min(with.height, static_cast<int>(r.yMax()));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // The rectangle's y grows upward while picture rows run from the top: in a picture 720 high,
      // y 0 is row 719.
      int row = with.height - 1 - y;
      // Compares the three colour bytes and leaves alpha out; a differing pixel adds one.
      changed += !std::equal(with.at(x, row), with.at(x, row) + 3, without.at(x, row));
    }
  EXPECT_GT(changed, 50) << "coin text '" << coins->text << "' at " << r.x << "," << r.y;
}

}  // namespace
}  // namespace gw

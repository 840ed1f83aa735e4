/*
 * Runs a splash scene frame by frame to check that it asks for the next scene after three seconds,
 * MainMenu unless sceneToLoad names another. Build must come first, since it registers the scenes
 * and spends one frame opening the splash.
 */
#include "game/core/Splash.h"

#include <gtest/gtest.h>

#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class SplashTest : public ::testing::Test, public test::EngineFixture {
 protected:
  // A splash scene at build index 0 and two targets, as the build list has them.
  void Build(const std::string& sceneToLoad) {
    engine.RegisterScene("Splash", [sceneToLoad](Scene& scene) -> Error {
      auto object = std::make_unique<GameObject>("Splash");
      auto* splash = object->AddComponent<Splash>();
      if (!sceneToLoad.empty()) splash->sceneToLoad = sceneToLoad;
      scene.AddRoot(std::move(object));
      return std::nullopt;
    });
    for (const char* name : {"MainMenu", "Credits"})
      engine.RegisterScene(name, [](Scene&) -> Error { return std::nullopt; });
    engine.LoadScene("Splash");
    Frames(1);  // the splash scene opens
  }
};

TEST_F(SplashTest, MainMenuStartsLoadingThreeSecondsAfterTheSplashOpens) {
  Build("");
  // At 60 frames a second 3 s is 180 frames, so 179 stops one frame short.
  Frames(179);
  EXPECT_FALSE(engine.LoadPending());
  EXPECT_EQ(engine.activeScene().name(), "Splash");
  Frames(1);
  EXPECT_TRUE(engine.LoadPending()) << "the load starts at 3 s";
  // The pending load is carried out one frame later.
  Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "MainMenu");
}

TEST_F(SplashTest, DesignerChosenSceneIsLoadedInstead) {
  Build("Credits");
  Frames(181);
  EXPECT_EQ(engine.activeScene().name(), "Credits");
}

}  // namespace
}  // namespace gw

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TemplateRef.h"
#include "engine/ui/Sprite.h"

namespace gw {

class GameObject;
class Image;
class Transform;

// The story level selection of the menu scene: numbered level buttons of the story scene, the
// choice of monster kind and of playing alone or with companions. Each of the four combinations
// has its own level progress in the settings store; a level button hands the choice over to the
// story scene (companions included) and loads it behind the loading panel.
//
// The buttons are made once, at creation, and refreshed in place on every change. Choosing a
// monster kind always returns to playing alone.
class StoryModeLevelSelection : public Component {
  GW_COMPONENT(StoryModeLevelSelection)

 public:
  Ref<GameObject> loadingPanel;
  Ref<Image> levelImage;
  Color singlePlayerModeColor = Color::White();
  Color multiPlayerModeColor = Color::White();
  int32_t numberOfLevels = 0;
  std::string sceneToLoad;
  // One level button: a Button with a child text "Text" and a child object "lock".
  TemplateRef levelButton;
  Ref<Transform> contentParent;
  Ref<Image> singleModeImage;
  Ref<Image> multiplayerModeImage;
  Sprite singleModeSpriteZombie;
  Sprite multiplayerModeSpriteZombie;
  Sprite singleModeSpriteCreture;
  Sprite multiplayerModeSpriteCreture;
  Ref<Image> modeImage;
  Color zombieModeColor = Color::White();
  Color cretureModeColor = Color::White();
  // The choice buttons show what is chosen: the chosen monster kind's button and the chosen
  // company's button (`singleModeImage`, `multiplayerModeImage`) take `choiceSelectedColor`, the
  // others `choiceNotSelectedColor`. Absent buttons are left alone.
  Ref<Image> zombieButtonImage;
  Ref<Image> cretureButtonImage;
  Color choiceSelectedColor = Color::White();
  Color choiceNotSelectedColor = Color::White();
  // Run time.
  std::vector<Ref<GameObject>> buttons;
  std::string mode;
  std::string monster;

  void Describe(Describer& d) override;
  void Awake() override;

  void SingleModeButtonClick();
  void MultiplayerModeButtonClick();
  void ZombieModeButtonClick();
  void CretureModeButtonClick();

 private:
  static constexpr const char* zombie = "zombie";
  static constexpr const char* creture = "creture";
  static constexpr const char* singleMode = "singleMode";
  static constexpr const char* multiplayerMode = "multiplayerMode";

  void SetZombieModeImage();
  void SetCretureModeImage();
  void MarkChoices();
  void ProcessLevels();
  void RefreshLevels();
  void LevelButtonClick(GameObject* btn);
};

}  // namespace gw

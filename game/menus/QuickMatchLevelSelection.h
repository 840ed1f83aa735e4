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
class Text;
class Transform;

// The quick-match level selection of the menu scene, for zombies or for creatures
// (`isCretureMode`): numbered level buttons of one quick-match scene, the choice of playing alone
// or with companions and of the variant (clear the level, defuse bombs, beat the timer). Each
// combination has its own level progress in the settings store; a level button hands the choice
// over to the quick-match scene and loads it behind the loading panel.
//
// The buttons are made once, before the first frame, and refreshed in place on every change.
class QuickMatchLevelSelection : public Component {
  GW_COMPONENT(QuickMatchLevelSelection)

 public:
  Ref<GameObject> loadingPanel;
  bool isCretureMode = false;
  Ref<Text> levelTitle;
  Ref<Image> singleModeImage;
  Ref<Image> bombModeImage;
  Ref<Image> timerModeImage;
  Sprite singleModeSprite;
  Sprite singleModeBombSprite;
  Sprite singleModeTimerSprite;
  Sprite mulitplayerModeSprite;
  Sprite multiplayerModeBombSprite;
  Sprite muliplayerModeTimerSprite;
  Ref<Image> missionPanel;
  Color normalModeColor = Color::White();
  Color bombModeColor = Color::White();
  Color timerModeColor = Color::White();
  // Ours beside the screen's own fields: the choices made show. The alone and with-companions
  // buttons' images take `choiceSelectedColor` or `choiceNotSelectedColor`; the variant tile
  // chosen stays white and the others take `choiceNotSelectedColor`. Unset images are skipped.
  Ref<Image> aloneButtonImage;
  Ref<Image> withCompanionsButtonImage;
  Color choiceSelectedColor = Color::White();
  Color choiceNotSelectedColor = Color::White();
  int32_t numberOfLevels = 0;
  std::string sceneToLoad;
  // One level button: a Button with a child text "Text" and a child object "lock".
  TemplateRef levelButton;
  Ref<Transform> contentTransform;
  // Run time.
  std::string mode;
  bool isMuliplayer = false;
  std::vector<Ref<GameObject>> levelButtons;
  std::string monster;

  void Describe(Describer& d) override;
  void Start() override;

  void SingleButtonClick();
  void MultiplayerButtonClick();
  void SingleMode();
  void BombMode();
  void TimerMode();

 private:
  static constexpr const char* zombie = "zombie";
  static constexpr const char* creture = "creture";
  static constexpr const char* singleNormalMode = "singleNormalMode";
  static constexpr const char* singleBombMode = "singleBombMode";
  static constexpr const char* singleTimerMode = "singleTimerMode";
  // The stored progress keys carry this spelling.
  static constexpr const char* multiplayerNormalMode = "multiplerNormalMode";
  static constexpr const char* multiplayerBombMode = "multiplayerBombMode";
  static constexpr const char* multiplayerTimerMode = "multiplayerTimerMode";

  void ShowVariant(const Color& tint, const std::string& title, const char* aloneMode,
                   const char* withCompanionsMode, const Ref<Image>& variantImage);
  void ProcessButtons();
  void RefreshLevels();
  void LevelButtonClick(GameObject* btn);
};

}  // namespace gw

#pragma once

namespace gw {

class GameObject;
class MainMenuManager;

// The player's profile in the main menu: name, avatar and total kills, and the profile panel that
// opens by itself on the first launch. It shows the widgets and reads the designer values of the
// menu it belongs to.
class MainMenuProfile {
 public:
  explicit MainMenuProfile(MainMenuManager& menu) : menu_(menu) {}
  MainMenuProfile(const MainMenuProfile&) = delete;
  MainMenuProfile& operator=(const MainMenuProfile&) = delete;

  // One avatar button per picture, then the profile shown.
  void ProcessPlayerInfo();
  void ChangeNameButton();
  // The first launch: the panel opens and its back button closes it.
  void OnPlayerInfoPanel();

 private:
  void SetPlayerInfo();
  void AvatarButtonClick(GameObject* btn);
  void BackButton();

  MainMenuManager& menu_;
};

}  // namespace gw

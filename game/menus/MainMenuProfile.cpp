// The player's profile in the main menu: name, avatar and total kills, and the profile panel that
// opens by itself on the first launch.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/SavedKeys.h"
#include "game/menus/IndexedButtons.h"
#include "game/menus/MainMenuManager.h"
#include "packages/uiview/UIView.h"

namespace gw {

void MainMenuManager::ProcessPlayerInfo() {
  for (size_t i = 0; i < avatarSprites.size(); ++i) {
    GameObject* copy =
        IndexedButtons::Copy(world(), playerInfoButton, contentPanel, static_cast<int32_t>(i));
    if (!copy) continue;
    if (GameObject* icon = IndexedButtons::Child(*copy, "icon"))
      if (Image* image = icon->GetComponent<Image>()) image->SetSprite(avatarSprites[i]);
    IndexedButtons::OnPress(*copy, [this](GameObject* btn) { AvatarButtonClick(btn); });
  }
  SetPlayerInfo();
}

void MainMenuManager::SetPlayerInfo() {
  std::string name = SavedKeys::Read(SavedKeys::PlayerName);
  for (const Ref<Text>& text : playerNameTexts)
    if (Text* t = text.Get()) t->SetText(name);
  std::string kills = "Total Kills : " + std::to_string(SavedKeys::Read(SavedKeys::TotalKills));
  for (const Ref<Text>& text : playerKillsText)
    if (Text* t = text.Get()) t->SetText(kills);
  // A stored index without a picture (the list was shortened since) leaves the images as they
  // are rather than showing something else.
  int32_t avatar = SavedKeys::Read(SavedKeys::CurrentAvatar);
  if (avatar < 0 || static_cast<size_t>(avatar) >= avatarSprites.size()) return;
  for (const Ref<Image>& image : playerAvatars)
    if (Image* i = image.Get()) i->SetSprite(avatarSprites[static_cast<size_t>(avatar)]);
}

void MainMenuManager::AvatarButtonClick(GameObject* btn) {
  if (!btn) return;
  std::optional<int32_t> index = IndexedButtons::IndexOf(*btn);
  if (!index) return;
  SavedKeys::Write(SavedKeys::CurrentAvatar, *index);
  SetPlayerInfo();
}

// The name is kept as typed, spaces included; only an empty field is ignored.
void MainMenuManager::ChangeNameButton() {
  InputField* field = playerNameField.Get();
  if (!field || field->text().empty()) return;
  SavedKeys::Write(SavedKeys::PlayerName, field->text());
  field->SetText("");
  SetPlayerInfo();
}

void MainMenuManager::OnPlayerInfoPanel() {
  if (Button* back = backButtonPlayerInfoPanel.Get())
    back->onClick.AddListener([this] { BackButton(); });
  if (UIView* panel = playerInfoPanel.Get()) panel->Show();
  SavedKeys::Write(SavedKeys::FirstTime, 1);
}

// Undoes what the first launch added to the back button; its scene bindings stay.
void MainMenuManager::BackButton() {
  if (UIView* panel = playerInfoPanel.Get()) panel->Hide();
  if (Button* back = backButtonPlayerInfoPanel.Get()) back->onClick.RemoveAllListeners();
}

}  // namespace gw

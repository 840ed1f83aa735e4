#include "game/menus/MainMenuProfile.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/SavedKeys.h"
#include "game/core/Widgets.h"
#include "game/menus/IndexedButtons.h"
#include "game/menus/MainMenuManager.h"
#include "packages/uiview/UIView.h"

namespace gw {

void MainMenuProfile::ProcessPlayerInfo() {
  for (size_t i = 0; i < menu_.avatarSprites.size(); ++i) {
    GameObject* copy = IndexedButtons::Copy(menu_.world(), menu_.playerInfoButton,
                                            menu_.contentPanel, static_cast<int32_t>(i));
    if (!copy) continue;
    if (GameObject* icon = IndexedButtons::Child(*copy, "icon"))
      if (Image* image = icon->GetComponent<Image>()) image->SetSprite(menu_.avatarSprites[i]);
    IndexedButtons::OnPress(*copy, [this](GameObject* btn) { AvatarButtonClick(btn); });
  }
  SetPlayerInfo();
}

void MainMenuProfile::SetPlayerInfo() {
  Widgets::SetTexts(menu_.playerNameTexts, SavedKeys::Read(menu_.world(), SavedKeys::PlayerName));
  Widgets::SetTexts(
      menu_.playerKillsText,
      "Total Kills : " + std::to_string(SavedKeys::Read(menu_.world(), SavedKeys::TotalKills)));
  // A stored index without a picture (the list was shortened since) leaves the images as they
  // are rather than showing something else.
  int32_t avatar = SavedKeys::Read(menu_.world(), SavedKeys::CurrentAvatar);
  if (avatar < 0 || static_cast<size_t>(avatar) >= menu_.avatarSprites.size()) return;
  for (const Ref<Image>& image : menu_.playerAvatars)
    Widgets::SetSprite(image, menu_.avatarSprites[static_cast<size_t>(avatar)]);
}

void MainMenuProfile::AvatarButtonClick(GameObject* btn) {
  if (!btn) return;
  std::optional<int32_t> index = IndexedButtons::IndexOf(*btn);
  if (!index) return;
  SavedKeys::Write(menu_.world(), SavedKeys::CurrentAvatar, *index);
  SetPlayerInfo();
}

// The name is kept as typed, spaces included; only an empty field is ignored.
void MainMenuProfile::ChangeNameButton() {
  InputField* field = menu_.playerNameField.Get();
  if (!field || field->text().empty()) return;
  SavedKeys::Write(menu_.world(), SavedKeys::PlayerName, field->text());
  field->SetText("");
  SetPlayerInfo();
}

void MainMenuProfile::OnPlayerInfoPanel() {
  if (Button* back = menu_.backButtonPlayerInfoPanel.Get())
    back->onClick.AddListener([this] { BackButton(); });
  if (UIView* panel = menu_.playerInfoPanel.Get()) panel->Show();
  SavedKeys::Write(menu_.world(), SavedKeys::FirstTime, 1);
}

// Undoes what the first launch added to the back button; its scene bindings stay.
void MainMenuProfile::BackButton() {
  if (UIView* panel = menu_.playerInfoPanel.Get()) panel->Hide();
  if (Button* back = menu_.backButtonPlayerInfoPanel.Get()) back->onClick.RemoveAllListeners();
}

}  // namespace gw

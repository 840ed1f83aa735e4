/*
 * Connects the editor's sliders and buttons to the draggable controls under this object. Start
 * collects those controls; the buttons run one operation over the whole list and then flash a
 * message, while the sliders act on `iDrag` alone. Values flow both ways: a dragged control pushes
 * its size and alpha to the sliders through SetButtonData, and a moved slider lays the control out
 * again through SetSize or SetTrans.
 */
#include "game/hud/UICustomizer.h"

#include "engine/core/GameObject.h"
#include "engine/data/Describer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/core/SceneChange.h"
#include "game/hud/UIDrag.h"

namespace gw {

void UICustomizer::Describe(Describer& d) {
  d.Field("donePanel", donePanel);
  d.Field("msgPanel", msgPanel);
  d.Field("loadinPanel", loadinPanel);
  d.Field("buttonSizeSlider", buttonSizeSlider);
  d.Field("buttonTransparacnySlider", buttonTransparacnySlider);
  d.Field("iDrag", iDrag);
  d.Field("uIDrags", uIDrags);
  d.Operation("SetButtonData", &UICustomizer::SetButtonData);
  d.Operation("SetSize", &UICustomizer::SetSize);
  d.Operation("SetTrans", &UICustomizer::SetTrans);
  d.Operation("SaveData", &UICustomizer::SaveData);
  d.Operation("ResetData", &UICustomizer::ResetData);
  d.Operation("LeftHandedButtonClick", &UICustomizer::LeftHandedButtonClick);
  d.Operation("DefaultButtonClick", &UICustomizer::DefaultButtonClick);
  d.Operation("LoadScene", &UICustomizer::LoadScene);
}

void UICustomizer::Start() {
  if (AdManager* ads = AdManager::instance.Get()) {
    ads->HideGamePlayBanner();
    ads->HideLoadingBanners();
    ads->HideMenuBanner();
  }
  if (GameObject* panel = loadinPanel.Get()) panel->SetActive(false);
  // The list is rebuilt from the children, so entries it held before are dropped and no control
  // can be listed twice.
  uIDrags.clear();
  for (UIDrag* control : gameObject().GetComponentsInChildren<UIDrag>())
    uIDrags.emplace_back(control);
}

// Setting a slider notifies its handler, so each line also lays the selected control out again
// with both sliders' values.
void UICustomizer::SetButtonData(float size, float trans) {
  if (Slider* slider = buttonSizeSlider.Get()) slider->SetValue(size);
  if (Slider* slider = buttonTransparacnySlider.Get()) slider->SetValue(trans);
}

void UICustomizer::SetSize(float sizeValue) {
  UIDrag* control = iDrag.Get();
  // Until a control has been pressed there is nothing to lay out, and moving the slider has no
  // effect.
  if (!control) return;
  Slider* trans = buttonTransparacnySlider.Get();
  // Size and alpha are applied together, so the value that did not change is read from the other
  // slider; without that slider it falls back to 1, the designer's value.
  control->SetSizeAndTransparacny(sizeValue, trans ? trans->value() : 1);
}

void UICustomizer::SetTrans(float transValue) {
  UIDrag* control = iDrag.Get();
  if (!control) return;
  Slider* size = buttonSizeSlider.Get();
  control->SetSizeAndTransparacny(size ? size->value() : 1, transValue);
}

void UICustomizer::SaveData() {
  ForEachControl(&UIDrag::SaveData);
  Confirm("Done!");
}

void UICustomizer::ResetData() {
  ForEachControl(&UIDrag::ResetUI);
  Confirm("Reset UI!");
}

void UICustomizer::LeftHandedButtonClick() {
  ForEachControl(&UIDrag::MirrorUI);
  Confirm("Left-handed UI!");
}

void UICustomizer::DefaultButtonClick() {
  ForEachControl(&UIDrag::ResetUI);
  Confirm("Default UI!");
}

void UICustomizer::ForEachControl(void (UIDrag::*operation)()) {
  for (const Ref<UIDrag>& control : uIDrags)
    if (UIDrag* c = control.Get()) (c->*operation)();
}

// A second press while the message is up starts a second routine; the first one still hides
// the message on its own time.
void UICustomizer::Confirm(const std::string& message) {
  if (Text* text = msgPanel.Get()) text->SetText(message);
  // The text is set before the routine shows the panel, so the panel does not open with the
  // previous message.
  StartRoutine(WaitThenClose(kMessageSeconds));
}

Routine UICustomizer::WaitThenClose(float waitTime) {
  if (GameObject* panel = donePanel.Get()) panel->SetActive(true);
  co_await Wait{waitTime};
  // The panel is looked up again because it may have been destroyed during the wait.
  if (GameObject* panel = donePanel.Get()) panel->SetActive(false);
}

void UICustomizer::LoadScene(std::string name) {
  if (AdManager* ads = AdManager::instance.Get()) {
    ads->HideMenuBanner();
    ads->ShowLoadingBanners();
  }
  SceneChange::ShowLoadingAndLoad(world(), loadinPanel.Get(), name);
}

}  // namespace gw

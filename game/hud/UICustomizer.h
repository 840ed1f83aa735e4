#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class GameObject;
class Slider;
class Text;
class UIDrag;

// The layout editor of the levels' on-screen controls, the manager of the editor scene. The
// player drags a control, then sizes and fades the one pressed last with the two sliders; save
// stores every control's layout, reset and the two presets change only the controls on screen
// (the stored layout changes at the next save), and leaving without saving keeps the stored one.
// Nothing here changes the time scale; the confirmation message waits in game time.
class UICustomizer : public Component {
  GW_COMPONENT(UICustomizer)

 public:
  // How long the confirmation message stays up.
  static constexpr float kMessageSeconds = 0.5f;

  Ref<GameObject> donePanel;
  Ref<Text> msgPanel;
  Ref<GameObject> loadinPanel;
  Ref<Slider> buttonSizeSlider;
  Ref<Slider> buttonTransparacnySlider;
  // The control pressed last; none until one is pressed.
  Ref<UIDrag> iDrag;
  std::vector<Ref<UIDrag>> uIDrags;

  void Describe(Describer& d) override;
  void Start() override;

  void SetButtonData(float size, float trans);
  void SetSize(float sizeValue);
  void SetTrans(float transValue);
  void SaveData();
  void ResetData();
  // The presets, applied like a reset: the designer's layout mirrored left to right, and the
  // designer's layout itself.
  void LeftHandedButtonClick();
  void DefaultButtonClick();
  Routine WaitThenClose(float waitTime);
  void LoadScene(std::string name);

 private:
  // In array order; controls destroyed since they were collected are skipped.
  void ForEachControl(void (UIDrag::*operation)());
  void Confirm(const std::string& message);
};

}  // namespace gw

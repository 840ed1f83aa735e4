#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class Button;

// A keyboard (or controller) key that presses a button, for the controls that a touch screen
// shows as on-screen buttons (pause, medkit, weapon change). The key works only while the button
// does: active, enabled, interactable and not covered by another interface object. A shortcut that
// became active in this frame waits for the next one, so that one key press that opens a panel does
// not also press the panel's button bound to the same key (pause and resume both on Escape).
class KeyShortcut : public Component {
  GW_COMPONENT(KeyShortcut)

 public:
  std::string key;     // an engine key name ("Escape", "H", "Tab"); empty: no key
  Ref<Button> button;  // empty: the Button on this object

  void Describe(Describer& d) override;
  void OnEnable() override;
  void Update() override;

 private:
  uint64_t enabledFrame_ = 0;
};

}  // namespace gw

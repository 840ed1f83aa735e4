#pragma once

#include "engine/core/Component.h"

namespace gw {

// A screen or panel of the interface that is opened and closed as a whole. This stand-in of the
// view package shows and hides at once, without animation: showing activates the view's object,
// hiding deactivates it. Scene buttons bind Show and Hide to move between the views of a menu.
class UIView : public Component {
  GW_COMPONENT(UIView)

 public:
  void Describe(Describer& d) override;

  void Show();
  void Hide();
  // Shows a hidden view and hides a shown one.
  void Toggle();
  bool IsVisible() const;
};

}  // namespace gw

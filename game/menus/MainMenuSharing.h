#pragma once

#include "engine/core/Routine.h"

namespace gw {

class MainMenuManager;

// Sharing the challenge message through Android's share sheet, and the cross-promotion tile of the
// main menu. It shows the widgets and reads the designer values of the menu it belongs to.
class MainMenuSharing {
 public:
  explicit MainMenuSharing(MainMenuManager& menu) : menu_(menu) {}
  MainMenuSharing(const MainMenuSharing&) = delete;
  MainMenuSharing& operator=(const MainMenuSharing&) = delete;

  void ShareText();
  void SetImageCrossPromotion();
  // Cycles the tile for as long as the menu lives.
  Routine WaitThenChange();
  void CrossPromotioButtonClick();

 private:
  Routine ShareTextInAnroid();

  MainMenuManager& menu_;
};

}  // namespace gw

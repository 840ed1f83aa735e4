/*
 * Sets the package's prizePaid callback, which looks the menu up at each payment and skips an
 * absent one.
 */
#include "game/menus/InstallMenuHooks.h"

#include "game/menus/MainMenuManager.h"
#include "packages/dailyreward/DailyRewardHooks.h"

namespace gw {

void InstallMenuHooks() {
  DailyRewardHooks::Instance().prizePaid = [](int32_t) {
    if (MainMenuManager* menu = MainMenuManager::instance.Get()) menu->UpdateCoins();
  };
}

}  // namespace gw

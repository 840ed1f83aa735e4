#pragma once

namespace gw {

// Connects the daily-reward package to the menu: a claimed prize refreshes the open menu's coin
// texts.
void InstallMenuHooks();

}  // namespace gw

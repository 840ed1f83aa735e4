#pragma once

#include <string>

#include "engine/core/Component.h"

namespace gw {

class Engine;
class SettingsStore;

// Tells the player, once a run, that progress cannot be saved: the first write the settings
// store refuses (a full disk, a read-only medium) puts a warning in the log and a line across the
// top of the screen, over whatever scene is showing, for `kShownSeconds` of real time. Later
// refusals add nothing; the store's own warnings say what went on.
class SaveFailureNotice : public Component {
  GW_COMPONENT(SaveFailureNotice)

 public:
  static constexpr const char* kMessage = "Progress cannot be saved";
  static constexpr float kShownSeconds = 6;

  void Update() override;

 private:
  friend void ShowSaveFailureNotice(Engine& engine);
  Engine* engine_ = nullptr;
  float shownFor_ = 0;
};

// Puts the notice on screen.
void ShowSaveFailureNotice(Engine& engine);

// Hooks the notice to `store` until the returned guard goes: declare it after the engine, so that
// writes made while the engine is torn down find no notice to show.
class SaveFailureNoticeHook {
 public:
  SaveFailureNoticeHook(Engine& engine, SettingsStore& store);
  ~SaveFailureNoticeHook();
  SaveFailureNoticeHook(const SaveFailureNoticeHook&) = delete;
  SaveFailureNoticeHook& operator=(const SaveFailureNoticeHook&) = delete;

 private:
  SettingsStore& store_;
};

}  // namespace gw

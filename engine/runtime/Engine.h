#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace gw {

class Input;
class PhysicsWorld;
class AudioSystem;
class EventSystem;
class Platform;
class SettingsStore;
class TemplateLibrary;

struct EngineConfig {
  Platform* platform = nullptr;    // required
  SettingsStore* store = nullptr;  // required
  uint64_t seed = 1;
  std::string assetDir = GW_ASSET_DIR;
};

// The composition root of the engine: a world (the lifecycle kernel and frame order, World.h)
// together with the services it owns and offers its components through `World::service<T>()`:
// input, physics, audio, the interface's event system, templates, the platform and the settings
// store. The services' part of the frame: each fixed step ends with the physics step (trigger
// reports); each frame ends with input's end of frame and the audio clock. Application events
// reach every live component and then put a barrier on the store.
class Engine : public World {
 public:
  explicit Engine(EngineConfig config);
  ~Engine() override;

  // The engine most recently constructed, for the composition root (the runner, test set-up)
  // and the short forms of Services.h and Prefs.h. Components reach their world through their
  // object instead (`world()`).
  static Engine* Current();

  // Application events from the platform.
  void SetFocus(bool focused);
  void SetPaused(bool paused);
  void NotifyQuit();

  World& world() { return *this; }
  Input& input() { return *input_; }
  PhysicsWorld& physics() { return *physics_; }
  AudioSystem& audio() { return *audio_; }
  EventSystem& events() { return *events_; }
  TemplateLibrary& templates() { return *templates_; }
  Platform& platform() { return *config_.platform; }
  SettingsStore& store() { return *config_.store; }
  const std::string& assetDir() const { return config_.assetDir; }

 protected:
  void AfterFixedUpdate() override;
  void AtFrameEnd() override;

 private:
  EngineConfig config_;
  Engine* previousCurrent_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<TemplateLibrary> templates_;
};

}  // namespace gw

/*
 * Ties the services to the world's lifetime and frame. The constructor builds each service, then
 * offers it by type so that components find it through the world; the fixed-step and frame-end
 * hooks drive physics, input and audio. Application events reach the components first and the
 * settings store second, so whatever a component saves in its handler comes before the barrier.
 */
#include "engine/runtime/Engine.h"

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Describer.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Camera.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/EventSystem.h"

namespace gw {
namespace {
Engine* gCurrent = nullptr;
}  // namespace

Engine::Engine(EngineConfig config)
    : World(config.seed),
      config_(std::move(config)),
      previousCurrent_(gCurrent),
      input_(std::make_unique<Input>()),
      physics_(std::make_unique<PhysicsWorld>()),
      audio_(std::make_unique<AudioSystem>()),
      events_(std::make_unique<EventSystem>(*this)),
      templates_(std::make_unique<TemplateLibrary>(*this, config_.assetDir)) {
  // Engines nest like a stack: with A alive, constructing B makes B current and destroying B puts
  // A back. This holds only if they are destroyed in reverse order of construction.
  gCurrent = this;
  audio_->SetSoundDirectory((std::filesystem::path(config_.assetDir) / "sounds").string());
  ServiceRegistry& offered = services();
  offered.Provide(*input_);
  offered.Provide(*physics_);
  offered.Provide(*audio_);
  offered.Provide(*events_);
  offered.Provide(*templates_);
  // Platform and store are dereferenced here, so both must be non-null; the engine does not own
  // them.
  offered.Provide(*config_.platform);
  offered.Provide(*config_.store);
  // The master volume, for the console's `static AudioListener volume`: the newest engine's.
  StaticRegistry::Instance().Add("AudioListener", [audio = audio_.get()](Describer& d) {
    d.Field("volume", audio->masterVolume);
  });
}

Engine::~Engine() {
  // Scenes go first so that OnDestroy of every component still finds the services.
  DestroyAllScenes();
  // The constructor's entry captured a raw pointer to the audio system, which dies with the
  // members after this body, so an empty entry is added under the same name.
  StaticRegistry::Instance().Add("AudioListener", [](Describer&) {});
  gCurrent = previousCurrent_;
}

Engine* Engine::Current() {
  return gCurrent;
}

void Engine::AfterFixedUpdate() {
  physics_->FixedStep();
}

void Engine::AtFrameEnd() {
  input_->EndFrame();
  Camera* ears = Camera::main(*this);
  audio_->SetListener(ears ? std::optional<AudioListenerPose>(AudioListenerPose{
                                 ears->transform().position(), ears->transform().right()})
                           : std::nullopt);
  // Unscaled time keeps the audio clock independent of the game's time scale.
  audio_->Advance(clock().unscaledDeltaTime());
}

void Engine::SetFocus(bool focused) {
  NotifyFocus(focused);
  if (!focused) config_.store->Barrier();
}

void Engine::SetPaused(bool paused) {
  NotifyPause(paused);
  if (paused) config_.store->Barrier();
}

void Engine::NotifyQuit() {
  // The qualified name is needed: a plain call would find this method again and recurse forever.
  World::NotifyQuit();
  config_.store->Barrier();
}

}  // namespace gw

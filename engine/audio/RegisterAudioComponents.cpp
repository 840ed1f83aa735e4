#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Describer.h"

namespace gw {

void RegisterAudioComponents() {
  ComponentRegistry::Instance().Register<AudioSource>();
  // The master volume, for the console's `static AudioListener volume`.
  StaticRegistry::Instance().Add("AudioListener", [](Describer& d) {
    if (Engine* engine = Engine::Current()) d.Field("volume", engine->audio().masterVolume);
  });
}

}  // namespace gw

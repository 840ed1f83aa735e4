#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Describer.h"

namespace gw {

void RegisterAudioComponents() {
  // The master volume (`static AudioListener volume`) is offered by the engine that owns it.
  ComponentRegistry::Instance().Register<AudioSource>();
}

}  // namespace gw

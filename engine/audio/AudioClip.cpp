/*
 * Resolves a clip name or null from JSON into a shared clip through the audio library of the world
 * being read into.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/data/JsonExcerpt.h"

namespace gw {

const std::string& AudioClipRef::name() const {
  // Static because the returned reference must outlive the call.
  static const std::string kNone;
  return clip_ ? clip_->name : kNone;
}

Error Codec<AudioClipRef>::Read(const Json& j, AudioClipRef& clip, ReadContext& ctx) {
  if (j.is_null()) {
    clip = AudioClipRef();
    return std::nullopt;
  }
  if (!j.is_string()) return ctx.Fail("expected a sound clip name or null, got " + Excerpt(j));
  AudioSystem* audio = ctx.world ? ctx.world->findService<AudioSystem>() : nullptr;
  if (!audio) return ctx.Fail("no engine to load sound clip '" + j.get<std::string>() + "' from");
  std::string error;
  AudioClipRef found = audio->FindClip(j.get<std::string>(), &error);
  if (!found) return ctx.Fail(error);
  // Assigned only once the lookup has succeeded, so a failed read leaves the field's old clip.
  clip = std::move(found);
  return std::nullopt;
}

}  // namespace gw

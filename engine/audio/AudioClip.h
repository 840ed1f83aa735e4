#pragma once

#include <memory>
#include <string>

#include "engine/data/Codec.h"

namespace gw {

// A sound by name, with its length. Its samples come from `<assetDir>/sounds/NAME.wav` when that
// file exists (then `path` names it), otherwise it is synthesized by the runtime that mixes it.
struct AudioClip {
  std::string name;
  float length = 0;  // seconds
  std::string path;  // the WAV file; empty for a synthesized clip
};

// A clip as a field value: shares the audio library's clip; empty for none. Scene files and the
// console name it (`"clip": "shot"`); a name the library does not know is a load error.
class AudioClipRef {
 public:
  AudioClipRef() = default;
  explicit AudioClipRef(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}

  const AudioClip* get() const { return clip_.get(); }
  const AudioClip* operator->() const { return clip_.get(); }
  explicit operator bool() const { return clip_ != nullptr; }
  // The same clip of the library (clips are shared, so identity is equality).
  bool operator==(const AudioClipRef& o) const { return clip_ == o.clip_; }

  const std::string& name() const;
  float length() const { return clip_ ? clip_->length : 0.0f; }

 private:
  std::shared_ptr<const AudioClip> clip_;
};

template <>
struct Codec<AudioClipRef> {
  static constexpr const char* kKind = "sound clip";
  static Json Write(const AudioClipRef& clip, const WriteContext&) {
    if (!clip) return nullptr;
    return clip.name();
  }
  // Resolves the name through the current engine's audio library.
  static Error Read(const Json& j, AudioClipRef& clip, ReadContext& ctx);
};

}  // namespace gw

#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/store/SettingsStore.h"

namespace gw {

class AiAgent;
class Engine;
class Scene;

// What happened in a run, one line an event, each starting with the number of the frame it
// happened in (frame 0 is before the first frame):
//   412 scene QuickMatch
//   413 spawn Zombie (3) at 12.0 0.0 -4.5
//   980 death Zombie (3)
//   980 log info: Enemy Kill
//   980 store totalKills int 7
//   1200 panel win
// Scene loads, characters appearing and dying, the level's panels (win, game over, pause) opening,
// the game's own log lines from the main thread (kills, wins, rewards) and every store write.
// Nothing in it depends on the machine or on real time, so a seed and the same input give the same
// file on every run and in every build; lines from other threads (the store's own) are left out,
// since when they come is up to the system.
class EventLog {
 public:
  // Writes to `file`; `ok()` is false when it cannot be created.
  explicit EventLog(const std::string& file);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  bool ok() const { return static_cast<bool>(out_); }
  // To be called after every frame of the engine.
  void AfterFrame(Engine& engine);
  void Note(const std::string& text);
  uint64_t frame() const { return frame_; }

 private:
  void NoteCharacters(const Scene& scene);
  // The level's end screens coming up: "win", "game over", "paused", "revive offer".
  void NotePanels();

  std::ofstream out_;
  std::thread::id mainThread_;
  int sinkId_;
  uint64_t frame_ = 0;
  const Scene* lastScene_ = nullptr;
  struct Watched {
    Ref<AiAgent> agent;
    std::string name;
    bool alive;
  };
  std::vector<Watched> characters_;
  std::vector<bool> panelsUp_;
};

// A settings store that notes every write in an event log and passes it on; a write the store
// refuses gets a line of its own.
class EventLoggingStore final : public SettingsStore {
 public:
  EventLoggingStore(SettingsStore& inner, EventLog& log) : inner_(inner), log_(log) {}

  int32_t GetInt(const std::string& key, int32_t defaultValue) const override;
  float GetFloat(const std::string& key, float defaultValue) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;
  Error SetInt(const std::string& key, int32_t value) override;
  Error SetFloat(const std::string& key, float value) override;
  Error SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  std::optional<StoredType> TypeOf(const std::string& key) const override;
  uint64_t Revision() const override { return inner_.Revision(); }
  void Barrier() override;

 private:
  Error Noted(const std::string& key, Error result);

  SettingsStore& inner_;
  EventLog& log_;
};

}  // namespace gw

/*
 * Writes a run as text lines stamped with a frame count. AfterFrame advances the count and
 * compares the engine's state with what it remembered from the call before, so that only changes
 * give lines. Log lines and store writes arrive on their own, through the log sink and
 * EventLoggingStore, and end in Note as well.
 */
#include "app/EventLog.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "game/hud/UIManager.h"
#include "packages/ai/AiAgent.h"

namespace gw {

// Construct this on the game's main thread, whose id the sink compares against. Members are
// initialised in the order they are declared, so the file and the id are ready before the sink is
// registered.
EventLog::EventLog(const std::string& file)
    : out_(file, std::ios::trunc),
      mainThread_(std::this_thread::get_id()),
      sinkId_(Log::AddSink([this](const LogLine& line) {
        // This also keeps other threads' log lines away from out_ and frame_, which have no lock.
        if (std::this_thread::get_id() != mainThread_) return;
        Note(std::string("log ") + LogLevelName(line.level) + ": " + line.text);
      })) {}

EventLog::~EventLog() {
  // The sink holds `this`, so it must be gone before the members are.
  Log::RemoveSink(sinkId_);
}

void EventLog::Note(const std::string& text) {
  out_ << frame_ << ' ' << text << '\n';
}

void EventLog::AfterFrame(Engine& engine) {
  ++frame_;
  const Scene& scene = engine.activeScene();
  // A completed load allocates the new scene while the old one still exists, so a reload of the
  // same scene has another address.
  if (&scene != lastScene_) {
    // Forgetting the old characters keeps their removal from being noted as deaths, and lets those
    // in the new scene be noted as spawns.
    lastScene_ = &scene;
    characters_.clear();
    panelsUp_.clear();
    Note("scene " + scene.name());
  }
  NoteCharacters(scene);
  NotePanels();
}

void EventLog::NotePanels() {
  const UIManager* ui = UIManager::instance.Get();
  if (!ui) return;
  const std::pair<const char*, const Ref<GameObject>*> panels[] = {
      {"win", &ui->gameWinPanel},
      {"game over", &ui->gameOverPanel},
      {"paused", &ui->pausedPanel},
      {"revive offer", &ui->revivePanel}};
  // After a scene change this fills in false, so a panel already up gets a line; otherwise the
  // size is unchanged and the remembered states stay.
  panelsUp_.resize(std::size(panels), false);
  for (size_t i = 0; i < std::size(panels); ++i) {
    const GameObject* panel = panels[i].second->Get();
    bool up = panel && panel->activeInHierarchy();
    // Only the step from down to up is noted: down, up, up, down, up gives two lines.
    if (up && !panelsUp_[i]) Note(std::string("panel ") + panels[i].first);
    panelsUp_[i] = up;
  }
}

void EventLog::NoteCharacters(const Scene& scene) {
  for (Watched& watched : characters_) {
    AiAgent* agent = watched.agent.Get();
    // An agent whose Ref has gone empty counts as dead, which is why the name is kept apart from
    // it. The stored state then turns false, so the line is not repeated each frame.
    bool alive = agent && agent->isAlive();
    if (watched.alive && !alive) Note("death " + watched.name);
    watched.alive = alive;
  }
  for (GameObject* object : scene.AllObjects()) {
    AiAgent* agent = object->GetComponent<AiAgent>();
    // An inactive object is passed over without being remembered, so its spawn is noted once it
    // becomes active.
    if (!agent || !object->activeInHierarchy()) continue;
    bool known = false;
    for (const Watched& watched : characters_) known = known || watched.agent.Get() == agent;
    if (known) continue;
    Vector3 at = object->transform().position();
    char where[96];
    std::snprintf(where, sizeof where, " at %.1f %.1f %.1f", static_cast<double>(at.x),
                  static_cast<double>(at.y), static_cast<double>(at.z));
    Note("spawn " + object->name + where);
    characters_.push_back({Ref<AiAgent>(agent), object->name, agent->isAlive()});
  }
}

int32_t EventLoggingStore::GetInt(const std::string& key, int32_t defaultValue) const {
  return inner_.GetInt(key, defaultValue);
}
float EventLoggingStore::GetFloat(const std::string& key, float defaultValue) const {
  return inner_.GetFloat(key, defaultValue);
}
std::string EventLoggingStore::GetString(const std::string& key,
                                         const std::string& defaultValue) const {
  return inner_.GetString(key, defaultValue);
}

Error EventLoggingStore::Noted(const std::string& key, Error result) {
  if (result) log_.Note("store " + key + " refused");
  return result;
}

Error EventLoggingStore::SetInt(const std::string& key, int32_t value) {
  log_.Note("store " + key + " int " + std::to_string(value));
  return Noted(key, inner_.SetInt(key, value));
}
Error EventLoggingStore::SetFloat(const std::string& key, float value) {
  char text[48];
  // Six significant digits hide float rounding: 0.1f is written as 0.1.
  std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
  log_.Note("store " + key + " float " + text);
  return Noted(key, inner_.SetFloat(key, value));
}
Error EventLoggingStore::SetString(const std::string& key, const std::string& value) {
  log_.Note("store " + key + " text " + value);
  return Noted(key, inner_.SetString(key, value));
}

bool EventLoggingStore::HasKey(const std::string& key) const {
  return inner_.HasKey(key);
}
std::optional<StoredType> EventLoggingStore::TypeOf(const std::string& key) const {
  return inner_.TypeOf(key);
}
void EventLoggingStore::Barrier() {
  inner_.Barrier();
}

}  // namespace gw

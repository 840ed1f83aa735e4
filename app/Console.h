#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/ConsoleValues.h"

namespace gw {

class Engine;
class GameObject;
class Component;

// The game's scripting and inspection interface: one command a line, one JSON line an answer,
// `{"ok":true,"value":...}` or `{"ok":false,"error":"..."}`. A bad command is answered with its
// reason and changes nothing; the run goes on. Paths are resolved like Engine::FindPath.
class Console {
 public:
  // Called after every frame the console runs (the runner reports scene changes there).
  using FrameHook = std::function<void()>;

  explicit Console(Engine& engine, FrameHook afterFrame = {});

  // Runs one command line and returns its answer, without a line break. Never throws.
  std::string Execute(const std::string& line);

  // `quit` was given, or the game itself asked to quit.
  bool finished() const;

 private:
  using Args = std::vector<std::string>;  // the words after the verb
  using Handler = Answer (Console::*)(const Args&);
  struct Verb {
    const char* name;
    size_t minArgs;
    size_t maxArgs;
    const char* usage;
    Handler handler;
  };
  static const std::vector<Verb>& Verbs();

  Answer Run(const std::vector<std::string>& words);

  // Scenes and time.
  Answer SceneInfo(const Args&);
  Answer StepFrames(const Args&);
  Answer WaitSeconds(const Args&);
  Answer TimeScale(const Args&);
  Answer LoadScene(const Args&);
  Answer Quit(const Args&);
  // Objects.
  Answer Exists(const Args&);
  Answer Active(const Args&);
  Answer Objects(const Args&);
  Answer Activate(const Args&);
  Answer Components(const Args&);
  Answer Children(const Args&);
  Answer Position(const Args&);
  Answer Place(const Args&);
  // Declared fields and operations.
  Answer GetField(const Args&);
  Answer SetField(const Args&);
  Answer CallOperation(const Args&);
  Answer GetStatic(const Args&);
  Answer SetStatic(const Args&);
  // Interface widgets (ConsoleWidgets.cpp).
  Answer Text(const Args&);
  Answer Click(const Args&);
  Answer Toggle(const Args&);
  Answer Slider(const Args&);
  Answer Type(const Args&);
  // Input, settings store, log.
  Answer Key(const Args&);
  Answer Pointer(const Args&);
  Answer ScreenRect(const Args&);
  Answer Axis(const Args&);
  Answer Pref(const Args&);
  Answer LogLines(const Args&);
  // The simulated ad network (ConsoleAds.cpp).
  Answer Ads(const Args&);

  GameObject& ObjectAt(const std::string& path) const;
  Component& ComponentOn(const GameObject& object, const std::string& type) const;
  // Runs frames of the headless length; stops early once the game has asked to quit.
  void RunFrames(int64_t frames);
  void RunUntilUnscaled(int64_t targetNs);

  Engine& engine_;
  FrameHook afterFrame_;
  bool quit_ = false;
};

}  // namespace gw

#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/Codec.h"
#include "engine/data/EventList.h"

namespace gw {

// The event of a widget (a button's click, a slider's value change). It holds two kinds of
// listeners, kept apart on purpose:
//  - `bound`: actions the designer bound in the scene file. Only these are read from and written
//    to scene files and copied with templates.
//  - run-time listeners added by code. RemoveAllListeners removes only these, so a scene's own
//    bindings survive code that resets a button.
// Invoke runs the bound actions first, then the run-time listeners, each in the order they were
// added.
template <class... Args>
class WidgetEvent {
  static_assert(sizeof...(Args) <= 1, "a widget event carries at most one value");

 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = uint64_t;

  EventList bound;

  // Returns an id for RemoveListener (functions cannot be compared).
  ListenerId AddListener(Listener listener) {
    ListenerId id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t runtimeListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    // Snapshots: a listener may add or remove listeners, or destroy the widget that owns this
    // event; the round that has begun runs to its end with the listeners it started with.
    std::vector<Entry> listeners = listeners_;
    if constexpr (sizeof...(Args) == 1) {
      bound.Invoke((Codec<std::decay_t<Args>>::Write(args, WriteContext{}), ...));
    } else {
      bound.Invoke();
    }
    for (const Entry& e : listeners)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
};

// In scene files a widget event is the event list of its bound actions.
template <class... Args>
struct Codec<WidgetEvent<Args...>> {
  static constexpr const char* kKind = "event list";
  static Json Write(const WidgetEvent<Args...>& event, const WriteContext& ctx) {
    return Codec<EventList>::Write(event.bound, ctx);
  }
  static Error Read(const Json& j, WidgetEvent<Args...>& event, ReadContext& ctx) {
    return Codec<EventList>::Read(j, event.bound, ctx);
  }
};

}  // namespace gw

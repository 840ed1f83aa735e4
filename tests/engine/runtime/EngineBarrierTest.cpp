/*
 * Checks that the engine calls the store's Barrier when it is paused, loses focus or quits, and
 * not when it resumes or regains focus. The store under the engine passes reads and writes on to a
 * memory store and counts the barriers. All steps run in order on one engine, so each expected
 * count includes the barriers before it.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/store/MemoryStore.h"
#include "tests/engine/RecordingPlatform.h"

namespace gw {
namespace {

// A memory store that counts its barriers.
class CountingStore : public SettingsStore {
 public:
  int barriers = 0;

  int32_t GetInt(const std::string& key, int32_t def) const override {
    return inner_.GetInt(key, def);
  }
  float GetFloat(const std::string& key, float def) const override {
    return inner_.GetFloat(key, def);
  }
  std::string GetString(const std::string& key, const std::string& def) const override {
    return inner_.GetString(key, def);
  }
  Error SetInt(const std::string& key, int32_t value) override { return inner_.SetInt(key, value); }
  Error SetFloat(const std::string& key, float value) override {
    return inner_.SetFloat(key, value);
  }
  Error SetString(const std::string& key, const std::string& value) override {
    return inner_.SetString(key, value);
  }
  bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
  std::optional<StoredType> TypeOf(const std::string& key) const override {
    return inner_.TypeOf(key);
  }
  uint64_t Revision() const override { return inner_.Revision(); }
  // Only counted, not passed on to inner_, so the count is the sole effect of a barrier here.
  void Barrier() override { ++barriers; }

 private:
  MemoryStore inner_;
};

TEST(EngineBarrierTest, PauseFocusLossAndQuitEachMakeTheStoreDurable) {
  // The platform and store come before the engine, which holds pointers to them: locals are
  // destroyed in reverse order, so the engine goes first.
  test::RecordingPlatform platform;
  CountingStore store;
  Engine engine{EngineConfig{&platform, &store, 1}};
  struct Step {
    const char* event;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*apply)(Engine&);
    int barriersAfter;
  };
  const Step steps[] = {
      {"pause", [](Engine& e) { e.SetPaused(true); }, 1},
      {"resume", [](Engine& e) { e.SetPaused(false); }, 1},
      {"focus lost", [](Engine& e) { e.SetFocus(false); }, 2},
      {"focus back", [](Engine& e) { e.SetFocus(true); }, 2},
      {"quit", [](Engine& e) { e.NotifyQuit(); }, 3},
  };
  for (const Step& step : steps) {
    step.apply(engine);
    EXPECT_EQ(store.barriers, step.barriersAfter) << step.event;
  }
}

}  // namespace
}  // namespace gw

#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/data/Describer.h"
#include "engine/data/EventList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw::test::ui {

// Writes down every operation called on it, so event bindings can be checked in order.
class CallRecorder : public Component {
  GW_COMPONENT(CallRecorder)

 public:
  std::vector<std::string> calls;

  void Describe(Describer& d) override {
    d.Operation("Ping", &CallRecorder::Ping);
    d.Operation("TakeBool", &CallRecorder::TakeBool);
    d.Operation("TakeFloat", &CallRecorder::TakeFloat);
    d.Operation("TakeText", &CallRecorder::TakeText);
    d.Operation("Either", &CallRecorder::EitherNone);
    d.Operation("Either", &CallRecorder::EitherFloat);
  }
  void Ping() { calls.push_back("Ping"); }
  void TakeBool(bool v) { calls.push_back(std::string("TakeBool:") + (v ? "true" : "false")); }
  void TakeFloat(float v) { calls.push_back("TakeFloat:" + Json(v).dump()); }
  void TakeText(const std::string& v) { calls.push_back("TakeText:" + v); }
  void EitherNone() { calls.push_back("Either"); }
  void EitherFloat(float v) { calls.push_back("Either:" + Json(v).dump()); }
};

// How many captured log lines contain `part`.
inline int LinesContaining(const LogCapture& log, const std::string& part) {
  int n = 0;
  for (const std::string& line : log.Texts()) n += line.find(part) != std::string::npos;
  return n;
}

// A headless engine with one screen-overlay canvas over a 1280 x 720 screen at scale 1.
class UiFixture : public ::testing::Test, public EngineFixture {
 public:
  UiFixture() {
    canvasObject = engine.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    recorderObject = engine.CreateObject("CallRecorder");
    recorder = recorderObject->AddComponent<CallRecorder>();
  }

  EventSystem& events() { return engine.events(); }

  // An object whose rectangle is `pixels` (lower left corner and size) inside a full-screen
  // parent: anchors and pivot at the lower left.
  GameObject* AddBox(GameObject* parent, const std::string& name, Rect pixels,
                     bool withImage = true) {
    GameObject* box = engine.CreateObject(name, parent);
    auto* rt = box->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = {pixels.x, pixels.y};
    rt->sizeDelta = {pixels.width, pixels.height};
    if (withImage) box->AddComponent<Image>();
    return box;
  }

  // A bound action calling `operation` of the recorder, with a stored argument unless null.
  BoundAction Bind(const std::string& operation, Json argument = nullptr) {
    return BoundAction{recorderObject, "CallRecorder", operation, std::move(argument)};
  }

  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  GameObject* recorderObject = nullptr;
  CallRecorder* recorder = nullptr;
};

}  // namespace gw::test::ui

#include "app/SaveFailureNotice.h"

#include <memory>

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gw {
namespace {

// Above every canvas the game's scenes use.
constexpr int kSortingOrder = 10000;

}  // namespace

void ShowSaveFailureNotice(Engine& engine) {
  GameObject* root = engine.CreateObject("SaveFailureNotice");
  engine.DontDestroyOnLoad(root);
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  root->AddComponent<SaveFailureNotice>()->engine_ = &engine;

  GameObject* band = engine.CreateObject("Band", root);
  auto* bandRect = band->AddComponent<RectTransform>();
  bandRect->anchorMin = {0, 1};
  bandRect->anchorMax = {1, 1};
  bandRect->pivot = {0.5f, 1};
  bandRect->sizeDelta = {0, 48};
  band->AddComponent<Image>()->color = Color{0, 0, 0, 0.75f};

  GameObject* label = engine.CreateObject("Message", band);
  auto* labelRect = label->AddComponent<RectTransform>();
  labelRect->anchorMin = {0, 0};
  labelRect->anchorMax = {1, 1};
  labelRect->sizeDelta = {0, 0};
  auto* text = label->AddComponent<Text>();
  text->text = SaveFailureNotice::kMessage;
  text->fontSize = 24;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color{1, 1, 1, 1};
}

void SaveFailureNotice::Update() {
  // Real time: the notice must also go while a pause or end screen stops the game's clock.
  shownFor_ += engine_->clock().unscaledDeltaTime();
  if (shownFor_ >= kShownSeconds) engine_->Destroy(&gameObject());
}

SaveFailureNoticeHook::SaveFailureNoticeHook(Engine& engine, SettingsStore& store) : store_(store) {
  store.SetRefusalListener([&engine, told = false](const std::string& why) mutable {
    if (told) return;
    told = true;
    Log::Warning(std::string(SaveFailureNotice::kMessage) + ": " + why);
    // The refusal comes in the middle of some component's work; the notice joins between frames.
    engine.mainThreadQueue().Post([&engine] { ShowSaveFailureNotice(engine); });
  });
}

SaveFailureNoticeHook::~SaveFailureNoticeHook() {
  store_.SetRefusalListener(nullptr);
}

}  // namespace gw

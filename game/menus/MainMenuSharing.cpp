#include "game/menus/MainMenuSharing.h"

#include "engine/core/World.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "game/menus/MainMenuManager.h"
#include "packages/android/AndroidJavaObject.h"

namespace gw {
namespace {

constexpr const char* kIntentClass = "android.content.Intent";
constexpr const char* kSubject = "I challenge you to beat my high score in Gravewick.";
constexpr const char* kMessage =
    "I challenge you to beat my high score in Gravewick. Get the Shooting Game app from the link "
    "below. \nCheers\n\n";
constexpr const char* kChooserTitle = "Share your high score";

// Hands a plain-text share intent to Android and opens the chooser over the game.
void HandShareIntentToAndroid(AndroidBridge& bridge, const std::string& storeLink) {
  AndroidJavaClass intentClass(bridge, kIntentClass);
  AndroidJavaObject intent(bridge, kIntentClass);
  intent.Call("setAction", {intentClass.GetStatic("ACTION_SEND")});
  intent.Call("setType", {std::string("text/plain")});
  intent.Call("putExtra", {intentClass.GetStatic("EXTRA_SUBJECT"), std::string(kSubject)});
  intent.Call("putExtra", {intentClass.GetStatic("EXTRA_TEXT"), std::string(kMessage) + storeLink});
  AndroidJavaObject activity = CurrentActivity(bridge);
  AndroidJavaObject chooser =
      intentClass.CallStaticObject("createChooser", {intent.handle(), std::string(kChooserTitle)});
  activity.Call("startActivity", {chooser.handle()});
}

// The entry at `index`, or null when the list has none there.
const CrossPromotion* EntryAt(const std::vector<CrossPromotion>& promotions, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= promotions.size()) return nullptr;
  return &promotions[static_cast<size_t>(index)];
}

}  // namespace

void MainMenuSharing::ShareText() {
  if (!menu_.isProcessing) menu_.StartRoutine(ShareTextInAnroid());
}

// The share sheet takes the focus away; the share is over once the game has it back.
Routine MainMenuSharing::ShareTextInAnroid() {
  menu_.isProcessing = true;
  Platform& platform = menu_.world().service<Platform>();
  // A development run, or a machine without Android, has no share sheet to hand the intent to.
  if (AndroidBridge* bridge = platform.Android(); bridge && !platform.IsDevelopmentRun())
    HandShareIntentToAndroid(*bridge, menu_.storeLink);
  // The focus is looked at from the next frame on: the share sheet needs at least that long to
  // take it, and a second press in the same frame must find the share still in progress.
  co_await NextFrame{};
  Until focusBack{[this] { return menu_.isFocus; }};
  co_await focusBack;
  menu_.isProcessing = false;
}

void MainMenuSharing::SetImageCrossPromotion() {
  const CrossPromotion* shown = EntryAt(menu_.promotions, menu_.currentPromotionIndex);
  if (!shown) return;
  if (Image* tile = menu_.corssPromotionButton.Get()) tile->SetSprite(shown->image);
}

// Each entry stays 2 s on the tile, in order, round and round, for as long as the menu lives.
Routine MainMenuSharing::WaitThenChange() {
  while (true) {
    co_await Wait{2};
    if (!EntryAt(menu_.promotions, ++menu_.currentPromotionIndex)) menu_.currentPromotionIndex = 0;
    SetImageCrossPromotion();
  }
}

void MainMenuSharing::CrossPromotioButtonClick() {
  if (const CrossPromotion* shown = EntryAt(menu_.promotions, menu_.currentPromotionIndex))
    menu_.OpenLink(shown->url);
}

}  // namespace gw

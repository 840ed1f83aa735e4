// The bomb displays of the in-match interface: the defuse countdown with its seconds text, fill
// picture and tick, the defused message, and the win when no bomb is left.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CommonInfo.h"
#include "game/core/Widgets.h"
#include "game/hud/UIManager.h"

namespace gw {
namespace {

// How long the defused message stays up, in game time.
constexpr float kDoneMessageTime = 1;
constexpr float kTickInterval = 1;

void PlayOn(const Ref<AudioSource>& source, const AudioClipRef& clip) {
  if (AudioSource* s = source.Get()) {
    s->clip = clip;
    s->Play();
  }
}

// Whole seconds rounded up, at least two digits, then "s": 4.5 gives "05s", -0.01 gives "00s".
std::string DefuseSecondsText(float secondsLeft) {
  int whole = static_cast<int>(std::ceil(secondsLeft));
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%s%02ds", whole < 0 ? "-" : "", std::abs(whole));
  return buffer;
}

}  // namespace

// Bomb zones are kept apart, so one defuse runs at a time; should a second start anyway, the
// first is dropped rather than left ticking with nothing to stop it.
void UIManager::StartBombDiffuseTimer(float timer) {
  StopRoutine(iBombTick);
  StopRoutine(bombCouroutine);
  Routine defuse = DiffusingBomb(timer);
  Routine tick = BombTickSound();
  bombCouroutine = StartRoutine(std::move(defuse));
  // A defuse of no time is over before it returns; its tick must not start after it.
  if (currentTimer > 0) iBombTick = StartRoutine(std::move(tick));
}

void UIManager::StopBombTimer() {
  StopRoutine(iBombTick);
  Widgets::SetActive(grenadePanel, false);
  StopRoutine(bombCouroutine);
}

Routine UIManager::DiffusingBomb(float time) {
  Widgets::SetActive(grenadePanel, true);
  currentTimer = time;
  while (currentTimer > 0) {
    currentTimer -= world().clock().deltaTime();
    UpdateBombInfo(time);
    co_await NextFrame{};
  }
  StopRoutine(iBombTick);
  Widgets::SetActive(grenadePanel, false);
  PlayOn(audioSource, doneSFX);
  Widgets::SetActive(doneMsgPanel, true);
  Widgets::SetActive(currentBomb, false);
  StartRoutine(WaitThenHidePanel());
  Log::Info("Done");
  CommonInfo::bombsToDiffuse -= 1;
  if (CommonInfo::bombsToDiffuse <= 0) {
    Log::Info("Game win");
    GameWin();
  }
}

Routine UIManager::BombTickSound() {
  while (true) {
    co_await Wait{kTickInterval};
    PlayOn(audioSource, bombTick);
  }
}

Routine UIManager::WaitThenHidePanel() {
  co_await Wait{kDoneMessageTime};
  Widgets::SetActive(doneMsgPanel, false);
}

void UIManager::UpdateBombInfo(float timer) {
  Widgets::SetText(bombTimerText, DefuseSecondsText(currentTimer));
  if (Image* image = filledImage.Get()) image->SetFillAmount(currentTimer / timer);
}

}  // namespace gw

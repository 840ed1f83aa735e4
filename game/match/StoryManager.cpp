#include "game/match/StoryManager.h"

#include "game/core/CommonInfo.h"

namespace gw {

void StoryManager::Awake() {
  if (!instacne) instacne = this;
  Publish(*this, Precedence::Story);
}

void StoryManager::CountDeath(bool friendly) {
  CountDeathInLevel(friendly, enemies, CommonInfo::killEnemiesToWin);
}

}  // namespace gw

/*
 * Holds the one AiHooks object of the process, built on first use.
 */
#include "packages/ai/AiHooks.h"

namespace gw {

AiHooks& AiHooks::Instance() {
  static AiHooks hooks;
  return hooks;
}

}  // namespace gw

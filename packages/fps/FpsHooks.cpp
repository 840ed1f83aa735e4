/*
 * Keeps one shared FpsHooks for the program, created on first use.
 */
#include "packages/fps/FpsHooks.h"

namespace gw {

FpsHooks& FpsHooks::Instance() {
  static FpsHooks hooks;
  return hooks;
}

}  // namespace gw

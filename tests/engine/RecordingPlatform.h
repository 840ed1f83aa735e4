#pragma once

#include "engine/platform/HeadlessPlatform.h"

namespace gw::test {

// The headless platform already records what the game asked of it; tests read it back.
using RecordingPlatform = HeadlessPlatform;

}  // namespace gw::test

/*
 * Translates ad formats and viewer outcomes to their names and back, and banner positions to
 * display texts.
 */
#include "packages/adservices/AdTypes.h"

#include <array>

namespace gw {
namespace {

// Indexed by the value of AdFormat, so the order must be that of the enum: "rewarded" at index 2
// is AdFormat::Rewarded. A format counted but not named here would leave a null pointer.
constexpr std::array<const char*, kAdFormatCount> kFormatNames = {
    "banner", "interstitial", "rewarded", "rewardedInterstitial", "video"};
constexpr std::array<const char*, 4> kOutcomeNames = {"finished", "skipped", "closed", "failed"};

}  // namespace

const char* AdFormatName(AdFormat format) {
  return kFormatNames[static_cast<size_t>(format)];
}

// The match is exact, case included: "video" gives AdFormat::Video, "Video" gives nothing.
std::optional<AdFormat> ParseAdFormat(const std::string& name) {
  for (size_t i = 0; i < kFormatNames.size(); ++i)
    if (name == kFormatNames[i]) return static_cast<AdFormat>(i);
  return std::nullopt;
}

const char* ViewerOutcomeName(ViewerOutcome outcome) {
  return kOutcomeNames[static_cast<size_t>(outcome)];
}

std::optional<ViewerOutcome> ParseViewerOutcome(const std::string& name) {
  for (size_t i = 0; i < kOutcomeNames.size(); ++i)
    if (name == kOutcomeNames[i]) return static_cast<ViewerOutcome>(i);
  return std::nullopt;
}

const char* AdPositionName(AdPosition position) {
  switch (position) {
    case AdPosition::TopLeft:
      return "top left";
    case AdPosition::TopRight:
      return "top right";
    case AdPosition::BottomLeft:
      return "bottom left";
    case AdPosition::BottomRight:
      return "bottom right";
  }
  // Reached only by a value outside the enum.
  return "?";
}

}  // namespace gw

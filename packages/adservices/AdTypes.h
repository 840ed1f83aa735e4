#pragma once

#include <optional>
#include <string>

namespace gw {

// The five kinds of ad the two services deliver; the console and the configuration file name
// them "banner", "interstitial", "rewarded", "rewardedInterstitial" and "video".
enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, Video };
inline constexpr int kAdFormatCount = 5;

const char* AdFormatName(AdFormat format);
std::optional<AdFormat> ParseAdFormat(const std::string& name);

// How the viewer ends a shown full-screen ad.
enum class ViewerOutcome { Finished, Skipped, Closed, Failed };
const char* ViewerOutcomeName(ViewerOutcome outcome);
std::optional<ViewerOutcome> ParseViewerOutcome(const std::string& name);

// What a load asks for. The services' default targeting: nothing is narrowed.
struct AdRequest {
  std::string keywords;
};

struct AdSize {
  int width = 0;
  int height = 0;
  static AdSize Banner() { return {320, 50}; }
  static AdSize MediumRectangle() { return {300, 250}; }
};

// Where a banner sits on the screen.
enum class AdPosition { TopLeft, TopRight, BottomLeft, BottomRight };
// "top left", "top right", "bottom left", "bottom right".
const char* AdPositionName(AdPosition position);

struct AdError {
  std::string message;
};

// What a rewarded ad says it pays; the game ignores it and grants its own pending kind.
struct AdReward {
  std::string type;
  double amount = 0;
};

// How a shown video of the video-ad service ended.
enum class ShowResult { Failed, Skipped, Finished };

}  // namespace gw

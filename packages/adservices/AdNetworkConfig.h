#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/data/Json.h"
#include "packages/adservices/AdTypes.h"

namespace gw {

// The publisher's identifiers at the two services. They come from the configuration file only.
struct AdAccount {
  std::string bannerID;
  std::string intersitialID;
  std::string rewardedID;
  std::string rewardedIntertitialID;
  std::string videoGameID;
};

struct AdFormatSettings {
  bool fill = true;
  double latencySeconds = 0;  // real time from a load to its answer
};

// How the simulated network behaves. The defaults answer at once and fill every request: the
// behaviour of a console run.
struct AdNetworkSettings {
  std::array<AdFormatSettings, kAdFormatCount> formats{};
  double viewingSeconds = 0;  // real time a shown full-screen ad takes the screen
  ViewerOutcome outcome = ViewerOutcome::Finished;
  std::vector<std::string> placements{"video", "rewardedVideo"};
  // Off: the service refuses banners of a custom size, as some networks do.
  bool customBannerSizes = true;

  AdFormatSettings& of(AdFormat format) { return formats[static_cast<size_t>(format)]; }
  const AdFormatSettings& of(AdFormat format) const { return formats[static_cast<size_t>(format)]; }
};

struct AdConfig {
  AdAccount account;
  AdNetworkSettings network;
};

// The longest latency or viewing time a file or the console may set.
inline constexpr double kMaxAdSeconds = 3600;

// Reads the configuration file strictly: every account value must be a non-empty text, unknown
// keys are refused (a misspelt one would otherwise be ignored), times lie in 0..kMaxAdSeconds.
// The error names the file and the key.
Error ReadAdConfig(const std::string& file, AdConfig& out);
Error ParseAdConfig(const Json& json, const std::string& label, AdConfig& out);

}  // namespace gw

/*
 * Turns the JSON of the ad configuration into an AdConfig, or into an error text that names the
 * place of the first fault. The helpers walk the account and network parts and throw a ConfigFault
 * as soon as a value does not fit; ParseAdConfig catches it and puts the label in front. The
 * account is required in full, while every network value is optional and keeps its default when
 * absent.
 */
#include "packages/adservices/AdNetworkConfig.h"

#include <cmath>
#include <initializer_list>

#include "engine/data/JsonFile.h"

namespace gw {
namespace {

// Thrown inside the parser, turned into the Error at its door.
struct ConfigFault {
  std::string message;
};

// Throws on the first key that is not in `allowed`. Missing keys pass, so a required one is
// checked by its reader.
void OnlyKeys(const Json& object, const std::string& where,
              std::initializer_list<const char*> allowed) {
  if (!object.is_object()) throw ConfigFault{where + ": must be an object"};
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (const char* name : allowed) known = known || key == name;
    if (!known) throw ConfigFault{where + ": unknown key '" + key + "'"};
  }
}

// The path in the message is built from the key: an empty bannerID gives "account.bannerID: must
// be a non-empty text".
std::string AccountValue(const Json& account, const char* key) {
  std::string where = std::string("account.") + key;
  if (!account.contains(key)) throw ConfigFault{where + ": missing"};
  const Json& value = account.at(key);
  if (!value.is_string() || value.get<std::string>().empty())
    throw ConfigFault{where + ": must be a non-empty text"};
  return value.get<std::string>();
}

double Seconds(const Json& value, const std::string& where) {
  if (!value.is_number()) throw ConfigFault{where + ": must be a number of seconds"};
  double seconds = value.get<double>();
  // NaN compares false with both bounds, so it needs the check of its own. Both ends are allowed.
  // The message spells out 3600 and has to change together with kMaxAdSeconds.
  if (!std::isfinite(seconds) || seconds < 0 || seconds > kMaxAdSeconds)
    throw ConfigFault{where + ": must lie between 0 and 3600 seconds"};
  return seconds;
}

void ReadAccount(const Json& account, AdAccount& out) {
  // Checked before the values are read, so a misspelt key is reported as unknown rather than the
  // right one as missing. The spellings here must match those read below.
  OnlyKeys(account, "account",
           {"bannerID", "intersitialID", "rewardedID", "rewardedIntertitialID", "videoGameID"});
  out.bannerID = AccountValue(account, "bannerID");
  out.intersitialID = AccountValue(account, "intersitialID");
  out.rewardedID = AccountValue(account, "rewardedID");
  out.rewardedIntertitialID = AccountValue(account, "rewardedIntertitialID");
  out.videoGameID = AccountValue(account, "videoGameID");
}

void ReadFormats(const Json& formats, AdNetworkSettings& out) {
  if (!formats.is_object()) throw ConfigFault{"network.formats: must be an object"};
  for (const auto& [name, entry] : formats.items()) {
    std::string where = "network.formats." + name;
    std::optional<AdFormat> format = ParseAdFormat(name);
    if (!format)
      throw ConfigFault{where +
                        ": not a format (banner, interstitial, rewarded, "
                        "rewardedInterstitial, video)"};
    OnlyKeys(entry, where, {"fill", "latency"});
    // A reference into `out`: an entry with only "fill" leaves the latency of that format as it
    // was.
    AdFormatSettings& settings = out.of(*format);
    if (entry.contains("fill")) {
      if (!entry["fill"].is_boolean()) throw ConfigFault{where + ".fill: must be true or false"};
      settings.fill = entry["fill"].get<bool>();
    }
    if (entry.contains("latency"))
      settings.latencySeconds = Seconds(entry["latency"], where + ".latency");
  }
}

void ReadNetwork(const Json& network, AdNetworkSettings& out) {
  OnlyKeys(network, "network",
           {"formats", "viewing", "outcome", "placements", "customBannerSizes"});
  if (network.contains("formats")) ReadFormats(network["formats"], out);
  if (network.contains("viewing"))
    out.viewingSeconds = Seconds(network["viewing"], "network.viewing");
  if (network.contains("outcome")) {
    const Json& outcome = network["outcome"];
    // A value that is not a text takes the same way as an unknown name: both leave `parsed` empty
    // and give the one error below.
    std::optional<ViewerOutcome> parsed =
        outcome.is_string() ? ParseViewerOutcome(outcome.get<std::string>()) : std::nullopt;
    if (!parsed) throw ConfigFault{"network.outcome: must be finished, skipped, closed or failed"};
    out.outcome = *parsed;
  }
  if (network.contains("placements")) {
    const Json& placements = network["placements"];
    if (!placements.is_array()) throw ConfigFault{"network.placements: must be a list of names"};
    // The list replaces the default names instead of adding to them; an empty list leaves no
    // placements.
    out.placements.clear();
    for (const Json& name : placements) {
      if (!name.is_string() || name.get<std::string>().empty())
        throw ConfigFault{"network.placements: every name must be a non-empty text"};
      out.placements.push_back(name.get<std::string>());
    }
  }
  if (network.contains("customBannerSizes")) {
    if (!network["customBannerSizes"].is_boolean())
      throw ConfigFault{"network.customBannerSizes: must be true or false"};
    out.customBannerSizes = network["customBannerSizes"].get<bool>();
  }
}

}  // namespace

Error ParseAdConfig(const Json& json, const std::string& label, AdConfig& out) {
  try {
    OnlyKeys(json, label, {"account", "network"});
    if (!json.contains("account")) throw ConfigFault{"account: missing"};
    // Filled aside and moved to `out` only at the end, so a failed parse leaves the caller's
    // configuration untouched.
    AdConfig config;
    ReadAccount(json["account"], config.account);
    if (json.contains("network")) ReadNetwork(json["network"], config.network);
    out = std::move(config);
    return std::nullopt;
  } catch (const ConfigFault& fault) {
    // Faults in the top-level keys already start with the label, which was passed as their place.
    // Others do not: with the label "ads.json", "account: missing" becomes "ads.json: account:
    // missing".
    if (fault.message.rfind(label, 0) == 0) return fault.message;
    return label + ": " + fault.message;
  }
}

Error ReadAdConfig(const std::string& file, AdConfig& out) {
  Json json;
  if (Error error = ReadJsonFile(file, json)) return error;
  return ParseAdConfig(json, file, out);
}

}  // namespace gw

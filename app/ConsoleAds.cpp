/*
 * Lets a script steer the simulated ad network and read back what it and the game's ad manager
 * hold. The setting actions change how the network behaves and answer null, while settle and state
 * answer with a full report. Settle runs the engine's main thread queue in real time until network
 * and queue are both at rest, and steps no frame. A script that wants a stable report therefore
 * asks for settle after triggering loads or shows.
 */
#include <chrono>
#include <thread>

#include "app/Console.h"
#include "engine/runtime/Engine.h"
#include "game/ads/AdManager.h"
#include "packages/adservices/AdServices.h"
#include "packages/adservices/SimulatedAdNetwork.h"

namespace gw {
namespace {

// `ads settle` gives up after this much real time: a shown ad may take the screen for long.
constexpr auto kSettleLimit = std::chrono::seconds(30);

constexpr const char* kUsage =
    "usage: ads fill FORMAT on|off | ads latency FORMAT SECONDS | "
    "ads outcome finished|skipped|closed|failed | ads viewing SECONDS | ads settle | ads state";

// The reference outlives the local shared pointer, so it relies on the current set of services
// staying in place while the command runs.
SimulatedAdNetwork& Network() {
  std::shared_ptr<const AdServices::Set> services = AdServices::Current();
  if (!services || !services->simulation)
    throw ConsoleError("this run has no simulated ad network");
  return *services->simulation;
}

AdFormat FormatNamed(const std::string& word) {
  std::optional<AdFormat> format = ParseAdFormat(word);
  if (!format)
    throw ConsoleError("the format must be banner, interstitial, rewarded, rewardedInterstitial "
                       "or video, got '" + word + "'");
  return *format;
}

// Both bounds are allowed, and 0 means no delay at all. The caller's description becomes the
// subject of either error message.
double AdSeconds(const std::string& word, const std::string& what) {
  double seconds = ParseNumber(word, what);
  if (seconds < 0 || seconds > kMaxAdSeconds)
    throw ConsoleError(what + " must be between 0 and 3600 seconds, got '" + word + "'");
  return seconds;
}

// Accepts null, and then answers false for both flags and null for the rest, so every banner has
// the same five keys. Both branches of each choice are wrapped in Answer because a number or name
// and a null have no common type.
Answer BannerState(const BannerView* banner) {
  Answer out = Answer::object();
  out["exists"] = banner != nullptr;
  out["visible"] = banner && banner->IsOnScreen();
  out["width"] = banner ? Answer(banner->size().width) : Answer(nullptr);
  out["height"] = banner ? Answer(banner->size().height) : Answer(nullptr);
  out["position"] = banner ? Answer(AdPositionName(banner->position())) : Answer(nullptr);
  return out;
}

// The ad manager may be missing, for instance before the game has created it. Each use of it is
// guarded, so the report keeps its shape and shows nothing loaded.
Answer State(const SimulatedAdNetwork& network) {
  AdManager* manager = AdManager::instance.Get();
  AdNetworkCounts counts = network.Counts();
  // The counts are an array indexed by the numeric value of the format.
  auto shown = [&counts](AdFormat f) { return counts.shown[static_cast<size_t>(f)]; };
  Answer out = Answer::object();

  Answer banners = Answer::object();
  for (const char* field :
       {"gameplayBanner", "menuBanner1", "menuBanner2", "loadingBanner1", "loadingBanner2"})
    banners[field] = BannerState(manager ? manager->BannerNamed(field) : nullptr);
  out["banners"] = banners;

  const InterstitialAd* interstitial = manager ? manager->interstitial.get() : nullptr;
  out["interstitial"] = {{"loaded", interstitial && interstitial->IsLoaded()},
                         {"shown", shown(AdFormat::Interstitial)}};
  const RewardedAd* rewarded = manager ? manager->rewardedAd.get() : nullptr;
  out["rewarded"] = {{"loaded", rewarded && rewarded->IsLoaded()},
                     {"shown", shown(AdFormat::Rewarded)}};
  // The two flags come from different sides: held asks the manager whether it owns an ad object,
  // loading asks the network whether a load is still counted.
  out["rewardedInterstitial"] = {
      {"held", manager && manager->rewardedInterstitialAd != nullptr},
      {"loading", counts.rewardedInterstitialLoads > 0},
      {"shown", shown(AdFormat::RewardedInterstitial)}};

  Answer ready = Answer::object();
  Answer placementsShown = Answer::object();
  // Going through the configured placements, not the counted ones, lists a placement that was
  // never shown with a count of 0.
  for (const std::string& placement : network.settings().placements) {
    ready[placement] = network.IsReady(placement);
    auto it = counts.placementShown.find(placement);
    placementsShown[placement] = it == counts.placementShown.end() ? 0 : it->second;
  }
  out["video"] = {{"ready", ready}, {"shown", placementsShown}};
  out["showing"] = counts.showing ? Answer(AdFormatName(*counts.showing)) : Answer(nullptr);
  return out;
}

}  // namespace

// The verb table guarantees at least one word, so the action can be read at once. It allows up to
// three, and each branch checks its own exact count before using the others.
Answer Console::Ads(const Args& args) {
  const std::string& action = args[0];
  auto expect = [&args](size_t count) {
    if (args.size() != count) throw ConsoleError(kUsage);
  };
  // Fetched before the action is examined, so a run without the simulation says so even for a
  // misspelled action.
  SimulatedAdNetwork& network = Network();
  if (action == "fill") {
    expect(3);
    AdFormat format = FormatNamed(args[1]);
    // Checked before the setter, since its comparison would take any word but on for off.
    if (args[2] != "on" && args[2] != "off")
      throw ConsoleError("the fill must be on or off, got '" + args[2] + "'");
    network.SetFill(format, args[2] == "on");
    return nullptr;
  }
  if (action == "latency") {
    expect(3);
    AdFormat format = FormatNamed(args[1]);
    network.SetLatency(format, AdSeconds(args[2], "the latency"));
    return nullptr;
  }
  if (action == "outcome") {
    expect(2);
    std::optional<ViewerOutcome> outcome = ParseViewerOutcome(args[1]);
    if (!outcome)
      throw ConsoleError("the outcome must be finished, skipped, closed or failed, got '" +
                         args[1] + "'");
    network.SetOutcome(*outcome);
    return nullptr;
  }
  if (action == "viewing") {
    expect(2);
    network.SetViewing(AdSeconds(args[1], "the viewing time"));
    return nullptr;
  }
  if (action == "settle") {
    expect(1);
    // Between frames, as the loop itself runs the queue: callbacks take effect, no game time
    // passes, and an effect that asks the network for more (a reload) is waited for as well.
    MainThreadQueue& queue = engine_.mainThreadQueue();
    // The steady clock is used because a change of the system time must not shorten or stretch the
    // limit.
    auto limit = std::chrono::steady_clock::now() + kSettleLimit;
    // Draining comes first, because a callback may ask for another load and make the network busy
    // again. Both conditions are needed: an idle network may have left a callback in the queue,
    // and an empty queue may only mean that a request is still running. The limit is tested after
    // them, so a network that settles on the last round still succeeds. On a timeout, the effects
    // of callbacks already run remain.
    for (;;) {
      queue.Drain();
      if (network.Idle() && queue.Empty()) break;
      if (std::chrono::steady_clock::now() > limit)
        throw ConsoleError("the ad network did not settle within 30 s");
      // A short sleep lets the network's real-time delays pass without keeping a processor core
      // busy.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return State(network);
  }
  if (action == "state") {
    expect(1);
    return State(network);
  }
  throw ConsoleError(kUsage);
}

}  // namespace gw

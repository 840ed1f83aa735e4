/*
 * Checks what the ad overlay draws and how it takes clicks, over a simulated ad network. Ads are
 * loaded through the network, Settle waits for it to go idle, and only then are the overlay's
 * frames compared.
 */
#include "app/AdOverlay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "packages/adservices/SimulatedAdNetwork.h"

namespace gw {
namespace {

using namespace std::chrono_literals;

void Settle(const SimulatedAdNetwork& network) {
  // The limit turns a network that never goes idle into a failure instead of a hang.
  auto limit = std::chrono::steady_clock::now() + 10s;
  while (!network.Idle() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(network.Idle());
}

TEST(AdOverlayTest, BannersSitAtTheirCornersAndAFullScreenAdHoldsTheScreenUntilClosed) {
  AdNetworkSettings settings;
  // The countdown label looked for below is this number as text.
  settings.viewingSeconds = 30;
  auto network = std::make_shared<SimulatedAdNetwork>(settings);
  AdOverlay overlay(network);
  auto top = network->CreateBanner("unit", AdSize::Banner(), AdPosition::TopRight);
  auto bottom = network->CreateBanner("unit", AdSize{250, 150}, AdPosition::BottomLeft);
  auto ad = network->CreateInterstitial("unit");
  for (auto& banner : {top, bottom}) {
    banner->LoadAd({});
    banner->Show();
  }
  ad->LoadAd({});
  Settle(*network);

  OverlayFrame frame = overlay.Frame(1280, 720);
  EXPECT_FALSE(frame.modal);
  ASSERT_EQ(frame.boxes.size(), 2u);
  // y runs up from the bottom edge: a 320 by 50 banner at the top right of 1280 by 720 starts at
  // (1280 - 320, 720 - 50).
  EXPECT_EQ(frame.boxes[0].rect, Rect(960, 670, 320, 50));
  EXPECT_EQ(frame.boxes[0].label, "Ad 320 \u00d7 50");
  EXPECT_EQ(frame.boxes[1].rect, Rect(0, 0, 250, 150));

  ad->Show();
  frame = overlay.Frame(1280, 720);
  EXPECT_TRUE(frame.modal);
  bool countdown = false;
  for (const OverlayBox& box : frame.boxes) countdown = countdown || box.label == "30";
  EXPECT_TRUE(countdown);

  overlay.Click(640, 360);  // on the ad, not on its close control
  EXPECT_TRUE(overlay.Frame(1280, 720).modal);
  Rect close = AdOverlay::CloseControl(1280, 720);
  // CloseControl gets the same screen size as the last Frame, so the click lands on the control as
  // drawn.
  overlay.Click(close.center().x, close.center().y);
  Settle(*network);
  EXPECT_FALSE(overlay.Frame(1280, 720).modal);
}

}  // namespace
}  // namespace gw

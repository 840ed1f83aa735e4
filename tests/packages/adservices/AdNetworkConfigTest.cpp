/*
 * Reads ad settings from JSON in two ways: the shipped file must parse and hold usable values, and
 * a table of small texts checks the refusals. Success is reported as an empty error, a failure as
 * a message that starts with the file name and points to the key at fault. The configuration
 * passed in keeps its old values when a text is refused.
 */
#include "packages/adservices/AdNetworkConfig.h"

#include <gtest/gtest.h>

#include <string>

namespace gw {
namespace {

TEST(AdNetworkConfigTest, TheShippedFileHoldsAnAccountAndAPlayableNetwork) {
  AdConfig config;
  ASSERT_EQ(ReadAdConfig(std::string(GW_ASSET_DIR) + "/ads.json", config), std::nullopt);
  for (const std::string* id :
       {&config.account.bannerID, &config.account.intersitialID, &config.account.rewardedID,
        &config.account.rewardedIntertitialID, &config.account.videoGameID})
    EXPECT_NE(id->find("sample"), std::string::npos) << "obviously not a real account: " << *id;
  EXPECT_EQ(config.network.placements, (std::vector<std::string>{"video", "rewardedVideo"}));
  EXPECT_GT(config.network.viewingSeconds, 0);
  EXPECT_GT(config.network.of(AdFormat::Rewarded).latencySeconds, 0);
}

TEST(AdNetworkConfigTest, ABadFileIsRefusedWithTheKeyThatIsWrong) {
  // A complete account shared by the network cases, so the single mistake in each lies elsewhere.
  // The first case is this account alone, which shows that network may be left out.
  const std::string account =
      R"("account": {"bannerID": "b", "intersitialID": "i", "rewardedID": "r",
                     "rewardedIntertitialID": "ri", "videoGameID": "v"})";
  struct Case {
    std::string json;
    std::string error;  // a part of the message; empty: accepted
  };
  const Case cases[] = {
      {"{" + account + "}", ""},
      {R"({"network": {}})", "account: missing"},
      {R"({"account": {"bannerID": "b"}})", "account.intersitialID: missing"},
      {R"({"account": {"bannerID": "", "intersitialID": "i", "rewardedID": "r",
          "rewardedIntertitialID": "ri", "videoGameID": "v"}})",
       "account.bannerID: must be a non-empty text"},
      {"{" + account + R"(, "netwrok": {}})", "unknown key 'netwrok'"},
      {"{" + account + R"(, "network": {"formats": {"poster": {}}}})", "network.formats.poster"},
      {"{" + account + R"(, "network": {"formats": {"video": {"latency": -1}}}})",
       "network.formats.video.latency"},
      {"{" + account + R"(, "network": {"formats": {"video": {"fill": "yes"}}}})",
       "network.formats.video.fill"},
      {"{" + account + R"(, "network": {"viewing": 4000}})", "network.viewing"},
      {"{" + account + R"(, "network": {"outcome": "bored"}})", "network.outcome"},
      {"{" + account + R"(, "network": {"placements": [""]}})", "network.placements"},
  };
  for (const Case& c : cases) {
    AdConfig config;
    // A marker value: if ParseAdConfig wrote the banner before finding a later mistake, it would
    // read "b".
    config.account.bannerID = "before";
    Error error = ParseAdConfig(Json::parse(c.json), "ads.json", config);
    if (c.error.empty()) {
      EXPECT_EQ(error, std::nullopt) << c.json;
      // An accepted text has no message to check, and its banner may replace the marker.
      continue;
    }
    ASSERT_TRUE(error.has_value()) << c.json;
    EXPECT_NE(error->find(c.error), std::string::npos) << *error;
    // rfind with position 0 can match only at the very start, so this tests a prefix.
    EXPECT_EQ(error->rfind("ads.json: ", 0), 0u) << *error;
    EXPECT_EQ(config.account.bannerID, "before") << "a refused file changes nothing";
  }
}

}  // namespace
}  // namespace gw

// The headless show goes on after the quick match: a story level and a survival wave, each
// started from the main menu as a player starts it and played to its end.
#include <string>

#include "app/QuickMatchBot.h"
#include "app/RunReport.h"
#include "engine/runtime/Engine.h"
#include "game/core/CommonInfo.h"
#include "game/core/SceneNames.h"
#include "game/menus/StoryModeLevelSelection.h"

namespace gw {
namespace {

constexpr const char* kStoryPanel = "Canvas/StoryPanel";
constexpr const char* kStoryButton = "Canvas/MainPanel/StoryButton";
constexpr const char* kStoryLevels = "Canvas/StoryPanel/LevelImage/Levels";
constexpr const char* kStoryBack = "Canvas/StoryPanel/BackButton";
constexpr const char* kTeamModesButton = "Canvas/MainPanel/TeamModesButton";
constexpr const char* kSurvivalButton = "Canvas/ModePanel/SurvivalButton";

// Copies what CommonInfo holds at this moment, so call it after the click that starts the level
// and not before.
QuickMatchPlan HandedOver(const std::string& scene) {
  QuickMatchPlan plan;
  plan.scene = scene;
  plan.mode = CommonInfo::mode;
  plan.monster = CommonInfo::monster;
  plan.level = CommonInfo::levelToLoad;
  return plan;
}

// Plays the first story level and returns to the menu. The first step that fails ends it with
// false, and the steps after it are not tried.
bool PlayStoryLevel(QuickMatchBot& bot, RunReport& report) {
  report.Line("bot: opens the story and picks its first level");
  if (!bot.Click(kStoryButton)) return false;
  bot.Idle(0.5);
  // The story scene's name is the selection's designer data.
  GameObject* panel = bot.engine().FindPath(kStoryPanel);
  auto* selection = panel ? panel->GetComponent<StoryModeLevelSelection>() : nullptr;
  if (!selection) {
    report.Line("bot: the main menu has no story selection");
    return false;
  }
  if (!bot.Click(std::string(kStoryLevels) + "/0")) return false;
  // The scene name is copied into the plan now, because `selection` belongs to the main menu,
  // which the level's scene replaces.
  QuickMatchPlan plan = HandedOver(selection->sceneToLoad);
  if (!bot.WaitForScene(plan.scene, 10)) {
    report.Line("bot: the scene \"" + plan.scene + "\" did not load");
    return false;
  }
  // Levels count from 0 in the plan and from 1 in the report, so level 0 reads "level 1".
  report.Line("bot: story \"" + plan.scene + "\", level " + std::to_string(plan.level + 1) + ", " +
              plan.mode + ", " + plan.monster);
  if (!bot.PlayLoadedLevel(plan) || !GoHome(bot, report)) return false;
  // The story is opened a second time only to count the levels it offers after the one just
  // played.
  if (!bot.Click(kStoryButton)) return false;
  bot.Idle(0.5);
  int playable = bot.PlayableLevels(kStoryLevels);
  report.Line("bot: back in the main menu, the story offers " + std::to_string(playable) +
              (playable == 1 ? " playable level" : " playable levels"));
  // The panel is closed again because PlaySurvivalWave starts from a button of the main panel.
  return bot.Click(kStoryBack);
}

// Unlike the story, the scene here is the fixed kTDM; mode, monster and level still come from
// CommonInfo after the click.
bool PlaySurvivalWave(QuickMatchBot& bot, RunReport& report) {
  report.Line("bot: opens the team modes and starts survival");
  if (!bot.Click(kTeamModesButton)) return false;
  bot.Idle(0.5);
  if (!bot.Click(kSurvivalButton)) return false;
  QuickMatchPlan plan = HandedOver(std::string(SceneNames::kTDM));
  if (!bot.WaitForScene(plan.scene, 10)) {
    report.Line("bot: the scene \"" + plan.scene + "\" did not load");
    return false;
  }
  report.Line("bot: survival in \"" + plan.scene + "\", wave " +
              std::to_string(CommonInfo::currentWave));
  // GoHome runs only if the level was played through, and both must succeed.
  return bot.PlayLoadedLevel(plan) && GoHome(bot, report);
}

}  // namespace

// Runs the quick match, the story level and the survival wave in that order, stopping at the first
// failure. The bot's frame callback steps the engine, then lets the report look at the finished
// frame, then calls `afterFrame`. That one may be empty, and calling an empty std::function
// throws, hence the test. The callbacks capture by reference, so the bot must not outlive this
// call.
bool PlayModesDemo(Engine& engine, RunReport& report, const std::function<void()>& afterFrame) {
  if (!PlayQuickMatchDemo(engine, report, afterFrame)) return false;
  QuickMatchBot bot(
      engine, [&report](const std::string& line) { report.Line(line); },
      [&engine, &report, &afterFrame] {
        engine.Step(Engine::kDefaultFrameNs);
        report.AfterFrame();
        if (afterFrame) afterFrame();
      });
  if (!PlayStoryLevel(bot, report)) return false;
  bot.Idle(0.5);
  return PlaySurvivalWave(bot, report);
}

}  // namespace gw

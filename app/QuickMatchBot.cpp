/*
 * Plays a level without a person by writing key, axis and view values into the running engine, and
 * reports what happens as lines of text. A menu click or `Play` leaves the chosen level in the
 * `CommonInfo` statics; `PlayLoadedLevel` then loops over check panels, choose inputs, step one
 * frame, report changes, until a panel, the time limit or a lost interface ends it. The reports
 * compare the state after a frame with what the bot remembered, so the step must come between
 * acting and reporting. Waits and limits run on unscaled time, while the durations it reports are
 * game time. The functions at the end chain menu clicks and levels into one demo run.
 */
#include "app/QuickMatchBot.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "app/RunReport.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "game/actors/Bomb.h"
#include "game/actors/GameWinTrigger.h"
#include "game/actors/PickupObjectsForPlayer.h"
#include "game/core/CommonInfo.h"
#include "game/core/SavedKeys.h"
#include "game/core/SceneNames.h"
#include "game/hud/UIManager.h"
#include "game/match/GameManagerForQuickMatch.h"
#include "game/match/StoryManager.h"
#include "game/match/TDMManager.h"
#include "packages/ai/AiAgent.h"
#include "packages/ai/AiNavigation.h"
#include "packages/fps/LookController.h"
#include "packages/fps/PlayerController.h"

namespace gw {
namespace {

constexpr const char* kFire = "Mouse0";
constexpr const char* kWalk = "Vertical";
// A pickup this close is worth a walk while no enemy is nearer than kSafeDistance.
constexpr float kPickupReach = 12;
constexpr float kSafeDistance = 8;
// Below this the bot presses the medkit button, with the heal the scene's button gives.
constexpr float kHurt = 40;
constexpr float kMedkitHeal = 50;
// Close enough to a bomb zone's centre to stand inside it (the zones are 3 wide).
constexpr float kInsideZone = 0.5f;
// A corner of the walk this close counts as passed; the bot heads for the next one.
constexpr float kCornerPassed = 0.2f;

float GroundDistance(Vector3 a, Vector3 b) {
  Vector3 d = b - a;
  // Height is dropped, so an object on a ledge right above the bot counts as distance 0.
  d.y = 0;
  return d.Length();
}

// The way to head for to reach `goal`: towards the next corner of the navigation mesh's path
// round the walls, or straight at it where the level has no mesh or the mesh finds no walk.
Vector3 WalkDirection(World& world, Vector3 here, Vector3 goal) {
  // Stays the goal when there is no mesh, when the path is empty, and when each corner lies within
  // kCornerPassed, so the last steps go straight at the goal.
  Vector3 next = goal;
  if (AiNavigation* navigation = AiNavigation::Current(world))
    for (const Vector3& corner : navigation->mesh().FindPath(here, goal))
      if (GroundDistance(here, corner) > kCornerPassed) {
        next = corner;
        break;
      }
  Vector3 to = next - here;
  // Levelled so that the view turned this way does not tip up or down while walking. The result is
  // not normalised.
  to.y = 0;
  return to;
}

// Where a shot at the character should go: the middle of its volume.
Vector3 AimPoint(const AiAgent& agent) {
  if (const Collider* body = agent.GetComponentInChildren<Collider>())
    return (body->boundsMin() + body->boundsMax()) * 0.5f;
  // Without a collider to measure, aim a little above the agent's own position rather than at it.
  return agent.transform().position() + Vector3::Up();
}

// Whether a shot from `eye` would reach the character before the scenery stops it.
bool InLineOfFire(Vector3 eye, const AiAgent& agent) {
  Vector3 to = AimPoint(agent) - eye;
  float distance = to.Length();
  // At almost no distance nothing can stand between, and the division by `distance` below would
  // blow up.
  if (distance < 1e-3f) return true;
  // The ray ends at the aim point, so scenery behind the character does not count. The hits need
  // no particular order, since a single blocking one decides.
  for (const RaycastHit& hit :
       Physics::RaycastAll(agent.world(), eye, to * (1 / distance), distance)) {
    if (!hit.transform) continue;
    const GameObject& struck = hit.transform->gameObject();
    // The search goes up through the parents because the collider struck may sit on a child of the
    // character. Characters are passed over, whether the target, another agent or the player, so
    // only scenery blocks.
    if (struck.GetComponentInParent<AiAgent>() || struck.GetComponentInParent<PlayerController>())
      continue;
    return false;
  }
  return true;
}

// A reference that no longer resolves counts as a panel that is not up.
bool PanelUp(const Ref<GameObject>& panel) {
  GameObject* o = panel.Get();
  return o && o->activeInHierarchy();
}

std::string Seconds(double s) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f s", s);
  return buffer;
}

// Gives "1 kill" for 1, and "0 kills" or "3 kills" for other counts.
std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// The engine is kept by reference and must outlive the bot. Both callbacks are called without a
// test for being empty, so they have to be set.
QuickMatchBot::QuickMatchBot(Engine& engine, Say say, StepFrame stepFrame)
    : engine_(engine), say_(std::move(say)), stepFrame_(std::move(stepFrame)) {}

// Scaled time, for durations only. It is no use for a deadline, because it may stand still while
// frames go on.
double QuickMatchBot::GameSeconds() const {
  return engine_.clock().time();
}

bool QuickMatchBot::WaitForScene(const std::string& name, double seconds) {
  // The deadline is in unscaled time, so the wait ends even when game time is stopped. If the
  // scene is already active, no frame is run.
  double until = engine_.clock().unscaledTime() + seconds;
  while (engine_.activeScene().name() != name) {
    if (engine_.clock().unscaledTime() >= until) return false;
    stepFrame_();
  }
  return true;
}

bool QuickMatchBot::Play(const QuickMatchPlan& plan) {
  // The hand-over, written as the quick-match screen writes it before it loads the level.
  CommonInfo::levelToLoad = plan.level;
  // `level` is 0-based while level numbers start at 1, so +1 is the level played and +2 the one
  // after it: position 0 is level 1 and names level 2 to unlock.
  CommonInfo::levelToUnlock = plan.level + 2;
  CommonInfo::mode = plan.mode;
  CommonInfo::monster = plan.monster;
  say_("bot: quick match \"" + plan.scene + "\", level " + std::to_string(plan.level + 1) + ", " +
       plan.mode + ", " + plan.monster);
  // A replay of the scene that is already up waits for the fresh copy, not the old one.
  bool loading = engine_.LoadScene(plan.scene);
  double until = engine_.clock().unscaledTime() + 10;
  while (loading && engine_.LoadPending() && engine_.clock().unscaledTime() < until) stepFrame_();
  // Three ways to fail: the load was refused, it was still pending after ten seconds, or another
  // scene is active.
  if (!loading || engine_.LoadPending() || engine_.activeScene().name() != plan.scene) {
    say_("bot: the scene \"" + plan.scene + "\" did not load");
    return false;
  }
  return PlayLoadedLevel(plan);
}

bool QuickMatchBot::PlayLoadedLevel(const QuickMatchPlan& plan) {
  // Coins as they stood when the level was handed over; nothing is paid before the first frame.
  int coinsBefore = SavedKeys::Read(engine_, SavedKeys::Coins);
  // Built once at the start, so the closing line names the level as it was begun.
  std::string level = LevelName(plan);
  // One bot plays several levels in turn, so whatever was remembered of the last one is cleared
  // before the first frame.
  kills_ = 0;
  enemies_.clear();
  pickedCoins_ = 0;
  defusing_.Reset();
  defusingName_.clear();
  SayWhatIsToDo();
  // Starting values for ReportPickups: stock carried in from earlier must not be announced as
  // picked up.
  medkits_ = SavedKeys::Read(engine_, SavedKeys::Medkits);
  grenades_ = SavedKeys::Read(engine_, SavedKeys::Grenades);

  Input& input = engine_.input();
  double start = GameSeconds();
  levelStart_ = start;
  // Counted in unscaled time, so the limit is reached even if the level stops its game time.
  double giveUpAt = engine_.clock().unscaledTime() + plan.giveUpAfter;
  bool won = false;
  while (true) {
    // Fetched again on each pass instead of being kept across the frame step.
    UIManager* ui = UIManager::instance.Get();
    if (!ui) {
      say_("bot: the level has no interface");
      break;
    }
    // Panels are looked at before acting. A panel raised by the last step is thus seen after that
    // frame's reports, and the kill that won the level is already in the count. The win panel is
    // tested first, so it decides if both are up.
    if (PanelUp(ui->gameWinPanel)) {
      say_("bot: won " + level + " in " + Seconds(GameSeconds() - start) + " with " +
           Plural(kills_, "kill", "kills"));
      ReportWin(*ui, plan, coinsBefore);
      won = true;
      break;
    }
    if (PanelUp(ui->gameOverPanel)) {
      say_("bot: lost " + level + " after " + Seconds(GameSeconds() - start) + " with " +
           Plural(kills_, "kill", "kills"));
      break;
    }
    // Comes after the panels, so a win or loss reached in the last frame still counts.
    if (engine_.clock().unscaledTime() >= giveUpAt) {
      say_("bot: gave up on " + level + " after " + Seconds(plan.giveUpAfter));
      break;
    }
    SkipCutSceneWhenOffered();
    ActOneFrame();
    stepFrame_();
    ReportDeaths();
    ReportPickups();
    ReportBombs();
  }
  // Each way out of the loop is a `break` and so passes here; otherwise the bot's fire and walk
  // inputs would stay set after the level.
  input.SetKey(kFire, false);
  input.SetAxis(kWalk, 0);
  return won;
}

std::string QuickMatchBot::LevelName(const QuickMatchPlan& plan) const {
  // The wave number comes from `CommonInfo`, not from the plan, whose level has no meaning in
  // survival. Elsewhere position 0 is said as "level 1".
  if (TDMManager* team = TDMManager::instance.Get(); team && team->survivalMode)
    return "wave " + std::to_string(CommonInfo::currentWave);
  return "level " + std::to_string(plan.level + 1);
}

// The three managers are asked independently, and one that is not present adds no line.
void QuickMatchBot::SayWhatIsToDo() {
  if (GameManagerForQuickMatch* manager = GameManagerForQuickMatch::instance.Get()) {
    if (manager->bombDiffuseLevel) {
      // The bombs count themselves only when they first run, so they are counted here.
      int bombs = 0;
      // The comparison yields 0 or 1, so each active object with a Bomb adds one.
      for (GameObject* object : engine_.activeScene().AllObjects())
        bombs += object->GetComponent<Bomb>() && object->activeInHierarchy();
      say_("bot: " + Plural(bombs, "bomb", "bombs") + " to defuse");
    } else {
      say_("bot: " + Plural(manager->enemeis, "enemy", "enemies") + " to clear");
    }
  }
  if (StoryManager* story = StoryManager::instacne.Get())
    say_("bot: " + Plural(story->enemies, "enemy", "enemies") + " to clear" +
         (CommonInfo::killEnemiesToWin ? "" : " and a win zone to reach"));
  if (TDMManager* team = TDMManager::instance.Get(); team && team->survivalMode)
    say_("bot: the wave is won by " + Plural(team->enemiesToKillSurvial, "death", "deaths"));
}

// Runs on each pass of the level loop, because the button may appear only some time into the
// cut-scene.
void QuickMatchBot::SkipCutSceneWhenOffered() {
  StoryManager* story = StoryManager::instacne.Get();
  GameObject* skip = story ? story->skipButton.Get() : nullptr;
  if (!skip || !skip->activeInHierarchy()) return;
  say_("bot: skips the cut-scene at " + Seconds(GameSeconds() - levelStart_));
  if (Button* button = skip->GetComponent<Button>()) button->Click();
}

// In a story level that clearing alone does not win, the nearest win zone; else null.
Transform* QuickMatchBot::WinZoneToReach(Vector3 here) const {
  if (!StoryManager::instacne || CommonInfo::killEnemiesToWin) return nullptr;
  Transform* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (GameObject* object : engine_.activeScene().AllObjects()) {
    // Inactive zones are passed over. As the search is repeated each frame, one that is switched
    // on later is still found.
    if (!object->activeInHierarchy() || !object->GetComponent<GameWinTrigger>()) continue;
    float d = GroundDistance(here, object->transform().position());
    if (d < best) nearest = &object->transform(), best = d;
  }
  return nearest;
}

// Picks one thing to do per frame, in falling priority: walk to a bomb, stand in its zone, walk to
// the win zone, fetch a pickup, look for a hidden enemy, shoot a visible one, stand still. Each
// branch sets both the fire key and the walk axis, so nothing is left over from the frame before;
// a new branch must do the same.
void QuickMatchBot::ActOneFrame() {
  Input& input = engine_.input();
  UIManager* ui = UIManager::instance.Get();
  PlayerController* player = ui ? ui->player.Get() : nullptr;
  LookController* look = player ? player->GetComponent<LookController>() : nullptr;
  // With no living player to steer, the inputs are let go rather than left as they were.
  if (!player || !look || player->isDead()) {
    input.SetKey(kFire, false);
    input.SetAxis(kWalk, 0);
    return;
  }
  // Shots are aimed from the camera where there is one; distances and walks are measured from the
  // player's own position.
  Transform* eye = look->viewCamera ? look->viewCamera.Get() : &player->transform();
  Vector3 here = player->transform().position();

  AiAgent* target = nullptr;
  float targetDistance = std::numeric_limits<float>::infinity();
  for (AiAgent* agent : AiAgent::LiveAgents(engine_)) {
    // Friendly agents are neither shot at nor remembered, so their deaths are not counted as
    // kills.
    if (agent->friendly) continue;
    // Each hostile agent is remembered once, not just the nearest, so that ReportDeaths notices
    // any of them dying; a duplicate entry would count one death twice.
    bool known = false;
    for (const Ref<AiAgent>& seen : enemies_) known |= seen == agent;
    if (!known) enemies_.emplace_back(agent);
    float d = GroundDistance(here, agent->transform().position());
    if (d < targetDistance) target = agent, targetDistance = d;
  }

  PickupObjectsForPlayer* pickup = nullptr;
  // Starting at the reach instead of infinity makes one comparison do both jobs: with pickups at
  // 14, 10 and 7 the first is out of reach and the last one wins. One at exactly 12 is left alone.
  float pickupDistance = kPickupReach;
  // The cheap test first: activity is a flag, the component a search.
  for (GameObject* object : engine_.activeScene().AllObjects()) {
    if (!object->activeInHierarchy()) continue;
    auto* p = object->GetComponent<PickupObjectsForPlayer>();
    if (!p) continue;
    float d = GroundDistance(here, object->transform().position());
    if (d < pickupDistance) pickup = p, pickupDistance = d;
  }

  Bomb* bomb = nullptr;
  float bombDistance = std::numeric_limits<float>::infinity();
  GameManagerForQuickMatch* manager = GameManagerForQuickMatch::instance.Get();
  if (manager && manager->bombDiffuseLevel)
    for (GameObject* object : engine_.activeScene().AllObjects()) {
      if (!object->activeInHierarchy()) continue;
      auto* b = object->GetComponent<Bomb>();
      if (!b) continue;
      float d = GroundDistance(here, object->transform().position());
      if (d < bombDistance) bomb = b, bombDistance = d;
    }

  // Asked for on each frame while health is above 0 and below 40: 39 asks, 40 does not, and a
  // player at 0 is past healing.
  if (player->health > 0 && player->health < kHurt) ui->GiveHealth(kMedkitHeal);

  // False when there is no target, so an empty level does not hold up the walks below.
  bool enemyClose = target && targetDistance <= kSafeDistance;
  Transform* zone = WinZoneToReach(here);
  // With an enemy close, the bot outside the zone falls through to the fighting branches and comes
  // back to the bomb afterwards. The next branch has no such test: once inside, it stays.
  if (bomb && bombDistance > kInsideZone && !enemyClose) {
    look->SetView(
        Quaternion::LookRotation(WalkDirection(engine_, here, bomb->transform().position())));
    input.SetKey(kFire, false);
    input.SetAxis(kWalk, 1);
  } else if (bomb && bombDistance <= kInsideZone) {
    // Standing in the zone: the defuse needs the bot to stay; it only turns to shoot.
    if (defusing_ != bomb) {
      // The path is stored as text because the bomb may be gone by the time ReportBombs names it.
      // The surrounding test keeps the line from being said again on each frame.
      defusing_ = bomb;
      defusingName_ = bomb->gameObject().Path();
      say_("bot: defusing " + defusingName_);
    }
    input.SetAxis(kWalk, 0);
    // There is no line-of-fire test here, since going to look for a hidden enemy would mean
    // leaving the zone. Without a target the view stays as it is.
    if (target) look->SetView(Quaternion::LookRotation(AimPoint(*target) - eye->position()));
    input.SetKey(kFire, target != nullptr);
  } else if (zone && !enemyClose) {
    look->SetView(Quaternion::LookRotation(WalkDirection(engine_, here, zone->position())));
    input.SetKey(kFire, false);
    input.SetAxis(kWalk, 1);
  } else if (pickup && !enemyClose) {
    look->SetView(
        Quaternion::LookRotation(WalkDirection(engine_, here, pickup->transform().position())));
    input.SetKey(kFire, false);
    input.SetAxis(kWalk, 1);
  } else if (target && !InLineOfFire(eye->position(), *target)) {
    // Hidden behind the scenery: go and find it.
    look->SetView(
        Quaternion::LookRotation(WalkDirection(engine_, here, target->transform().position())));
    input.SetKey(kFire, false);
    input.SetAxis(kWalk, 1);
  } else if (target) {
    // Unlike the walking directions this one keeps its height difference, so the view tilts up or
    // down to the target.
    look->SetView(Quaternion::LookRotation(AimPoint(*target) - eye->position()));
    input.SetAxis(kWalk, 0);
    input.SetKey(kFire, true);
  } else {
    input.SetKey(kFire, false);
    input.SetAxis(kWalk, 0);
  }
}

// Must run after each step, while a dead agent can still be reached. The dead are counted and
// dropped in one go, so none is counted twice; a reference that no longer resolves is dropped
// without counting.
void QuickMatchBot::ReportDeaths() {
  std::erase_if(enemies_, [this](const Ref<AiAgent>& ref) {
    AiAgent* agent = ref.Get();
    if (agent && !agent->isDead) return false;
    if (agent) {
      ++kills_;
      say_("bot: killed " + agent->gameObject().Path() + " (" + Plural(kills_, "kill", "kills") +
           ")");
    }
    return true;
  });
}

void QuickMatchBot::ReportPickups() {
  // `enemyKillReward` is read as a running total, so the difference is what this frame added: from
  // 10 to 25 says 15. Two coins taken in one frame share a line.
  if (UIManager* ui = UIManager::instance.Get(); ui && ui->enemyKillReward > pickedCoins_) {
    say_("bot: picked up a coin worth " + std::to_string(ui->enemyKillReward - pickedCoins_));
    pickedCoins_ = ui->enemyKillReward;
  }
  // Pickups and uses are both read off the saved count; a gain and a use within the same frame
  // cancel out and are not seen.
  int medkits = SavedKeys::Read(engine_, SavedKeys::Medkits);
  if (medkits > medkits_) say_("bot: picked up a medkit (" + std::to_string(medkits) + " now)");
  if (medkits < medkits_) say_("bot: used a medkit (" + std::to_string(medkits) + " left)");
  medkits_ = medkits;
  int grenades = SavedKeys::Read(engine_, SavedKeys::Grenades);
  if (grenades > grenades_) say_("bot: picked up a grenade (" + std::to_string(grenades) + " now)");
  // Stored after a fall too, though no line is said for it: in 3, 2, 3 the last step must still
  // show as a pickup.
  grenades_ = grenades;
}

void QuickMatchBot::ReportBombs() {
  // A stored name means a defuse is under way; it outlasts the bomb itself.
  if (defusingName_.empty()) return;
  Bomb* bomb = defusing_.Get();
  // Still present and active means not finished. A bomb that is destroyed or switched off counts
  // as defused.
  if (bomb && bomb->gameObject().activeInHierarchy()) return;
  say_("bot: defused " + defusingName_ + " (" +
       Plural(CommonInfo::bombsToDiffuse, "bomb", "bombs") + " left)");
  // Clearing both makes the line appear once and lets the next bomb be announced.
  defusing_.Reset();
  defusingName_.clear();
}

void QuickMatchBot::ReportWin(const UIManager& ui, const QuickMatchPlan& plan, int coinsBefore) {
  int level = ui.levelReward;
  int picked = ui.enemyKillReward;
  // Read back from the saved keys, not worked out from the rewards, so the line shows the sum paid
  // and the real change side by side.
  int balance = SavedKeys::Read(engine_, SavedKeys::Coins);
  say_("bot: coins paid at the win: " + std::to_string(level + picked) + " (level reward " +
       std::to_string(level) + " + " + std::to_string(picked) + " picked up); balance " +
       std::to_string(coinsBefore) + " -> " + std::to_string(balance));
  // Team matches have no level list: the next survival wave is what the win opens.
  if (const TDMManager* teamMatch = TDMManager::instance.Get()) {
    // The next wave's number is also the number of deaths said to win it: after wave 1 comes wave
    // 2, won by 2 deaths. Other team modes get no line.
    if (teamMatch->survivalMode)
      say_("bot: next comes wave " + std::to_string(CommonInfo::currentWave + 1) + ", won by " +
           Plural(CommonInfo::currentWave + 1, "death", "deaths"));
    return;
  }
  int unlocked = SavedKeys::ReadLevelProgress(engine_, plan.scene, plan.mode, plan.monster);
  say_("bot: level " + std::to_string(unlocked) + " unlocked (\"" +
       SavedKeys::LevelProgressKey(plan.scene, plan.mode, plan.monster) +
       "\" = " + std::to_string(unlocked) + ")");
}

bool QuickMatchBot::Click(const std::string& path) {
  GameObject* object = engine_.FindPath(path);
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  // Covers a missing object, an object without a Button, and a button that does not accept
  // presses.
  if (!button || !button->IsInteractable()) {
    say_("bot: cannot press \"" + path + "\"");
    return false;
  }
  // True means only that the press was made; callers run frames afterwards to let its effect show.
  button->Click();
  return true;
}

void QuickMatchBot::Idle(double seconds) {
  // Unscaled, so the wait also ends on the win screen, where game time is stopped. Zero seconds
  // runs no frame.
  double until = engine_.clock().unscaledTime() + seconds;
  while (engine_.clock().unscaledTime() < until) stepFrame_();
}

int QuickMatchBot::PlayableLevels(const std::string& levelButtons) const {
  GameObject* list = engine_.FindPath(levelButtons);
  if (!list) return 0;
  int playable = 0;
  for (const auto& button : list->children()) {
    GameObject* lock = button->Find("lock");
    // A button with no "lock" child counts as playable, as does one whose lock is hidden: five
    // shown buttons with three visible locks give 2.
    playable += button->activeInHierarchy() && !(lock && lock->activeInHierarchy());
  }
  return playable;
}

namespace {
// Paths looked up by name in the loaded scene. If an object on the way is renamed or moved, Click
// fails and the demo stops there.
constexpr const char* kZombieButton = "Canvas/MainPanel/QuickMatchZombieButton";
constexpr const char* kZombieLevels = "Canvas/QuickMatchZombiePanel/MissionPanel/Levels";
// Lies on the zombie panel, so the zombie button has to be pressed first.
constexpr const char* kBombButton = "Canvas/QuickMatchZombiePanel/BombButton";
constexpr const char* kHomeButton = "Canvas/GameWinPanel/HomeButton";

// Presses the first level button of the quick-match screen and plays that level to its end.
bool PlayFirstLevelFromTheMenu(QuickMatchBot& bot, RunReport& report) {
  if (!bot.Click(std::string(kZombieLevels) + "/0")) return false;
  QuickMatchPlan plan;
  // The plan is filled from what `CommonInfo` holds after the press, so the lines said and the
  // unlock lookup match the menu's choice. The scene keeps its default, "QuickMatch".
  plan.mode = CommonInfo::mode;
  plan.monster = CommonInfo::monster;
  plan.level = CommonInfo::levelToLoad;
  if (!bot.WaitForScene(plan.scene, 10)) {
    report.Line("bot: the scene \"" + plan.scene + "\" did not load");
    return false;
  }
  report.Line("bot: quick match \"" + plan.scene + "\", level " + std::to_string(plan.level + 1) +
              ", " + plan.mode + ", " + plan.monster);
  // Not Play: the menu has already handed the level over and loaded it, and Play would load it
  // again.
  return bot.PlayLoadedLevel(plan);
}

}  // namespace

// The win screen comes with time stopped; its home button leaves for the menu, which is behind
// its loading panel for a moment.
bool GoHome(QuickMatchBot& bot, RunReport& report) {
  bot.Idle(1);
  // If the button cannot be pressed the wait is skipped, so the failure is reported at once.
  if (!bot.Click(kHomeButton) || !bot.WaitForScene(SceneNames::kMainMenu, 10)) {
    report.Line("bot: the main menu did not open again");
    return false;
  }
  bot.Idle(1.5);
  return true;
}

bool PlayQuickMatchDemo(Engine& engine, RunReport& report,
                        const std::function<void()>& afterFrame) {
  // The bot's lines go to the run report, and its frames run here: step the engine, let the report
  // notice a scene change, then call the optional hook. The lambdas hold references, so the bot
  // must not outlive this call.
  QuickMatchBot bot(
      engine, [&report](const std::string& line) { report.Line(line); },
      [&engine, &report, &afterFrame] {
        // A fixed frame length, independent of how long the frame really took to compute.
        engine.Step(Engine::kDefaultFrameNs);
        report.AfterFrame();
        if (afterFrame) afterFrame();
      });
  if (!bot.WaitForScene(SceneNames::kMainMenu, 10)) {
    report.Line("bot: the main menu did not open; no quick match");
    return false;
  }
  // About as long as a player takes to find the button.
  bot.Idle(1);
  report.Line("bot: opens the quick match against zombies and picks its first level");
  if (!bot.Click(kZombieButton)) return false;
  // Frames have to run between two presses for the panel just opened to be ready for the next.
  bot.Idle(0.5);
  // A level that was not won ends the demo here, without trying the way home.
  if (!PlayFirstLevelFromTheMenu(bot, report) || !GoHome(bot, report)) return false;
  if (!bot.Click(kZombieButton)) return false;
  bot.Idle(0.5);
  // Counted after the first win and with the panel open again, as hidden buttons are not counted.
  // The number is only reported and does not affect the result.
  int playable = bot.PlayableLevels(kZombieLevels);
  report.Line("bot: back in the main menu, the quick match against zombies offers " +
              std::to_string(playable) + (playable == 1 ? " playable level" : " playable levels"));

  report.Line("bot: picks the bomb variant and its first level");
  if (!bot.Click(kBombButton)) return false;
  bot.Idle(0.5);
  // The same first button is pressed as before; only the bomb button pressed above makes this the
  // bomb variant.
  return PlayFirstLevelFromTheMenu(bot, report) && GoHome(bot, report);
}

}  // namespace gw

/*
 * Checks the life of objects and components: waking, starting, updating, being switched off and
 * being removed, both alone and through scene loads. Probe records each callback under its
 * object's name in a shared list, which Take returns and empties. Several effects are deferred, so
 * the tests look at state both before and after stepping a frame: scene loads complete in the next
 * frame, and destroyed objects go at a frame's end. Activity changes, by contrast, call back at
 * once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/data/FieldContext.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

// Shared by all probes and outliving each fixture, hence the clearing in SetUp.
std::vector<std::string> gCalls;

class Probe : public Component {
  GW_COMPONENT(Probe)

 public:
  void Awake() override { gCalls.push_back(name() + ".Awake"); }
  void OnEnable() override { gCalls.push_back(name() + ".OnEnable"); }
  void Start() override { gCalls.push_back(name() + ".Start"); }
  void Update() override { gCalls.push_back(name() + ".Update"); }
  void LateUpdate() override { gCalls.push_back(name() + ".LateUpdate"); }
  void OnDisable() override { gCalls.push_back(name() + ".OnDisable"); }
  void OnDestroy() override { gCalls.push_back(name() + ".OnDestroy"); }
};

// Hands over the calls recorded so far; a bare Take() discards those from a test's preparation.
std::vector<std::string> Take() {
  return std::exchange(gCalls, {});
}

class LifecycleTest : public ::testing::Test, public test::EngineFixture {
 protected:
  void SetUp() override { gCalls.clear(); }

  // A scene of two active objects and one inactive one, as a scene file would give them.
  void RegisterThreeObjectScene(const std::string& sceneName) {
    // The builder only runs when a load completes. It makes the objects outside the world and
    // hands their ownership to the scene.
    engine.RegisterScene(sceneName, [](Scene& scene) -> Error {
      for (const char* n : {"A", "B", "C"}) {
        auto object = std::make_unique<GameObject>(n);
        object->AddComponent<Probe>();
        // Switched off before it joins the scene, so C does not wake with the others.
        if (std::string(n) == "C") object->SetActive(false);
        scene.AddRoot(std::move(object));
      }
      return std::nullopt;
    });
  }
};

TEST_F(LifecycleTest, SceneWakesEveryActiveObjectBeforeAnyStartsAndUpdatesInFileOrder) {
  RegisterThreeObjectScene("Level");
  ASSERT_TRUE(engine.LoadScene("Level"));
  EXPECT_TRUE(Take().empty()) << "a load never completes in the frame that asked for it";
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable",
                                              "A.Start", "B.Start", "A.Update", "B.Update",
                                              "A.LateUpdate", "B.LateUpdate"}));
  Frames(1);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivatedAndStartsOnce) {
  RegisterThreeObjectScene("Level");
  engine.LoadScene("Level");
  Frames(1);
  Take();
  GameObject* c = engine.FindPath("C");
  ASSERT_NE(c, nullptr);
  // Waking happens inside SetActive, with no frame in between; Start still waits for the next
  // frame.
  c->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
  Frames(1);
  // Counted instead of compared as a whole, since A and B record their updates in the same frame.
  auto calls = Take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "C.Start"), 1);
  c->SetActive(false);
  // Off and on again between two frames gives one OnDisable, but neither Awake nor Start is
  // repeated.
  c->SetActive(true);
  Frames(1);
  calls = Take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "C.Awake"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "C.Start"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "C.OnDisable"), 1);
}

TEST_F(LifecycleTest, ChildrenFollowTheirParentsActivity) {
  GameObject* parent = engine.CreateObject("P");
  GameObject* child = engine.CreateObject("K", parent);
  child->AddComponent<Probe>();
  Take();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(Take(), (std::vector<std::string>{"K.OnDisable"}));
  // Already inactive through its parent, the child gets no callback for this. Its own flag then
  // keeps it off when the parent returns.
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_TRUE(Take().empty()) << "a child switched off itself stays off";
}

TEST_F(LifecycleTest, ActivityFollowsEveryParentChangeDownTheWholeSubtree) {
  GameObject* off = engine.CreateObject("Off");
  off->SetActive(false);
  GameObject* on = engine.CreateObject("On");
  GameObject* branch = engine.CreateObject("Branch", on);
  GameObject* leaf = engine.CreateObject("Leaf", branch);
  leaf->AddComponent<Probe>();
  Frames(1);
  Take();
  // The move itself changes the activity of the whole branch, so OnDisable reaches the leaf
  // without a frame being stepped.
  branch->SetParent(off);
  EXPECT_FALSE(branch->activeInHierarchy());
  EXPECT_FALSE(leaf->activeInHierarchy()) << "a grandchild follows its new grandparent";
  EXPECT_EQ(Take(), (std::vector<std::string>{"Leaf.OnDisable"}));
  Frames(1);
  EXPECT_TRUE(Take().empty()) << "no updates below an inactive object";
  branch->SetParent(nullptr);
  EXPECT_TRUE(leaf->activeInHierarchy()) << "a root is as active as its own flag";
  EXPECT_EQ(Take(), (std::vector<std::string>{"Leaf.OnEnable"}));
  leaf->SetActive(false);
  // Here the leaf's own flag is off before its ancestors come back on, so only the branch becomes
  // active.
  branch->SetParent(off);
  off->SetActive(true);
  EXPECT_TRUE(branch->activeInHierarchy());
  EXPECT_FALSE(leaf->activeInHierarchy()) << "its own flag still holds it off";
  // Built apart from the world: the cached activity is right before the tree joins a scene.
  auto apart = std::make_unique<GameObject>("Apart");
  apart->SetActive(false);
  auto* inner = apart->AddChild(std::make_unique<GameObject>("Inner"));
  EXPECT_FALSE(inner->activeInHierarchy());
  apart->SetActive(true);
  EXPECT_TRUE(inner->activeInHierarchy());
}

TEST_F(LifecycleTest, RemovalHappensAtTheEndOfTheFrameAndReferencesReadAbsent) {
  GameObject* object = engine.CreateObject("A");
  Ref<Probe> probe(object->AddComponent<Probe>());
  Ref<GameObject> ref(object);
  Frames(1);
  Take();
  // Only marks the object: references to it stay valid until the end of the next stepped frame.
  engine.Destroy(object);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probe);
  auto calls = Take();
  // The frame's updates come first in the list, so only the last entry is checked.
  EXPECT_EQ(calls.back(), "A.OnDestroy");
}

TEST_F(LifecycleTest, RemovingAComponentLeavesItsObject) {
  GameObject* object = engine.CreateObject("A");
  Ref<Probe> probe(object->AddComponent<Probe>());
  Frames(1);
  Take();
  // Removing a component calls OnDisable and OnDestroy within Destroy itself, before any frame is
  // stepped.
  engine.Destroy(probe.Get());
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnDisable", "A.OnDestroy"}));
  Frames(1);
  EXPECT_TRUE(Take().empty()) << "a removed component gets no more updates";
  EXPECT_FALSE(probe);
  EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(object->components().size(), 1u) << "the transform stays";
}

TEST_F(LifecycleTest, DelayedRemovalCountsScaledTime) {
  Ref<GameObject> ref(engine.CreateObject("A"));
  // The delay runs on the scaled clock, so its length in frames depends on the time scale set
  // below.
  engine.Destroy(ref.Get(), 1.0f);
  engine.clock().SetTimeScale(0);
  Frames(120);
  EXPECT_TRUE(ref) << "time stands still";
  engine.clock().SetTimeScale(0.5f);
  // At half speed a frame adds 1/120 s, so 119 frames reach about 0.992 s and the next one
  // completes the second.
  Frames(119);
  EXPECT_TRUE(ref) << "half speed: 1 s of game time takes 2 s";
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, SceneLoadDestroysTheOldSceneButKeepsSurvivors) {
  RegisterThreeObjectScene("First");
  engine.RegisterScene("Second", [](Scene& scene) -> Error {
    scene.AddRoot(std::make_unique<GameObject>("D"));
    return std::nullopt;
  });
  engine.LoadScene("First");
  Frames(1);
  Ref<GameObject> a(engine.FindPath("A"));
  Ref<GameObject> keeper(engine.CreateObject("Keeper"));
  // Keeps the object out of the scene's unloading; A, which belongs to the scene, is destroyed
  // with it.
  engine.DontDestroyOnLoad(keeper.Get());
  engine.LoadScene("Second");
  // Until a frame is stepped, the old scene is still the active one.
  EXPECT_EQ(engine.activeScene().name(), "First");
  Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "Second");
  // Counted from zero in order of registration: First is 0, Second is 1.
  EXPECT_EQ(engine.activeScene().buildIndex(), 1);
  EXPECT_FALSE(a);
  EXPECT_TRUE(keeper);
  EXPECT_EQ(engine.FindPath("Keeper"), keeper.Get());
  EXPECT_NE(engine.FindPath("D"), nullptr);
}

TEST_F(LifecycleTest, ObjectMarkedForRemovalWhenItsSceneUnloadsIsRemovedOnce) {
  RegisterThreeObjectScene("First");
  engine.RegisterScene("Second", [](Scene&) -> Error { return std::nullopt; });
  engine.LoadScene("First");
  Frames(1);
  // Between frames (the console does this): the load completes at the start of the next frame
  // and frees the object before the end-of-frame removal gets to it.
  engine.Destroy(engine.FindPath("A"));
  engine.LoadScene("Second");
  // Emptied after the object is marked, so the comparison below shows that A's callbacks come with
  // the unload, and only once.
  Take();
  Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "Second");
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}))
      << "C never woke, so it gets no OnDestroy";
}

TEST_F(LifecycleTest, FailedSceneBuildKeepsTheCurrentScene) {
  RegisterThreeObjectScene("First");
  engine.RegisterScene("Broken", [](Scene& scene) -> Error {
    // The object is added before the builder reports failure, so there is something half-built to
    // throw away.
    scene.AddRoot(std::make_unique<GameObject>("Half"))->AddComponent<Probe>();
    return "bad data";
  });
  engine.LoadScene("First");
  Frames(1);
  engine.LoadScene("Broken");
  Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "First");
  EXPECT_NE(engine.FindPath("A"), nullptr);
  EXPECT_EQ(engine.FindPath("Half"), nullptr);
  Frames(2);  // the half-built scene's components are gone from the update list too
  // An unregistered name is refused by LoadScene itself, whereas a failing builder only shows when
  // the load completes.
  EXPECT_FALSE(engine.LoadScene("Nowhere"));
}

// Creates a probe object from inside its first Update, in the middle of a frame.
class Spawner : public Component {
  GW_COMPONENT(Spawner)
 public:
  void Update() override {
    // Without this flag every frame would add another object and the second trace would not match.
    if (spawned) return;
    spawned = true;
    Engine::Current()->CreateObject("Late")->AddComponent<Probe>();
  }
  bool spawned = false;
};

TEST_F(LifecycleTest, ObjectsAddedDuringAFrameStartOnTheNextOne) {
  engine.CreateObject("S")->AddComponent<Spawner>();
  Frames(1);
  // The new component wakes at once, within the running frame, but gets neither Start nor
  // LateUpdate from it.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Late.Awake", "Late.OnEnable"}));
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Late.Start", "Late.Update", "Late.LateUpdate"}));
}

TEST_F(LifecycleTest, PathsNameTheKthSiblingOfTheSameName) {
  GameObject* root = engine.CreateObject("Root");
  engine.CreateObject("Z", root);
  GameObject* second = engine.CreateObject("Z", root);
  // The number after # counts siblings of the same name from zero. The first is written without a
  // number, so the second is #1 and #2 finds nothing.
  EXPECT_EQ(engine.FindPath("Root/Z#1"), second);
  EXPECT_EQ(second->Path(), "Root/Z#1");
  EXPECT_EQ(engine.FindPath("Root/Z"), root->ChildAt(0));
  EXPECT_EQ(engine.FindPath("Root/Z#2"), nullptr);
}

TEST_F(LifecycleTest, ComponentLookupOnAnObjectOrItsNearestAncestor) {
  GameObject* root = engine.CreateObject("Root");
  Probe* probe = root->AddComponent<Probe>();
  // Mid has no probe, so the search upwards has to pass over it to reach the root.
  GameObject* leaf = engine.CreateObject("Leaf", engine.CreateObject("Mid", root));
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(), probe);
  // The search through children includes the object it starts from; only the root has a probe
  // here.
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), probe);
  EXPECT_EQ(leaf->GetComponent<Probe>(), nullptr);
}

}  // namespace
}  // namespace gw

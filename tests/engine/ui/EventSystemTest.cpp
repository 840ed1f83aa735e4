/*
 * Checks how pointer input finds an object in the interface and which events that object then
 * gets. The raycast tests stack boxes and ask which is on top, or what is hit once a box is made
 * transparent to the pointer. The drag tests feed PointerDown, PointerMove and PointerUp in that
 * order and compare the log of a PointerProbe, so the order of events is checked as well as their
 * presence. The button tests use the same calls to follow selection states and clicks.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace gw::test::ui {
namespace {

// Writes down the pointer events it receives, with the position of each.
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  GW_COMPONENT(PointerProbe)

 public:
  std::vector<std::string> events;

  void OnPointerDown(const PointerEventData& e) override { Note("down", e.position); }
  void OnPointerUp(const PointerEventData& e) override { Note("up", e.position); }
  void OnPointerClick(const PointerEventData& e) override { Note("click", e.position); }
  void OnBeginDrag(const PointerEventData& e) override {
    Note("begin", e.position);
    lastPress = e.pressPosition;
  }
  void OnDrag(const PointerEventData& e) override {
    Note("drag", e.position);
    // Each drag event overwrites this, so a test sees the delta of the last move only.
    lastDelta = e.delta;
  }
  void OnEndDrag(const PointerEventData& e) override { Note("end", e.position); }

  Vector2 lastPress, lastDelta;

 private:
  // Coordinates are cut to whole numbers, so a drag to {80, 60} is logged as "drag@80,60".
  void Note(const char* what, Vector2 p) {
    events.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(p.x)) + "," +
                     std::to_string(static_cast<int>(p.y)));
  }
};

class EventSystemTest : public UiFixture {};

TEST_F(EventSystemTest, LaterSiblingsAndChildrenAreOnTop) {
  GameObject* back = AddBox(canvasObject, "Back", {0, 0, 400, 400});
  GameObject* front = AddBox(canvasObject, "Front", {100, 100, 100, 100});
  GameObject* child = AddBox(back, "Child", {300, 300, 50, 50});
  // {150, 150} lies in both Back and Front; Front wins as the later sibling.
  EXPECT_EQ(events().Raycast({150, 150}), front);
  EXPECT_EQ(events().Raycast({320, 320}), child);
  EXPECT_EQ(events().Raycast({50, 50}), back);
  EXPECT_EQ(events().Raycast({500, 500}), nullptr);
  // All hits are listed from the top down, so the first entry is what Raycast returns.
  EXPECT_EQ(events().RaycastAll({150, 150}), (std::vector<GameObject*>{front, back}));
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasComesFirst) {
  GameObject* low = AddBox(canvasObject, "Low", {0, 0, 100, 100});
  GameObject* popupCanvas = engine.CreateObject("Popup");
  popupCanvas->AddComponent<Canvas>()->sortingOrder = 5;
  GameObject* popup = AddBox(popupCanvas, "Panel", {0, 0, 100, 100});
  GameObject* laterCanvas = engine.CreateObject("Later");
  // The box is made before its parent gets a Canvas, and is still found through that canvas below.
  AddBox(laterCanvas, "Under", {0, 0, 100, 100});
  laterCanvas->AddComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(events().Raycast({50, 50}), popup);
  // From here the canvases are taken away from the top down, and each time the next lower one is
  // hit.
  popupCanvas->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(events().Raycast({50, 50}), low);
  // A world-space canvas takes no part in this screen raycast, which leaves only the canvas with
  // order -1.
  canvas->renderMode = RenderMode::WorldSpace;
  EXPECT_EQ(events().Raycast({50, 50})->name, "Under");
}

// One way to make Front, and the Label inside it, let the pointer through.
struct SkipCase {
  const char* name;
  void (*make)(GameObject* front);
};

class EventSystemSkipTest : public EventSystemTest,
                            public ::testing::WithParamInterface<SkipCase> {};

TEST_P(EventSystemSkipTest, PointerFallsThroughToWhatIsBelow) {
  GameObject* back = AddBox(canvasObject, "Back", {0, 0, 200, 200});
  GameObject* front = AddBox(canvasObject, "Front", {0, 0, 200, 200});
  // The label covers Front completely, so a case that took out Front alone would still hit the
  // label.
  AddBox(front, "Label", {0, 0, 200, 200});
  GetParam().make(front);
  EXPECT_EQ(events().Raycast({50, 50}), back);
}

// The group and SetActive work on everything below Front, so one call is enough. The raycastTarget
// flag and the enabled state belong to a single Image, so those cases must change the label's too.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventSystemSkipTest,
    ::testing::Values(SkipCase{"GroupDoesNotBlockRaycasts",
                               [](GameObject* f) {
                                 f->AddComponent<CanvasGroup>()->blocksRaycasts = false;
                               }},
                      SkipCase{"NotARaycastTarget",
                               [](GameObject* f) {
                                 f->GetComponent<Image>()->raycastTarget = false;
                                 f->ChildAt(0)->GetComponent<Image>()->raycastTarget = false;
                               }},
                      SkipCase{"Inactive", [](GameObject* f) { f->SetActive(false); }},
                      SkipCase{"GraphicsDisabled",
                               [](GameObject* f) {
                                 f->GetComponent<Image>()->SetEnabled(false);
                                 f->ChildAt(0)->GetComponent<Image>()->SetEnabled(false);
                               }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(EventSystemTest, GroupThatIgnoresItsParentsBlocksAgain) {
  GameObject* panel = AddBox(canvasObject, "Panel", {0, 0, 200, 200});
  panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  GameObject* inner = AddBox(panel, "Inner", {0, 0, 50, 50});
  auto* group = inner->AddComponent<CanvasGroup>();
  group->ignoreParentGroups = true;
  EXPECT_EQ(events().Raycast({20, 20}), inner);
  // This point is in the panel but outside Inner's 50 x 50 box, so the panel's group still lets it
  // through.
  EXPECT_EQ(events().Raycast({100, 100}), nullptr);
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndReachesTheHandlerAboveTheHit) {
  GameObject* panel = AddBox(canvasObject, "Panel", {0, 0, 300, 300});
  auto* probe = panel->AddComponent<PointerProbe>();
  // Icon is what the pointer hits, but it handles no pointer events, so they go to the probe on
  // its parent.
  AddBox(panel, "Icon", {50, 50, 100, 100});

  events().PointerDown({60, 60});
  events().PointerMove({62, 61});  // within the threshold: no drag yet
  EXPECT_FALSE(events().dragging());
  // This is 20 away from the press at {60, 60}. The same move sends both the begin and the first
  // drag.
  events().PointerMove({80, 60});
  events().PointerMove({400, 400});  // off the panel: the drag goes on
  events().PointerUp({400, 400});
  // The release at {400, 400} is outside the 300 x 300 panel, so there is an up but no click. The
  // end of the drag comes after the up.
  EXPECT_EQ(probe->events, (std::vector<std::string>{"down@60,60", "begin@80,60", "drag@80,60",
                                                     "drag@400,400", "up@400,400", "end@400,400"}));
  EXPECT_EQ(probe->lastPress, (Vector2{60, 60}));
  // The delta counts from the previous move, {80, 60} to {400, 400}, not from the press.
  EXPECT_EQ(probe->lastDelta, (Vector2{320, 340}));
  EXPECT_FALSE(events().pointerIsDown());
}

TEST_F(EventSystemTest, ReleaseOverTheSameObjectClicksEvenAfterItsOwnDrag) {
  auto* probe = AddBox(canvasObject, "Knob", {0, 0, 300, 300})->AddComponent<PointerProbe>();
  events().PointerDown({10, 10});
  events().PointerMove({30, 10});
  events().PointerUp({30, 10});
  // The probe is both the dragged object and the one under the release, so its click is kept. It
  // comes between the up and the end.
  EXPECT_EQ(probe->events, (std::vector<std::string>{"down@10,10", "begin@30,10", "drag@30,10",
                                                     "up@30,10", "click@30,10", "end@30,10"}));
}

// A button with a label as its child, and a listener that counts the clicks.
class ButtonPointerTest : public UiFixture {
 public:
  ButtonPointerTest() {
    buttonObject = AddBox(canvasObject, "Button", {100, 100, 200, 50});
    button = buttonObject->AddComponent<Button>();
    AddBox(buttonObject, "Label", {0, 0, 200, 50}, false)->AddComponent<Text>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  GameObject* buttonObject = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonPointerTest, ClickOnTheLabelClicksTheButton) {
  events().PointerDown({150, 120});
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
  EXPECT_EQ(clicks, 0);
  events().PointerUp({150, 120});
  EXPECT_EQ(clicks, 1);
  // The pointer is still over the button after the release, so the state falls back to
  // Highlighted, not Normal.
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Highlighted);
}

TEST_F(ButtonPointerTest, ReleaseOutsideDoesNotClick) {
  events().PointerDown({150, 120});
  // The button spans x 100 to 300 and y 100 to 150. The release alone, with no move before it, is
  // enough to end the hover.
  events().PointerUp({600, 600});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);
}

TEST_F(ButtonPointerTest, HoverHighlightsAndLeavingRestores) {
  events().PointerMove({150, 120});
  EXPECT_TRUE(button->isPointerInside());
  EXPECT_EQ(button->tintColor(), button->highlightedColor);
  events().PointerMove({10, 10});
  EXPECT_FALSE(button->isPointerInside());
  EXPECT_EQ(button->tintColor(), button->normalColor);
  // No pointer event follows this assignment; the state is worked out from the field when it is
  // asked for.
  button->interactable = false;
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
}

TEST_F(ButtonPointerTest, DragOfThePanelAroundTheButtonCancelsTheClick) {
  // The drag handler is on an ancestor here, unlike the knob that handles its own drag.
  auto* probe = canvasObject->AddComponent<PointerProbe>();
  events().PointerDown({150, 120});
  events().PointerMove({170, 120});
  // As the canvas's drag begins, the button loses its press, so the release gives no click
  // although {170, 120} is still over it.
  EXPECT_FALSE(button->isPointerDown());
  events().PointerUp({170, 120});
  EXPECT_EQ(clicks, 0);
  // There is no down or up in the log because the press belongs to the button, which is nearer the
  // hit than the canvas.
  EXPECT_EQ(probe->events,
            (std::vector<std::string>{"begin@170,120", "drag@170,120", "end@170,120"}));
}

TEST_F(ButtonPointerTest, ClickHandlerCanLoadAPanelOverTheButton) {
  GameObject* cover = AddBox(canvasObject, "Cover", {0, 0, 1280, 720});
  cover->SetActive(false);
  // This runs inside PointerUp, so the dispatch has to cope with a hierarchy that changes under
  // it.
  button->onClick.AddListener([cover] { cover->SetActive(true); });
  events().PointerDown({150, 120});
  events().PointerUp({150, 120});
  EXPECT_EQ(clicks, 1);
  events().PointerDown({150, 120});
  events().PointerUp({150, 120});
  // Cover was added after the button and so lies on top; the second press lands on it and the
  // count stays.
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(events().IsPointerOverInterface());
}

}  // namespace
}  // namespace gw::test::ui

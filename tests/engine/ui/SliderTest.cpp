/*
 * Checks that Slider keeps its value within its range and reports changes, whether the value comes
 * from a setter, a field write, a waking scene or the pointer. The fixture places a slider 200
 * pixels wide, sets its maximum to 100 and only then adds a listener that logs values, so the log
 * starts empty. The clamp suite runs a table of ranges over the same fixture. Tests that care
 * about notification compare the log as well as the value, since a silent change differs only
 * there.
 */
#include "engine/ui/Slider.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace gw::test::ui {
namespace {

class SliderTest : public UiFixture {
 public:
  SliderTest() {
    sliderObject = AddBox(canvasObject, "Slider", {100, 100, 200, 20});
    slider = sliderObject->AddComponent<Slider>();
    slider->SetMaxValue(100);
    slider->onValueChanged.AddListener([this](float v) { notified.push_back(v); });
  }

  GameObject* sliderObject = nullptr;
  Slider* slider = nullptr;
  std::vector<float> notified;
};

struct ClampCase {
  float min, max;
  bool wholeNumbers;
  float input, expected;
};

class SliderClampTest : public SliderTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClampTest, ValueStaysInTheRange) {
  const ClampCase& c = GetParam();
  slider->SetMinValue(c.min);
  slider->SetMaxValue(c.max);
  slider->SetWholeNumbers(c.wholeNumbers);
  // The value is set last, so moves caused by the half-set range above do not affect the check.
  slider->SetValue(c.input);
  EXPECT_FLOAT_EQ(slider->value(), c.expected);
}

// With whole numbers on and a minimum of 0.5, an input of 0.5 must give 1: 0 is whole too, but
// lies below the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderClampTest,
    ::testing::Values(ClampCase{0, 100, false, 50, 50}, ClampCase{0, 100, false, 150, 100},
                      ClampCase{0, 100, false, -5, 0}, ClampCase{10, 20, false, 0, 10},
                      ClampCase{0, 10, true, 3.4f, 3}, ClampCase{0, 10, true, 3.6f, 4},
                      ClampCase{0.5f, 10, true, 0.5f, 1},
                      // A reversed range is read with its ends swapped.
                      ClampCase{100, 0, false, 150, 100}, ClampCase{100, 0, false, -1, 0}));

TEST_F(SliderTest, ListenersHearOnlyChanges) {
  slider->SetValue(30);
  slider->SetValue(30);
  slider->SetValue(200);
  slider->SetValue(300);  // still the maximum: no change
  // Listeners get the clamped value, 100 and not 200, and change is judged after clamping, so 300
  // is silent.
  EXPECT_EQ(notified, (std::vector<float>{30, 100}));
}

TEST_F(SliderTest, SilentSetterChangesTheValueWithoutNotifying) {
  slider->SetValueWithoutNotify(40);
  EXPECT_FLOAT_EQ(slider->value(), 40);
  slider->SetValueWithoutNotify(400);
  EXPECT_FLOAT_EQ(slider->value(), 100);
  EXPECT_TRUE(notified.empty());
}

TEST_F(SliderTest, NarrowingTheRangeReclampsAndNotifies) {
  slider->SetValue(80);
  notified.clear();
  slider->SetMaxValue(50);
  EXPECT_FLOAT_EQ(slider->value(), 50);
  slider->SetMinValue(60);  // range now 50..60 read from either end
  EXPECT_FLOAT_EQ(slider->value(), 50);
  // The ends are in order again, so the next call narrows the range to 20..30 and pulls the value
  // from 50 to 30.
  slider->SetMinValue(20);
  slider->SetMaxValue(30);
  EXPECT_FLOAT_EQ(slider->value(), 30);
  EXPECT_EQ(notified, (std::vector<float>{50, 30}));
  // Widening leaves the value where it is.
  slider->SetMaxValue(1000);
  // The clamp replaced the stored value, so the earlier 50 and 80 do not come back.
  EXPECT_FLOAT_EQ(slider->value(), 30);
}

TEST_F(SliderTest, NaNIsIgnored) {
  slider->SetValue(25);
  // A NaN differs even from itself and fails every ordered comparison, so neither a clamp nor a
  // test for change can be relied on to stop it.
  slider->SetValue(std::numeric_limits<float>::quiet_NaN());
  slider->SetMaxValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(slider->value(), 25);
  EXPECT_FLOAT_EQ(slider->maxValue(), 100);
}

TEST_F(SliderTest, FieldWrittenOutOfRangeReadsClamped) {
  ReadContext ctx;
  ASSERT_EQ(SetField(*slider, "value", Json(500), ctx), std::nullopt);
  EXPECT_FLOAT_EQ(slider->value(), 100);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
}

TEST_F(SliderTest, SceneValueOutOfRangeIsBroughtInAtAwakeSilently) {
  // Built outside the engine so that the fields are written before the object wakes in Adopt.
  // `loaded` stays valid because only ownership moves, not the object.
  auto built = std::make_unique<GameObject>("Loaded");
  auto* loaded = built->AddComponent<Slider>();
  ReadContext ctx;
  ASSERT_EQ(SetField(*loaded, "maxValue", Json(10), ctx), std::nullopt);
  ASSERT_EQ(SetField(*loaded, "value", Json(25), ctx), std::nullopt);
  int calls = 0;
  loaded->onValueChanged.AddListener([&](float) { ++calls; });
  engine.Adopt(std::move(built), canvasObject);
  EXPECT_FLOAT_EQ(loaded->value(), 10);
  loaded->SetValue(9);
  loaded->SetValue(10);
  EXPECT_EQ(calls, 2);  // 10 -> 9 -> 10: the clamped start counts as 10
}

TEST_F(SliderTest, BoundActionWithoutArgumentReceivesTheNewValue) {
  // Bind without an argument stores null, which lets the event's value through. Ping takes none,
  // and Either, registered in two forms, must resolve to the one taking a float.
  slider->onValueChanged.bound.actions = {Bind("TakeFloat"), Bind("TakeFloat", 7), Bind("Ping"),
                                          Bind("Either")};
  slider->SetValue(42.5f);
  EXPECT_EQ(recorder->calls,
            (std::vector<std::string>{"TakeFloat:42.5", "TakeFloat:7.0", "Ping", "Either:42.5"}));
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
  GameObject* fillArea = AddBox(sliderObject, "Fill Area", {0, 0, 200, 20}, false);
  // With zero size the anchors alone set the fill's extent: a span of 0.25 across 200 pixels is
  // 50.
  GameObject* fill = AddBox(fillArea, "Fill", {0, 0, 0, 0});
  auto* fillRt = fill->GetComponent<RectTransform>();
  slider->fillRect = fillRt;
  slider->SetValue(25);
  EXPECT_FLOAT_EQ(fillRt->anchorMin.x, 0);
  EXPECT_FLOAT_EQ(fillRt->anchorMax.x, 0.25f);
  EXPECT_FLOAT_EQ(fillRt->screenRect().width, 50);

  slider->direction = SliderDirection::RightToLeft;
  slider->SetValue(75);
  // From right to left the far anchor stays at 1 and the near one moves to 1 - 0.75 = 0.25.
  EXPECT_FLOAT_EQ(fillRt->anchorMin.x, 0.25f);
  EXPECT_FLOAT_EQ(fillRt->anchorMax.x, 1);
}

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointer) {
  // The slider spans x 100..300.
  events().PointerDown({150, 110});
  // (150 - 100) / 200 is a quarter of the way along, so 25 of 100.
  EXPECT_FLOAT_EQ(slider->value(), 25);
  events().PointerMove({250, 110});
  EXPECT_FLOAT_EQ(slider->value(), 75);
  events().PointerMove({900, 110});  // past the end
  EXPECT_FLOAT_EQ(slider->value(), 100);
  events().PointerUp({900, 110});
  EXPECT_EQ(notified, (std::vector<float>{25, 75, 100}));

  slider->interactable = false;
  events().PointerDown({150, 110});
  events().PointerUp({150, 110});
  EXPECT_FLOAT_EQ(slider->value(), 100);
}

}  // namespace
}  // namespace gw::test::ui

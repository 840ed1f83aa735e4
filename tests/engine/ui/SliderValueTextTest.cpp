/*
 * Checks the label that shows a slider's number, first through the static Format function over a
 * table, then as a component beside a live slider, with a frame run after each change before the
 * text is read.
 */
#include "engine/ui/SliderValueText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace gw::test::ui {
namespace {

TEST(SliderValueTextFormatTest, ShowsThePercentageOrTheValue) {
  struct Case {
    float value, normalized;
    bool percent;
    int32_t decimals;
    std::string shown;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Percent mode uses the normalized value and ignores the decimals; otherwise the value itself is
  // shown, with at most four decimals. A small negative that rounds to zero loses its minus sign,
  // and NaN shows as zero.
  const Case cases[] = {
      {0.7f, 0.7f, true, 0, "70%"},       {1, 1, true, 3, "100%"},
      {0.004f, 0.004f, true, 0, "0%"},    {3, 0.26f, false, 1, "3.0"},
      {2.25f, 0, false, 0, "2"},          {-0.01f, 0, false, 1, "0.0"},
      {7.123456f, 0, false, 9, "7.1235"}, {nan, 0, false, 1, "0.0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SliderValueText::Format(c.value, c.normalized, c.percent, c.decimals), c.shown)
        << c.value;
}

class SliderValueTextTest : public UiFixture {};

TEST_F(SliderValueTextTest, FollowsTheSliderWhoeverMovesIt) {
  Slider* slider = AddBox(canvasObject, "Volume", {100, 100, 200, 20})->AddComponent<Slider>();
  GameObject* label = AddBox(canvasObject, "VolumeValue", {320, 100, 80, 20}, false);
  Text* text = label->AddComponent<Text>();
  auto* shown = label->AddComponent<SliderValueText>();
  shown->slider = slider;
  shown->percent = true;
  slider->SetValue(0.25f);
  Frames(1);
  EXPECT_EQ(text->text, "25%");
  // This setter notifies no listener, so the label cannot depend on onValueChanged to stay
  // current.
  slider->SetValueWithoutNotify(0.5f);
  Frames(1);
  EXPECT_EQ(text->text, "50%");
  shown->slider = nullptr;  // a slider that is gone leaves the last value
  Frames(1);
  EXPECT_EQ(text->text, "50%");
}

}  // namespace
}  // namespace gw::test::ui

/*
 * Checks the fill amount and sprite of an Image, set from code and from JSON data. SetField
 * returns no error when it takes a value, so the tests look at that result first and then read the
 * image back.
 */
#include "engine/ui/Image.h"

#include <limits>

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace gw::test::ui {
namespace {

class ImageTest : public UiFixture {
 public:
  Image* image = engine.CreateObject("Icon", canvasObject)->AddComponent<Image>();
};

TEST_F(ImageTest, FillAmountIsClampedAndNaNIgnored) {
  struct Case {
    float set, expected;
  };
  // The value inside the range passes unchanged; 2 and -1 go to the nearest end.
  for (Case c : {Case{0.25f, 0.25f}, Case{2, 1}, Case{-1, 0}}) {
    image->SetFillAmount(c.set);
    EXPECT_FLOAT_EQ(image->fillAmount(), c.expected) << c.set;
  }
  image->SetFillAmount(0.5f);
  // The earlier 0.5 must survive; neither end of the range could be mistaken for it.
  image->SetFillAmount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
}

TEST_F(ImageTest, FillAmountFromDataOutOfRangeReadsClamped) {
  ReadContext ctx;
  ASSERT_EQ(SetField(*image, "fillAmount", Json(4.5), ctx), std::nullopt);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
}

TEST_F(ImageTest, SpriteIsAPictureNameOrNull) {
  ReadContext ctx;
  ASSERT_EQ(SetField(*image, "sprite", Json("icons/medkit"), ctx), std::nullopt);
  EXPECT_EQ(image->sprite, Sprite("icons/medkit"));
  EXPECT_EQ(GetField(*image, "sprite", WriteContext{}), Json("icons/medkit"));

  // An empty sprite and JSON null stand for each other, in reading and in writing.
  ASSERT_EQ(SetField(*image, "sprite", Json(nullptr), ctx), std::nullopt);
  EXPECT_TRUE(image->sprite.empty());
  EXPECT_EQ(GetField(*image, "sprite", WriteContext{}), Json(nullptr));

  image->sprite = Sprite("keep");
  // A number is refused with an error that mentions a picture, and the sprite set before stays.
  Error error = SetField(*image, "sprite", Json(12), ctx);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("picture"), std::string::npos);
  EXPECT_EQ(image->sprite, Sprite("keep"));
}

TEST_F(ImageTest, SetSpriteOperationTakesAName) {
  ASSERT_TRUE(CallOperation(*image, "SetSprite", {Json("avatars/2")}).has_value());
  EXPECT_EQ(image->sprite.name, "avatars/2");
}

}  // namespace
}  // namespace gw::test::ui

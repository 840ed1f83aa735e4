/*
 * Checks text editing in an InputField: the character limit, focus, caret, and the change and
 * end-of-edit events. The fixture collects both events in lists, so a test can tell how often they
 * were sent and with what text. Most input goes through the event system, which passes typed text
 * to the focused field. A test therefore clicks or activates the field before it types.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace gw::test::ui {
namespace {

class InputFieldTest : public UiFixture {
 public:
  InputFieldTest() {
    fieldObject = AddBox(canvasObject, "NameField", {100, 100, 300, 40});
    field = fieldObject->AddComponent<InputField>();
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([this](const std::string& t) { endEdits.push_back(t); });
  }

  // Presses and releases at one point; inside the field this gives it the focus, elsewhere it
  // takes the focus away.
  void ClickAt(Vector2 p) {
    events().PointerDown(p);
    events().PointerUp(p);
  }

  GameObject* fieldObject = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> endEdits;
};

struct LimitCase {
  int limit;
  const char* text;
  const char* expected;
};

class InputFieldLimitTest : public InputFieldTest,
                            public ::testing::WithParamInterface<LimitCase> {};

TEST_P(InputFieldLimitTest, SetTextIsCutAtTheLimit) {
  field->SetCharacterLimit(GetParam().limit);
  field->SetText(GetParam().text);
  EXPECT_EQ(field->text(), GetParam().expected);
}

// A limit of 0 or less means no limit. Text that is shorter than the limit is left as it is.
INSTANTIATE_TEST_SUITE_P(Cases, InputFieldLimitTest,
                         ::testing::Values(LimitCase{0, "no limit at all", "no limit at all"},
                                           LimitCase{-3, "negative is none", "negative is none"},
                                           LimitCase{5, "abcdefgh", "abcde"},
                                           LimitCase{5, "abc", "abc"},
                                           // Characters, not bytes: each of these is two bytes.
                                           LimitCase{3, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                                                     "\xC3\xA9\xC3\xA9\xC3\xA9"}));

TEST_F(InputFieldTest, LoweringTheLimitCutsTheTextAndNotifies) {
  field->SetText("abcdef");
  field->SetCharacterLimit(4);
  EXPECT_EQ(field->text(), "abcd");
  // Raising the limit does not bring back the cut "ef" and sends no event, so the list ends with
  // "abcd".
  field->SetCharacterLimit(10);
  EXPECT_EQ(changes, (std::vector<std::string>{"abcdef", "abcd"}));
}

TEST_F(InputFieldTest, SetTextNotifiesOnlyOnChangeAndTheSilentSetterNever) {
  field->SetText("Ann");
  field->SetText("Ann");
  field->SetTextWithoutNotify("Bob");
  EXPECT_EQ(field->text(), "Bob");
  EXPECT_EQ(changes, (std::vector<std::string>{"Ann"}));
}

TEST_F(InputFieldTest, ClickFocusesAndTypingStopsAtTheLimit) {
  field->SetCharacterLimit(5);
  // The silent setter keeps this text out of the list, which then holds only what typing caused.
  field->SetTextWithoutNotify("ab");
  ClickAt({150, 120});
  ASSERT_TRUE(field->isFocused());
  // A click that gives the focus puts the caret after the last character.
  EXPECT_EQ(field->caretPosition(), 2);
  // Two characters are there and the limit is 5, so "cde" goes in and "fg" is dropped. The whole
  // input makes one change event.
  events().TypeText("cdefg");
  EXPECT_EQ(field->text(), "abcde");
  EXPECT_EQ(field->caretPosition(), 5);
  // The field is full, so nothing changes and no event is sent.
  events().TypeText("x");
  EXPECT_EQ(field->text(), "abcde");
  EXPECT_EQ(changes, (std::vector<std::string>{"abcde"}));
}

TEST_F(InputFieldTest, TypingGoesInAtTheCaretAndBackspaceRemovesOneCharacter) {
  field->SetTextWithoutNotify("h\xC3\xA9llo");
  field->ActivateInputField();
  field->SetCaretPosition(2);
  // The caret counts characters: two of them are "h" with one byte and the accented letter with
  // two, hence byte offset 3.
  EXPECT_EQ(field->caretByteOffset(), 3u);
  // Both bytes of the accented letter must go, or the text would no longer be valid UTF-8. The
  // caret moves back to 1.
  events().Backspace();
  EXPECT_EQ(field->text(), "hllo");
  events().TypeText("e\n\t");  // control characters are not text
  EXPECT_EQ(field->text(), "hello");
  EXPECT_EQ(field->caretPosition(), 2);
}

TEST_F(InputFieldTest, KeyboardReachesOnlyAFocusedField) {
  events().TypeText("lost");
  // The field itself also refuses text without the focus, even when called directly.
  field->TypeText("lost too");
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(events().focusedField(), nullptr);
}

TEST_F(InputFieldTest, SubmitEndsTheEdit) {
  ClickAt({150, 120});
  events().TypeText("Zed");
  events().Submit();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(endEdits, (std::vector<std::string>{"Zed"}));
  // After the submit no field has the focus, so this text goes nowhere.
  events().TypeText("more");
  EXPECT_EQ(field->text(), "Zed");
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEditAndPressOnItKeepsTheFocus) {
  ClickAt({150, 120});
  // This is still within the field, x 100 to 400 and y 100 to 140, so the edit goes on.
  ClickAt({350, 130});
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(endEdits.empty());
  ClickAt({900, 600});
  EXPECT_FALSE(field->isFocused());
  // The event is sent even though nothing was typed, with the empty text.
  EXPECT_EQ(endEdits, (std::vector<std::string>{""}));
}

TEST_F(InputFieldTest, NotInteractableFieldTakesNoFocus) {
  field->interactable = false;
  ClickAt({150, 120});
  EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, DeactivatedFieldDropsTheFocusQuietly) {
  ClickAt({150, 120});
  fieldObject->SetActive(false);
  EXPECT_EQ(events().focusedField(), nullptr);
  // Losing the focus by deactivation does not count as the end of an edit, unlike a press
  // elsewhere.
  EXPECT_TRUE(endEdits.empty());
}

TEST_F(InputFieldTest, ShownTextAndPlaceholderFollowTheText) {
  auto* shown = AddBox(fieldObject, "Text", {0, 0, 300, 40}, false)->AddComponent<Text>();
  auto* hint = AddBox(fieldObject, "Placeholder", {0, 0, 300, 40}, false)->AddComponent<Text>();
  field->textComponent = shown;
  field->placeholder = hint;
  field->SetText("Kim");
  EXPECT_EQ(shown->text, "Kim");
  // The placeholder is hidden by disabling its component, and shown again once the text is empty.
  EXPECT_FALSE(hint->enabled());
  field->SetText("");
  EXPECT_TRUE(hint->enabled());
}

TEST_F(InputFieldTest, BoundEndEditHandlerReceivesTheText) {
  // A bound action stands in for a listener here; the recorder logs its name and the text it was
  // given.
  field->onEndEdit.bound.actions = {Bind("TakeText")};
  ClickAt({150, 120});
  events().TypeText("Lee");
  events().Submit();
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"TakeText:Lee"}));
}

}  // namespace
}  // namespace gw::test::ui

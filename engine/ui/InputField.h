#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetEvent.h"

namespace gw {

// A one-line text entry. The text is UTF-8; the character limit and the caret count characters
// (code points), not bytes. A press on the field focuses it (the event system keeps one focused
// field); typed text, backspace and submit reach the focused field. Setting the text from code
// notifies `onValueChanged` when it changes; editing ends (submit, focus moving elsewhere, or
// DeactivateInputField) with `onEndEdit`. Bound actions without a stored argument receive the
// text.
//
// `textComponent` shows the text and `placeholder` is shown (enabled) only while the text is
// empty; both are kept up to date by the field.
class EventSystem;

class InputField : public Selectable {
  GW_COMPONENT(InputField)

 public:
  WidgetEvent<std::string> onValueChanged;
  WidgetEvent<std::string> onEndEdit;
  Ref<Text> textComponent;
  Ref<Text> placeholder;

  void Describe(Describer& d) override;
  void Awake() override;
  void OnDisable() override;

  const std::string& text() const { return text_; }
  // Longer text is cut at the character limit.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);

  int characterLimit() const { return characterLimit_; }
  // 0 (or less) is no limit; a lower limit cuts the text at once, notifying when it changes.
  void SetCharacterLimit(int limit);

  // Where typing goes, in characters from the start (0..length); for the renderer's caret.
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int position);
  size_t caretByteOffset() const;

  bool isFocused() const;
  // Takes the keyboard (the caret goes to the end), as a press on the field does.
  void ActivateInputField();
  // Gives the keyboard up and ends editing: `onEndEdit` with the text.
  void DeactivateInputField();

  // Keyboard input as the player types it, honoured while the field is interactable. Control
  // characters are dropped; whatever does not fit under the limit is dropped.
  void TypeText(const std::string& typed);
  void Backspace();
  // The enter key: editing ends.
  void Submit();

  void OnPointerDown(const PointerEventData& eventData) override;

 private:
  EventSystem* Events() const;
  friend class EventSystem;
  // Called by the event system when focus moves away; `endEdit` tells whether editing ended
  // (false when the field simply went away).
  void LoseFocus(bool endEdit);
  void Assign(std::string value, bool notify);
  void ShowText();

  std::string text_;
  int characterLimit_ = 0;
  int caret_ = 0;
};

}  // namespace gw

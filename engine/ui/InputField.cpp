/*
 * Keeps a UTF-8 text, its caret and the labels that show it in step, while the EventSystem holds
 * which field has the keyboard. After Awake, text changes go through Assign, which cuts to the
 * limit, clamps the caret, refreshes the labels and only then notifies. Typing and backspace build
 * a new string and move the caret before handing over to it. Focus changes are requested from the
 * EventSystem, and LoseFocus raises the end of the edit.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/ui/EventSystem.h"

namespace gw {
namespace {

bool IsContinuationByte(char c) {
  // UTF-8 bytes after the first of a character have the form 10xxxxxx, so counting the other bytes
  // counts characters.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int CharacterCount(const std::string& s) {
  return static_cast<int>(
      std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuationByte(c); }));
}

// Byte offset of the character at `index` (the end for an index past the last character).
size_t ByteOffset(const std::string& s, int index) {
  int seen = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsContinuationByte(s[i])) continue;
    // In "aéb" the character at index 2 starts at byte 3, since é takes two bytes.
    if (seen == index) return i;
    ++seen;
  }
  return s.size();
}

std::string CutToLimit(std::string s, int limit) {
  // The cut falls on the first byte of a character, so none is left half there. A limit of 0 or
  // less leaves the text whole.
  if (limit > 0 && CharacterCount(s) > limit) s.resize(ByteOffset(s, limit));
  return s;
}

}  // namespace

EventSystem* InputField::Events() const {
  World* world = gameObject().worldIfAny();
  return world ? world->findService<EventSystem>() : nullptr;
}

void InputField::Describe(Describer& d) {
  DescribeSelectable(d);
  d.Field("text", text_);
  d.Field("characterLimit", characterLimit_);
  d.Field("textComponent", textComponent);
  d.Field("placeholder", placeholder);
  d.Field("onValueChanged", onValueChanged);
  d.Field("onEndEdit", onEndEdit);
  d.Operation("SetText", &InputField::SetText);
  d.Operation("SetTextWithoutNotify", &InputField::SetTextWithoutNotify);
  d.Operation("ActivateInputField", &InputField::ActivateInputField);
  d.Operation("DeactivateInputField", &InputField::DeactivateInputField);
}

// Scene data may hold a text over its limit: it is cut silently, as the editor would have.
void InputField::Awake() {
  text_ = CutToLimit(text_, characterLimit_);
  caret_ = std::clamp(caret_, 0, CharacterCount(text_));
  ShowText();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // The field is going away rather than finishing its edit, so onEndEdit stays quiet.
  if (EventSystem* events = Events(); events && events->focusedField() == this)
    events->SetFocusedField(nullptr, false);
}

void InputField::SetText(const std::string& value) {
  Assign(value, true);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  Assign(value, false);
}

void InputField::Assign(std::string value, bool notify) {
  value = CutToLimit(std::move(value), characterLimit_);
  // Compared after the cut and before the move: a text that differs only in what the limit removes
  // is no change.
  bool changed = value != text_;
  text_ = std::move(value);
  caret_ = std::clamp(caret_, 0, CharacterCount(text_));
  ShowText();
  // Notified last, so a handler that reads the field finds text, caret and labels already up to
  // date.
  if (notify && changed) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit;
  // Assign takes its text by value, so it works on a copy while it replaces text_.
  Assign(text_, true);
}

void InputField::SetCaretPosition(int position) {
  caret_ = std::clamp(position, 0, CharacterCount(text_));
}

size_t InputField::caretByteOffset() const {
  return ByteOffset(text_, caret_);
}

bool InputField::isFocused() const {
  EventSystem* events = Events();
  return events && events->focusedField() == this;
}

void InputField::ActivateInputField() {
  // A field that already has the focus returns here, so another press leaves its caret where it
  // is.
  if (!IsInteractable() || isFocused()) return;
  if (EventSystem* events = Events()) {
    events->SetFocusedField(this, true);
    caret_ = CharacterCount(text_);
  }
}

void InputField::DeactivateInputField() {
  if (EventSystem* events = Events(); events && events->focusedField() == this)
    events->SetFocusedField(nullptr, true);
}

void InputField::LoseFocus(bool endEdit) {
  if (endEdit) onEndEdit.Invoke(text_);
}

void InputField::TypeText(const std::string& typed) {
  if (!isFocused() || !IsInteractable()) return;
  std::string clean;
  for (char c : typed) {
    auto byte = static_cast<unsigned char>(c);
    // The unsigned byte lets the parts of multi-byte characters (0x80 and up) through; as a
    // negative char they would fail this test.
    if (byte >= 0x20 && byte != 0x7F) clean.push_back(c);
  }
  if (characterLimit_ > 0) {
    int room = std::max(0, characterLimit_ - CharacterCount(text_));
    clean = CutToLimit(std::move(clean), room);
    // CutToLimit reads 0 as no limit, so a full field has to drop the input itself. With a limit
    // of 10 and 8 characters present, "abc" goes in as "ab".
    if (room == 0) clean.clear();
  }
  if (clean.empty()) return;
  std::string next = text_;
  next.insert(ByteOffset(next, caret_), clean);
  // Moved before Assign, which clamps against the new, longer text and may call handlers that read
  // the caret.
  caret_ += CharacterCount(clean);
  Assign(std::move(next), true);
}

void InputField::Backspace() {
  if (!isFocused() || !IsInteractable() || caret_ == 0) return;
  size_t end = ByteOffset(text_, caret_);
  // Erasing from one character start to the next removes whole characters: in "aé" with the caret
  // at 2, bytes 1 and 2 go.
  size_t begin = ByteOffset(text_, caret_ - 1);
  std::string next = text_;
  next.erase(begin, end - begin);
  --caret_;
  Assign(std::move(next), true);
}

void InputField::Submit() {
  if (!isFocused()) return;
  DeactivateInputField();
}

void InputField::OnPointerDown(const PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  // Other buttons still reach Selectable but do not take the keyboard.
  if (eventData.button == 0) ActivateInputField();
}

void InputField::ShowText() {
  if (Text* shown = textComponent.Get()) shown->text = text_;
  if (Text* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

}  // namespace gw

#include "app/Console.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace gw {
namespace {

// The widget of type W on `object`, if a player could work it now.
template <class W>
W& UsableWidget(GameObject& object) {
  W* widget = object.GetComponent<W>();
  if (!widget) throw ConsoleError("object '" + object.Path() + "' has no " + W::kTypeName);
  if (!object.activeInHierarchy())
    throw ConsoleError("object '" + object.Path() + "' is not active");
  if (!widget->enabled())
    throw ConsoleError(std::string("the ") + W::kTypeName + " on '" + object.Path() +
                       "' is disabled");
  if (!widget->IsInteractable())
    throw ConsoleError(std::string("the ") + W::kTypeName + " on '" + object.Path() +
                       "' is not interactable");
  return *widget;
}

}  // namespace

Answer Console::Text(const Args& args) {
  GameObject& object = ObjectAt(args[0]);
  if (auto* text = object.GetComponent<gw::Text>()) return text->text;
  if (auto* field = object.GetComponent<InputField>()) return field->text();
  throw ConsoleError("object '" + object.Path() + "' has no Text");
}

Answer Console::Click(const Args& args) {
  UsableWidget<Button>(ObjectAt(args[0])).Click();
  return nullptr;
}

Answer Console::Toggle(const Args& args) {
  gw::Toggle& toggle = UsableWidget<gw::Toggle>(ObjectAt(args[0]));
  toggle.SetIsOn(ParseBool(args[1], "the toggle state"));
  return nullptr;
}

Answer Console::Slider(const Args& args) {
  gw::Slider& slider = UsableWidget<gw::Slider>(ObjectAt(args[0]));
  slider.SetValue(ParseFloat(args[1], "the slider value"));
  return nullptr;
}

// As a player does it: take the field, replace what it holds with the typed text, press enter.
// Listeners hear the new text once (onValueChanged) and the end of the edit (onEndEdit); the
// field's own rules apply, so control characters are dropped and the character limit holds.
Answer Console::Type(const Args& args) {
  InputField& field = UsableWidget<InputField>(ObjectAt(args[0]));
  std::string before = field.text();
  field.ActivateInputField();
  field.SetTextWithoutNotify("");
  field.TypeText(args[1]);
  // Typing nothing over a text is still a change, and TypeText reports none for it.
  if (field.text().empty() && !before.empty()) field.onValueChanged.Invoke(field.text());
  field.Submit();
  return nullptr;
}

}  // namespace gw

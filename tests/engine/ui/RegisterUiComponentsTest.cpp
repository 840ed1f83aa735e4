/*
 * Checks the widget components as data uses them: each can be made by its type name and lists its
 * fields and operations, and a scene written as JSON builds working widgets. The scene test
 * registers the components and the recorder, loads the scene, steps the engine once, then works
 * the widgets with pointer events and setters and reads the bound calls from the recorder. Types
 * go into one shared registry and must be there before a scene names them.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Describer.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/runtime/RegisterEngineComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace gw {
// Declared by hand, so it must match the definition; a changed name or parameter list shows up
// only when linking.
void RegisterUiComponents();
}

namespace gw::test::ui {
namespace {

TEST(RegisterUiComponentsTest, EveryWidgetIsKnownByItsNameAndDescribesItsFields) {
  RegisterUiComponents();
  struct Case {
    const char* type;
    const char* someField;
    const char* someOperation;  // null: none required
  };
  for (Case c : {Case{"RectTransform", "anchoredPosition", "SetAnchoredPosition"},
                 Case{"Canvas", "renderMode", nullptr}, Case{"CanvasGroup", "alpha", "SetAlpha"},
                 Case{"Text", "text", "SetText"}, Case{"Image", "fillAmount", "SetFillAmount"},
                 Case{"Button", "onClick", "Click"}, Case{"Toggle", "isOn", "SetIsOn"},
                 Case{"Slider", "value", "SetValueWithoutNotify"},
                 Case{"InputField", "characterLimit", "SetText"}}) {
    SCOPED_TRACE(c.type);
    std::unique_ptr<Component> made = ComponentRegistry::Instance().Create(c.type);
    // The lines below dereference `made`. A failure here ends the whole test, so the types later
    // in the table are not tried.
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->TypeName(), c.type);
    bool hasField = false;
    for (auto& [name, kind] : ListFields(*made)) hasField = hasField || name == c.someField;
    EXPECT_TRUE(hasField);
    if (c.someOperation) {
      auto ops = ListOperations(*made);
      EXPECT_NE(std::find(ops.begin(), ops.end(), c.someOperation), ops.end());
    }
  }
}

// Widgets as a scene file gives them: bindings resolved after the whole file is built, values
// out of range brought in when the scene wakes.
class WidgetSceneFileTest : public UiFixture {};

TEST_F(WidgetSceneFileTest, WidgetsLoadWithTheirBindings) {
  RegisterEngineComponents();
  ComponentRegistry::Instance().Register<CallRecorder>();
  // Handlers stands last although two widgets before it bind to its recorder, and the slider's
  // value of 250 is above its maximum on purpose.
  Json doc = Json::parse(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"sortingOrder": 2}}],
     "children": [
       {"name": "Play", "components": [
         {"type": "RectTransform", "fields": {"sizeDelta": [160, 40]}},
         {"type": "Image", "fields": {"sprite": "buttons/play"}},
         {"type": "Button", "fields": {"onClick": [
           {"object": "Handlers", "component": "CallRecorder", "operation": "Ping"}]}}]},
       {"name": "AutoShoot", "components": [
         {"type": "Toggle", "fields": {"isOn": false, "onValueChanged": [
           {"object": "Handlers", "component": "CallRecorder", "operation": "TakeBool"}]}}]},
       {"name": "Health", "components": [
         {"type": "Slider", "fields": {"maxValue": 100, "value": 250, "fillRect": "Canvas/Health/Fill"}}],
        "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]}]},
    {"name": "Handlers", "components": [{"type": "CallRecorder"}]}]})");
  // The lambda holds `doc` by reference, so `doc` must outlive any load of this scene.
  engine.RegisterScene("Widgets", [this, &doc](Scene& scene) {
    return LoadSceneJson(doc, "Widgets.json", scene, engine.templates());
  });
  ASSERT_TRUE(engine.LoadScene("Widgets"));
  engine.Step();

  GameObject* play = engine.FindPath("Canvas/Play");
  ASSERT_NE(play, nullptr);
  auto* recorderHere = engine.FindPath("Handlers")->GetComponent<CallRecorder>();
  auto* button = play->GetComponent<Button>();
  // RemoveAllListeners drops listeners added in code but leaves the scene's binding, so the click
  // below must still record Ping.
  button->onClick.AddListener([] {});
  button->onClick.RemoveAllListeners();
  // The file gives Play a size but no anchors or position, and the default placement centres it on
  // the screen, at (640, 360).
  EXPECT_EQ(events().Raycast({640, 360}), play);
  events().PointerDown({640, 360});
  events().PointerUp({640, 360});

  auto* toggle = engine.FindPath("Canvas/AutoShoot")->GetComponent<Toggle>();
  toggle->SetIsOn(true);
  // The exact list also shows that loading isOn as false called nothing.
  EXPECT_EQ(recorderHere->calls, (std::vector<std::string>{"Ping", "TakeBool:true"}));

  auto* slider = engine.FindPath("Canvas/Health")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 100);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1);
}

}  // namespace
}  // namespace gw::test::ui

/*
 * Feeds hand-built SDL events to the desktop input mapping and checks what arrives in the engine's
 * key and axis state, the event system and the focused text field. No window is opened. Events fed
 * without a frame step between them belong to the same frame, so a test calls Frames(1) where a
 * press or a look movement has to expire. Whether the pointer is locked is passed with each event.
 */
#include "engine/platform/desktop/DesktopInput.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiFixture.h"

namespace gw {
namespace {

// SDL events as a window delivers them, fed straight to the input mapping over a 1280 x 720
// screen (window coordinates are pixels, y down).
class DesktopInputTest : public test::ui::UiFixture {
 protected:
  // Both scales are 1, so x passes unchanged and y is flipped against the height of 720: window y
  // 400 becomes screen y 320.
  void Feed(const SDL_Event& e, bool locked = false) {
    input.Handle(e, engine, PointerMapping{1, 1, 720}, locked);
  }
  // Only the scancode is filled in and `keysym.sym` stays 0, so these tests hold only while keys
  // are mapped by scancode.
  static SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
  }
  static SDL_Event Button(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
  }
  // The copy stops one byte short of the buffer, and the zeroed event supplies the terminator.
  // Longer text would be cut.
  static SDL_Event Typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
  }

  // GoogleTest builds a new fixture for each test, so keys held in one test don't carry into the
  // next.
  DesktopInput input;
};

TEST_F(DesktopInputTest, KeysAreHeldByNameAndRepeatsAreNoNewPress) {
  Feed(Key(SDL_SCANCODE_W, true));
  EXPECT_TRUE(engine.input().GetKey("W"));
  EXPECT_TRUE(engine.input().GetKeyDown("W"));
  // The frame must end first: the original press would otherwise still answer GetKeyDown, and the
  // check after the repeat would prove nothing.
  Frames(1);
  Feed(Key(SDL_SCANCODE_W, true, true));
  EXPECT_FALSE(engine.input().GetKeyDown("W"));
  Feed(Key(SDL_SCANCODE_W, false));
  EXPECT_FALSE(engine.input().GetKey("W"));
  EXPECT_TRUE(engine.input().GetKeyUp("W"));

  Feed(Key(SDL_SCANCODE_B, true));
  Feed(Button(SDL_BUTTON_RIGHT, true, 5, 5));
  input.ReleaseAll(engine);  // the window lost the keyboard: nothing stays held
  EXPECT_FALSE(engine.input().GetKey("B"));
  EXPECT_FALSE(engine.input().GetKey("Mouse1"));
}

TEST_F(DesktopInputTest, MouseMovementTurnsTheLookAxesByTheFrame) {
  Feed(Motion(100, 100, 10, -4), true);
  // Movements within one frame add up: 10 + 5 = 15 pixels gives 1.5, so a pixel counts 0.1.
  // Vertically, -4 gives 0.4 because window y runs down.
  Feed(Motion(110, 96, 5, 0), true);
  EXPECT_FLOAT_EQ(engine.input().GetAxis("Mouse X"), 1.5f);
  EXPECT_FLOAT_EQ(engine.input().GetAxis("Mouse Y"), 0.4f);  // up is positive
  Frames(1);
  EXPECT_EQ(engine.input().GetAxis("Mouse X"), 0);
}

TEST_F(DesktopInputTest, AFreePointerMovesOverTheInterfaceWithoutTurningTheView) {
  // The 184 px stroke to a level button or to Resume is not a look.
  Feed(Motion(300, 400, 184, 90));
  EXPECT_EQ(engine.input().GetAxis("Mouse X"), 0);
  EXPECT_EQ(engine.input().GetAxis("Mouse Y"), 0);
  EXPECT_EQ(events().pointerPosition(), Vector2(300, 320));
}

TEST_F(DesktopInputTest, TheLeftButtonClicksTheInterfaceOnlyWhileThePointerIsFree) {
  // The box covers x 100 to 300 and y 500 to 600, counted from the bottom of the screen.
  GameObject* box = AddBox(canvasObject, "Play", Rect(100, 500, 200, 100));
  int clicks = 0;
  box->AddComponent<gw::Button>()->onClick.AddListener([&] { ++clicks; });
  Frames(1);
  // Window y 150 is screen y 570: inside the button.
  Feed(Motion(150, 150, 0, 0));
  Feed(Button(SDL_BUTTON_LEFT, true, 150, 150));
  EXPECT_TRUE(engine.input().GetKey("Mouse0"));
  Feed(Button(SDL_BUTTON_LEFT, false, 150, 150));
  EXPECT_EQ(clicks, 1);

  Feed(Button(SDL_BUTTON_LEFT, true, 150, 150), true);
  Feed(Button(SDL_BUTTON_LEFT, false, 150, 150), true);
  EXPECT_EQ(clicks, 1);  // locked: the button fires the gun, not the interface
  // Window y 650 is screen y 70, under the box's lower edge at 100.
  Feed(Button(SDL_BUTTON_LEFT, true, 150, 650));
  Feed(Button(SDL_BUTTON_LEFT, false, 150, 650));
  EXPECT_EQ(clicks, 1);  // below the button
}

TEST_F(DesktopInputTest, TypingGoesToTheFocusedFieldAndNotToTheGame) {
  GameObject* box = AddBox(canvasObject, "Name", Rect(100, 100, 300, 50));
  InputField* field = box->AddComponent<InputField>();
  std::string ended;
  field->onEndEdit.AddListener([&](std::string text) { ended = text; });
  Frames(1);
  // Focus has to come before the typing, since it decides whether keys go to the field or to the
  // game.
  field->ActivateInputField();
  Feed(Key(SDL_SCANCODE_Q, true));
  // The last letter takes two bytes in UTF-8, which makes the erasing below a test of whole
  // characters.
  Feed(Typed("Qu\xC3\xA9"));
  Feed(Key(SDL_SCANCODE_Q, false));
  // No frame has passed since Q went down, so this is false because the game never got the press,
  // not because it expired.
  EXPECT_FALSE(engine.input().GetKeyDown("Q"));  // no coins for typing a name
  EXPECT_EQ(field->text(), "Qu\xC3\xA9");
  // The first press removes both bytes of the accented letter, leaving "Qu", and the repeat
  // removes the "u". Erasing by bytes would leave a broken sequence.
  Feed(Key(SDL_SCANCODE_BACKSPACE, true));
  Feed(Key(SDL_SCANCODE_BACKSPACE, true, true));  // held: keeps erasing
  EXPECT_EQ(field->text(), "Q");
  // Escape still reaches the game while the field has focus, unlike Q above.
  Feed(Key(SDL_SCANCODE_ESCAPE, true));
  EXPECT_TRUE(engine.input().GetKeyDown("Escape"));
  // Return ends the edit: the listener gets the final text and the field loses focus, so the "x"
  // typed next changes nothing.
  Feed(Key(SDL_SCANCODE_RETURN, true));
  EXPECT_EQ(ended, "Q");
  EXPECT_FALSE(field->isFocused());
  Feed(Typed("x"));
  EXPECT_EQ(field->text(), "Q");
}

TEST_F(DesktopInputTest, ControllerButtonsPressTheirKeys) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_START;
  Feed(e);
  EXPECT_TRUE(engine.input().GetKeyDown("Escape"));
  // The same event is sent again with only its type changed, so press and release name the same
  // button.
  e.type = SDL_CONTROLLERBUTTONUP;
  Feed(e);
  EXPECT_FALSE(engine.input().GetKey("Escape"));
}

// The action's key for the game, and the button's own key for the interface's navigation.
TEST_F(DesktopInputTest, AControllerButtonHoldsItsActionKeyAndItsOwnKey) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_B;
  Feed(e);
  EXPECT_TRUE(engine.input().GetKeyDown("H"));
  EXPECT_TRUE(engine.input().GetKeyDown("GamepadB"));
  e.type = SDL_CONTROLLERBUTTONUP;
  Feed(e);
  EXPECT_FALSE(engine.input().GetKey("GamepadB"));
  // The two lookups differ: this one gives the key of the button's action, the next ones the
  // button's own name.
  EXPECT_EQ(GamepadKeyFor(SDL_CONTROLLER_BUTTON_Y), "Tab");
  EXPECT_EQ(GamepadButtonKey(SDL_CONTROLLER_BUTTON_A), "GamepadA");
  EXPECT_EQ(GamepadButtonKey(SDL_CONTROLLER_BUTTON_DPAD_LEFT), "GamepadDPadLeft");
}

}  // namespace
}  // namespace gw

#pragma once

namespace gw {

enum class MoveDirection { Left, Right, Up, Down };

// Handlers for working the interface without a pointer (keyboard arrows, a controller's d-pad and
// stick): components implement the ones they need; FocusNavigation calls them on the focused
// object. An object with an active ISubmitHandler can take the focus like a button.
class ISubmitHandler {
 public:
  virtual ~ISubmitHandler() = default;
  virtual void OnSubmit() = 0;
};

// Returns true when the move was used (the focus then stays where it is).
class IMoveHandler {
 public:
  virtual ~IMoveHandler() = default;
  virtual bool OnMove(MoveDirection direction) = 0;
};

// Returns true when the back action was used (it then goes no further).
class ICancelHandler {
 public:
  virtual ~ICancelHandler() = default;
  virtual bool OnCancel() = 0;
};

}  // namespace gw

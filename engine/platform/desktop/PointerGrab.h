#pragma once

namespace gw {

// When the window holds the pointer (hidden, relative movement for looking): while the game asks
// for a lock with time running and the window has the keyboard, unless the player took the
// pointer back with Escape. Such a release holds until a click in the window, or until the game
// asks anew (a resume after a pause, a level that starts), so that resuming with Escape brings
// mouse look back without a click.
class PointerGrab {
 public:
  // The player pressed Escape while the pointer was held.
  void ReleasedByPlayer() { releasedByPlayer_ = true; }
  // A button went down in the window while the pointer was free.
  void ClickedWhileFree() { releasedByPlayer_ = false; }

  // Once a frame, before the game's step; returns whether the pointer is to be held now.
  bool Update(bool gameAsks, bool hasFocus) {
    if (gameAsks && !gameAsked_) releasedByPlayer_ = false;
    gameAsked_ = gameAsks;
    bool hold = gameAsks && hasFocus && !releasedByPlayer_;
    justTaken_ = hold && !held_;
    held_ = hold;
    return hold;
  }

  bool held() const { return held_; }
  // The pointer was taken in the last Update: motion up to the next one is not look input (the
  // window moves the pointer to its middle when it takes it).
  bool justTaken() const { return justTaken_; }

 private:
  bool gameAsked_ = false;
  bool releasedByPlayer_ = false;
  bool held_ = false;
  bool justTaken_ = false;
};

}  // namespace gw

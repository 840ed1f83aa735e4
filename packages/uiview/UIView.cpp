#include "packages/uiview/UIView.h"

#include "engine/core/GameObject.h"
#include "engine/data/Describer.h"

namespace gw {

void UIView::Describe(Describer& d) {
  d.Operation("Show", &UIView::Show);
  d.Operation("Hide", &UIView::Hide);
  d.Operation("Toggle", &UIView::Toggle);
  d.Operation("IsVisible", &UIView::IsVisible);
}

void UIView::Show() {
  gameObject().SetActive(true);
}

void UIView::Hide() {
  gameObject().SetActive(false);
}

void UIView::Toggle() {
  gameObject().SetActive(!gameObject().activeSelf());
}

// Visible to the player: a view inside a hidden view is not.
bool UIView::IsVisible() const {
  return gameObject().activeInHierarchy();
}

}  // namespace gw

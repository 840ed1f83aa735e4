#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace gw {

// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A text label. `text` is UTF-8; the renderer draws it in `fontSize` canvas units.
class Text : public Graphic {
  GW_COMPONENT(Text)

 public:
  Text() { color = Color::Black(); }

  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;

  void Describe(Describer& d) override;

  void SetText(const std::string& value) { text = value; }
};

}  // namespace gw

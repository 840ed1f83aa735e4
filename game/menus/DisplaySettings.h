#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class Slider;
class Text;
class Toggle;

// The display part of the menu's settings panel: window size and fullscreen, the quality level,
// the field of view, colour-blind-safe tints and subtitles. Each control writes its setting to
// the store at once (the window and renderer follow from the next frame); when the panel shows,
// the controls show what is stored without firing their listeners.
class DisplaySettings : public Component {
  GW_COMPONENT(DisplaySettings)

 public:
  Ref<Text> resolutionText;
  Ref<Text> qualityText;
  Ref<Toggle> fullscreenToggle;
  Ref<Slider> fieldOfViewSlider;
  Ref<Text> fieldOfViewText;
  Ref<Toggle> colorBlindToggle;
  Ref<Toggle> subtitlesToggle;

  void Describe(Describer& d) override;
  void OnEnable() override;

  // The next window size of the list (after the largest, the smallest again).
  void NextResolution();
  // From "Auto" (never chosen: the window picks) to low, then medium, high, and low again.
  void NextQuality();
  void SetFullscreen(bool on);
  void SetFieldOfView(float degrees);
  void SetColorBlindTints(bool on);
  void SetSubtitles(bool on);

  static std::string ResolutionLabel(int width, int height);
  static std::string QualityLabel(int quality);

 private:
  void ShowStored();
};

}  // namespace gw

/*
 * Links the display options in the menu to the saved preferences. The saved keys hold the state:
 * ShowStored reads them into the widgets, and the handlers write them. The resolution and quality
 * buttons store a value and then refresh everything, while the toggle handlers only store, since
 * the widget already shows the new state. Any widget reference may be empty and is then skipped.
 */
#include "game/menus/DisplaySettings.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/data/Describer.h"
#include "engine/runtime/GraphicsPrefs.h"
#include "engine/runtime/Prefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/SavedKeys.h"

namespace gw {

void DisplaySettings::Describe(Describer& d) {
  d.Field("resolutionText", resolutionText);
  d.Field("qualityText", qualityText);
  d.Field("fullscreenToggle", fullscreenToggle);
  d.Field("fieldOfViewSlider", fieldOfViewSlider);
  d.Field("fieldOfViewText", fieldOfViewText);
  d.Field("colorBlindToggle", colorBlindToggle);
  d.Field("subtitlesToggle", subtitlesToggle);
  d.Operation("NextResolution", &DisplaySettings::NextResolution);
  d.Operation("NextQuality", &DisplaySettings::NextQuality);
  d.Operation("SetFullscreen", &DisplaySettings::SetFullscreen);
  d.Operation("SetFieldOfView", &DisplaySettings::SetFieldOfView);
  d.Operation("SetColorBlindTints", &DisplaySettings::SetColorBlindTints);
  d.Operation("SetSubtitles", &DisplaySettings::SetSubtitles);
}

// Refreshes at each enable, so changes made elsewhere while the panel was off show up.
void DisplaySettings::OnEnable() {
  ShowStored();
}

std::string DisplaySettings::ResolutionLabel(int width, int height) {
  return std::to_string(width) + " \u00d7 " + std::to_string(height);
}

std::string DisplaySettings::QualityLabel(int quality) {
  static const char* const kNames[] = {"Low", "Medium", "High"};
  // Clamping keeps a damaged stored value inside the table: -1 reads as Low, 7 as High.
  return kNames[std::clamp(quality, 0, 2)];
}

void DisplaySettings::ShowStored() {
  int width = SavedKeys::Read(world(), SavedKeys::ScreenWidth);
  int height = SavedKeys::Read(world(), SavedKeys::ScreenHeight);
  if (Text* text = resolutionText.Get()) text->SetText(ResolutionLabel(width, height));
  // The key's presence is tested, not its value, because a read alone cannot tell a chosen quality
  // from a default.
  if (Text* text = qualityText.Get())
    text->SetText(Prefs::HasKey(world(), GraphicsPrefs::kQuality)
                      ? QualityLabel(SavedKeys::Read(world(), SavedKeys::GraphicsQuality))
                      : "Auto");
  // Widgets are set without notifying, so that a refresh does not call the change handlers and
  // write the values straight back.
  if (Toggle* toggle = fullscreenToggle.Get())
    toggle->SetIsOnWithoutNotify(SavedKeys::Read(world(), SavedKeys::Fullscreen) != 0);
  float fov = SavedKeys::Read(world(), SavedKeys::FieldOfView);
  // Must come before the clamp, which lets NaN through; rounding NaN to an integer below would
  // have no defined result.
  if (!std::isfinite(fov)) fov = GraphicsPrefs::kDefaultFieldOfView;
  fov = std::clamp(fov, GraphicsPrefs::kMinFieldOfView, GraphicsPrefs::kMaxFieldOfView);
  if (Slider* slider = fieldOfViewSlider.Get()) slider->SetValueWithoutNotify(fov);
  if (Text* text = fieldOfViewText.Get())
    text->SetText(std::to_string(static_cast<int>(std::lround(fov))) + "\u00b0");
  if (Toggle* toggle = colorBlindToggle.Get())
    toggle->SetIsOnWithoutNotify(SavedKeys::Read(world(), SavedKeys::ColorBlindTints) != 0);
  if (Toggle* toggle = subtitlesToggle.Get())
    toggle->SetIsOnWithoutNotify(SavedKeys::Read(world(), SavedKeys::Subtitles) != 0);
}

void DisplaySettings::NextResolution() {
  int width = SavedKeys::Read(world(), SavedKeys::ScreenWidth);
  int height = SavedKeys::Read(world(), SavedKeys::ScreenHeight);
  const auto& list = GraphicsPrefs::kResolutions;
  // Width and height must both match for an entry to count as the current one.
  auto current = std::find_if(std::begin(list), std::end(list), [&](const auto& r) {
    return r.width == width && r.height == height;
  });
  // A size not in the list (set on the command line or by hand) moves to the list's first.
  auto next = current == std::end(list) || std::next(current) == std::end(list)
                  ? std::begin(list)
                  : std::next(current);
  // Both halves are stored before the refresh, which reads them back from the saved keys.
  SavedKeys::Write(world(), SavedKeys::ScreenWidth, next->width);
  SavedKeys::Write(world(), SavedKeys::ScreenHeight, next->height);
  ShowStored();
}

void DisplaySettings::NextQuality() {
  int quality = std::clamp(SavedKeys::Read(world(), SavedKeys::GraphicsQuality), 0, 2);
  bool chosen = Prefs::HasKey(world(), GraphicsPrefs::kQuality);
  // The first press, with nothing chosen yet, stores 0 (Low). Later presses step 0, 1, 2 and wrap:
  // from High, (2 + 1) % 3 gives 0.
  SavedKeys::Write(world(), SavedKeys::GraphicsQuality, chosen ? (quality + 1) % 3 : 0);
  ShowStored();
}

void DisplaySettings::SetFullscreen(bool on) {
  SavedKeys::Write(world(), SavedKeys::Fullscreen, on ? 1 : 0);
}

void DisplaySettings::SetFieldOfView(float degrees) {
  // A value that is not finite is dropped, and the stored one stays.
  if (!std::isfinite(degrees)) return;
  // Rounds to whole degrees first and clamps last, so the limits hold for what is stored: 74.6
  // becomes 75 when that lies within them.
  degrees = std::clamp(std::round(degrees), GraphicsPrefs::kMinFieldOfView,
                       GraphicsPrefs::kMaxFieldOfView);
  SavedKeys::Write(world(), SavedKeys::FieldOfView, degrees);
  // Only the label is updated here; a full refresh is not needed while the slider moves.
  if (Text* text = fieldOfViewText.Get())
    text->SetText(std::to_string(static_cast<int>(degrees)) + "\u00b0");
}

void DisplaySettings::SetColorBlindTints(bool on) {
  SavedKeys::Write(world(), SavedKeys::ColorBlindTints, on ? 1 : 0);
}

void DisplaySettings::SetSubtitles(bool on) {
  SavedKeys::Write(world(), SavedKeys::Subtitles, on ? 1 : 0);
}

}  // namespace gw

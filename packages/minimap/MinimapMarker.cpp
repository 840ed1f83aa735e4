/*
 * Hands the marker's icon, colour and turning flag to the Describer as fields.
 */
#include "packages/minimap/MinimapMarker.h"

#include "engine/data/Describer.h"

namespace gw {

void MinimapMarker::Describe(Describer& d) {
  d.Field("icon", icon);
  d.Field("color", color);
  d.Field("rotateWithObject", rotateWithObject);
}

}  // namespace gw

/*
 * Exposes the shadow's radius and opacity as described fields.
 */
#include "engine/scene/BlobShadow.h"

#include "engine/data/Describer.h"

namespace gw {

void BlobShadow::Describe(Describer& d) {
  d.Field("radius", radius);
  d.Field("opacity", opacity);
}

}  // namespace gw

/*
 * Exposes the label's own fields, the shared graphic fields and SetText by name.
 */
#include "engine/ui/Text.h"

#include "engine/data/Describer.h"

namespace gw {

void Text::Describe(Describer& d) {
  d.Field("text", text);
  d.Field("fontSize", fontSize);
  DescribeGraphic(d);
  d.Field("alignment", alignment);
  d.Operation("SetText", &Text::SetText);
}

}  // namespace gw

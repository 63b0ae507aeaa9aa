/*
 * Picks the whole gap, the pane or nothing from how far the door has turned.
 */
#include "engine/render/Visibility.h"

#include "engine/core/Transform.h"

namespace engine {

std::optional<Bounds> VisibilityPortal::Opening() const {
  const Transform* swinging = door.get();
  // A turn of exactly 0.5 degrees still counts as shut.
  if (!swinging || Quat::Angle(swinging->localRotation, closedRotation) > kOpenDegrees) return box;
  return pane;
}

}  // namespace engine

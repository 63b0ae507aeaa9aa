#pragma once
// What a renderer needs to draw only what can be seen in a building of rooms:
// the rooms as boxes, and the openings that join them. A room is seen from
// inside it or through an open opening; what lies in no room is seen as the
// camera's view allows. Nothing here draws.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Bounds.h"

namespace engine {

class Transform;

/// A room, a hall or a stairwell, as a box in the world that reaches into its walls.
class VisibilityRoom : public Component {
 public:
  Bounds box;
};

/// A gap in a wall (a doorway, a window, a door) as a thin box in the world:
/// it joins the rooms whose boxes hold its middle (the wall it lies in is in
/// both). A door shuts it while the part
/// that swings rests at its closed rotation, but for a pane one sees through.
class VisibilityPortal : public Component {
 public:
  /// Degrees a door must have swung before the gap counts as open.
  static constexpr float kOpenDegrees = 0.5f;

  Bounds box;
  /// What swings (a door's hinge); none, or gone: the gap is always open.
  Ref<Transform> door;
  /// The door's local rotation when shut.
  Quaternion closedRotation = Quat::identity;
  /// A pane in the door, where it stands while the door is shut: one sees
  /// through it alone then (whole or broken).
  std::optional<Bounds> pane;

  /// The part of the gap one can see through now; none while the door is shut without a pane.
  std::optional<Bounds> Opening() const;
};

}  // namespace engine

#pragma once
// Settings shared by a widget and everything below it: a group that does not
// block raycasts lets the pointer through to what lies underneath (a dragged
// inventory entry), and a non-interactable group switches its controls off.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  /// Whether every enabled group on `object` and above it allows this.
  static bool AllowsRaycasts(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);
};

}  // namespace engine

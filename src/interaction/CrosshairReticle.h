#pragma once
// Overrides the crosshair for one usable object: its own sprites for a plain
// target, a locked one the player can open, a locked one found locked, and an
// open one.
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Resources.h"

class CrosshairReticle : public engine::Component {
 public:
  std::shared_ptr<const engine::Sprite> interactSprite, interactUnlockSprite, interactOpenSprite;
  /// Edge length in pixels.
  int32_t size = 10;
};

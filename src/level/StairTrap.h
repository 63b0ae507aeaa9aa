#pragma once
// The top of a staircase, where the yandere may push the player down: while
// the player stands in its volume they can drop from the stairs, and her push
// looks for one of its push points to stand at.
#include "engine/core/Component.h"
#include "player/body/PlayerRoles.h"

class StairTrap : public StairTrapRole {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

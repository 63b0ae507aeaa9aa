#pragma once
// The volume beyond the exit door: walking into it through the unlocked door
// ends the game well.
#include "engine/core/Component.h"
#include "game/Roles.h"

class EndGameTrigger : public engine::Component {
 public:
  engine::Ref<LockableRole> exitDoor;

  void OnTriggerEnter(engine::Collider& other) override;
};

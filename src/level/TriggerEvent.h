#pragma once
// Walking into its volume fires what the level bound to it: once, or again
// each time the player comes back after leaving.
#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

class TriggerEvent : public engine::Component {
 public:
  enum class modes { Once = 0, MoreTimes = 1 };

  modes Mode = modes::Once;
  engine::UIEvent<> triggerEvent;
  bool isPlayed = false;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

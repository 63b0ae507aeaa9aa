#pragma once
// Passes a clip's events on: an animation event naming a call sends each
// message bound to that call to its object. (The engine's own
// engine::AnimationEvent is the event on the clip; this is the game's relay.)
#include <string>
#include <vector>

#include "engine/core/Component.h"

/// One relay: the call it answers, the object, the message sent there.
struct AnimEvents {
  std::string EventCallName;
  engine::Ref<engine::GameObject> EventObject;
  std::string EventToSend;
};

class AnimationEvent : public engine::Component {
 public:
  std::vector<AnimEvents> AnimationEvents;

  engine::MessageTable Messages() const override;
  void SendEvent(const std::string& CallName);
};
